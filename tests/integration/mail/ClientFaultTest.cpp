#include "core/mail/MailError.h"
#include "core/mail/MailMessage.h"
#include "core/mail/in/Pop3Client.h"
#include "core/mail/out/SmtpClient.h"
#include "support/FakeMailServer.h"

#include <QElapsedTimer>
#include <QRegularExpression>
#include <atomic>
#include <gtest/gtest.h>
#include <thread>

using namespace tv;
using tv::test::FakeMailServer;

namespace {

const QByteArray Mail = "From: a@example.org\r\nSubject: Hello\r\n\r\n..dot\r\nlast\r\n";

QStringList commandsSeen(const FakeMailServer& server, const char* protocol) {
    QStringList commands;
    for (const QString& line : server.log()) {
        const qsizetype at = line.indexOf(" C: ");
        if (line.startsWith(QLatin1String(protocol)) && at > 0)
            commands << line.mid(at + 4);
    }
    return commands;
}

MailError::Kind failureOf(const std::function<void()>& call) {
    try {
        call();
    } catch (const MailError& e) {
        return e.kind();
    }
    ADD_FAILURE() << "no failure";
    return MailError::Kind::ServerRefusal;
}

// A server that falls silent in the middle of a mail ends the call after the time-out;
// an abort from another thread ends it at once. Either way the connection is gone.
TEST(ClientFaultTest, AStalledTransferEndsByTimeOutOrAtOnceByAbort) {
    FakeMailServer::Script stall;
    stall.fault = "stall-mid-retr";
    stall.faultMessage = 1;
    stall.faultAlways = true;
    FakeMailServer server({Mail}, stall);
    for (bool abort : {false, true}) {
        SCOPED_TRACE(abort ? "abort" : "time-out");
        MailMessage message;
        Pop3Client client(message);
        MailEndpoint endpoint = server.pop3();
        endpoint.timeoutSeconds = abort ? 60 : 1;
        client.setEndpoint(endpoint);
        std::atomic<bool> stop = false;
        client.setAbortCheck([&] { return stop.load(); });
        client.login();
        std::thread aborter([&] {
            if (abort) {
                std::this_thread::sleep_for(std::chrono::milliseconds(300));
                stop = true;
            }
        });
        QElapsedTimer timer;
        timer.start();
        EXPECT_EQ(failureOf([&] { client.retrieveRaw(); }), MailError::Kind::Connection);
        aborter.join();
        EXPECT_GE(timer.elapsed(), abort ? 250 : 900);
        EXPECT_LT(timer.elapsed(), 3000);
        EXPECT_FALSE(client.isConnected());
        // The session is over: no command goes out on a new connection.
        EXPECT_EQ(failureOf([&] { client.remove(); }), MailError::Kind::Connection);
    }
    EXPECT_EQ(commandsSeen(server, "POP3").filter("USER").size(), 2);
}

// A server that floods a reply, sends a line that never ends, or trickles a line at a time
// more often than the time-out: each ends the session with its own error, a flood after no
// more than a bounded reply was read, a trickle once the reply's time is up however many lines
// came in the meantime.
TEST(ClientFaultTest, EndlessRepliesEndTheSession) {
    struct Case {
        const char* fault;
        QString error;
    };
    const std::vector<Case> cases{
        {"flood", "The server sent a reply of more than"},
        {"long-line", ""}, // SMTP: the line is too long; POP3: the listing too large
        {"trickle", "The server did not answer within 2 seconds"},
    };
    constexpr qint64 Bounded = 16 * 1024 * 1024; // what socket buffers may hold beside the reply
    for (const Case& c : cases) {
        for (const char* protocol : {"SMTP", "POP3"}) {
            SCOPED_TRACE(std::string(c.fault) + " " + protocol);
            FakeMailServer::Script script;
            script.fault = c.fault;
            FakeMailServer server({Mail}, script);
            MailMessage message;
            SmtpClient smtp(message);
            Pop3Client pop3(message);
            const bool isSmtp = QByteArray(protocol) == "SMTP";
            MailEndpoint endpoint = isSmtp ? server.smtp() : server.pop3();
            endpoint.timeoutSeconds = 2;
            QString error;
            QElapsedTimer timer;
            timer.start();
            try {
                if (isSmtp) {
                    smtp.setEndpoint(endpoint);
                    smtp.login();
                } else {
                    pop3.setEndpoint(endpoint);
                    pop3.login();
                    pop3.uniqueIds();
                }
                ADD_FAILURE() << "no failure";
            } catch (const MailError& e) {
                EXPECT_TRUE(e.isConnection()) << e.text().toStdString();
                error = e.text();
            }
            EXPECT_LT(timer.elapsed(), 2000 + 3000); // the time-out and generous slack
            EXPECT_FALSE(isSmtp ? smtp.isConnected() : pop3.isConnected());
            EXPECT_TRUE(error.startsWith(c.error)) << error.toStdString();
            QStringList sent;
            for (int wait = 0; wait < 100 && sent.isEmpty(); ++wait) {
                sent = server.log().filter(QRegularExpression(QStringLiteral("^%1 1 sent ").arg(protocol)));
                if (sent.isEmpty())
                    std::this_thread::sleep_for(std::chrono::milliseconds(50));
            }
            ASSERT_EQ(sent.size(), 1);
            EXPECT_LT(sent.first().section(' ', 3).toLongLong(), Bounded);
        }
    }
}

// A refused UIDL leaves the session open; the mail is read on the same connection.
TEST(ClientFaultTest, ARefusedUidlKeepsTheSession) {
    FakeMailServer::Script script;
    script.fault = "uidl-refused";
    FakeMailServer server({Mail}, script);
    MailMessage message;
    Pop3Client client(message);
    client.setEndpoint(server.pop3());
    client.login();
    EXPECT_TRUE(client.uniqueIds().isEmpty());
    EXPECT_EQ(client.retrieveRaw(), Mail);
    EXPECT_TRUE(client.logout());
    EXPECT_EQ(commandsSeen(server, "POP3"),
              QStringList({"USER buyer", "PASS secret", "STAT", "CAPA", "UIDL", "RETR 1", "QUIT"}));
}

// Disconnect closes without QUIT in both protocols.
TEST(ClientFaultTest, DisconnectNeverSaysQuit) {
    FakeMailServer server({Mail});
    MailMessage message;
    Pop3Client pop3(message);
    pop3.setEndpoint(server.pop3());
    pop3.login();
    pop3.remove();
    pop3.disconnect();
    SmtpClient smtp(message);
    smtp.setEndpoint(server.smtp());
    smtp.login();
    smtp.disconnect();
    EXPECT_FALSE(commandsSeen(server, "POP3").contains("QUIT"));
    EXPECT_FALSE(commandsSeen(server, "SMTP").contains("QUIT"));
    EXPECT_EQ(server.mailsOnServer().size(), 1);
}

// The mechanism follows what EHLO offers; a server that refuses EHLO gets HELO and AUTH LOGIN.
TEST(ClientFaultTest, SmtpLogsInAsTheServerOffers) {
    struct Case {
        QString offered;
        bool ehlo;
        QString used;
    };
    for (const Case& c :
         {Case{"LOGIN PLAIN", true, "PLAIN"}, Case{"LOGIN", true, "LOGIN"}, Case{"", false, "LOGIN"}}) {
        SCOPED_TRACE(c.offered.toStdString());
        FakeMailServer::Script script;
        script.smtpAuth = c.offered;
        script.smtpEhlo = c.ehlo;
        FakeMailServer server({}, script);
        MailMessage message;
        message.setSender("Seller", "seller@example.com");
        message.addRecipient("Buyer", "buyer@example.org");
        message.setSubject("Hi");
        message.setBodyLines({"Hello", ".dot"});
        message.setContentType("text/plain");
        SmtpClient client(message);
        client.setEndpoint(server.smtp());
        client.send();
        client.logout();
        const QStringList seen = commandsSeen(server, "SMTP");
        EXPECT_EQ(seen.filter(QRegularExpression("^(EHLO|HELO) \\[127\\.0\\.0\\.1\\]$")).size(),
                  c.ehlo ? 1 : 2);
        EXPECT_TRUE(server.log().contains("SMTP 1 AUTH " + c.used));
        EXPECT_TRUE(seen.contains("..dot"));
        EXPECT_EQ(seen.last(), "QUIT");
        EXPECT_FALSE(client.transcript().lines().join('\n').contains("secret"));
        EXPECT_FALSE(client.transcript().lines().join('\n').contains(QByteArray("secret").toBase64()));
    }
}

// A line break in an address or header value could add commands or headers: refused before
// anything is sent, whether or not a session is open already.
TEST(ClientFaultTest, SmtpRefusesLineBreaksBeforeSendingAnything) {
    FakeMailServer server;
    MailMessage message;
    SmtpClient client(message);
    client.setEndpoint(server.smtp());
    client.setMaxPerLogin(10);
    struct Case {
        const char* what;
        std::function<void()> spoil;
    };
    const std::vector<Case> cases{
        {"sender", [&] { message.setSender("Seller", "seller@example.com\r\nRCPT TO:<x@evil.example>"); }},
        {"recipient", [&] { message.addRecipient("Buyer", "buyer@example.org\nRCPT TO:<x@evil.example>"); }},
        {"subject", [&] { message.setSubject("Hi\r\nBcc: x@evil.example"); }},
        {"name", [&] { message.addRecipient("Buyer\nBcc: x@evil.example", "buyer@example.org"); }},
    };
    for (bool loggedIn : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (loggedIn ? ", logged in" : ""));
            message.reset();
            message.setSender("Seller", "seller@example.com");
            message.setSubject("Hi");
            message.setContentType("text/plain");
            c.spoil();
            if (message.recipients().empty())
                message.addRecipient("Buyer", "buyer@example.org");
            const qsizetype before = server.log().size();
            EXPECT_EQ(failureOf([&] { client.send(); }), MailError::Kind::InvalidInput);
            EXPECT_EQ(server.log().size(), before);
        }
        client.login();
    }
    client.logout();
    EXPECT_TRUE(commandsSeen(server, "SMTP").filter("evil").isEmpty());
}

// A server that takes the mail data and never answers ends the send after the time-out.
TEST(ClientFaultTest, SmtpTimesOutWhenTheServerFallsSilent) {
    FakeMailServer::Script script;
    script.fault = "stall-data";
    FakeMailServer server({}, script);
    MailMessage message;
    message.setSender("Seller", "seller@example.com");
    message.addRecipient("Buyer", "buyer@example.org");
    message.setSubject("Hi");
    message.setContentType("text/plain");
    SmtpClient client(message);
    client.setEndpoint(server.smtp());
    QElapsedTimer timer;
    timer.start();
    EXPECT_EQ(failureOf([&] { client.send(); }), MailError::Kind::Connection);
    EXPECT_LT(timer.elapsed(), 3000);
    EXPECT_FALSE(client.isConnected());
}

} // namespace
