#include "core/maintenance/HomeClaim.h"

#include "core/base/FileError.h"
#include "core/base/StringRes.h"
#include "core/maintenance/FileSwap.h"
#include "core/maintenance/Leftovers.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QThread>

namespace tv {

namespace {
// Another process may be putting the home in order at this moment: that takes moments.
constexpr int kWaitForOrderMs = 3000;
} // namespace

HomeClaim::HomeClaim(const HomeDirectory& home, Use use) : m_lock(home) {
    if (!QDir().mkpath(home.path()))
        throw Refused(QString(StringRes::CannotCreateFolder).arg(QDir::toNativeSeparators(home.path())).toStdString());
    if (m_lock.tryLock(HomeLock::Mode::Alone)) {
        putInOrder(home);
        if (use == Use::Work)
            m_lock.tryLock(HomeLock::Mode::Shared); // weakening always succeeds
        return;
    }
    const QString holder = m_lock.holder(HomeLock::Mode::Alone);
    if (use == Use::Restore)
        throw Refused(QString(StringRes::RestoreWhileRunning)
                          .arg(QDir::toNativeSeparators(home.path()), holder)
                          .toStdString());
    // Others work on the home, so it was put in order when the first of them started.
    const QDeadlineTimer deadline(kWaitForOrderMs);
    while (!m_lock.tryLock(HomeLock::Mode::Shared)) {
        if (deadline.hasExpired())
            throw Refused(QString(StringRes::HomeBeingRestored)
                              .arg(QDir::toNativeSeparators(home.path()), m_lock.holder(HomeLock::Mode::Shared))
                              .toStdString());
        QThread::msleep(50);
    }
}

void HomeClaim::putInOrder(const HomeDirectory& home) {
    // A home whose restore could not be undone must not be opened: a missing database would be
    // made anew, empty.
    try {
        FileSwap::recover(home.path());
    } catch (const FileError& e) {
        throw Refused(QString(StringRes::InterruptedRestore).arg(e.message()).toStdString());
    }
    removeLeftovers(home);
}

} // namespace tv
