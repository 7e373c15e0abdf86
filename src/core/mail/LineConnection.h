#pragma once

#include "core/mail/MailEndpoint.h"
#include "core/mail/ProtocolTranscript.h"

#include <QByteArray>
#include <QDeadlineTimer>
#include <functional>
#include <memory>

class QSslSocket;

namespace tv {

// One connection to a mail server that speaks in lines: plain, TLS from the start, or plain
// upgraded by STARTTLS, the server's certificate checked against the system's store or the
// account's CA file. Every call blocks. A reply is due within the endpoint's time-out of the
// command (or of the data block before it), however slowly its bytes trickle in; within a
// data block the time-out starts again only after a good amount of progress. Replies are
// bounded: a longer line or a larger data block ends the session. A wait also ends at once
// when the abort check says so. Every failure raises a MailError.
// A failed connection is closed and stays closed: nothing here ever connects again by itself.
// Lives on the thread that opens it; only the abort check may be set from elsewhere.
class LineConnection {
  public:
    LineConnection();
    ~LineConnection();
    LineConnection(const LineConnection&) = delete;
    LineConnection& operator=(const LineConnection&) = delete;

    // Asked while waiting for the server; true closes the connection and fails the call.
    void setAbortCheck(std::function<bool()> check) { m_abortCheck = std::move(check); }

    void open(const MailEndpoint& endpoint); // a connection still open is closed first
    void startTls();                         // once the server agreed to STARTTLS or STLS
    void close();                            // at once, without a word to the server
    bool isOpen() const;
    // This end's address as SMTP writes it in EHLO: "[192.0.2.1]", "[IPv6:2001:db8::1]".
    QByteArray localAddressLiteral() const;

    // Sends one line, adding CR LF; a line that holds CR or LF itself is refused.
    void sendLine(QByteArrayView line);
    // Buffers a command sent ahead of the replies still due: it goes out, with any others
    // queued, in one write when the next reply line is read.
    void queueLine(QByteArrayView line);
    // The next line from the server, without its line end.
    QByteArray readLine();
    // Message data up to the line ".", dot-unstuffed, line ends as received. Reports the
    // bytes received so far whenever more arrive. Fails when the connection ends first or
    // more than maxSize bytes arrive. expectedSize (the size the server announced) is room
    // made at once, so a large mail is not copied while it grows; a size that is not
    // believable is not reserved.
    QByteArray readData(qint64 maxSize, const std::function<void(qint64)>& onProgress = {},
                        qint64 expectedSize = 0);
    // Sends message data dot-stuffed and ended by the line ".".
    void sendData(QByteArrayView data);

    ProtocolTranscript& transcript() { return m_transcript; }

  private:
    [[noreturn]] void fail(const QString& text);
    QString closedText() const;
    void waitForEncryption();
    void armReplyDeadline();
    void receiveMore(const QDeadlineTimer& deadline);
    void write(QByteArrayView bytes);
    void flush();
    void checkAbort();

    std::unique_ptr<QSslSocket> m_socket;
    std::function<bool()> m_abortCheck;
    int m_timeoutSeconds = 5;
    QDeadlineTimer m_replyDeadline; // when the reply now due must be complete
    QByteArray m_buffer; // received, not yet taken: from m_taken on
    qsizetype m_taken = 0;
    ProtocolTranscript m_transcript;
};

} // namespace tv
