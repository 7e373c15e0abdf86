#include "core/base/HomeLock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <fcntl.h>
#include <map>
#include <mutex>
#include <unistd.h>

namespace tv {

namespace {

// Record locks belong to the process, and closing any descriptor of the file drops them all: so
// each lock file is opened once per process, kept open, and what the process holds on each part
// is the strongest mode any of its HomeLock objects asks for.
struct PartHolders {
    int shared = 0;
    int alone = 0;
};

struct LockFile {
    int fd = -1;
    std::map<HomeLock::Part, PartHolders> parts;
};

std::mutex& registryMutex() {
    static std::mutex mutex;
    return mutex;
}

std::map<QString, LockFile>& registry() {
    static std::map<QString, LockFile> files;
    return files;
}

short lockType(const PartHolders& holders) {
    return holders.alone > 0 ? F_WRLCK : holders.shared > 0 ? F_RDLCK : F_UNLCK;
}

struct flock rangeOf(HomeLock::Part part, short type) {
    struct flock range = {};
    range.l_type = type;
    range.l_whence = SEEK_SET;
    range.l_start = part == HomeLock::Part::Data ? 0 : 1;
    range.l_len = 1;
    return range;
}

int& counter(PartHolders& holders, HomeLock::Mode mode) {
    return mode == HomeLock::Mode::Alone ? holders.alone : holders.shared;
}

int openLockFile(const QString& path) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    return ::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
}

QString processName(pid_t pid) {
    QFile comm(QStringLiteral("/proc/%1/comm").arg(pid));
    if (comm.open(QIODevice::ReadOnly))
        return QString::fromLocal8Bit(comm.readAll()).trimmed();
    return QStringLiteral("a process");
}

} // namespace

HomeLock::HomeLock(const HomeDirectory& home, Part part) : m_path(home.lockFile()), m_part(part) {}

HomeLock::~HomeLock() {
    unlock();
}

bool HomeLock::tryLock(Mode mode) {
    const std::lock_guard<std::mutex> guard(registryMutex());
    LockFile& file = registry()[m_path];
    if (file.fd < 0 && (file.fd = openLockFile(m_path)) < 0)
        return false;
    PartHolders& holders = file.parts[m_part];
    PartHolders wanted = holders;
    if (m_held)
        --counter(wanted, m_mode);
    // The system does not keep a process's own locks apart: two holders alone are kept apart here.
    if (mode == Mode::Alone && wanted.alone > 0)
        return false;
    ++counter(wanted, mode);
    if (lockType(wanted) != lockType(holders)) {
        struct flock range = rangeOf(m_part, lockType(wanted));
        // On refusal the process keeps what it held.
        if (::fcntl(file.fd, F_SETLK, &range) != 0)
            return false;
    }
    holders = wanted;
    m_mode = mode;
    m_held = true;
    return true;
}

void HomeLock::unlock() {
    if (!m_held)
        return;
    const std::lock_guard<std::mutex> guard(registryMutex());
    LockFile& file = registry()[m_path];
    PartHolders& holders = file.parts[m_part];
    const short before = lockType(holders);
    --counter(holders, m_mode);
    if (lockType(holders) != before) {
        struct flock range = rangeOf(m_part, lockType(holders));
        ::fcntl(file.fd, F_SETLK, &range); // weakening a lock always succeeds
    }
    m_held = false;
}

QString HomeLock::holder(Mode mode) const {
    struct flock range = rangeOf(m_part, mode == Mode::Alone ? F_WRLCK : F_RDLCK);
    {
        // Asked through the process's own descriptor: another one, once closed, would drop its locks.
        const std::lock_guard<std::mutex> guard(registryMutex());
        LockFile& file = registry()[m_path];
        if (file.fd < 0 && (file.fd = openLockFile(m_path)) < 0)
            return {};
        if (::fcntl(file.fd, F_GETLK, &range) != 0 || range.l_type == F_UNLCK)
            return {};
    }
    return QStringLiteral("%1 (process %2)").arg(processName(range.l_pid)).arg(range.l_pid);
}

} // namespace tv
