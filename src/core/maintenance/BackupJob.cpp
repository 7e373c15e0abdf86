#include "core/maintenance/BackupJob.h"

#include "core/base/StringRes.h"
#include "core/data/TableSetup.h"
#include "core/maintenance/ArchiveLimits.h"
#include "core/maintenance/BackupLayout.h"
#include "core/maintenance/BackupManifest.h"
#include "core/maintenance/DatabaseSeal.h"
#include "core/maintenance/DatabaseSnapshot.h"
#include "core/maintenance/FileIntegrity.h"
#include "core/maintenance/Leftovers.h"
#include "core/maintenance/MaintenanceTables.h"
#include "core/maintenance/ZipReader.h"
#include "core/maintenance/ZipWriter.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>

namespace tv {

namespace {
constexpr int kSnapshotShare = 15; // percent of the meter for copying the database
constexpr int kCheckShare = 35;    // and for checking the copy; the rest is writing the archive

// The copy is checked here, where it is made, so that a restore of this archive into this home
// only has to see that it unpacked the same file. A damaged database is still backed up, as it
// is. Empty when there is no seal to give.
QByteArray checkSnapshot(const HomeDirectory& home, const QString& snapshot, const MaintenanceObserver& observer,
                         MaintenanceResult& result) {
    observer.setStatus(StringRes::CheckingDatabase);
    const QStringList problems = fileIntegrityProblems(snapshot, [&observer] { return observer.cancelled(); });
    observer.setProgress(kSnapshotShare + kCheckShare);
    if (!problems.isEmpty()) {
        result.notes << QString(StringRes::BackedUpDamagedDatabase).arg(problems.join(QLatin1Char('\n'))).trimmed();
        return {};
    }
    return DatabaseSeal(home).ofFile(snapshot);
}
// A restore refuses entries that unpack beyond the limit: such a file (a long run of one
// byte) goes into the archive as it is instead.
void storeWhatExpandsTooFar(const QString& archive) {
    std::vector<int> indexes;
    {
        const ZipReader written(archive);
        for (int i = 0; i < int(written.entries().size()); ++i) {
            const ZipReader::Entry& entry = written.entries().at(std::size_t(i));
            if (archive_limits::expandsTooFar(entry.size, entry.packedSize))
                indexes.push_back(i);
        }
    }
    if (!indexes.empty())
        ZipWriter::storeUncompressed(archive, indexes);
}
} // namespace

BackupJob::BackupJob(const HomeDirectory& home, const QString& archivePath, bool includeKey)
    : m_home(home), m_archivePath(QFileInfo(archivePath).absoluteFilePath()), m_includeKey(includeKey) {}

MaintenanceResult BackupJob::run(const MaintenanceObserver& observer) {
    MaintenanceResult result;
    const QFileInfo archive(m_archivePath);
    const QString folder = archive.absolutePath();
    if (!QDir().mkpath(folder)) {
        result.errors << QString(StringRes::CannotCreateFolder).arg(QDir::toNativeSeparators(folder));
        return result;
    }
    if (archive.exists() && !QFileInfo(folder).isWritable()) {
        result.errors << QString(StringRes::CannotDeleteArchive).arg(archive.fileName());
        return result;
    }
    const BackupLayout layout(m_home);
    try {
        observer.setStatus(StringRes::CopyingDatabase);
        QTemporaryFile snapshot(folder + QStringLiteral("/.Tallyvane-snapshot-XXXXXX"));
        if (!snapshot.open()) {
            // The template, since a file that could not be made has no name.
            result.errors << QString(StringRes::CannotWriteFile)
                                 .arg(QDir::toNativeSeparators(snapshot.fileTemplate()), snapshot.errorString());
            return result;
        }
        snapshot.close();
        const BackupWorkNote work(m_home, snapshot.fileName(), m_archivePath);
        copyDatabase(databaseFile(m_home.dataDir()), snapshot.fileName(), observer, 0, kSnapshotShare);
        const QByteArray checked = checkSnapshot(m_home, snapshot.fileName(), observer, result);
        for (int table = 0; table < int(maintenanceTables().size()); ++table)
            observer.markTable(table);

        const bool withKey = m_includeKey && QFileInfo::exists(m_home.keyFile());
        ZipWriter zip(m_archivePath);
        zip.addData(BackupLayout::manifestEntry(), BackupManifest{withKey, checked}.text());
        zip.addFile(layout.databaseEntry(), snapshot.fileName());
        for (const BackupLayout::File& file : layout.files(withKey)) {
            // A file that cannot be read is reported and left out; the rest still goes.
            QFile probe(file.path);
            if (!probe.open(QIODevice::ReadOnly)) {
                const QString line = QStringLiteral("%1 %2").arg(file.entry, probe.errorString());
                result.errors << line;
                observer.addError(line);
                continue;
            }
            zip.addFile(file.entry, file.path);
        }
        observer.setStatus(QString(StringRes::WritingArchive).arg(archive.fileName()));
        zip.close(
            [&observer](double done) {
                const int before = kSnapshotShare + kCheckShare;
                observer.setProgress(before + int(done * (100 - before)));
            },
            [&observer] { return observer.cancelled(); });
        storeWhatExpandsTooFar(m_archivePath);
        // The key opens every stored mail password: an archive holding it is for its owner only.
        if (withKey)
            QFile::setPermissions(m_archivePath, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        if (!withKey)
            result.notes << QString(StringRes::BackupWithoutKey);
        result.completed = true;
    } catch (const MaintenanceCancelled&) {
        result.cancelled = true;
    } catch (const std::exception& e) {
        const QString line = QStringLiteral("%1 %2").arg(archive.fileName(), QString::fromUtf8(e.what()));
        result.errors << line;
        observer.addError(line);
    }
    return result;
}

} // namespace tv
