#pragma once

#include <QTemporaryDir>

namespace tv::test {

// A small RAM disk (tmpfs) that fills up quickly, for trying writes against a full disk.
// Needs the right to mount; available() is false where that is refused.
class SmallDisk {
  public:
    explicit SmallDisk(int kilobytes);
    ~SmallDisk();
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool available() const { return m_mounted; }
    QString path() const { return m_dir.path(); }

  private:
    QTemporaryDir m_dir;
    bool m_mounted = false;
};

} // namespace tv::test
