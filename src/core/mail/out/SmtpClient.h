#pragma once

#include "core/mail/LineConnection.h"
#include "core/mail/MailEndpoint.h"

namespace tv {

class MailMessage;

// An SMTP session that sends the shared message object. Every failure raises a MailError.
class SmtpClient {
  public:
    static constexpr int DefaultPort = 25;

    explicit SmtpClient(MailMessage& message);

    void setEndpoint(const MailEndpoint& endpoint) { m_endpoint = endpoint; }
    const MailEndpoint& endpoint() const { return m_endpoint; }
    // Mails sent per login; when that many went out, the next send logs in anew. 0 or less
    // means a fresh login before every mail after the first.
    void setMaxPerLogin(int count) { m_maxPerLogin = count; }
    int maxPerLogin() const { return m_maxPerLogin; }
    // Asked while waiting for the server; true ends the session at once (see LineConnection).
    void setAbortCheck(std::function<bool()> check) { m_connection.setAbortCheck(std::move(check)); }

    // Connects, expects the greeting, says EHLO (HELO when that is refused), upgrades with
    // STARTTLS when the endpoint asks for it, and authenticates when a user name is set:
    // AUTH PLAIN when the server offers it, else AUTH LOGIN. A session already open is
    // signed off first.
    void login();
    // MAIL FROM the message's sender, RCPT TO each recipient, DATA with the encoded message.
    // Logs in first when not connected, and again when the batch of one login is full.
    // An address, name or subject holding a line break is refused before anything is sent.
    void send();
    int sentSinceLogin() const { return m_sentSinceLogin; }
    // Signs off with QUIT and closes the connection.
    void logout();
    // Closes the connection without QUIT.
    void disconnect();
    bool isConnected() const { return m_connection.isOpen(); }

    ProtocolTranscript& transcript() { return m_connection.transcript(); }

  private:
    struct Reply {
        int code = 0;
        QList<QByteArray> lines; // the text after each line's code
        QByteArray last;         // the last line whole, the text of an error
    };
    Reply readReply();
    Reply command(const QByteArray& line, int expectedClass); // a reply of another class raises
    QList<QByteArray> hello();                                // EHLO, else HELO; the capabilities EHLO named
    void authenticate(const QList<QByteArray>& capabilities);
    void checkMessage() const;

    MailMessage& m_message;
    MailEndpoint m_endpoint;
    LineConnection m_connection;
    int m_maxPerLogin = 0;
    int m_sentSinceLogin = 0;
};

} // namespace tv
