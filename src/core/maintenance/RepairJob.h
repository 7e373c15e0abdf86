#pragma once

#include "core/maintenance/MaintenanceObserver.h"

namespace tv {

// Checks every table of a database with the engine's integrity check, rebuilds its indexes and
// compacts the file, reporting per table what it found. The database must not be open in this
// program while it runs.
class RepairJob {
  public:
    explicit RepairJob(const QString& databasePath);

    // The error lines name each damaged table; the notes say what the repair made of it.
    MaintenanceResult run(const MaintenanceObserver& observer);

    bool damageFound() const { return m_damageFound; }
    bool damageLeft() const { return m_damageLeft; }

  private:
    QString m_path;
    bool m_damageFound = false;
    bool m_damageLeft = false;
};

} // namespace tv
