/*
 * Collects the server's lines from a transcript (those prefixed "S: "), without the prefix, joined
 * by newlines.
 */
#include "core/mail/LoginTest.h"

namespace tv {

QString LoginTest::serverReplies(const ProtocolTranscript& transcript) {
    QStringList replies;
    for (const QString& line : transcript.lines()) {
        if (line.startsWith(QLatin1String("S: ")))
            replies << line.mid(3);
    }
    return replies.join(QLatin1Char('\n'));
}

} // namespace tv
