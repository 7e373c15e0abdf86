#include "core/data/Database.h"

#include "core/base/StringRes.h"
#include "core/data/SqlNames.h"
#include "core/data/SqliteError.h"
#include "core/data/StatementCache.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <sqlite3.h>

namespace tv {

namespace {
const QString kInfoTable = QStringLiteral("TableInfo");
}

Database::Database(const QString& filePath) : m_path(filePath) {
    const QString folder = QFileInfo(filePath).absolutePath();
    // One attempt to make the data folder; its parent must exist.
    if (!QDir(folder).exists() && !QDir().mkdir(folder))
        throw DbError(DbError::Kind::Engine, QString(StringRes::CannotCreateFolder).arg(QDir::toNativeSeparators(folder)));
    // Used by one thread at a time, so no lock is taken around every call.
    const int rc = sqlite3_open_v2(filePath.toUtf8().constData(), &m_db,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    const auto fail = [this, &filePath](const QString& reason) {
        sqlite3_close(m_db);
        throw DbError(DbError::Kind::Engine,
                      QString(StringRes::CannotOpenDatabase).arg(QDir::toNativeSeparators(filePath), reason));
    };
    if (rc != SQLITE_OK)
        fail(m_db ? QString::fromUtf8(sqlite3_errmsg(m_db)) : QStringLiteral("out of memory"));
    sqlite3_extended_result_codes(m_db, 1);
    sqlite3_busy_timeout(m_db, 5000);
    m_statements = std::make_shared<StatementCache>(m_db);
    // The first statements are where a file that cannot be opened or read shows.
    try {
        exec(QStringLiteral("PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; PRAGMA foreign_keys=OFF; "
                            "PRAGMA mmap_size=268435456; PRAGMA cache_size=-16384;"));
        exec(QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (Name TEXT PRIMARY KEY COLLATE NOCASE, "
                            "Version INTEGER NOT NULL, Description TEXT)")
                 .arg(kInfoTable));
    } catch (const DbError& e) {
        m_statements->close();
        fail(e.message());
    }
}

Database::~Database() {
    m_statements->close();
    sqlite3_close_v2(m_db);
}

Statement Database::prepare(const QString& sql) const {
    return Statement(m_db, m_statements, sql);
}

void Database::exec(const QString& sql) const {
    char* error = nullptr;
    if (sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, &error) != SQLITE_OK) {
        sqlite3_free(error);
        throwSqliteError(m_db);
    }
}

void Database::exec(const QString& sql, const QVariantList& params) const {
    prepare(sql).bindAll(params).run();
}

qint64 Database::lastInsertRowId() const {
    return sqlite3_last_insert_rowid(m_db);
}

int Database::changes() const {
    return sqlite3_changes(m_db);
}

bool Database::tableExists(const QString& name) const {
    auto st = prepare(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type='table' AND name=?1"));
    st.bind(1, name);
    return st.step();
}

void Database::createTable(const TableDef& def, int schemaVersion, const QString& description) {
    const std::vector<FieldDef>& fields = def.fieldsAt(schemaVersion);
    Transaction tx(*this);
    exec(sql::createTable(fields, def.name));
    for (const sql::IndexStatement& index : sql::createIndexes(def, fields, def.name))
        exec(index.sql);
    setTableInfo(def.name, schemaVersion, description);
    tx.commit();
}

// An index added by a later release is made; one an earlier release made differently (other
// columns or collations) is made again, so that the queries written for it can use it.
void Database::updateIndexes(const TableDef& def) {
    QHash<QString, QString> stored;
    {
        Statement existing =
            prepare(QStringLiteral("SELECT name, sql FROM sqlite_master WHERE type = 'index' "
                                   "AND tbl_name = ?1 AND sql IS NOT NULL"));
        existing.bind(1, def.name);
        while (existing.step())
            stored.insert(existing.columnText(0), existing.columnText(1));
    }
    Transaction tx(*this);
    for (const sql::IndexStatement& index : sql::createIndexes(def, def.fields, def.name)) {
        const auto found = stored.constFind(index.name);
        if (found != stored.constEnd() && found.value() == index.sql)
            continue;
        if (found != stored.constEnd())
            exec(QStringLiteral("DROP INDEX %1").arg(sql::quoted(index.name)));
        exec(index.sql);
    }
    tx.commit();
}

int Database::tableVersion(const QString& name) const {
    if (!tableExists(name))
        return -1;
    auto st = prepare(QStringLiteral("SELECT Version FROM %1 WHERE Name=?1").arg(kInfoTable));
    st.bind(1, name);
    return st.step() ? int(st.columnInt(0)) : 0;
}

QString Database::tableDescription(const QString& name) const {
    auto st = prepare(QStringLiteral("SELECT Description FROM %1 WHERE Name=?1").arg(kInfoTable));
    st.bind(1, name);
    return st.step() ? st.columnText(0) : QString();
}

void Database::setTableInfo(const QString& name, int schemaVersion, const QString& description) {
    exec(QStringLiteral("INSERT INTO %1 (Name, Version, Description) VALUES (?1, ?2, ?3) "
                        "ON CONFLICT(Name) DO UPDATE SET Version=excluded.Version, "
                        "Description=excluded.Description")
             .arg(kInfoTable),
         {name, schemaVersion, description.isEmpty() ? QVariant() : QVariant(description)});
}

void Database::emptyTable(const QString& name) {
    Transaction tx(*this);
    exec(QStringLiteral("DELETE FROM %1").arg(sql::quoted(name)));
    // Emptying starts the numbering again, as a freshly created table would.
    if (tableExists(QStringLiteral("sqlite_sequence")))
        exec(QStringLiteral("DELETE FROM sqlite_sequence WHERE name=?1"), {name});
    tx.commit();
}

qint64 Database::count(const QString& table) const {
    auto st = prepare(QStringLiteral("SELECT COUNT(*) FROM %1").arg(sql::quoted(table)));
    st.step();
    return st.columnInt(0);
}

qint64 Database::count(const QString& table, const QString& where, const QVariantList& params) const {
    auto st = prepare(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(sql::quoted(table), where));
    st.bindAll(params);
    st.step();
    return st.columnInt(0);
}

// Transactions nest as savepoints so a caller's transaction can hold a callee's. The depth
// changes only once the engine has done its part: a commit that fails leaves its savepoint
// open, and the rollback that follows undoes it.
void Database::begin(Mode mode) {
    if (m_depth == 0 && mode == Mode::Immediate) {
        exec(QStringLiteral("BEGIN IMMEDIATE"));
        m_immediate = true;
    } else {
        exec(QStringLiteral("SAVEPOINT tv%1").arg(m_depth));
    }
    ++m_depth;
}

void Database::commit() {
    const int level = m_depth - 1;
    exec(level == 0 && m_immediate ? QStringLiteral("COMMIT") : QStringLiteral("RELEASE tv%1").arg(level));
    m_depth = level;
    if (level == 0)
        m_immediate = false;
}

void Database::rollback() {
    const int level = --m_depth;
    if (level == 0)
        m_immediate = false;
    // A failed commit (disk full, I/O error) may have made the engine undo the whole
    // transaction already: then no savepoint is left to go back to.
    if (sqlite3_get_autocommit(m_db))
        return;
    exec(level == 0 ? QStringLiteral("ROLLBACK")
                    : QStringLiteral("ROLLBACK TO tv%1; RELEASE tv%1").arg(level));
}

} // namespace tv
