/*
 * Keeps a transcript of protocol lines as bytes, each with a direction prefix and a line feed, and
 * drops the oldest whole lines once the size limit is passed. addReply records whether the server
 * asked for a continuation, and the next addCommand uses that flag and clears it, so the line sent
 * in answer is masked as a whole. Other commands are masked word by word.
 */
#include "core/mail/ProtocolTranscript.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace tv {

const QByteArray ProtocolTranscript::Mask = QByteArrayLiteral("********");

namespace {

const char* const Sent = "C: ";
const char* const Received = "S: ";

bool isContinuation(QByteArrayView reply) {
    return reply == "+" || reply.startsWith("+ ") || reply == "334" || reply.startsWith("334 ");
}

QByteArray masked(QByteArrayView command) {
    // split always yields at least one word, so first() is safe. The verb is compared in upper
    // case but written as sent: "pass x" becomes "pass ********", and "AUTH LOGIN" with no third
    // word stays as it is.
    const QList<QByteArray> words = command.toByteArray().split(' ');
    const QByteArray verb = words.first().toUpper();
    if (verb == "PASS" && words.size() > 1)
        return words.first() + ' ' + ProtocolTranscript::Mask;
    if (verb == "AUTH" && words.size() > 2)
        return words.first() + ' ' + words.at(1) + ' ' + ProtocolTranscript::Mask;
    return command.toByteArray();
}

} // namespace

void ProtocolTranscript::append(const char* prefix, QByteArrayView line) {
    m_text += prefix;
    m_text += line;
    m_text += '\n';
    if (m_text.size() <= m_limit)
        return;
    // Drop the oldest lines down to three quarters of the limit, so that this happens seldom.
    const qsizetype cut = m_text.indexOf('\n', m_text.size() - m_limit * 3 / 4);
    // With a limit of 100 and 110 bytes held, the search starts at byte 35, and everything up to
    // and including the first line break from there goes. That leaves under 75 bytes of whole
    // lines; if no break follows, everything goes.
    m_text.remove(0, cut < 0 ? m_text.size() : cut + 1);
}

void ProtocolTranscript::addCommand(QByteArrayView line) {
    append(Sent, m_continuation ? QByteArrayView(Mask) : QByteArrayView(masked(line)));
    // Only the one line after a continuation reply is masked whole; the next command is masked
    // word by word again.
    m_continuation = false;
}

void ProtocolTranscript::addReply(QByteArrayView line) {
    append(Received, line);
    // Each reply replaces the flag, so a later ordinary reply ends masking.
    m_continuation = isContinuation(line);
}

void ProtocolTranscript::addData(qint64 bytes, bool incoming) {
    append(incoming ? Received : Sent, QByteArray("(message data, " + QByteArray::number(bytes) + " bytes)"));
}

QStringList ProtocolTranscript::lines() const {
    QStringList result = QString::fromUtf8(m_text).split(QLatin1Char('\n'));
    // The text always ends in a line feed, so split leaves one empty item last; on an empty
    // transcript that removes the only item.
    result.removeLast(); // after the last line break
    return result;
}

void ProtocolTranscript::clear() {
    m_text.clear();
    m_continuation = false;
}

bool ProtocolTranscript::save(const QString& filePath) const {
    QDir().mkpath(QFileInfo(filePath).absolutePath());
    QFile file(filePath);
    // The mkpath result is not checked; a folder that cannot be made shows up as a failed open. A
    // short write also returns false.
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(m_text) == m_text.size();
}

} // namespace tv
