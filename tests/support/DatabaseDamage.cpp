/*
 * Finds an index's root page through SQLite, then rewrites that page directly in the file. One
 * byte of the first match of needle is changed, so the index no longer agrees with its table.
 */
#include "DatabaseDamage.h"

#include <QFile>
#include <sqlite3.h>
#include <stdexcept>

namespace tv::test {

namespace {

qint64 queryNumber(sqlite3* db, const QByteArray& sql) {
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, sql.constData(), -1, &statement, nullptr);
    // A query that returns no row gives -1, for example for an unknown index name. The check after
    // closing turns that into an exception.
    const qint64 value = sqlite3_step(statement) == SQLITE_ROW ? sqlite3_column_int64(statement, 0) : -1;
    sqlite3_finalize(statement);
    return value;
}

} // namespace

void damageIndexEntry(const QString& databasePath, const QString& indexName, const QByteArray& needle) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(databasePath.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    const qint64 pageSize = queryNumber(db, "PRAGMA page_size");
    const qint64 rootPage = queryNumber(
        db, "SELECT rootpage FROM sqlite_master WHERE type='index' AND name='" + indexName.toUtf8() + "'");
    // SQLite is closed before the file is opened for writing.
    sqlite3_close(db);
    if (pageSize <= 0 || rootPage <= 0)
        throw std::runtime_error("no such index");

    QFile file(databasePath);
    if (!file.open(QIODevice::ReadWrite))
        throw std::runtime_error("cannot open the database file");
    // SQLite numbers pages from 1. With 4096-byte pages, root page 3 starts at byte 8192.
    const qint64 offset = (rootPage - 1) * pageSize;
    file.seek(offset);
    QByteArray page = file.read(pageSize);
    const qsizetype at = page.indexOf(needle);
    if (at < 0)
        throw std::runtime_error("the value is not in the index's root page");
    // The byte becomes 'B' if it was 'A' and 'A' otherwise, so it always changes.
    page[at] = char(page[at] == 'A' ? 'B' : 'A');
    file.seek(offset);
    file.write(page);
}

} // namespace tv::test
