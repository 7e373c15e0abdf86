/*
 * Splits typed server text into host and port.
 */
#include "core/mail/MailEndpoint.h"

namespace tv {

void MailEndpoint::setHostText(const QString& text) {
    const QString trimmed = text.trimmed();
    const int colon = trimmed.lastIndexOf(QLatin1Char(':'));
    bool isNumber = false;
    // "mx:995" gives host mx and port 995; "mx:" or "mx:0" keep the whole text as host and leave
    // the port unchanged.
    const int parsed = colon > 0 ? trimmed.mid(colon + 1).toInt(&isNumber) : 0;
    if (isNumber && parsed > 0) {
        host = trimmed.left(colon);
        port = parsed;
    } else {
        host = trimmed;
    }
}

} // namespace tv
