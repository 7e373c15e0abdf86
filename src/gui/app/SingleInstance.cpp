#include "gui/app/SingleInstance.h"

#include "core/base/HomeLock.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QThread>

namespace tv {

namespace {

const QByteArray ActivateMessage = QByteArrayLiteral("activate\n");
constexpr int ReachPrimaryMs = 5000; // the first instance may still be starting up

// The user's own runtime folder, so that another user of the machine can neither take the
// name first nor reach the program's socket.
QString runtimeFolder() {
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty() || !QDir().mkpath(folder))
        folder = QDir::tempPath();
    return folder;
}

// The socket only hands a start over to the running program; who runs is decided by the
// home's lock.
QString socketFor(const QString& homePath) {
    const QFileInfo info(homePath);
    const QString canonical = info.canonicalFilePath();
    const QString path = canonical.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonical;
    const QByteArray hash = QCryptographicHash::hash(path.toUtf8(), QCryptographicHash::Sha256).toHex();
    return QDir(runtimeFolder()).filePath(QStringLiteral("tallyvane-") + QString::fromLatin1(hash.left(24)));
}

} // namespace

SingleInstance::SingleInstance(const QString& homePath, QObject* parent)
    : QObject(parent), m_lock(std::make_unique<HomeLock>(HomeDirectory(homePath), HomeLock::Part::Program)),
      m_key(socketFor(homePath)) {
    // The lock decides who is first.
    if (!m_lock->tryLock(HomeLock::Mode::Alone))
        return;
    auto server = std::make_unique<QLocalServer>();
    server->setSocketOptions(QLocalServer::UserAccessOption);
    QLocalServer::removeServer(m_key); // a socket left by a crashed instance
    if (!server->listen(m_key))
        qWarning("Cannot listen on %s: %s", qPrintable(m_key), qPrintable(server->errorString()));
    connect(server.get(), &QLocalServer::newConnection, this, &SingleInstance::acceptConnection);
    m_server = std::move(server);
}

SingleInstance::~SingleInstance() = default;

void SingleInstance::acceptConnection() {
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        const auto readMessage = [this, socket] {
            if (!socket->canReadLine())
                return;
            if (socket->readLine(ActivateMessage.size() + 1) == ActivateMessage)
                emit activationRequested();
            socket->disconnectFromServer();
        };
        connect(socket, &QLocalSocket::readyRead, this, readMessage);
        readMessage(); // the message may have come with the connection
    }
}

bool SingleInstance::activatePrimary() const {
    const QDeadlineTimer deadline(ReachPrimaryMs);
    while (!deadline.hasExpired()) {
        QLocalSocket socket;
        socket.connectToServer(m_key);
        if (socket.waitForConnected(500)) {
            socket.write(ActivateMessage);
            const bool written = socket.waitForBytesWritten(1000);
            socket.disconnectFromServer();
            return written;
        }
        QThread::msleep(100);
    }
    return false;
}

} // namespace tv
