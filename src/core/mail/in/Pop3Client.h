#pragma once

#include "mail/CurlSession.h"
#include "mail/MailEndpoint.h"

#include <QStringList>

namespace tv {

class MailMessage;

// A POP3 session that reads into a shared message object. Deletions take effect when the
// session signs off with disconnect(); every failure raises a MailError.
class Pop3Client {
  public:
    static constexpr int DefaultPort = 110;

    explicit Pop3Client(MailMessage& message);

    void setEndpoint(const MailEndpoint& endpoint) { m_endpoint = endpoint; }
    const MailEndpoint& endpoint() const { return m_endpoint; }

    // Connects, logs in and asks for the mailbox status; a session already open is signed off first.
    void login();
    int messageCount() const { return m_count; }

    // The message the following calls work on: 0-based, clamped to the messages there are.
    void select(int index);
    int current() const { return m_current; }

    // Every message's unique id in server order; empty when the server refuses UIDL.
    QStringList uniqueIds();
    // Every message's size in bytes, in server order.
    QList<qint64> sizes();

    void retrieveHeaders();                                            // TOP n 1 into the message object
    void retrieve(const std::function<void(qint64)>& onProgress = {}); // RETR into the message object
    QByteArray retrieveRaw(const std::function<void(qint64)>& onProgress = {}); // RETR, the mail as sent
    void remove();                                                              // DELE

    // Signs off with QUIT, so that deletions take effect, and closes the connection.
    // True when the server took the sign-off (and with it the deletions).
    bool disconnect();
    bool isConnected() const { return m_session.isConnected(); }

    ProtocolTranscript& transcript() { return m_session.transcript(); }

  private:
    QByteArray currentNumber() const { return QByteArray::number(m_current + 1); }
    // "n value" lines of a multi-line listing, by message number, in server order.
    QStringList listing(const QByteArray& body) const;

    MailMessage& m_message;
    MailEndpoint m_endpoint;
    CurlSession m_session;
    int m_count = 0;
    int m_current = 0;
};

} // namespace tv
