#pragma once

#include "core/data/Statement.h"
#include "core/data/TableDef.h"

#include <QString>
#include <exception>
#include <memory>

struct sqlite3;

namespace tv {

// The one database file that holds every table, plus a small metadata table with
// each table's schema version and description. A connection is used by one thread at a
// time: the windows share theirs on the interface thread, each job opens its own.
class Database {
  public:
    // Opens (creating when missing) the database file; the folder must exist or be creatable.
    explicit Database(const QString& filePath);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    const QString& filePath() const { return m_path; }
    sqlite3* handle() const { return m_db; }

    Statement prepare(const QString& sql) const;
    void exec(const QString& sql) const; // no parameters, may hold several statements
    void exec(const QString& sql, const QVariantList& params) const;
    qint64 lastInsertRowId() const;
    int changes() const;

    // Tables, by their definitions.
    bool tableExists(const QString& name) const;
    void createTable(const TableDef& def, int schemaVersion, const QString& description = {});
    void createTable(const TableDef& def) { createTable(def, def.version); }
    // Indexes of the current definition that an existing table lacks.
    void updateIndexes(const TableDef& def);
    int tableVersion(const QString& name) const; // -1 when the table does not exist
    QString tableDescription(const QString& name) const;
    void setTableInfo(const QString& name, int schemaVersion, const QString& description);
    void emptyTable(const QString& name);
    qint64 count(const QString& table) const;
    qint64 count(const QString& table, const QString& where, const QVariantList& params) const;

    // A transaction across tables; nested use joins the outer one. After a commit that
    // failed, the transaction is still open and rollback() ends it. An immediate outer
    // transaction takes the write lock before its first read, so what it reads cannot change
    // under it in another process before it writes.
    enum class Mode { Deferred, Immediate };
    void begin(Mode mode = Mode::Deferred);
    void commit();
    void rollback();
    bool inTransaction() const { return m_depth > 0; }

  private:
    QString m_path;
    sqlite3* m_db = nullptr;
    std::shared_ptr<StatementCache> m_statements;
    int m_depth = 0;
    bool m_immediate = false; // the outer transaction began with BEGIN IMMEDIATE
};

// Commits when commit() is called, rolls back when it goes out of scope before that.
class Transaction {
  public:
    explicit Transaction(Database& db, Database::Mode mode = Database::Mode::Deferred) : m_db(db) {
        m_db.begin(mode);
    }
    ~Transaction() {
        if (m_done)
            return;
        try {
            m_db.rollback();
        } catch (const std::exception&) {
            // Unwinding already: the error that brought us here is the one to report.
        }
    }
    void commit() {
        m_db.commit();
        m_done = true;
    }

  private:
    Database& m_db;
    bool m_done = false;
};

} // namespace tv
