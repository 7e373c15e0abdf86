#pragma once

#include <QString>

namespace tv {

class MailMessage;

namespace MailBody {

// The scratch rich text of a mail: its text and, when there is a signature, two empty lines
// and the signature. Returned in the stored form of rich texts (HTML).
QString withSignature(const QString& text, const QString& signature);

// Gives the message its body from a stored rich text: its plain lines as "text/plain", or
// its HTML as "text/html". Returns the number of characters of the plain text.
qsizetype setMessageBody(MailMessage& message, const QString& richText, bool plainText);

} // namespace MailBody
} // namespace tv
