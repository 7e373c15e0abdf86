#pragma once

#include "core/maintenance/MaintenanceObserver.h"

namespace tv {

// Copies a live database file into a new single file with SQLite's online backup. The copy is
// read in one read transaction, so it is one consistent state of the database even while
// other connections write; pages half-written by a writer never reach it. Progress runs from
// fromPercent to toPercent. Throws DbError, or MaintenanceCancelled when asked to stop.
void copyDatabase(const QString& source, const QString& target, const MaintenanceObserver& observer,
                  int fromPercent, int toPercent);

} // namespace tv
