/*
 * Builds what a compose window opens with from the database. The sender comes from the SMTP
 * account whose description equals the given name, case ignored. A reply also reads the stored
 * mail by its row id. An unknown account leaves From empty, and a missing mail leaves a reply with
 * only From filled. Quoting turns the stored rich text into plain lines and back into stored rich
 * text.
 */
#include "core/mail/out/ComposeDraft.h"

#include "core/base/StringRes.h"
#include "core/data/FieldNames.h"
#include "core/data/Schema.h"
#include "core/data/TableStore.h"
#include "core/mail/out/RichText.h"

#include <QTextDocument>

namespace tv {

namespace {

std::optional<Record> accountRecord(const Database& db, const QString& account) {
    const TableStore accounts(db, schema::table(tables::SMTP));
    std::vector<Record> found =
        accounts.select(Filter::equalsNoCase(fields::SMTP::Description, account), {}, 1);
    if (found.empty())
        return std::nullopt;
    return std::move(found.front());
}

MailAddress senderOf(const std::optional<Record>& account) {
    if (!account)
        return {};
    return {account->text(fields::SMTP::Name), account->text(fields::SMTP::Address)};
}

// Every line of the original behind the delimiter, under a first line that says what follows.
QString quoted(const QString& storedBody, const QString& delimiter) {
    // Loading the rich text and taking its plain text drops all formatting, so each quoted line is
    // one line of visible text.
    QTextDocument original;
    RichText::load(original, storedBody);
    // Example: delimiter "> " and body lines "Hi" and "Bob" give the heading line, then "> Hi" and
    // "> Bob".
    QStringList lines{QString(StringRes::OriginalMessage)};
    for (const QString& line : original.toPlainText().split(QLatin1Char('\n')))
        lines << delimiter + line;
    QTextDocument text;
    text.setPlainText(lines.join(QLatin1Char('\n')));
    return RichText::storedForm(text);
}

} // namespace

ComposeDraft ComposeDraft::newMail(const Database& db, const QString& account) {
    ComposeDraft draft;
    draft.from = senderOf(accountRecord(db, account));
    return draft;
}

ComposeDraft ComposeDraft::reply(const Database& db, const QString& account, qint64 mailRowId) {
    const std::optional<Record> sender = accountRecord(db, account);
    ComposeDraft draft;
    draft.from = senderOf(sender);
    // The sender is set before the mail is read, so a reply to a row that is gone still carries
    // From.
    const std::optional<Record> mail = TableStore(db, schema::table(tables::EMails)).read(mailRowId);
    if (!mail)
        return draft;
    draft.to = {mail->text(fields::EMails::Sender), mail->text(fields::EMails::SenderAddress)};
    draft.subject = QString(StringRes::ReplySubject).arg(mail->text(fields::EMails::Subject));
    // Quoting needs the account to exist and its copy flag to be set; otherwise the text stays
    // empty.
    if (sender && sender->flag(fields::SMTP::CopyOrigOnReply))
        draft.text = quoted(mail->text(fields::EMails::Body), sender->text(fields::SMTP::ReplyDelimeter));
    return draft;
}

ComposeDraft ComposeDraft::support(const Database& db, const QString& account,
                                   const MailAddress& supportRecipient, const QString& versionLabel) {
    ComposeDraft draft;
    draft.from = senderOf(accountRecord(db, account));
    draft.to = supportRecipient;
    draft.subject = QString(StringRes::SupportSubject).arg(versionLabel);
    return draft;
}

} // namespace tv
