#pragma once

#include "core/base/HomeDirectory.h"
#include "core/maintenance/MaintenanceObserver.h"

namespace tv {

class DatabaseSeal;
class ZipReader;

// Puts a backup archive back in place of a home folder's data. The archive is unpacked beside
// the data and its database must be proven sound (fileIntegrityProblems, spared only for a
// database sealed by this home's own backup) before anything current is touched; the files are
// then swapped in one journalled step (FileSwap). A refused, failed or cancelled restore changes
// nothing. The caller holds the home alone (HomeClaim), and the database is not open.
class RestoreJob {
  public:
    RestoreJob(const HomeDirectory& home, const QString& archivePath);

    MaintenanceResult run(const MaintenanceObserver& observer);

  private:
    // Each throws std::runtime_error with the reason the archive is refused.
    void checkEntries(const ZipReader& zip) const;
    void checkSizes(const ZipReader& zip) const;
    void unpack(const ZipReader& zip, const QString& staging, DatabaseSeal& seal,
                const MaintenanceObserver& observer) const;
    void checkDatabase(const QString& database, bool checkedAtBackup, const MaintenanceObserver& observer) const;
    QStringList markPasswords(const QString& database) const;

    const HomeDirectory& m_home;
    QString m_archivePath;
};

} // namespace tv
