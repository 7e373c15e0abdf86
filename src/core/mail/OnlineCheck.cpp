/*
 * Tests reachability by opening a TCP connection and dropping it at once.
 */
#include "core/mail/OnlineCheck.h"

#include <QTcpSocket>

namespace tv {

bool canReachServer(const QString& host, int port, int seconds) {
    // A blank host or a port of zero or less fails without any network attempt.
    if (host.trimmed().isEmpty() || port <= 0)
        return false;
    QTcpSocket socket;
    socket.connectToHost(host.trimmed(), quint16(port));
    const bool reached = socket.waitForConnected(seconds * 1000);
    socket.abort();
    return reached;
}

} // namespace tv
