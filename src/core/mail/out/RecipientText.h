#pragma once

#include "core/mail/MailMessage.h"

#include <QString>
#include <optional>

namespace tv::RecipientText {

// "First Last" <address>: how a recipient or sender is shown in a recipient list and in the
// From and To fields of the compose window. Shown only: mails are addressed from the parts.
QString make(const QString& name, const QString& address);
QString of(const MailAddress& recipient);
// A customer as a recipient: first name, a blank, last name; the stored address.
MailAddress ofCustomer(const QString& firstName, const QString& lastName, const QString& address);

// What the user typed into the compose window's To or From field. The address between the
// first "<" and the first ">" after it; empty unless both are there.
QString addressOf(const QString& text);
// The name between the first double quote and the next one, without outer blanks; empty
// unless both quotes are there.
QString nameOf(const QString& text);

// A recipient given as "address", "Name <address>" or "\"Name\" <address>" (a quoted name
// may hold \" and \\). Nothing when the text is none of these or the address is not one.
std::optional<MailAddress> parseMailbox(const QString& text);

// The recipient or sender of a compose field: the parts it was filled with while it still shows
// them, else what the user typed (addressOf, nameOf). A name holding "<" or a quote is never
// read back out of the shown text.
MailAddress ofField(const QString& text, const std::optional<MailAddress>& shown);

// Whether a value would break a header line.
bool holdsLineBreak(const QString& value);

} // namespace tv::RecipientText
