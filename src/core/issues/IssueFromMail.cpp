#include "core/issues/IssueFromMail.h"

#include "core/data/FieldCodec.h"
#include "core/data/TableStore.h"
#include "core/issues/IssueDefaults.h"
#include "core/issues/IssueLookups.h"
#include "core/parsing/MailText.h"

namespace tv {

int IssueFromMail::file(Database& db, const Settings& settings, const Record& mail, const Choice& choice) {
    const TableStore store(db, IssueTable::of(choice.kind).table);
    Record issue = store.newRecord();
    const QVariant version = choice.kind == IssueKind::Bug ? choice.affectedVersion : QVariant();
    for (const auto& [field, value] :
         IssueDefaults::of(choice.kind, settings, choice.productIndex, version, QDate::currentDate()))
        issue.setValue(field, value);
    // The description is the subject as far as its field allows: a summary; the mail keeps the whole.
    const TableDef& def = store.def();
    issue.setValue(QStringLiteral("Description"), codec::fitted(*def.field(QStringLiteral("Description")),
                                                                mail.text(QStringLiteral("Subject"))));
    // The report pane shows plain text: a formatted body is stored as the text it shows.
    const QString body = MailText::fromStoredBody(mail.text(QStringLiteral("Body")),
                                                  mail.text(QStringLiteral("ContentType")))
                             .text();
    issue.setValue(QStringLiteral("Text"), body.isEmpty() ? QVariant() : QVariant(body));
    issue.setValue(QStringLiteral("Attachments"), mail.value(QStringLiteral("Attachments")));
    const QString address = mail.text(QStringLiteral("SenderAddress"));
    if (const auto customer = IssueLookups::customerByAddress(db, address)) {
        issue.setValue(QStringLiteral("UserNum"), *customer);
    } else {
        issue.setValue(QStringLiteral("UserName"), codec::fitted(*def.field(QStringLiteral("UserName")),
                                                                 mail.text(QStringLiteral("Sender"))));
        issue.setValue(QStringLiteral("Email"), address.isEmpty() ? QVariant() : QVariant(address));
    }
    store.insert(issue);
    return issue.integer(QStringLiteral("IssueNum"));
}

} // namespace tv
