/*
 * Builds the texts retrieval keeps for a mail's date and sender from its headers, each falling
 * back to another source when blank. It also joins them with the subject into an id.
 */
#include "core/mail/in/RetrievedMail.h"

#include "core/data/FieldNames.h"
#include "core/mail/MailMessage.h"

#include <QDateTime>

namespace tv {

QString mailDateText(const MailMessage& message) {
    QString text = message.header(QStringLiteral("Date")).trimmed();
    if (text.isEmpty())
        text = message.header(QStringLiteral("Received")).section(QLatin1Char(';'), -1).trimmed();
    if (text.isEmpty())
        text = QDateTime::currentDateTime().toString(QStringLiteral("MM/dd/yyyy hh:mm:ss"));
    return text;
}

QString mailSenderText(const MailMessage& message) {
    const QString name = message.senderName().trimmed();
    return name.isEmpty() ? message.senderAddress() : name;
}

QString substituteUniqueId(const MailMessage& message) {
    // The parts are joined with no separator. A mail lacking both Date and Received takes the
    // current time, so its id differs on each retrieval.
    return mailDateText(message) + mailSenderText(message) + message.subject();
}

} // namespace tv
