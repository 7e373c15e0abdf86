#include "core/mail/out/sending/SmtpAccount.h"

#include "core/base/PasswordCipher.h"
#include "core/data/Schema.h"
#include "core/data/TableStore.h"
#include "core/mail/out/SmtpClient.h"

namespace tv {

std::optional<SmtpAccount> SmtpAccount::find(const Database& db, const QString& description) {
    const TableStore accounts(db, schema::table(QStringLiteral("SMTP")));
    const std::vector<Record> found =
        accounts.select(Filter::equalsNoCase(QStringLiteral("Description"), description), {}, 1);
    if (found.empty())
        return std::nullopt;
    const Record& record = found.front();
    SmtpAccount account;
    account.description = record.text(QStringLiteral("Description"));
    account.server = record.text(QStringLiteral("Server"));
    account.port = record.integer(QStringLiteral("Port"));
    account.user = record.text(QStringLiteral("UserID"));
    account.storedPassword = record.text(QStringLiteral("Password"));
    account.securityCode = record.integer(QStringLiteral("Security"));
    account.caFile = record.text(QStringLiteral("CAFile"));
    account.senderName = record.text(QStringLiteral("Name"));
    account.senderAddress = record.text(QStringLiteral("Address"));
    account.maxPerLogin = record.integer(QStringLiteral("MaxEmailsPerLogin"));
    if (const int sigNum = record.integer(QStringLiteral("SigNum")); sigNum > 0) {
        const TableStore signatures(db, schema::table(QStringLiteral("Signatures")));
        const std::vector<Record> signature =
            signatures.select(Filter::equals(QStringLiteral("SigNum"), sigNum), {}, 1);
        if (!signature.empty())
            account.signature = signature.front().text(QStringLiteral("Signature"));
    }
    return account;
}

MailEndpoint SmtpAccount::endpoint(const PasswordCipher& passwords, int timeoutSeconds) const {
    MailEndpoint endpoint;
    endpoint.port = port > 0 ? port : SmtpClient::DefaultPort;
    endpoint.setHostText(server);
    endpoint.user = user;
    endpoint.password = passwords.decrypt(storedPassword);
    endpoint.security = securityFromCode(securityCode);
    endpoint.caFile = caFile;
    endpoint.timeoutSeconds = timeoutSeconds;
    return endpoint;
}

std::vector<SmtpAccount::Listed> SmtpAccount::listed(const Database& db) {
    std::vector<Listed> accounts;
    for (const Record& account : TableStore(db, schema::table(QStringLiteral("SMTP"))).select())
        accounts.push_back(
            {account.text(QStringLiteral("Description")), account.text(QStringLiteral("Address"))});
    return accounts;
}

void SmtpAccount::releaseSignature(Database& db, int sigNum) {
    const TableStore accounts(db, schema::table(QStringLiteral("SMTP")));
    Transaction transaction(db);
    for (Record account : accounts.select(Filter::equals(QStringLiteral("SigNum"), sigNum))) {
        account.setValue(QStringLiteral("SigNum"), 0);
        accounts.update(account);
    }
    transaction.commit();
}

Choices SmtpAccount::signatures(const Database& db) {
    Choices signatures;
    for (const Record& r : TableStore(db, schema::table(QStringLiteral("Signatures")))
                               .select({}, QStringLiteral("Description")))
        signatures.push_back({r.text(QStringLiteral("Description")), r.integer(QStringLiteral("SigNum"))});
    return signatures;
}

} // namespace tv
