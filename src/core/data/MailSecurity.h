#pragma once

namespace tv {

// How a connection to a mail server is secured: the coded value of Pop3.Security and
// SMTP.Security. Plain stays possible because some servers speak nothing else; the other
// two verify the server's certificate.
enum class MailSecurity { Plain = 0, StartTls = 1, Tls = 2 };

// The security a new account gets: TLS from the start on the well-known TLS ports, else STARTTLS.
MailSecurity defaultSecurity(int port);
MailSecurity securityFromCode(int code); // unknown codes read as Plain, the upgrade default

} // namespace tv
