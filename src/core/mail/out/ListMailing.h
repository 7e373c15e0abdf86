#pragma once

#include "core/mail/MailMessage.h"
#include "core/mail/out/OutgoingMail.h"

#include <vector>

namespace tv {

// A mail to a picked list: every recipient gets the same sender, subject, text and
// attachments; nothing is merged per recipient.
namespace ListMailing {

// One mail per recipient, each a copy of the mail.
std::vector<OutgoingMail> mailsTo(const std::vector<MailAddress>& recipients, const OutgoingMail& mail);

// The lines that tell which mails a run left untried (it was aborted or broke off): how many,
// then one "TO:" line each. Empty when every mail was dealt with.
QStringList unsentLines(const SendOutcome& outcome, const std::vector<OutgoingMail>& mails);

} // namespace ListMailing
} // namespace tv
