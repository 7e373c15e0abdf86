/*
 * Reads SMTP accounts and signatures for sending runs and windows. find() loads one account by
 * description and attaches its signature text. endpoint() turns the account into connection data
 * and deciphers the password only at that point. listed() and signatures() feed pick lists, and
 * releaseSignature() clears a signature number from every account using it.
 */
#include "core/mail/out/sending/SmtpAccount.h"

#include "core/base/PasswordCipher.h"
#include "core/data/FieldNames.h"
#include "core/data/Schema.h"
#include "core/data/TableStore.h"
#include "core/mail/out/SmtpClient.h"

namespace tv {

std::optional<SmtpAccount> SmtpAccount::find(const Database& db, const QString& description) {
    const TableStore accounts(db, schema::table(tables::SMTP));
    // The match ignores case, so "Work" finds an account described as "work"; when several match,
    // only the first row returned is used.
    const std::vector<Record> found =
        accounts.select(Filter::equalsNoCase(fields::SMTP::Description, description), {}, 1);
    if (found.empty())
        return std::nullopt;
    const Record& record = found.front();
    SmtpAccount account;
    account.description = record.text(fields::SMTP::Description);
    account.server = record.text(fields::SMTP::Server);
    account.port = record.integer(fields::SMTP::Port);
    account.user = record.text(fields::SMTP::UserID);
    account.storedPassword = record.text(fields::SMTP::Password);
    account.securityCode = record.integer(fields::SMTP::Security);
    account.caFile = record.text(fields::SMTP::CAFile);
    account.senderName = record.text(fields::SMTP::Name);
    account.senderAddress = record.text(fields::SMTP::Address);
    account.maxPerLogin = record.integer(fields::SMTP::MaxEmailsPerLogin);
    // A SigNum of 0 or less means no signature, and a number with no matching Signatures row also
    // leaves the signature empty.
    if (const int sigNum = record.integer(fields::SMTP::SigNum); sigNum > 0) {
        const TableStore signatures(db, schema::table(tables::Signatures));
        const std::vector<Record> signature =
            signatures.select(Filter::equals(fields::SMTP::SigNum, sigNum), {}, 1);
        if (!signature.empty())
            account.signature = signature.front().text(fields::Signatures::Signature);
    }
    return account;
}

MailEndpoint SmtpAccount::endpoint(const PasswordCipher& passwords, int timeoutSeconds) const {
    MailEndpoint endpoint;
    // The port is set before setHostText, which receives the server text as typed; that text may
    // end in ":port".
    endpoint.port = port > 0 ? port : SmtpClient::DefaultPort;
    endpoint.setHostText(server);
    endpoint.user = user;
    // The plain password exists only in the returned endpoint, while the account keeps the
    // enciphered text.
    endpoint.password = passwords.decrypt(storedPassword);
    endpoint.security = securityFromCode(securityCode);
    endpoint.caFile = caFile;
    endpoint.timeoutSeconds = timeoutSeconds;
    return endpoint;
}

std::vector<SmtpAccount::Listed> SmtpAccount::listed(const Database& db) {
    std::vector<Listed> accounts;
    for (const Record& account : TableStore(db, schema::table(tables::SMTP)).select())
        accounts.push_back(
            {account.text(fields::SMTP::Description), account.text(fields::SMTP::Address)});
    return accounts;
}

void SmtpAccount::releaseSignature(Database& db, int sigNum) {
    const TableStore accounts(db, schema::table(tables::SMTP));
    Transaction transaction(db);
    // Each account using this SigNum is set to 0, the value find() treats as having no signature,
    // and one commit covers them all.
    for (Record account : accounts.select(Filter::equals(fields::SMTP::SigNum, sigNum))) {
        account.setValue(fields::SMTP::SigNum, 0);
        accounts.update(account);
    }
    transaction.commit();
}

Choices SmtpAccount::signatures(const Database& db) {
    Choices signatures;
    // Entries come sorted by Description, each pairing the text shown with the SigNum that SMTP
    // rows store.
    for (const Record& r : TableStore(db, schema::table(tables::Signatures))
                               .select({}, QStringLiteral("Description")))
        signatures.push_back({r.text(fields::Signatures::Description), r.integer(fields::Signatures::SigNum)});
    return signatures;
}

} // namespace tv
