#pragma once

#include "core/base/HomeDirectory.h"

#include <QStringList>
#include <vector>

namespace tv {

// Where things sit inside a backup archive: paths relative to the home folder, with "/".
//   Tallyvane.backup   what the archive holds (format, date, whether the key is in it)
//   Data/Tallyvane.db  a consistent copy of the database; other files of Data/ beside it
//   Tallyvane.INI      the settings, and the desktop files (*.INI)
//   Tallyvane.key      the key of the stored mail passwords, when the backup includes it
//   Colors.txt, Attachments/...
class BackupLayout {
  public:
    explicit BackupLayout(const HomeDirectory& home) : m_home(home) {}

    static QString manifestEntry();
    QString databaseEntry() const;
    QString keyEntry() const;

    struct File {
        QString entry;
        QString path;
    };
    // Every file a backup takes besides the database and the manifest.
    std::vector<File> files(bool includeKey) const;

    // The place an entry is restored to, or empty when the entry has no place in a backup
    // (absolute, climbing out with "..", or anything a backup never writes).
    QString targetOf(const QString& entry) const;
    // The settings file and the desktop files: small texts read whole at every start.
    static bool isSettingsEntry(const QString& entry);
    // The database's companions that go when the database is replaced.
    QStringList databaseCompanions() const;

    QString absolute(const QString& entry) const;

  private:
    const HomeDirectory& m_home;
};

} // namespace tv
