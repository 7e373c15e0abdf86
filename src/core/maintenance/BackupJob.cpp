#include "maintenance/BackupJob.h"

#include "base/StringRes.h"
#include "data/TableSetup.h"
#include "maintenance/BackupLayout.h"
#include "maintenance/BackupManifest.h"
#include "maintenance/DatabaseSnapshot.h"
#include "maintenance/MaintenanceTables.h"
#include "maintenance/ZipWriter.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>

namespace tv {

namespace {
constexpr int kSnapshotShare = 20; // percent of the meter for copying the database
}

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
        for (int table = 0; table < int(maintenanceTables().size()); ++table)
            observer.markTable(table);

        const bool withKey = m_includeKey && QFileInfo::exists(m_home.keyFile());
        ZipWriter zip(m_archivePath);
        zip.addData(BackupLayout::manifestEntry(), BackupManifest{withKey}.text());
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
                observer.setProgress(kSnapshotShare + int(done * (100 - kSnapshotShare)));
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
