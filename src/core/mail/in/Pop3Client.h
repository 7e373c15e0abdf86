#pragma once

#include "core/mail/LineConnection.h"
#include "core/mail/MailEndpoint.h"

#include <QStringList>
#include <optional>

namespace tv {

class MailMessage;

// A POP3 session that reads into a shared message object. Every command runs on the one
// connection login() opened; once it fails, the session is over. Deletions take effect only
// when the session signs off with logout(); disconnect() drops them. Every failure raises a
// MailError.
class Pop3Client {
  public:
    static constexpr int DefaultPort = 110;

    explicit Pop3Client(MailMessage& message);

    void setEndpoint(const MailEndpoint& endpoint) { m_endpoint = endpoint; }
    const MailEndpoint& endpoint() const { return m_endpoint; }
    // Asked while waiting for the server; true ends the session at once (see LineConnection).
    void setAbortCheck(std::function<bool()> check) { m_connection.setAbortCheck(std::move(check)); }

    // Connects (STLS first when the endpoint asks for STARTTLS), logs in with USER and PASS,
    // asks for the mailbox status and whether the server takes pipelined commands. A session
    // still open is dropped first, without QUIT.
    void login();
    int messageCount() const { return m_count; }
    // Whether the server lists PIPELINING: then several RETR may be sent before their replies.
    bool pipelines() const { return m_pipelining; }

    // The message the following calls work on: 0-based, clamped to the messages there are.
    void select(int index);
    int current() const { return m_current; }

    // Every message's unique id in server order; empty when the server refuses UIDL.
    QStringList uniqueIds();
    // Every message's size in bytes as the server lists it, in server order; empty when the
    // server refuses LIST.
    QList<qint64> sizes();

    void retrieveHeaders();                                            // TOP n 1 into the message object
    void retrieve(const std::function<void(qint64)>& onProgress = {}); // RETR into the message object
    // RETR: the mail as sent, dot-unstuffed. Returns only once the data has ended with the
    // terminating line; a connection that ends first raises a MailError.
    // listedSize, from LIST, sizes the buffer and bounds what may arrive (twice the size,
    // and a margin); without it the bound is 256 MiB.
    QByteArray retrieveRaw(const std::function<void(qint64)>& onProgress = {}, qint64 listedSize = 0);
    // retrieveRaw() in two halves: requestRaw() sends RETR for the selected message and
    // receiveRaw() reads the oldest reply still due. With pipelines(), RETRs may run ahead of
    // their replies; no other command may be sent while a reply is due.
    void requestRaw();
    QByteArray receiveRaw(const std::function<void(qint64)>& onProgress = {}, qint64 listedSize = 0);
    void remove(); // DELE

    // Signs off with QUIT and closes the connection. True when the server took the sign-off,
    // which is when it carries out the deletions.
    bool logout();
    // Closes the connection without QUIT, so that the server carries out no deletion.
    void disconnect();
    bool isConnected() const { return m_connection.isOpen(); }

    ProtocolTranscript& transcript() { return m_connection.transcript(); }

  private:
    QByteArray command(const QByteArray& line); // the "+OK" reply; "-ERR" raises a refusal
    QByteArray currentNumber() const { return QByteArray::number(m_current + 1); }
    // "n value" lines of a multi-line listing, by message number, in server order.
    QStringList listing(const QByteArray& body) const;
    QStringList optionalListing(const QByteArray& verb); // empty when refused
    // The data of a multi-line reply; nothing when the server refuses the command.
    std::optional<QByteArray> optionalMultiLine(const QByteArray& verb, qint64 maxSize);
    bool listsPipelining();

    MailMessage& m_message;
    MailEndpoint m_endpoint;
    LineConnection m_connection;
    int m_count = 0;
    int m_current = 0;
    bool m_pipelining = false;
    int m_repliesDue = 0; // RETRs sent whose reply has not been read
};

} // namespace tv
