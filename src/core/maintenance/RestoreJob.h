#pragma once

#include "base/HomeDirectory.h"
#include "maintenance/MaintenanceObserver.h"

namespace tv {

class ZipReader;

// Puts a backup archive back in place of a home folder's data. The archive is unpacked beside
// the data and its database must be proven sound (fileIntegrityProblems) before anything
// current is touched; the current files are then set aside, replaced, and deleted only once
// every file is in place. A refused, failed or cancelled restore changes nothing. The database must not be
// open in this program while it runs.
class RestoreJob {
  public:
    RestoreJob(const HomeDirectory& home, const QString& archivePath);

    MaintenanceResult run(const MaintenanceObserver& observer);

  private:
    // Each throws std::runtime_error with the reason the archive is refused.
    void checkEntries(const ZipReader& zip) const;
    void unpack(const ZipReader& zip, const QString& staging, const MaintenanceObserver& observer) const;
    void checkDatabase(const QString& database, bool checkedAtBackup, const MaintenanceObserver& observer) const;
    QStringList markPasswords(const QString& database) const;

    const HomeDirectory& m_home;
    QString m_archivePath;
};

} // namespace tv
