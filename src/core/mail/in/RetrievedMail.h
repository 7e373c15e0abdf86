#pragma once

#include <QString>

namespace tv {

class MailMessage;

// What retrieval reads from a mail's headers.
// The date text: the Date header; else the date of the Received header (after its last
// semicolon); else the current time as "MM/dd/yyyy hh:mm:ss".
QString mailDateText(const MailMessage& message);
// The sender's display name, or the address when the name is blank.
QString mailSenderText(const MailMessage& message);
// The id of a mail on a server that gives none: date text, sender and subject joined.
QString substituteUniqueId(const MailMessage& message);

} // namespace tv
