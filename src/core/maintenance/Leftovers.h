#pragma once

#include "core/base/HomeDirectory.h"

namespace tv {

// Names the work files of a running backup in a note inside the home, so that the next start
// removes them when the backup was killed; the note goes with this object.
class BackupWorkNote {
  public:
    BackupWorkNote(const HomeDirectory& home, const QString& snapshot, const QString& archive);
    ~BackupWorkNote();
    BackupWorkNote(const BackupWorkNote&) = delete;
    BackupWorkNote& operator=(const BackupWorkNote&) = delete;

  private:
    QString m_path;
};

// Removes what killed backups and restores left behind: database copies, partial archives and
// restore work folders. Only while no other process works on the home.
void removeLeftovers(const HomeDirectory& home);

} // namespace tv
