#pragma once

#include <QByteArray>
#include <QHash>
#include <mutex>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace tv {

// Prepared statements of one connection kept for reuse once their user is done with them.
// Parsing and planning SQL cost more than running a short statement, and the data layer
// asks for the same few statements again and again (an order stores in about fifteen).
// Statements are handed back reset and unbound; once the connection closes, handed-back
// statements are finalized instead of kept.
class StatementCache {
  public:
    explicit StatementCache(sqlite3* db) : m_db(db) {}
    StatementCache(const StatementCache&) = delete;
    StatementCache& operator=(const StatementCache&) = delete;

    // An idle statement of this text, or a new one; throws DbError when it does not prepare.
    sqlite3_stmt* take(const QByteArray& sql);
    void giveBack(sqlite3_stmt* statement, const QByteArray& sql); // sql as it was taken
    void close(); // finalizes what is kept; later hand-backs are finalized at once

  private:
    static constexpr int MostKept = 200;

    std::mutex m_mutex;
    sqlite3* m_db;
    QHash<QByteArray, std::vector<sqlite3_stmt*>> m_idle;
    int m_kept = 0;
    bool m_closed = false;
};

} // namespace tv
