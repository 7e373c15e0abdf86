#include "app/SingleInstance.h"

#include "base/HomeLock.h"

#include <QDeadlineTimer>
#include <QLocalServer>
#include <QLocalSocket>
#include <QThread>

namespace tv {

namespace {

const QByteArray ActivateMessage = QByteArrayLiteral("activate\n");
constexpr int ReachPrimaryMs = 5000; // the first instance may still be starting up

} // namespace

SingleInstance::SingleInstance(const QString& homePath, QObject* parent)
    : QObject(parent), m_lock(std::make_unique<HomeLock>(homePath)), m_key(m_lock->key()) {
    // The lock decides who is first.
    if (!m_lock->tryLock())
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
