#pragma once

#include "core/data/Database.h"

namespace tv {

// Brings every table up to date and creates the missing ones, in open order.
// Seeding and the rest of the open sequence belong to the data module.
void prepareTables(Database& db);

// The database file inside a data folder.
QString databaseFile(const QString& dataDir);

} // namespace tv
