/*
 * Exercises Pop3Client against the shared test servers. SetUp empties the mailbox and delivers two
 * order mails. Each test then drives one client through login, selection, retrieval, deletion and
 * sign-off, and the client fills the fixture's MailMessage with what it retrieves. `select` sets
 * the current message, which `retrieve`, `retrieveHeaders` and `remove` then act on. The tests
 * cover listed sizes, the contents of the transcript, when deletions take effect, whether refusals
 * keep the session, and which kind of error each failure raises.
 */
#include "core/mail/in/Pop3Client.h"

#include "core/mail/MailError.h"
#include "core/mail/MailMessage.h"
#include "support/MailServers.h"

#include <gtest/gtest.h>

using namespace tv;
using tv::test::MailServers;
using tv::test::MailServerSuite;

namespace {

// Mail n, with CR LF line ends. The body's last line starts with a dot, so it is dot-stuffed on
// the wire and must come back unstuffed.
QByteArray orderMail(int n) {
    return QStringLiteral("From: \"Shop %1\" <orders@shop.example>\r\n"
                          "To: seller@example.com\r\n"
                          "Subject: Order %1\r\n"
                          "Date: Tue, 05 Jan 2004 12:34:56 -0500\r\n"
                          "\r\n"
                          "Name: Buyer %1\r\n"
                          ".starts with a dot\r\n")
        .arg(n)
        .toUtf8();
}

class Pop3ClientTest : public MailServerSuite<> {
  protected:
    // Each test starts from a mailbox that holds exactly these two mails.
    void SetUp() override {
        servers().clearMailbox();
        servers().deliver(orderMail(1));
        servers().deliver(orderMail(2));
    }

    MailMessage m_message;
    // Declared after m_message, so by the language's member order the message exists when the
    // client is built on it.
    Pop3Client m_client{m_message};
};

TEST_F(Pop3ClientTest, ReadsTheMailboxOverEverySecurityAndNeverLogsThePassword) {
    // One client is reused for all three security modes. Its transcript is cleared each round, so
    // the checks below see only that round's session.
    for (MailSecurity security : {MailSecurity::Plain, MailSecurity::StartTls, MailSecurity::Tls}) {
        SCOPED_TRACE(int(security));
        m_client.transcript().clear();
        m_client.setEndpoint(servers().pop3(security));
        m_client.login();
        ASSERT_EQ(m_client.messageCount(), 2);
        const QStringList ids = m_client.uniqueIds();
        ASSERT_EQ(ids.size(), 2);
        EXPECT_FALSE(ids[0].isEmpty());
        EXPECT_NE(ids[0], ids[1]);
        // The listed size is the size of the mail as retrieved: CR LF line ends, dots unstuffed.
        const QList<qint64> sizes = m_client.sizes();
        ASSERT_EQ(sizes.size(), 2);
        m_client.select(0);
        // The listed size must match the raw retrieved bytes exactly, which holds only after
        // unstuffing and with CR LF kept.
        EXPECT_EQ(m_client.retrieveRaw().size(), sizes[0]);

        // Selecting 5 out of two messages leaves index 1, the last one.
        m_client.select(5); // clamped to the last message
        EXPECT_EQ(m_client.current(), 1);
        qint64 progress = 0;
        // The callback receives byte counts; the test only requires that some count above zero was
        // reported.
        m_client.retrieve([&](qint64 bytes) { progress = bytes; });
        // The server decides which mail sits at each index. The last digit of the subject tells
        // which one index 1 holds, and index 0 must then hold the other.
        const QString n = m_message.subject().right(1); // the server chooses the order
        EXPECT_EQ(m_message.subject(), "Order " + n);
        EXPECT_EQ(m_message.senderName(), "Shop " + n);
        EXPECT_EQ(m_message.senderAddress(), "orders@shop.example");
        EXPECT_EQ(m_message.bodyLines(), QStringList({"Name: Buyer " + n, ".starts with a dot"}));
        EXPECT_GT(progress, 0);

        m_client.select(0);
        // Only the headers are fetched; `header` is looked up here by its lower-case name.
        m_client.retrieveHeaders();
        EXPECT_EQ(m_message.subject(), n == "1" ? "Order 2" : "Order 1");
        EXPECT_EQ(m_message.header("date"), "Tue, 05 Jan 2004 12:34:56 -0500");
        // `logout` returns true once QUIT has gone through, and the client is then disconnected.
        EXPECT_TRUE(m_client.logout());
        EXPECT_FALSE(m_client.isConnected());

        const QString transcript = m_client.transcript().lines().join('\n');
        EXPECT_TRUE(transcript.contains("C: STAT"));
        EXPECT_TRUE(transcript.contains("C: QUIT"));
        // Retrieved mail appears in the transcript only as a placeholder carrying its byte count.
        EXPECT_TRUE(transcript.contains("S: (message data, " + QString::number(sizes[0]) + " bytes)"));
        EXPECT_FALSE(transcript.contains("Name: Buyer")); // message data is never copied in
        EXPECT_FALSE(transcript.contains(MailServers::Password));
        EXPECT_FALSE(transcript.contains(MailServers::Password.toUtf8().toBase64()));
        // The AUTH PLAIN response is NUL, user, NUL, password. Neither its base64 nor the bare
        // password or its base64 may appear in the transcript.
        const QByteArray plainResponse =
            ('\0' + MailServers::User.toUtf8() + '\0' + MailServers::Password.toUtf8());
        EXPECT_FALSE(transcript.contains(QString::fromLatin1(plainResponse.toBase64())));
    }
}

// Only a sign-off with QUIT carries deletions out; a dropped connection leaves the mailbox whole.
TEST_F(Pop3ClientTest, DeletionsTakeEffectOnlyWhenTheSessionSignsOff) {
    m_client.setEndpoint(servers().pop3(MailSecurity::Plain));
    m_client.login();
    m_client.select(0);
    m_client.remove();
    // Dropping the connection sends no QUIT, so the deletion marked above is discarded by the
    // server.
    m_client.disconnect();
    EXPECT_EQ(servers().messagesOnServer(), 2);
    EXPECT_FALSE(m_client.transcript().lines().contains("C: QUIT"));

    m_client.login();
    m_client.select(0);
    m_client.remove();
    // After `remove` the mail is only marked; the server still holds both until the session signs
    // off.
    EXPECT_EQ(servers().messagesOnServer(), 2);
    EXPECT_TRUE(m_client.logout());
    // QUIT carries the deletion out, leaving one mail.
    EXPECT_EQ(servers().messagesOnServer(), 1);
}

// A refused command leaves the session as it was: same connection, same message numbers.
TEST_F(Pop3ClientTest, ARefusalNeverEndsTheSession) {
    m_client.setEndpoint(servers().pop3(MailSecurity::Plain));
    m_client.login();
    m_client.select(1);
    // The second mail's subject is noted, to check later that index 1 still names the same mail.
    m_client.retrieveHeaders();
    const QString second = m_message.subject();
    m_client.select(0);
    m_client.remove();
    try {
        // Deleting a message that is already marked is refused by the server and raised as a
        // ServerRefusal MailError.
        m_client.remove();
        ADD_FAILURE() << "deleted twice";
    } catch (const MailError& e) {
        EXPECT_EQ(e.kind(), MailError::Kind::ServerRefusal);
    }
    m_client.select(1);
    // After the refusal the same session still retrieves by the same message numbers.
    m_client.retrieve();
    EXPECT_EQ(m_message.subject(), second);
    m_client.disconnect();
    // The session ended without QUIT, so the one deletion that was accepted is dropped as well.
    EXPECT_EQ(servers().messagesOnServer(), 2);
}

TEST_F(Pop3ClientTest, FailuresTellTheServerFromTheConnection) {
    struct Case {
        const char* what;
        MailEndpoint endpoint;
        MailError::Kind kind;
        QString textStart;
    };
    MailEndpoint wrongPassword = servers().pop3(MailSecurity::Plain);
    wrongPassword.password = "wrong";
    MailEndpoint wrongCaTls = servers().pop3(MailSecurity::Tls);
    wrongCaTls.caFile = servers().otherCaFile();
    MailEndpoint wrongCaStartTls = servers().pop3(MailSecurity::StartTls);
    wrongCaStartTls.caFile = servers().otherCaFile();
    MailEndpoint closedPort = servers().pop3(MailSecurity::Plain);
    closedPort.port = 1;
    // A wrong password is a server refusal whose text starts with the server's "-ERR". An unknown
    // CA over either TLS mode, or a port with nothing listening, is a connection failure.
    const std::vector<Case> cases{
        {"wrong password", wrongPassword, MailError::Kind::ServerRefusal, "-ERR"},
        {"unknown CA, TLS", wrongCaTls, MailError::Kind::Connection, ""},
        {"unknown CA, STARTTLS", wrongCaStartTls, MailError::Kind::Connection, ""},
        {"nothing listening", closedPort, MailError::Kind::Connection, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_client.setEndpoint(c.endpoint);
        try {
            m_client.login();
            ADD_FAILURE() << "logged in";
        } catch (const MailError& e) {
            EXPECT_EQ(e.kind(), c.kind) << e.text().toStdString();
            // An empty textStart matches any text; the next check makes sure that some text is
            // there anyway.
            EXPECT_TRUE(e.text().startsWith(c.textStart)) << e.text().toStdString();
            EXPECT_FALSE(e.text().isEmpty());
        }
        // A failed login leaves the client disconnected, ready for the next endpoint.
        EXPECT_FALSE(m_client.isConnected());
    }
}

} // namespace
