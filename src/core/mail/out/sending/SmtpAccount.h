#pragma once

#include "core/base/Choice.h"
#include "core/mail/MailEndpoint.h"

#include <QString>
#include <optional>
#include <vector>

namespace tv {

class Database;
class PasswordCipher;

// An SMTP account as a sending run needs it: where to log in, the sender, the signature and
// the size of one login's batch. The password stays enciphered until the login asks for it.
struct SmtpAccount {
    QString description;
    QString server; // as typed; may end in ":port"
    int port = 0;
    QString user;
    QString storedPassword;
    int securityCode = 0;
    QString caFile;
    QString senderName;
    QString senderAddress;
    QString signature; // rich text; empty without one
    int maxPerLogin = 0;

    // The account whose Description is this one, letter case ignored.
    static std::optional<SmtpAccount> find(const Database& db, const QString& description);

    // What the account lists of the sending windows show: each account's description and
    // sender address, by description.
    struct Listed {
        QString description;
        QString address;
    };
    static std::vector<Listed> listed(const Database& db);

    // The accounts that used a deleted signature go without one. One transaction.
    static void releaseSignature(Database& db, int sigNum);
    // The signatures by description, as pick-list entries: description and SigNum.
    static Choices signatures(const Database& db);

    bool hasServer() const { return !server.trimmed().isEmpty(); }
    // Throws when the stored password cannot be read.
    MailEndpoint endpoint(const PasswordCipher& passwords, int timeoutSeconds) const;
};

} // namespace tv
