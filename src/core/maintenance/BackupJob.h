#pragma once

#include "core/base/HomeDirectory.h"
#include "core/maintenance/MaintenanceObserver.h"

namespace tv {

// Writes a backup archive of a home folder (see BackupLayout) while the program may keep the
// database open and write to it. A failed or cancelled backup leaves an older archive of the
// same name as it was.
class BackupJob {
  public:
    BackupJob(const HomeDirectory& home, const QString& archivePath, bool includeKey);

    MaintenanceResult run(const MaintenanceObserver& observer);

  private:
    const HomeDirectory& m_home;
    QString m_archivePath;
    bool m_includeKey;
};

} // namespace tv
