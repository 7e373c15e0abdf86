#pragma once

#include <QString>

namespace tv {

// How a connection to a mail server is secured. Plain stays possible because some servers
// speak nothing else; the other two verify the server's certificate.
enum class MailSecurity { Plain = 0, StartTls = 1, Tls = 2 };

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

// The security a new account gets: TLS from the start on the well-known TLS ports, else STARTTLS.
MailSecurity defaultSecurity(int port);
MailSecurity securityFromCode(int code); // unknown codes read as Plain, the upgrade default

} // namespace tv
