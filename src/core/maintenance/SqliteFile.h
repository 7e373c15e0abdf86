#pragma once

#include <QStringList>
#include <functional>

struct sqlite3;

namespace tv {

// A plain connection to a database file for the maintenance jobs: no journal or schema set-up,
// so that a file can be checked or copied exactly as it is. Used on one thread only. Engine
// errors throw DbError.
class SqliteFile {
  public:
    enum class Mode { ReadOnly, ReadWrite, Create };
    SqliteFile(const QString& path, Mode mode);
    ~SqliteFile();
    SqliteFile(const SqliteFile&) = delete;
    SqliteFile& operator=(const SqliteFile&) = delete;

    sqlite3* handle() const { return m_db; }
    void exec(const QString& sql) const;
    // The first column of every row.
    QStringList column(const QString& sql) const;
    bool hasTable(const QString& name) const;

    // Lets a long statement be stopped: the check is asked every few thousand steps and a
    // true answer interrupts the statement (which then throws).
    void setInterruptCheck(std::function<bool()> check);

  private:
    sqlite3* m_db = nullptr;
    std::function<bool()> m_interrupt;
};

// What PRAGMA integrity_check (or quick_check, which leaves out comparing the indexes with their
// tables) reports: empty when the database (or one table of it) is sound.
enum class IntegrityDepth { Full, Quick };
QStringList integrityProblems(const SqliteFile& db, const QString& table = {},
                              IntegrityDepth depth = IntegrityDepth::Full);

} // namespace tv
