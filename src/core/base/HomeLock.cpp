#include "HomeLock.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QStandardPaths>

namespace tv {

namespace {

// The user's own runtime folder, so that another user of the machine can neither take the
// names first nor reach the program's socket.
QString runtimeFolder() {
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty() || !QDir().mkpath(folder))
        folder = QDir::tempPath();
    return folder;
}

QString keyFor(const QString& homePath) {
    const QFileInfo info(homePath);
    const QString canonical = info.canonicalFilePath();
    const QString path = canonical.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonical;
    const QByteArray hash = QCryptographicHash::hash(path.toUtf8(), QCryptographicHash::Sha256).toHex();
    return QDir(runtimeFolder()).filePath(QStringLiteral("tallyvane-") + QString::fromLatin1(hash.left(24)));
}

} // namespace

HomeLock::HomeLock(const QString& homePath)
    : m_key(keyFor(homePath)), m_lock(std::make_unique<QLockFile>(m_key + QStringLiteral(".lock"))) {
    m_lock->setStaleLockTime(0);
}

HomeLock::~HomeLock() = default;

bool HomeLock::tryLock() {
    return m_lock->tryLock(0);
}

} // namespace tv
