#pragma once

#include "core/base/HomeDirectory.h"

#include <QString>

namespace tv {

// An advisory lock on the file Tallyvane.lock inside a home folder. The system releases it when
// the holding process ends, however it ends. Two parts of the file are locked apart:
//   Data     every process that works on the home holds it shared; a restore holds it alone
//   Program  the one desktop program of the home holds it alone
// Within one process only a second holder alone is kept out: a process that holds its part shared
// may take it alone while no other process holds it.
class HomeLock {
  public:
    enum class Part { Data, Program };
    enum class Mode { Shared, Alone };

    HomeLock(const HomeDirectory& home, Part part = Part::Data);
    ~HomeLock();
    HomeLock(const HomeLock&) = delete;
    HomeLock& operator=(const HomeLock&) = delete;

    // Takes the lock, or changes the mode of a lock already held; false when another process
    // keeps it out (a lock already held is then kept as it was).
    bool tryLock(Mode mode);
    void unlock();
    bool isLocked() const { return m_held; }

    // The process that keeps this lock out in the given mode, as "name (process 123)"; empty
    // when none does.
    QString holder(Mode mode) const;

    // The lock file's path.
    const QString& path() const { return m_path; }

  private:
    QString m_path;
    Part m_part;
    Mode m_mode = Mode::Shared;
    bool m_held = false;
};

} // namespace tv
