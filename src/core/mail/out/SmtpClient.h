#pragma once

#include "mail/CurlSession.h"
#include "mail/MailEndpoint.h"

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

    // Connects, expects the greeting, says EHLO (HELO when that is refused) and
    // authenticates when a user name is set. A session already open is signed off first.
    void login();
    // MAIL FROM the message's sender, RCPT TO each recipient, DATA with the encoded message.
    // Logs in first when not connected, and again when the batch of one login is full.
    void send();
    int sentSinceLogin() const { return m_sentSinceLogin; }
    // Signs off with QUIT and closes the connection.
    void logout();
    // Closes the connection without waiting for anything more from the server.
    void disconnect();
    bool isConnected() const { return m_session.isConnected(); }

    ProtocolTranscript& transcript() { return m_session.transcript(); }

  private:
    MailMessage& m_message;
    MailEndpoint m_endpoint;
    CurlSession m_session;
    int m_maxPerLogin = 0;
    int m_sentSinceLogin = 0;
};

} // namespace tv
