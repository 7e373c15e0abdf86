#include "core/mail/LineConnection.h"

#include "core/base/StringRes.h"
#include "core/mail/MailError.h"

#include <QDeadlineTimer>
#include <QHostAddress>
#include <QSslConfiguration>
#include <QSslSocket>
#include <cstring>

namespace tv {

namespace {

constexpr int PollMs = 50;                   // how soon a wait notices an abort
constexpr qsizetype SendChunk = 1024 * 1024; // message data goes out in pieces this big
// SMTP and POP3 allow reply lines of 512 octets; servers that overstep stay well inside this.
constexpr qsizetype MaxReplyLine = 4096;
// Within a data block, only this much more data earns a fresh time-out: a server that
// trickles a few bytes at a time cannot hold the session open for ever.
constexpr qint64 DataProgressBytes = 16 * 1024;

bool holdsLineBreak(QByteArrayView text) {
    return text.contains('\r') || text.contains('\n');
}

} // namespace

LineConnection::LineConnection() = default;

LineConnection::~LineConnection() {
    close();
}

void LineConnection::open(const MailEndpoint& endpoint) {
    close();
    m_timeoutSeconds = std::max(1, endpoint.timeoutSeconds);
    m_socket = std::make_unique<QSslSocket>();
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setPeerVerifyMode(QSslSocket::VerifyPeer);
    if (!endpoint.caFile.isEmpty()) {
        const QList<QSslCertificate> authorities = QSslCertificate::fromPath(endpoint.caFile);
        if (authorities.isEmpty())
            fail(QString(StringRes::CaFileUnreadable).arg(endpoint.caFile));
        tls.setCaCertificates(authorities); // instead of the system's store
    }
    m_socket->setSslConfiguration(tls);

    const bool tlsFromStart = endpoint.security == MailSecurity::Tls;
    if (tlsFromStart)
        m_socket->connectToHostEncrypted(endpoint.host, quint16(endpoint.port));
    else
        m_socket->connectToHost(endpoint.host, quint16(endpoint.port));
    // Connecting cannot be cut into slices without giving up the attempt, so an abort is
    // noticed only once the connection is made or the time-out has passed.
    if (!m_socket->waitForConnected(m_timeoutSeconds * 1000))
        fail(m_socket->errorString());
    if (tlsFromStart)
        waitForEncryption();
    armReplyDeadline(); // for the greeting
}

void LineConnection::startTls() {
    // Whatever came before the handshake was unprotected and must not pass as part of the
    // protected session.
    m_buffer.clear();
    m_taken = 0;
    m_socket->readAll();
    m_socket->startClientEncryption();
    waitForEncryption();
    armReplyDeadline();
}

void LineConnection::close() {
    if (m_socket)
        m_socket->abort();
    m_socket.reset();
    m_buffer.clear();
    m_taken = 0;
}

bool LineConnection::isOpen() const {
    return m_socket && m_socket->state() == QAbstractSocket::ConnectedState;
}

QByteArray LineConnection::localAddressLiteral() const {
    const QHostAddress address = m_socket ? m_socket->localAddress() : QHostAddress(QHostAddress::LocalHost);
    const bool v4 = address.protocol() == QAbstractSocket::IPv4Protocol;
    return (v4 ? "[" : "[IPv6:") + address.toString().toLatin1() + ']';
}

void LineConnection::fail(const QString& text) {
    close();
    throw MailError(MailError::Kind::Connection, text);
}

void LineConnection::checkAbort() {
    if (m_abortCheck && m_abortCheck())
        fail(QString(StringRes::ConnectionAborted));
}

// Why the socket is no longer connected, in words for the error log.
QString LineConnection::closedText() const {
    switch (m_socket->error()) {
    case QAbstractSocket::RemoteHostClosedError:
    case QAbstractSocket::SocketTimeoutError: // left over from a slice of waiting
    case QAbstractSocket::UnknownSocketError:
        return QString(StringRes::ConnectionClosed);
    default:
        return m_socket->errorString();
    }
}

void LineConnection::waitForEncryption() {
    QDeadlineTimer deadline(m_timeoutSeconds * 1000);
    while (!m_socket->isEncrypted()) {
        checkAbort();
        if (deadline.hasExpired())
            fail(QString(StringRes::ConnectionTimedOut).arg(m_timeoutSeconds));
        if (!m_socket->waitForEncrypted(PollMs) &&
            (m_socket->error() != QAbstractSocket::SocketTimeoutError ||
             m_socket->state() != QAbstractSocket::ConnectedState))
            fail(m_socket->errorString());
    }
}

void LineConnection::armReplyDeadline() {
    m_replyDeadline.setRemainingTime(m_timeoutSeconds * 1000);
}

// Waits until the socket holds data, then moves all of it to the buffer; fails once the
// deadline has passed.
void LineConnection::receiveMore(const QDeadlineTimer& deadline) {
    if (!m_socket)
        fail(QString(StringRes::ConnectionClosed));
    m_buffer.remove(0, m_taken);
    m_taken = 0;
    if (deadline.hasExpired())
        fail(QString(StringRes::ConnectionTimedOut).arg(m_timeoutSeconds));
    while (m_socket->bytesAvailable() == 0) {
        if (m_socket->state() != QAbstractSocket::ConnectedState)
            fail(closedText());
        checkAbort();
        if (deadline.hasExpired())
            fail(QString(StringRes::ConnectionTimedOut).arg(m_timeoutSeconds));
        m_socket->waitForReadyRead(int(std::min<qint64>(PollMs, deadline.remainingTime())));
    }
    const qint64 available = m_socket->bytesAvailable();
    const qsizetype start = m_buffer.size();
    m_buffer.resize(start + available);
    const qint64 read = m_socket->read(m_buffer.data() + start, available);
    m_buffer.resize(start + std::max<qint64>(read, 0));
}

void LineConnection::write(QByteArrayView bytes) {
    if (!isOpen())
        fail(m_socket ? closedText() : QString(StringRes::ConnectionClosed));
    if (m_socket->write(bytes.data(), bytes.size()) != bytes.size())
        fail(m_socket->errorString());
}

// Waits until everything written has left, the time-out counting from the last progress.
void LineConnection::flush() {
    const auto pending = [this] { return m_socket->bytesToWrite() + m_socket->encryptedBytesToWrite(); };
    QDeadlineTimer deadline(m_timeoutSeconds * 1000);
    for (qint64 left = pending(); left > 0;) {
        if (m_socket->state() != QAbstractSocket::ConnectedState)
            fail(closedText());
        checkAbort();
        if (deadline.hasExpired())
            fail(QString(StringRes::ConnectionTimedOut).arg(m_timeoutSeconds));
        m_socket->waitForBytesWritten(PollMs);
        const qint64 now = pending();
        if (now < left)
            deadline.setRemainingTime(m_timeoutSeconds * 1000);
        left = now;
    }
}

void LineConnection::sendLine(QByteArrayView line) {
    queueLine(line);
    flush();
}

void LineConnection::queueLine(QByteArrayView line) {
    if (holdsLineBreak(line))
        throw MailError(MailError::Kind::InvalidInput, QString(StringRes::LineBreakInCommand));
    m_transcript.addCommand(line);
    write(line.toByteArray() + "\r\n");
    armReplyDeadline();
}

QByteArray LineConnection::readLine() {
    if (m_socket)
        m_socket->flush(); // queued commands go out, without waiting, before a reply is read
    qsizetype end;
    while ((end = m_buffer.indexOf('\n', m_taken)) < 0) {
        if (m_buffer.size() - m_taken > MaxReplyLine)
            fail(QString(StringRes::ReplyTooLong));
        receiveMore(m_replyDeadline);
    }
    if (end - m_taken > MaxReplyLine)
        fail(QString(StringRes::ReplyTooLong));
    QByteArray line = m_buffer.mid(m_taken, end - m_taken);
    m_taken = end + 1;
    if (line.endsWith('\r'))
        line.chop(1);
    m_transcript.addReply(line);
    return line;
}

QByteArray LineConnection::readData(qint64 maxSize, const std::function<void(qint64)>& onProgress,
                                    qint64 expectedSize) {
    constexpr qint64 MostReserved = 1024LL * 1024 * 1024;
    QByteArray data;
    if (expectedSize > 0 && expectedSize <= std::min(MostReserved, maxSize))
        data.reserve(qsizetype(expectedSize));
    QDeadlineTimer deadline(m_timeoutSeconds * 1000);
    qint64 progressMark = 0;
    for (;;) {
        // Whole lines are copied in runs; only a line that starts with a dot ends a run.
        const char* const bytes = m_buffer.constData();
        const qsizetype size = m_buffer.size();
        qsizetype run = m_taken;
        qsizetype line = m_taken;
        while (const void* lf = std::memchr(bytes + line, '\n', size_t(size - line))) {
            const qsizetype next = static_cast<const char*>(lf) - bytes + 1;
            if (bytes[line] == '.') {
                data.append(bytes + run, line - run);
                const QByteArrayView text(bytes + line, next - line);
                if (text == ".\r\n" || text == ".\n") {
                    m_taken = next;
                    m_transcript.addData(data.size(), true);
                    if (onProgress)
                        onProgress(data.size());
                    armReplyDeadline(); // for the reply that follows, when commands ran ahead
                    return data;
                }
                run = line + 1; // without the dot that was stuffed in
            }
            line = next;
        }
        data.append(bytes + run, line - run);
        m_taken = line;
        const qint64 received = data.size() + (m_buffer.size() - m_taken);
        if (received > maxSize)
            fail(QString(StringRes::ReplyTooLarge).arg(maxSize));
        if (received - progressMark >= DataProgressBytes) {
            progressMark = received;
            deadline.setRemainingTime(m_timeoutSeconds * 1000);
        }
        receiveMore(deadline);
        if (onProgress)
            onProgress(data.size() + m_buffer.size());
    }
}

void LineConnection::sendData(QByteArrayView data) {
    // Every line end goes out as CR LF: a bare LF before a dot could end the data early at a
    // server that reads it as a line end.
    QByteArray chunk;
    for (qsizetype line = 0; line < data.size();) {
        const qsizetype lf = data.indexOf('\n', line);
        const qsizetype next = lf < 0 ? data.size() : lf + 1;
        QByteArrayView text = data.sliced(line, next - line);
        while (text.endsWith('\n') || text.endsWith('\r'))
            text.chop(1);
        if (text.startsWith('.'))
            chunk += '.';
        chunk += text;
        chunk += "\r\n";
        line = next;
        if (chunk.size() >= SendChunk) {
            write(chunk);
            flush();
            chunk.clear();
        }
    }
    chunk += ".\r\n";
    write(chunk);
    flush();
    m_transcript.addData(data.size(), false);
    armReplyDeadline(); // the reply to the data is due from its end
}

} // namespace tv
