#pragma once

#include <QString>

namespace tv {

class SqliteFile;

// A fast proof of what the engine's full integrity check adds to its quick check for one table:
// every row decodes, and every index holds exactly the table's rows, in its order, with unique
// keys unique. It reads the table once and each index once, where the full check looks each row
// up in every index. True only when all of that is shown; false when something does not match
// or the table is of a kind the proof does not cover (the full check then decides). Engine
// errors (a damaged page, an interrupt) throw DbError. A big table's indexes can be shared out
// among connections: each then proves part (0 .. parts-1) of them.
bool indexesProvenSound(const SqliteFile& db, const QString& table, int part = 0, int parts = 1);

} // namespace tv
