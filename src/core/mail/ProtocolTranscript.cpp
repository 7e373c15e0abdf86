#include "mail/ProtocolTranscript.h"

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
    const QList<QByteArray> words = command.toByteArray().split(' ');
    if (words.isEmpty())
        return command.toByteArray();
    const QByteArray verb = words.first().toUpper();
    if (verb == "PASS" && words.size() > 1)
        return words.first() + ' ' + ProtocolTranscript::Mask;
    if (verb == "AUTH" && words.size() > 2)
        return words.first() + ' ' + words.at(1) + ' ' + ProtocolTranscript::Mask;
    return command.toByteArray();
}

} // namespace

template <typename LineFn>
void ProtocolTranscript::split(QByteArray& pending, QByteArrayView chunk, LineFn onLine) {
    qsizetype start = 0;
    for (qsizetype nl = chunk.indexOf('\n'); nl >= 0; nl = chunk.indexOf('\n', start)) {
        QByteArrayView piece = chunk.sliced(start, nl - start);
        if (!pending.isEmpty()) {
            pending += piece;
            piece = pending;
        }
        if (piece.endsWith('\r'))
            piece.chop(1);
        onLine(piece);
        pending.clear();
        start = nl + 1;
    }
    pending += chunk.sliced(start);
}

void ProtocolTranscript::append(const char* prefix, QByteArrayView line) {
    m_text += prefix;
    m_text += line;
    m_text += '\n';
}

void ProtocolTranscript::addCommands(QByteArrayView chunk) {
    split(m_commands, chunk, [this](QByteArrayView line) {
        append(Sent, m_continuation ? QByteArrayView(Mask) : QByteArrayView(masked(line)));
        m_continuation = false;
    });
}

void ProtocolTranscript::addReplies(QByteArrayView chunk) {
    split(m_replies, chunk, [this](QByteArrayView line) {
        append(Received, line);
        m_continuation = isContinuation(line);
    });
}

void ProtocolTranscript::addData(QByteArrayView chunk, bool incoming) {
    split(incoming ? m_dataIn : m_dataOut, chunk,
          [&](QByteArrayView line) { append(incoming ? Received : Sent, line); });
}

QStringList ProtocolTranscript::lines() const {
    QStringList result = QString::fromUtf8(m_text).split(QLatin1Char('\n'));
    result.removeLast(); // after the last line break
    return result;
}

void ProtocolTranscript::clear() {
    m_text.clear();
    m_commands.clear();
    m_replies.clear();
    m_dataIn.clear();
    m_dataOut.clear();
    m_continuation = false;
}

bool ProtocolTranscript::save(const QString& filePath) const {
    QDir().mkpath(QFileInfo(filePath).absolutePath());
    QFile file(filePath);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(m_text) == m_text.size();
}

} // namespace tv
