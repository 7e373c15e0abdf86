#pragma once

#include "core/base/DbError.h"

struct sqlite3;

namespace tv {

// Raises the database's last error as a DbError; unique and primary key failures are key violations.
[[noreturn]] void throwSqliteError(sqlite3* db, int resultCode = -1);

} // namespace tv
