/*
 * Creates one issue record from a stored mail. The kind's defaults come first, then the subject,
 * plain-text body, attachments and sender are copied over, and the record is inserted in one call.
 */
#include "core/issues/IssueFromMail.h"

#include "core/data/FieldCodec.h"
#include "core/data/FieldNames.h"
#include "core/data/TableStore.h"
#include "core/issues/IssueDefaults.h"
#include "core/issues/IssueLookups.h"
#include "core/parsing/MailText.h"

namespace tv {

int IssueFromMail::file(Database& db, const Settings& settings, const Record& mail, const Choice& choice) {
    const TableStore store(db, IssueTable::of(choice.kind).table);
    Record issue = store.newRecord();
    // Only a bug carries the affected version; a request passes null.
    const QVariant version = choice.kind == IssueKind::Bug ? choice.affectedVersion : QVariant();
    for (const auto& [field, value] :
         IssueDefaults::of(choice.kind, settings, choice.productIndex, version, QDate::currentDate()))
        issue.setValue(field, value);
    // The description is the subject as far as its field allows: a summary; the mail keeps the whole.
    const TableDef& def = store.def();
    issue.setValue(fields::Fees::Description,
                   codec::fitted(*def.field(fields::Fees::Description), mail.text(fields::EMails::Subject)));
    // The report pane shows plain text: a formatted body is stored as the text it shows.
    const QString body =
        MailText::fromStoredBody(mail.text(fields::EMails::Body), mail.text(fields::EMails::ContentType))
            .text();
    // An empty body is stored as null rather than as an empty text.
    issue.setValue(fields::RegistrationReplys::Text, body.isEmpty() ? QVariant() : QVariant(body));
    issue.setValue(fields::EMails::Attachments, mail.value(fields::EMails::Attachments));
    const QString address = mail.text(fields::EMails::SenderAddress);
    // A known address links the issue to that customer. Otherwise the sender's fitted name and the
    // address are kept on the issue itself, with an empty address stored as null.
    if (const auto customer = IssueLookups::customerByAddress(db, address)) {
        issue.setValue(fields::Users::UserNum, *customer);
    } else {
        issue.setValue(
            fields::Registrations::UserName,
            codec::fitted(*def.field(fields::Registrations::UserName), mail.text(fields::EMails::Sender)));
        issue.setValue(fields::Bugs::Email, address.isEmpty() ? QVariant() : QVariant(address));
    }
    store.insert(issue);
    // The number is read from the record after insert has stored it.
    return issue.integer(fields::Bugs::IssueNum);
}

} // namespace tv
