/*
 * Maps a port or a stored code to a MailSecurity. Ports 995 and 465 get TLS from the start, and
 * codes 1 and 2 map directly.
 */
#include "core/data/MailSecurity.h"

namespace tv {

MailSecurity defaultSecurity(int port) {
    return port == 995 || port == 465 ? MailSecurity::Tls : MailSecurity::StartTls;
}

MailSecurity securityFromCode(int code) {
    switch (code) {
    case 1:
        return MailSecurity::StartTls;
    case 2:
        return MailSecurity::Tls;
    default:
        return MailSecurity::Plain;
    }
}

} // namespace tv
