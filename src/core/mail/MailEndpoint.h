#pragma once

#include "core/data/MailSecurity.h"

#include <QString>

namespace tv {

// Where and as whom a mail client logs in.
struct MailEndpoint {
    QString host;
    int port = 0;
    QString user;
    QString password;
    MailSecurity security = MailSecurity::Plain;
    QString caFile;         // a CA to trust instead of the system's store; empty: the system's
    int timeoutSeconds = 5; // for connecting and for each server reply

    // A host text that ends in a colon and a number takes its port from that number.
    void setHostText(const QString& text);
};

} // namespace tv
