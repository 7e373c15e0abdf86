#include "core/maintenance/DatabaseSnapshot.h"

#include "core/data/SqliteError.h"
#include "core/maintenance/SqliteFile.h"

#include <QFileInfo>
#include <memory>
#include <sqlite3.h>

namespace tv {

namespace {
constexpr int kPagesPerStep = 2048;
}

void copyDatabase(const QString& source, const QString& target, const MaintenanceObserver& observer,
                  int fromPercent, int toPercent) {
    // Opening must not create an empty database where none is.
    if (!QFileInfo(source).isFile())
        throw DbError(DbError::Kind::Engine, QStringLiteral("%1: no such database").arg(source));
    SqliteFile from(source, SqliteFile::Mode::ReadWrite);
    SqliteFile to(target, SqliteFile::Mode::Create);
    // The read transaction pins one snapshot for every step of the copy (WAL readers do not
    // block writers, and the copy never restarts because of them).
    from.exec(QStringLiteral("BEGIN; SELECT COUNT(*) FROM sqlite_master;"));
    std::unique_ptr<sqlite3_backup, decltype(&sqlite3_backup_finish)> backup(
        sqlite3_backup_init(to.handle(), "main", from.handle(), "main"), &sqlite3_backup_finish);
    if (!backup)
        throwSqliteError(to.handle());
    int rc = SQLITE_OK;
    while ((rc = sqlite3_backup_step(backup.get(), kPagesPerStep)) == SQLITE_OK || rc == SQLITE_BUSY ||
           rc == SQLITE_LOCKED) {
        if (observer.cancelled())
            throw MaintenanceCancelled{};
        const int total = sqlite3_backup_pagecount(backup.get());
        const int left = sqlite3_backup_remaining(backup.get());
        if (total > 0)
            observer.setProgress(fromPercent + (toPercent - fromPercent) * (total - left) / total);
        if (rc != SQLITE_OK)
            sqlite3_sleep(20);
    }
    if (rc != SQLITE_DONE)
        throwSqliteError(to.handle(), rc);
    rc = sqlite3_backup_finish(backup.release());
    if (rc != SQLITE_OK)
        throwSqliteError(to.handle(), rc);
    from.exec(QStringLiteral("COMMIT"));
    // The copy stands alone as one file: no write-ahead log beside it.
    to.exec(QStringLiteral("PRAGMA journal_mode=DELETE"));
    observer.setProgress(toPercent);
}

} // namespace tv
