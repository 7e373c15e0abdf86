/*
 * Builds the automatic reply to a stored order and adds it to the outgoing queue. of() takes the
 * SMTP account's description from the main cursor. queue() finds that account again in the given
 * database, builds the signed reply, checks its attachments and queues it. Every failure is thrown
 * as OrderStore::Failure, so the order's store fails with it. m_stencils is mutable so that
 * templates merged by one call are kept for the next call on the same object.
 */
#include "core/orders/OrderReplies.h"

#include "core/base/StringRes.h"
#include "core/data/DataModule.h"
#include "core/data/FieldNames.h"
#include "core/mail/out/RegistrationReply.h"
#include "core/mail/out/sending/MailSending.h"
#include "core/mail/out/sending/OutgoingQueue.h"
#include "core/mail/out/sending/SmtpAccount.h"

#include <QFileInfo>

namespace tv {

OrderReplies::OrderReplies(const Settings& settings, const DateFormats& dates, QChar decimal, QString account)
    : m_settings(settings), m_dates(dates), m_decimal(decimal), m_account(std::move(account)) {}

OrderReplies OrderReplies::of(DataModule& data) {
    Cursor& accounts = data.mainCursor(tables::SMTP);
    // With no current row the cursor moves to the first; a table with no accounts leaves the name
    // empty.
    if (accounts.isEmpty())
        accounts.first();
    const QString account =
        accounts.isEmpty() ? QString() : accounts.value(fields::SMTP::Description).toString();
    return OrderReplies(data.settings(), data.dateFormats(), data.defaultMoneyFormat().decimal, account);
}

int OrderReplies::queue(const Database& db, const OrderStore::StoredOrder& stored) const {
    // The account is looked up by description in db at each reply.
    const std::optional<SmtpAccount> account = SmtpAccount::find(db, m_account);
    // A missing account and an account without a server both stop the order.
    if (!account || !account->hasServer())
        throw OrderStore::Failure(StringRes::NoSmtpServer);
    const auto built = RegistrationReply::automaticSigned(db, m_settings, m_dates, m_decimal, stored.regNum,
                                                          stored.upgradeNum, account->signature, m_stencils);
    // A reply that cannot be built, such as one with no template or a merge that stops, becomes a
    // Failure carrying its message.
    if (const Refusal* refusal = std::get_if<Refusal>(&built))
        throw OrderStore::Failure(refusal->message);
    const OutgoingMail& mail = std::get<OutgoingMail>(built);
    // Checked now, as a direct send would: the queue would send the reply without the file.
    for (const QString& path : mail.attachments)
        if (!QFileInfo(path).isFile())
            throw OrderStore::Failure(QString(StringRes::AttachmentNotFound).arg(path));
    // The add goes through the db passed in; the queue number is returned as the reply's number.
    return OutgoingQueue(db).add(MailSending::preparedSigned(*account, mail));
}

} // namespace tv
