#pragma once

#include "core/mail/MailEndpoint.h"

namespace tv {
class DataModule;
}

namespace tv::test {

struct SmtpTestAccount {
    QString description = QStringLiteral("Shop");
    QString address = QStringLiteral("sales@example.com");
    QString name = QStringLiteral("Åsa Säljare");
    int maxPerLogin = 100;
    QString signature; // rich text; empty: none
};

// Adds an SMTP account for this server (and its signature) to the accounts table.
void addSmtpAccount(DataModule& data, const MailEndpoint& server, const SmtpTestAccount& account = {});

} // namespace tv::test
