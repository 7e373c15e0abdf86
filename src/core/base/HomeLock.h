#pragma once

#include <QString>
#include <memory>

class QLockFile;

namespace tv {

// Marks a home folder as in use: the running program holds it for its whole run, and
// commands that replace the data (restore) take it for their work. The lock lives in the
// user's own runtime folder, named after a hash of the home folder.
class HomeLock {
  public:
    explicit HomeLock(const QString& homePath);
    ~HomeLock();

    // False when another process holds it; a lock left by a crashed process is taken over.
    bool tryLock();
    // The name derived from the home folder; the running program's socket takes it too.
    const QString& key() const { return m_key; }

  private:
    QString m_key;
    std::unique_ptr<QLockFile> m_lock;
};

} // namespace tv
