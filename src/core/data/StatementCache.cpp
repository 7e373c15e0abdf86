/*
 * Keeps idle prepared statements of one connection for reuse, keyed by their SQL bytes, with at
 * most MostKept held in total across all texts. take() returns the most recently returned idle
 * statement of that text, or else prepares a new one. giveBack() resets and unbinds a statement,
 * then keeps it unless the cache is closed or full, in which case it is finalized. The mutex
 * guards the map and the counters.
 */
#include "core/data/StatementCache.h"

#include "core/data/SqliteError.h"

#include <sqlite3.h>

namespace tv {

sqlite3_stmt* StatementCache::take(const QByteArray& sql) {
    {
        const std::lock_guard lock(m_mutex);
        // Idle statements are reused last-in, first-out. m_kept counts every kept statement, so it
        // drops with each one taken.
        if (auto idle = m_idle.find(sql); idle != m_idle.end() && !idle->empty()) {
            sqlite3_stmt* statement = idle->back();
            idle->pop_back();
            --m_kept;
            return statement;
        }
    }
    sqlite3_stmt* statement = nullptr;
    // Preparing happens outside the lock, so other threads are not held up while the SQL is
    // parsed.
    if (sqlite3_prepare_v2(m_db, sql.constData(), int(sql.size()), &statement, nullptr) != SQLITE_OK)
        throwSqliteError(m_db);
    return statement;
}

void StatementCache::giveBack(sqlite3_stmt* statement, const QByteArray& sql) {
    if (!statement)
        return;
    // The statement is reset and unbound before it is kept, so it holds no values from its last
    // user.
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    {
        const std::lock_guard lock(m_mutex);
        // MostKept is a total over all texts, not a per-text limit. Beyond it, or once closed, the
        // statement is finalized below.
        if (!m_closed && m_kept < MostKept) {
            m_idle[sql].push_back(statement);
            ++m_kept;
            return;
        }
    }
    sqlite3_finalize(statement);
}

void StatementCache::close() {
    const std::lock_guard lock(m_mutex);
    for (const std::vector<sqlite3_stmt*>& statements : std::as_const(m_idle)) {
        for (sqlite3_stmt* statement : statements)
            sqlite3_finalize(statement);
    }
    m_idle.clear();
    m_kept = 0;
    m_closed = true;
}

} // namespace tv
