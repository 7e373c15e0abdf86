/*
 * Expands a mail into one copy per recipient, changing only the recipient's name and address.
 * After a send run it lists the copies left untried. This relies on the copies keeping recipient
 * order and on outcome.handled counting the leading copies already dealt with.
 */
#include "core/mail/out/ListMailing.h"

#include "core/base/StringRes.h"

namespace tv::ListMailing {

std::vector<OutgoingMail> mailsTo(const std::vector<MailAddress>& recipients, const OutgoingMail& mail) {
    std::vector<OutgoingMail> mails;
    mails.reserve(recipients.size());
    for (const MailAddress& recipient : recipients) {
        OutgoingMail one = mail;
        one.toName = recipient.name;
        one.toAddress = recipient.address;
        mails.push_back(std::move(one));
    }
    return mails;
}

QStringList unsentLines(const SendOutcome& outcome, const std::vector<OutgoingMail>& mails) {
    const int total = int(mails.size());
    // Example: 5 mails with 2 handled give a "3 of 5" line, then the recipients of mails 3 to 5. A
    // stopped run gives no lines.
    if (outcome.stopped || outcome.handled >= total)
        return {};
    QStringList lines{QString(StringRes::MailsNotSent).arg(total - outcome.handled).arg(total)};
    // The lower bound of 0 keeps a negative handled count from indexing before the first mail.
    for (int n = std::max(0, outcome.handled); n < total; ++n)
        lines << QString(StringRes::RecipientLine).arg(mails[size_t(n)].toName, mails[size_t(n)].toAddress);
    return lines;
}

} // namespace tv::ListMailing
