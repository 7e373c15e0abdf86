#include "mail/LoginTest.h"

#include "mail/in/MailMessage.h"
#include "mail/in/Pop3Client.h"
#include "mail/out/SmtpClient.h"

namespace tv {

namespace {

// The server's lines of the transcript; secrets never reach it.
QString serverReplies(const ProtocolTranscript& transcript) {
    QStringList replies;
    for (const QString& line : transcript.lines()) {
        if (line.startsWith(QLatin1String("S: ")))
            replies << line.mid(3);
    }
    return replies.join(QLatin1Char('\n'));
}

template <typename Client> QString trial(const MailEndpoint& endpoint) {
    MailMessage message;
    Client client(message);
    client.setEndpoint(endpoint);
    client.login();
    const QString replies = serverReplies(client.transcript());
    client.logout();
    return replies;
}

} // namespace

QString LoginTest::pop3(const MailEndpoint& endpoint) {
    return trial<Pop3Client>(endpoint);
}

QString LoginTest::smtp(const MailEndpoint& endpoint) {
    return trial<SmtpClient>(endpoint);
}

} // namespace tv
