/*
 * Restores a backup archive into the home folder in stages. First the archive's entry list is
 * vetted: the required entries must be present, every name must map to a target, and the declared
 * sizes must fit on disk. Then the entries are unpacked into a temporary folder inside the home,
 * and the unpacked database is checked before any current file is touched. While unpacking, the
 * database entry's bytes feed a DatabaseSeal; when that seal equals the one the manifest records,
 * the full integrity check is skipped. A bundled key file must be exactly 32 bytes; without one,
 * stored passwords are marked for re-entry in the staged copy. FileSwap then moves the staged
 * files into place. Every refusal travels as a std::runtime_error up to run, which turns it into
 * an error line.
 */
#include "core/maintenance/RestoreJob.h"

#include "core/base/DbError.h"
#include "core/base/FileError.h"
#include "core/base/PasswordCipher.h"
#include "core/base/StringRes.h"
#include "core/maintenance/ArchiveLimits.h"
#include "core/maintenance/BackupLayout.h"
#include "core/maintenance/BackupManifest.h"
#include "core/maintenance/DatabaseSeal.h"
#include "core/maintenance/FileIntegrity.h"
#include "core/maintenance/FileSwap.h"
#include "core/maintenance/MaintenanceTables.h"
#include "core/maintenance/PasswordReentry.h"
#include "core/maintenance/SqliteFile.h"
#include "core/maintenance/ZipReader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>
#include <QTemporaryDir>

namespace tv {

namespace {

// The meter runs 0..60 while unpacking and stands at 95 after the database check; run sets 100
// once the files are in place.
constexpr int kUnpackShare = 60; // percent of the meter for unpacking
constexpr int kCheckShare = 35;  // and for the integrity check; the rest is putting in place
// A staged key file of any other size is refused as damaged.
constexpr qint64 kKeySize = 32;

// Refusals carry the translated reason as the exception text; run catches them as std::exception
// and reports what() unchanged.
[[noreturn]] void refuse(const QString& reason) {
    throw std::runtime_error(reason.toStdString());
}

} // namespace

RestoreJob::RestoreJob(const HomeDirectory& home, const QString& archivePath)
    : m_home(home), m_archivePath(QFileInfo(archivePath).absoluteFilePath()) {}

// Checks only the archive's directory, before anything is written: the manifest and the database
// entry must both exist, and every other file entry must map to a target.
void RestoreJob::checkEntries(const ZipReader& zip) const {
    const BackupLayout layout(m_home);
    const QString name = QFileInfo(m_archivePath).fileName();
    if (!zip.contains(BackupLayout::manifestEntry()) || !zip.contains(layout.databaseEntry()))
        refuse(QString(StringRes::NotABackup).arg(name));
    for (const ZipReader::Entry& entry : zip.entries()) {
        // Directory entries (names ending in '/') are never unpacked as files, so they need no
        // target.
        if (entry.name == BackupLayout::manifestEntry() || entry.name.endsWith(QLatin1Char('/')))
            continue;
        // An empty target means the layout does not know the name, and the whole archive is
        // refused rather than that one entry skipped.
        if (layout.targetOf(entry.name).isEmpty())
            refuse(QString(StringRes::ForeignArchiveEntry).arg(name, entry.name));
    }
    checkSizes(zip);
}

// From what the archive declares; unpacking refuses any entry that holds more.
void RestoreJob::checkSizes(const ZipReader& zip) const {
    namespace limits = archive_limits;
    const QString name = QFileInfo(m_archivePath).fileName();
    // The sum of all declared unpacked sizes, directories included; this is the space the staging
    // folder will take.
    quint64 total = 0;
    for (const ZipReader::Entry& entry : zip.entries()) {
        // Judged from the declared sizes alone; extract later enforces the declared size byte by
        // byte.
        if (limits::expandsTooFar(entry.size, entry.packedSize))
            refuse(QString(StringRes::ArchiveEntryExpands).arg(name, entry.name));
        if (BackupLayout::isSettingsEntry(entry.name) && entry.size > limits::kMaxSettingsSize)
            refuse(QString(StringRes::ArchiveSettingsTooLarge).arg(name, entry.name));
        total += entry.size;
    }
    const QStorageInfo disk(m_home.path());
    const quint64 needed = total + limits::spareFor(total);
    // When the disk cannot be queried, the space check is skipped and unpacking proceeds.
    if (disk.isValid() && quint64(disk.bytesAvailable()) < needed) {
        // Needed space is rounded up and available space down to whole megabytes; for example,
        // needed = 1,048,577 bytes gives (1,048,577 + 1,048,575) / 1,048,576 = 2.
        constexpr quint64 kMegabyte = 1 << 20;
        refuse(QString(StringRes::NoRoomToRestore)
                   .arg(name, QString::number((needed + kMegabyte - 1) / kMegabyte),
                        QDir::toNativeSeparators(m_home.path()),
                        QString::number(quint64(disk.bytesAvailable()) / kMegabyte)));
    }
}

void RestoreJob::unpack(const ZipReader& zip, const QString& staging, DatabaseSeal& seal,
                        const MaintenanceObserver& observer) const {
    // Only this entry's bytes feed the seal, in the order they are read.
    const QString database = BackupLayout(m_home).databaseEntry();
    quint64 total = 0;
    for (const ZipReader::Entry& entry : zip.entries())
        total += entry.size;
    quint64 before = 0;
    // Indexes are kept because extract addresses entries by position.
    for (int i = 0; i < int(zip.entries().size()); ++i) {
        const ZipReader::Entry& entry = zip.entries().at(std::size_t(i));
        if (entry.name.endsWith(QLatin1Char('/')))
            continue;
        const QString target = staging + QLatin1Char('/') + entry.name;
        // Entry names may contain subfolders, so the parent path is created before the file is
        // opened.
        QDir().mkpath(QFileInfo(target).absolutePath());
        try {
            const bool sealed = entry.name == database;
            // The callback runs once per block: it feeds the seal, gives cancellation a chance,
            // and advances the meter.
            zip.extract(i, target, [&](QByteArrayView block, quint64 done) {
                if (sealed)
                    seal.addData(block);
                if (observer.cancelled())
                    throw MaintenanceCancelled{};
                // before holds the declared sizes of finished entries; for example, with total 200
                // MB, 150 MB done and 25 MB into the next entry, the meter shows (150 + 25) * 60 /
                // 200 = 52.
                if (total > 0)
                    observer.setProgress(int((before + done) * kUnpackShare / total));
            });
        } catch (const std::runtime_error& e) {
            // The entry name is prefixed so the error line says which entry failed.
            refuse(QStringLiteral("%1 %2").arg(entry.name, QString::fromUtf8(e.what())));
        }
        // Declared size, not bytes counted; extract only returns when the two are equal.
        before += entry.size;
    }
}

void RestoreJob::checkDatabase(const QString& database, bool checkedAtBackup,
                               const MaintenanceObserver& observer) const {
    observer.setStatus(StringRes::CheckingDatabase);
    if (observer.cancelled())
        throw MaintenanceCancelled{};
    // When the backup already checked this exact file, the slow check is skipped; otherwise it can
    // be stopped through the observer.
    QStringList problems = checkedAtBackup ? QStringList()
                                           : fileIntegrityProblems(database, [&observer] { return observer.cancelled(); });
    if (problems.isEmpty()) {
        try {
            // A file that passes the integrity check must still have the TableInfo table to count
            // as this program's database. A missing table adds an empty line so the refusal still
            // fires, and trimmed() drops the blank it leaves.
            if (!SqliteFile(database, SqliteFile::Mode::ReadOnly).hasTable(QStringLiteral("TableInfo")))
                problems << QString();
        } catch (const DbError& e) {
            // Also covers a file that cannot be opened at all.
            problems << e.message();
        }
    }
    if (!problems.isEmpty())
        refuse(QString(StringRes::BackupDatabaseDamaged).arg(problems.join(QLatin1Char('\n'))).trimmed());
    // Every maintenance table is marked as checked at once, since the check covered the whole
    // file.
    for (int table = 0; table < int(maintenanceTables().size()); ++table)
        observer.markTable(table);
    observer.setProgress(kUnpackShare + kCheckShare);
}

QStringList RestoreJob::markPasswords(const QString& database) const {
    // Only a key file that is already here counts: a missing one is made at the next start.
    std::unique_ptr<PasswordCipher> cipher;
    if (QFileInfo::exists(m_home.keyFile()))
        cipher = std::make_unique<PasswordCipher>(m_home.keyFile());
    // Opens the staged copy read-write, so the marks change only the database about to be put in
    // place.
    SqliteFile db(database, SqliteFile::Mode::ReadWrite);
    return markPasswordsForReentry(db, cipher.get());
}

MaintenanceResult RestoreJob::run(const MaintenanceObserver& observer) {
    MaintenanceResult result;
    const QString name = QFileInfo(m_archivePath).fileName();
    // A missing archive is only listed in the result; observer.addError is called only for errors
    // thrown inside the try.
    if (!QFileInfo::exists(m_archivePath)) {
        result.errors << QString(StringRes::ArchiveNotFound).arg(name);
        return result;
    }
    const BackupLayout layout(m_home);
    try {
        observer.setStatus(QString(StringRes::ReadingArchive).arg(name));
        std::unique_ptr<ZipReader> zip;
        try {
            zip = std::make_unique<ZipReader>(m_archivePath);
        } catch (const std::runtime_error& e) {
            // The opening error is wrapped with the archive's name.
            refuse(QString(StringRes::UnreadableArchive).arg(name, QString::fromUtf8(e.what())));
        }
        checkEntries(*zip);
        // The names FileSwap will move; the manifest and directory entries stay in staging.
        QStringList files;
        for (const ZipReader::Entry& entry : zip->entries()) {
            if (entry.name != BackupLayout::manifestEntry() && !entry.name.endsWith(QLatin1Char('/')))
                files << entry.name;
        }
        if (!QDir().mkpath(m_home.path()))
            refuse(QString(StringRes::CannotCreateFolder).arg(QDir::toNativeSeparators(m_home.path())));
        // Unpacked inside the home folder, so that putting the files in place is a rename.
        const QString stagingTemplate = m_home.path() + QStringLiteral("/.restore-XXXXXX");
        // QTemporaryDir removes the staging folder on every exit from this scope, unless
        // auto-removal is turned off below.
        QTemporaryDir staging(stagingTemplate);
        if (!staging.isValid())
            refuse(QStringLiteral("%1: %2").arg(QString(StringRes::CannotCreateFolder).arg(QDir::toNativeSeparators(stagingTemplate)),
                                                staging.errorString()));
        // Made with this home's key only: an archive from elsewhere never matches.
        DatabaseSeal seal(m_home);
        unpack(*zip, staging.path(), seal, observer);
        // The archive is closed once everything is unpacked; only staged files are used from here
        // on.
        zip.reset();

        QFile manifestFile(staging.filePath(BackupLayout::manifestEntry()));
        // A manifest that cannot be opened or parsed makes the archive "not a backup", just like a
        // missing one.
        const std::optional<BackupManifest> manifest = manifestFile.open(QIODevice::ReadOnly)
                                                           ? BackupManifest::parse(manifestFile.readAll())
                                                           : std::nullopt;
        manifestFile.close();
        if (!manifest)
            refuse(QString(StringRes::NotABackup).arg(name));
        const QString stagedDatabase = staging.filePath(layout.databaseEntry());
        // A seal that matches was made here, by a backup that checked this very file.
        const QByteArray unpackedSeal = seal.result();
        // An empty seal result is never taken as a match, even when the manifest's field is empty
        // too.
        checkDatabase(stagedDatabase, !unpackedSeal.isEmpty() && unpackedSeal == manifest->checkedDatabaseSeal,
                      observer);

        const QString stagedKey = staging.filePath(layout.keyEntry());
        const bool keyIncluded = QFileInfo::exists(stagedKey);
        if (keyIncluded && QFileInfo(stagedKey).size() != kKeySize)
            refuse(QString(StringRes::KeyFileDamaged).arg(layout.keyEntry()));
        // The restored key is made readable and writable by its owner only.
        if (keyIncluded)
            QFile::setPermissions(stagedKey, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        else if (const QStringList marked = markPasswords(stagedDatabase); !marked.isEmpty())
            result.notes << QString(StringRes::PasswordsToReenter).arg(marked.join(QStringLiteral(", ")));

        // The last point where cancelling is honoured; once the swap starts, it runs to the end or
        // fails.
        if (observer.cancelled())
            throw MaintenanceCancelled{};
        observer.setStatus(StringRes::PuttingDataInPlace);
        // The third path, inside staging, is where FileSwap holds the current files while the
        // staged ones take their place.
        FileSwap swap(m_home.path(), staging.path(), staging.path() + QStringLiteral("/.current"));
        try {
            // The database's companion files are passed so they are handled together with the
            // database.
            swap.apply(files, layout.databaseCompanions());
            swap.commit();
        } catch (const FileError& e) {
            QString error = e.message();
            // When the swap could not restore its starting state, current files remain in staging,
            // so the folder is kept and its path reported.
            if (!swap.intact()) {
                // Some current files are still in the staging folder: it must not be deleted.
                staging.setAutoRemove(false);
                error += QLatin1Char('\n') + QString(StringRes::CurrentFilesKeptIn).arg(staging.path());
            }
            refuse(error);
        }
        observer.setProgress(100);
        result.completed = true;
    } catch (const MaintenanceCancelled&) {
        // Cancelling adds no error line; only the flag tells the caller.
        result.cancelled = true;
    } catch (const std::exception& e) {
        const QString line = QString::fromUtf8(e.what());
        result.errors << line;
        observer.addError(line);
    }
    return result;
}

} // namespace tv
