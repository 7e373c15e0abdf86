#include "maintenance/BackupJob.h"

#include "base/StringRes.h"
#include "data/TableSetup.h"
#include "maintenance/BackupLayout.h"
#include "maintenance/BackupManifest.h"
#include "maintenance/DatabaseSnapshot.h"
#include "maintenance/FileIntegrity.h"
#include "maintenance/MaintenanceTables.h"
#include "maintenance/ZipWriter.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>
#include <zlib.h>

namespace tv {

namespace {
constexpr int kSnapshotShare = 15; // percent of the meter for copying the database
constexpr int kCheckShare = 35;    // and for checking the copy; the rest is writing the archive

quint32 fileCrc32(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error(QString(StringRes::CannotReadFile).arg(path, file.errorString()).toStdString());
    QByteArray block(1 << 20, Qt::Uninitialized);
    uLong crc = crc32_z(0, nullptr, 0);
    for (qint64 got; (got = file.read(block.data(), block.size())) > 0;)
        crc = crc32_z(crc, reinterpret_cast<const Bytef*>(block.constData()), z_size_t(got));
    return quint32(crc);
}

// The copy is checked here, where it is made, so that a restore of this archive only has to
// see that it unpacked the same file. A damaged database is still backed up, as it is.
std::optional<BackupManifest::CheckedDatabase> checkSnapshot(const QString& snapshot,
                                                            const MaintenanceObserver& observer,
                                                            MaintenanceResult& result) {
    observer.setStatus(StringRes::CheckingDatabase);
    const QStringList problems = fileIntegrityProblems(snapshot, [&observer] { return observer.cancelled(); });
    observer.setProgress(kSnapshotShare + kCheckShare);
    if (!problems.isEmpty()) {
        result.notes << QString(StringRes::BackedUpDamagedDatabase).arg(problems.join(QLatin1Char('\n'))).trimmed();
        return std::nullopt;
    }
    return BackupManifest::CheckedDatabase{quint64(QFileInfo(snapshot).size()), fileCrc32(snapshot)};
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
            result.errors
                << QString(StringRes::CannotWriteFile).arg(snapshot.fileName(), snapshot.errorString());
            return result;
        }
        snapshot.close();
        copyDatabase(databaseFile(m_home.dataDir()), snapshot.fileName(), observer, 0, kSnapshotShare);
        const auto checked = checkSnapshot(snapshot.fileName(), observer, result);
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
