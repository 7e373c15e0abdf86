/*
 * Sends mail through SmtpClient to test servers shared by the whole suite, then reads it back
 * through Pop3Client to check that names, subject, body and attachment arrive unchanged, over both
 * STARTTLS and plain connections. Further tests count AUTH lines in the server's SMTP log to see
 * how often the client logs in under a per-login limit. They also check that a refused password
 * and an unknown certificate authority raise MailError with different kinds. One message and one
 * client are kept as fields and reused across steps, and compose resets the message before each
 * mail.
 */
#include "core/mail/out/SmtpClient.h"

#include "core/mail/MailError.h"
#include "core/mail/MailMessage.h"
#include "core/mail/in/Pop3Client.h"
#include "support/MailServers.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tv;
using tv::test::MailServers;
using tv::test::MailServerSuite;

namespace {

class SmtpClientTest : public MailServerSuite<true> {
  protected:
    // The servers are shared across tests, so each test starts with an empty mailbox. The message
    // count at the end of a test depends on this.
    void SetUp() override { servers().clearMailbox(); }

    void compose(const QString& subject) {
        m_message.reset();
        m_message.setSender("Åsa Seller", "seller@example.com");
        m_message.addRecipient("Jörg Buyer", "buyer@example.org");
        m_message.setSubject(subject);
        // The line that begins with a dot checks that it survives the SMTP data phase, where such
        // a line has to be escaped.
        m_message.setBodyLines({"Dear Jörg,", "", ".your code is 1234-ÄÖÜ"});
        m_message.setContentType("text/plain");
    }
    // Counts every AUTH line the log holds so far. Callers take the difference between two counts,
    // so only the logins made in between matter.
    int logins() const { return int(servers().smtpLog().filter("AUTH").size()); }

    MailMessage m_message;
    // Members are initialized in declaration order, so m_message already exists when the client is
    // given it.
    SmtpClient m_client{m_message};
};

// What goes out over SMTP comes back over POP3 unchanged: UTF-8 names, subject, body, attachment.
TEST_F(SmtpClientTest, SentMailArrivesWhole) {
    QTemporaryDir dir;
    const QString file = dir.filePath("licence key.bin");
    QByteArray bytes;
    // 600 bytes cycle through 0 to 255 twice and then 0 to 87, so every byte value is part of the
    // attachment.
    for (int i = 0; i < 600; ++i)
        bytes.append(char(i % 256));
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(bytes);
    out.close();

    for (MailSecurity security : {MailSecurity::StartTls, MailSecurity::Plain}) {
        SCOPED_TRACE(int(security));
        // The mailbox is cleared on each pass so that exactly one message is found.
        servers().clearMailbox();
        compose("Ihre Bestellung – Nr. 42");
        m_message.addAttachmentFile(file);
        m_client.setEndpoint(servers().smtp(security));
        m_client.login();
        m_client.send();
        m_client.logout();
        EXPECT_FALSE(m_client.isConnected());
        ASSERT_EQ(servers().messagesOnServer(), 1);

        MailMessage received;
        Pop3Client pop3(received);
        pop3.setEndpoint(servers().pop3(MailSecurity::Plain));
        pop3.login();
        pop3.retrieve();
        pop3.logout();
        EXPECT_EQ(received.senderName(), "Åsa Seller");
        EXPECT_EQ(received.senderAddress(), "seller@example.com");
        EXPECT_EQ(received.subject(), "Ihre Bestellung – Nr. 42");
        EXPECT_EQ(received.bodyLines(), QStringList({"Dear Jörg,", "", ".your code is 1234-ÄÖÜ"}));
        // compose set text/plain, but the attached file makes the message arrive as
        // multipart/mixed.
        EXPECT_EQ(received.contentType(), "multipart/mixed");
        ASSERT_EQ(received.attachments().size(), 1u);
        EXPECT_EQ(received.attachments()[0].fileName, "licence key.bin");
        EXPECT_EQ(received.attachments()[0].content(), bytes);
    }
    // The transcript covers both passes. It must show QUIT and must never hold the password,
    // either as plain text or in the base64 form that AUTH would carry.
    const QString transcript = m_client.transcript().lines().join('\n');
    EXPECT_TRUE(transcript.contains("C: QUIT"));
    EXPECT_FALSE(transcript.contains(MailServers::Password));
    EXPECT_FALSE(transcript.contains(MailServers::Password.toUtf8().toBase64()));
}

TEST_F(SmtpClientTest, LogsInAgainWhenTheBatchOfOneLoginIsFull) {
    struct Case {
        int maxPerLogin;
        int mails;
        int logins;
    };
    // Traced: 2 per login with 5 mails gives batches of 2, 2 and 1, so 3 logins. A limit of 0 with
    // 3 mails is expected to give 3 logins. A limit of 10 with 3 mails gives 1 login. That is
    // 5+3+3 = 11 messages, checked at 332.
    for (const Case& c : {Case{2, 5, 3}, Case{0, 3, 3}, Case{10, 3, 1}}) {
        SCOPED_TRACE(c.maxPerLogin);
        const int before = logins();
        m_client.setEndpoint(servers().smtp(MailSecurity::Plain));
        m_client.setMaxPerLogin(c.maxPerLogin);
        m_client.login();
        for (int i = 0; i < c.mails; ++i) {
            compose(QStringLiteral("Mail %1").arg(i));
            m_client.send();
        }
        m_client.logout();
        EXPECT_EQ(logins() - before, c.logins);
    }
    EXPECT_EQ(servers().messagesOnServer(), 11);
}

TEST_F(SmtpClientTest, FailuresTellTheServerFromTheConnection) {
    MailEndpoint wrongPassword = servers().smtp(MailSecurity::Plain);
    wrongPassword.password = "wrong";
    m_client.setEndpoint(wrongPassword);
    try {
        m_client.login();
        ADD_FAILURE() << "logged in";
    } catch (const MailError& e) {
        EXPECT_EQ(e.kind(), MailError::Kind::ServerRefusal);
        // 535 is the SMTP reply code for rejected authentication.
        EXPECT_TRUE(e.text().startsWith("535")) << e.text().toStdString();
    }

    MailEndpoint unknownCa = servers().smtp(MailSecurity::StartTls);
    // A CA file that did not sign the server's certificate makes the TLS handshake fail, which
    // counts as a connection failure rather than a server refusal.
    unknownCa.caFile = servers().otherCaFile();
    m_client.setEndpoint(unknownCa);
    try {
        m_client.login();
        ADD_FAILURE() << "logged in";
    } catch (const MailError& e) {
        EXPECT_EQ(e.kind(), MailError::Kind::Connection) << e.text().toStdString();
    }
    EXPECT_FALSE(m_client.isConnected());
}

} // namespace
