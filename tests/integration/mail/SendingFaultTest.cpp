#include "core/mail/out/sending/MailSending.h"

#include "core/data/Schema.h"
#include "core/mail/out/sending/OutgoingQueue.h"
#include "support/FakeMailServer.h"
#include "support/SmtpTestAccount.h"
#include "support/TestHome.h"

#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QThread>
#include <gtest/gtest.h>
#include <thread>

using namespace tv;
using tv::test::FakeMailServer;

namespace {

// Sending against a server that misbehaves: a fault may stop a mail or a run, never lose a
// queued mail or send one twice.
class SendingFaultTest : public ::testing::Test {
  protected:
    void start(const QString& fault) {
        FakeMailServer::Script script;
        script.fault = fault;
        m_server = std::make_unique<FakeMailServer>(std::vector<QByteArray>{}, script);
        test::addSmtpAccount(m_home.data(), m_server->smtp());
    }
    MailSending job() {
        return MailSending(SendSetup::forHome(m_home.home(), m_home.settings()), m_home.data().passwords());
    }
    std::vector<OutgoingMail> mails(int count) const {
        std::vector<OutgoingMail> result;
        for (int i = 1; i <= count; ++i)
            result.push_back({{}, {}, "Buyer", QStringLiteral("buyer%1@example.org").arg(i),
                              QStringLiteral("Mail %1").arg(i), QString(400, QLatin1Char('x')), {}});
        return result;
    }
    QStringList queuedSubjects() const {
        QStringList subjects;
        for (const QueuedMail& mail : OutgoingQueue(m_home.data().database()).all())
            subjects << mail.subject;
        return subjects;
    }
    int delivered() const { return int(m_server->log().filter(QRegularExpression("^SMTP \\d+ DATA ")).size()); }
    QString transcript() const {
        QFile file(m_home.path() + "/Logs/SMTPEmailLog.txt");
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    mutable test::TestHome m_home;
    std::unique_ptr<FakeMailServer> m_server;
};

// The connection closes in the middle of the second mail's data. From the queue: that mail stays
// queued and the run goes on with a new login. Sent directly: that mail and the rest are queued.
TEST_F(SendingFaultTest, AConnectionCutDuringDataKeepsTheMail) {
    start("close-mid-data");
    MailSending queueing = job();
    ASSERT_EQ(queueing.sendOrQueue("Shop", mails(3), SendMode::QueueOnly).queued, 3);
    MailSending sending = job();
    const SendOutcome fromQueue = sending.sendQueued();
    EXPECT_EQ(fromQueue.sent, 2);
    EXPECT_EQ(fromQueue.messages.size(), 1);
    EXPECT_EQ(queuedSubjects(), QStringList{"Mail 2"});
    EXPECT_EQ(delivered(), 2);
    EXPECT_TRUE(transcript().contains("DATA"));
    EXPECT_EQ(m_server->log().filter("closed mid-data").size(), 1);

    // The fault hits the first session only: cut it once more for the direct send.
    m_server.reset();
    OutgoingQueue(m_home.data().database()).remove(OutgoingQueue(m_home.data().database()).all()[0].num);
    FakeMailServer::Script script;
    script.fault = "close-mid-data";
    m_server = std::make_unique<FakeMailServer>(std::vector<QByteArray>{}, script);
    test::SmtpTestAccount other;
    other.description = "Other";
    test::addSmtpAccount(m_home.data(), m_server->smtp(), other);
    MailSending direct = job();
    const SendOutcome outcome = direct.sendOrQueue("Other", mails(3));
    EXPECT_EQ(outcome.sent, 1);
    EXPECT_EQ(outcome.queued, 2);
    EXPECT_EQ(queuedSubjects(), QStringList({"Mail 2", "Mail 3"}));
}

// A server that falls silent after the data: abort ends the run at once, long before the
// time-out, and the mail stays queued.
TEST_F(SendingFaultTest, AbortEndsAStalledSendAndKeepsTheMail) {
    start("stall-data");
    MailSending queueing = job();
    ASSERT_EQ(queueing.sendOrQueue("Shop", mails(2), SendMode::QueueOnly).queued, 2);

    SendSetup setup = SendSetup::forHome(m_home.home(), m_home.settings());
    setup.timeoutSeconds = 60;
    MailSending sending(setup, m_home.data().passwords());
    SendOutcome outcome;
    std::thread run([&] { outcome = sending.sendQueued(); });
    QElapsedTimer waited;
    waited.start();
    while (m_server->log().filter(QRegularExpression("^SMTP \\d+ DATA ")).isEmpty() && waited.elapsed() < 30000)
        QThread::msleep(20);
    QElapsedTimer aborting;
    aborting.start();
    sending.abort();
    run.join();
    EXPECT_LT(aborting.elapsed(), 5000);
    EXPECT_TRUE(outcome.aborted);
    EXPECT_EQ(outcome.sent, 0);
    EXPECT_TRUE(outcome.errors.isEmpty()) << outcome.errors.join('\n').toStdString();
    EXPECT_EQ(queuedSubjects(), QStringList({"Mail 1", "Mail 2"}));
}

} // namespace
