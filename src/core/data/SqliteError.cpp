/*
 * Turns an SQLite failure into a DbError. Unique and primary-key constraint codes become
 * KeyViolation, and all others become Engine, with the connection's message.
 */
#include "core/data/SqliteError.h"

#include <sqlite3.h>

namespace tv {

void throwSqliteError(sqlite3* db, int resultCode) {
    // A negative code means the extended code is read from the connection.
    const int extended = resultCode >= 0 ? resultCode : sqlite3_extended_errcode(db);
    const bool keyViolation =
        extended == SQLITE_CONSTRAINT_UNIQUE || extended == SQLITE_CONSTRAINT_PRIMARYKEY;
    throw DbError(keyViolation ? DbError::Kind::KeyViolation : DbError::Kind::Engine,
                  QString::fromUtf8(sqlite3_errmsg(db)));
}

} // namespace tv
