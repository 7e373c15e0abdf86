#include "mail/ProtocolTranscript.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace tv {

const QString ProtocolTranscript::Mask = QStringLiteral("********");

namespace {

const QString Sent = QStringLiteral("C: ");
const QString Received = QStringLiteral("S: ");

bool isContinuation(const QString& reply) {
    return reply == QLatin1String("+") || reply.startsWith(QLatin1String("+ ")) || reply == QLatin1String("334") ||
           reply.startsWith(QLatin1String("334 "));
}

QString masked(const QString& command) {
    const QStringList words = command.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (words.isEmpty())
        return command;
    const QString verb = words.first().toUpper();
    if (verb == QLatin1String("PASS") && words.size() > 1)
        return words.first() + QLatin1Char(' ') + ProtocolTranscript::Mask;
    if (verb == QLatin1String("AUTH") && words.size() > 2)
        return words.first() + QLatin1Char(' ') + words.at(1) + QLatin1Char(' ') + ProtocolTranscript::Mask;
    return command;
}

} // namespace

template <typename LineFn> void ProtocolTranscript::split(Direction& dir, const QByteArray& chunk, LineFn onLine) {
    dir.pending += chunk;
    qsizetype start = 0;
    for (qsizetype nl = dir.pending.indexOf('\n'); nl >= 0; nl = dir.pending.indexOf('\n', start)) {
        qsizetype end = nl;
        if (end > start && dir.pending.at(end - 1) == '\r')
            --end;
        onLine(QString::fromUtf8(dir.pending.constData() + start, end - start));
        start = nl + 1;
    }
    dir.pending.remove(0, start);
}

void ProtocolTranscript::addCommands(const QByteArray& chunk) {
    split(m_commands, chunk, [this](const QString& line) { addCommandLine(line); });
}

void ProtocolTranscript::addReplies(const QByteArray& chunk) {
    split(m_replies, chunk, [this](const QString& line) { addReplyLine(line); });
}

void ProtocolTranscript::addData(const QByteArray& chunk, bool incoming) {
    const QString& prefix = incoming ? Received : Sent;
    split(incoming ? m_dataIn : m_dataOut, chunk, [&](const QString& line) { m_lines << prefix + line; });
}

void ProtocolTranscript::addCommandLine(const QString& line) {
    m_lines << Sent + (m_continuation ? Mask : masked(line));
    m_continuation = false;
}

void ProtocolTranscript::addReplyLine(const QString& line) {
    m_lines << Received + line;
    m_continuation = isContinuation(line);
}

void ProtocolTranscript::clear() {
    m_lines.clear();
    m_commands = m_replies = m_dataIn = m_dataOut = {};
    m_continuation = false;
}

bool ProtocolTranscript::save(const QString& filePath) const {
    QDir().mkpath(QFileInfo(filePath).absolutePath());
    QSaveFile file(filePath);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
        return false;
    for (const QString& line : m_lines) {
        file.write(line.toUtf8());
        file.write("\n");
    }
    return file.commit();
}

} // namespace tv
