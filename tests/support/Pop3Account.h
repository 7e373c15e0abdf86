#pragma once

#include "core/mail/MailEndpoint.h"

namespace tv {
class DataModule;
}

namespace tv::test {

// Adds a checked POP3 account for this server (host, port, user, password, security, CA file)
// to the accounts table; returns its PopNum.
int addPop3Account(DataModule& data, const QString& description, const MailEndpoint& server, int policy = 0,
                   bool parsersOnly = false);

} // namespace tv::test
