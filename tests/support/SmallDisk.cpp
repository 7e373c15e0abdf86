/*
 * Mounts a size-capped tmpfs on a temporary folder and detaches it on destruction.
 */
#include "SmallDisk.h"

#include <sys/mount.h>

namespace tv::test {

SmallDisk::SmallDisk(int kilobytes) {
    const QByteArray options = "size=" + QByteArray::number(kilobytes) + "k";
    // For 64 kilobytes the option is size=64k; when mounting is refused, m_mounted stays false and
    // the folder is an ordinary one.
    m_mounted = ::mount("tmpfs", m_dir.path().toUtf8().constData(), "tmpfs", 0, options.constData()) == 0;
}

SmallDisk::~SmallDisk() {
    // MNT_DETACH unmounts even while files are open, and it runs before QTemporaryDir removes the
    // folder.
    if (m_mounted)
        ::umount2(m_dir.path().toUtf8().constData(), MNT_DETACH);
}

} // namespace tv::test
