#pragma once

#include <QString>

namespace tv {

// Online means a connection to the mail server can be opened within the time given; the
// connection is closed again at once, before the server's greeting is read.
bool canReachServer(const QString& host, int port, int seconds);

} // namespace tv
