/*
 * Inserts an SMTP account row from a MailEndpoint plus the SmtpTestAccount details, adding a
 * Signatures row first when a signature is given.
 */
#include "SmtpTestAccount.h"

#include "TestDatabase.h"
#include "core/data/DataModule.h"

namespace tv::test {

void addSmtpAccount(DataModule& data, const MailEndpoint& server, const SmtpTestAccount& account) {
    // SigNum stays 0 without a signature; otherwise it is the key of the new Signatures row, which
    // takes the account's description.
    int sigNum = 0;
    if (!account.signature.isEmpty())
        sigNum = addRecord(data.database(), QStringLiteral("Signatures"),
                           {{"Description", account.description}, {"Signature", account.signature}})
                     .integer(QStringLiteral("SigNum"));
    // Server is stored as host:port, the password encrypted and the security as its integer.
    addRecord(data.database(), QStringLiteral("SMTP"),
              {{"Description", account.description},
               {"Server", QStringLiteral("%1:%2").arg(server.host).arg(server.port)},
               {"UserID", server.user},
               {"Password", data.passwords().encrypt(server.password)},
               {"Address", account.address},
               {"Name", account.name},
               {"SigNum", sigNum},
               {"MaxEmailsPerLogin", account.maxPerLogin},
               {"Security", int(server.security)},
               {"CAFile", server.caFile}});
}

} // namespace tv::test
