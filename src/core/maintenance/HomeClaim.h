#pragma once

#include "core/base/HomeDirectory.h"
#include "core/base/HomeLock.h"

#include <stdexcept>

namespace tv {

// The one way into a home, taken before anything in it is opened: holds the home's lock for
// this process and, when no other process works on the home, puts it in order first (finishes
// or undoes a restore that was killed while it swapped files, and removes what killed backups
// and restores left behind).
class HomeClaim {
  public:
    enum class Use {
        Work,   // shared with other processes, refused only while a restore runs
        Restore // alone: refused while any other process works on the home
    };

    // Thrown with the message that says why the home cannot be used.
    struct Refused : std::runtime_error {
        using std::runtime_error::runtime_error;
    };

    HomeClaim(const HomeDirectory& home, Use use);

    HomeLock& lock() { return m_lock; }

  private:
    void putInOrder(const HomeDirectory& home);

    HomeLock m_lock;
};

} // namespace tv
