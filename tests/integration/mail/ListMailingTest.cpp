/*
 * Tests list mailings to the customers of a product, sent through the mail-list command and
 * through MailSending directly. The mail server runs for the whole suite, so tests compare its log
 * against a count taken first. The seeded customers give 25 mailable Widget buyers. Tests cover
 * ten mails per login, names holding address specials, an abort part-way, a server that is down so
 * everything is queued, and a connection cut mid-data.
 */
#include "core/mail/out/ListMailing.h"

#include "core/mail/out/SendToList.h"
#include "core/mail/out/sending/MailSending.h"
#include "core/mail/out/sending/OutgoingQueue.h"
#include "support/CliRun.h"
#include "support/CustomerFixture.h"
#include "support/FakeMailServer.h"
#include "support/MailServers.h"
#include "support/SmtpTestAccount.h"
#include "support/TestHome.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tv;
using tv::test::MailServerSuite;

namespace {

QString address(int n) {
    return QStringLiteral("buyer%1@example.org").arg(n, 2, 10, QLatin1Char('0'));
}

// 25 customers of one product who may be mailed, two who asked for no mail and one whose
// address is known to be invalid; one more customer bought another product only.
void addCustomers(const Database& db) {
    test::addProduct(db, "W1", "Widget");
    test::addProduct(db, "G1", "Gadget");
    for (int n = 1; n <= 25; ++n)
        test::addRegistration(
            db,
            test::addCustomer(db,
                              {QStringLiteral("Buyer%1").arg(n, 2, 10, QLatin1Char('0')), "Pat", address(n)}),
            "W1");
    test::addRegistration(db, test::addCustomer(db, {"Quiet", "Una", "quiet1@example.org", true, true}),
                          "W1");
    test::addRegistration(db, test::addCustomer(db, {"Quiet", "Vic", "quiet2@example.org", true, true}),
                          "W1");
    test::addRegistration(db, test::addCustomer(db, {"Bounced", "Wim", "bounced@example.org", false}), "W1");
    // This customer bought only G1, so a Widget mailing leaves them out, while the G1 test reaches
    // them.
    test::addRegistration(db, test::addCustomer(db, {"Other", "Xia", "other@example.org"}), "G1");
}

// Picks recipients the way the Send To window does for product W1 and makes one mail each with the
// given subject and HTML body; the seeded customers give 25.
std::vector<OutgoingMail> widgetMailing(const Database& db) {
    SendToChoice choice;
    choice.mode = PickMode::Product;
    choice.products = {"W1"};
    return ListMailing::mailsTo(SendToList(db).recipients(choice),
                                {{}, {}, {}, {}, "Widget 2 is out", "<p>Upgrade now.</p>", {}});
}

class ListMailingTest : public MailServerSuite<true> {
  protected:
    void SetUp() override {
        // The mailbox is shared across the suite, so it is emptied first and messagesOnServer
        // counts only this test's mails.
        servers().clearMailbox();
        addCustomers(home.data().database());
    }
    void addAccount(const MailEndpoint& server) {
        test::SmtpTestAccount account;
        // Ten mails per login: 25 mails need three logins (10, 10 and 5).
        account.maxPerLogin = 10;
        test::addSmtpAccount(home.data(), server, account);
    }
    MailSending job() {
        return MailSending(SendSetup::forHome(home.home(), home.settings()), home.data().passwords());
    }
    // Counts AUTH lines in the server log, one per login.
    int logins() const { return int(servers().smtpLog().filter("AUTH").size()); }
    // The recipients of every mail the server took, in order.
    QStringList deliveredTo() const {
        QStringList to;
        // Each accepted mail leaves a log line of "DATA " followed by its recipient; mid(5) drops
        // that prefix.
        for (const QString& line : servers().smtpLog().filter(QRegularExpression("^DATA ")))
            to << line.mid(5);
        return to;
    }
    test::CliResult mailList(const QStringList& more) const {
        return test::runCli(QStringList{"--home", home.path(), "mail-list", "--product", "widget",
                                        "--subject", "Widget 2 is out", "--body-file", m_body} +
                            more);
    }

    mutable test::TestHome home;
    QTemporaryDir m_dir;
    // m_dir is declared before this member, so it is built first and the body path can be formed
    // from it.
    QString m_body = m_dir.filePath("body.html");
};

// The command line picks what the Send To window picks, and one login serves ten mails.
TEST_F(ListMailingTest, TheCommandMailsEveryPickedCustomerInBatches) {
    addAccount(servers().smtp(MailSecurity::StartTls));
    QFile body(m_body);
    ASSERT_TRUE(body.open(QIODevice::WriteOnly));
    body.write("<p>Upgrade now.</p>");
    body.close();
    QStringList expected;
    for (int n = 1; n <= 25; ++n)
        expected << address(n);

    const QStringList deliveredBefore = deliveredTo(); // the log covers the suite's earlier tests too
    const test::CliResult dry = mailList({"--dry-run"});
    EXPECT_EQ(dry.exitCode, 0) << dry.err.toStdString();
    // A dry run prints the count, then one address per line, and delivers nothing.
    EXPECT_EQ(dry.out.split('\n', Qt::SkipEmptyParts), QStringList{"25"} + expected);
    EXPECT_EQ(deliveredTo(), deliveredBefore);

    const int before = logins();
    const test::CliResult sent = mailList({"--account", "Shop"});
    EXPECT_EQ(sent.exitCode, 0) << sent.out.toStdString() << sent.err.toStdString();
    EXPECT_TRUE(sent.out.startsWith("sent 25\nqueued 0\n")) << sent.out.toStdString();
    // 25 mails at ten per login give three AUTH lines.
    EXPECT_EQ(logins() - before, 3);
    EXPECT_EQ(deliveredTo().mid(deliveredBefore.size()), expected);
    EXPECT_EQ(servers().messagesOnServer(), 25);

    // Asking for a version the product does not have fails with exit 1, even on a dry run.
    EXPECT_EQ(mailList({"--version", "9.9", "--dry-run"}).exitCode, 1);
    const test::CliResult unknown = test::runCli({"--home", home.path(), "mail-list", "--product", "Nothing",
                                                  "--subject", "x", "--body-file", m_body});
    EXPECT_EQ(unknown.exitCode, 1);
    EXPECT_TRUE(unknown.err.contains("There is no product named Nothing")) << unknown.err.toStdString();
}

// Recipients come from the stored name and address: a name holding "<", ">" or quotes neither
// redirects the mail nor is cut.
TEST_F(ListMailingTest, ANameWithSpecialsGetsTheMailAtItsOwnAddress) {
    addAccount(servers().smtp(MailSecurity::Plain));
    const Database& db = home.data().database();
    test::addRegistration(db, test::addCustomer(db, {"\"Q\" Smith", "Eve <x@evil.io>", "eve@example.org"}),
                          "G1");
    SendToChoice choice;
    choice.mode = PickMode::Product;
    choice.products = {"G1"};
    const std::vector<OutgoingMail> mails = ListMailing::mailsTo(
        SendToList(db).recipients(choice), {{}, {}, {}, {}, "Gadget news", "<p>Hi</p>", {}});
    ASSERT_EQ(mails.size(), 2u);
    // toName is the first name, a space, then the last name, with quotes and angle brackets kept
    // as typed.
    EXPECT_EQ(mails[0].toName, "Eve <x@evil.io> \"Q\" Smith"); // '"' sorts before letters
    const qsizetype before = deliveredTo().size();
    MailSending sending = job();
    EXPECT_EQ(sending.sendOrQueue("Shop", mails).sent, 2);
    // Each mail goes to the stored address, not to the one written inside the name.
    EXPECT_EQ(deliveredTo().mid(before), QStringList({"eve@example.org", "other@example.org"}));
}

// Abort half-way: what went is counted, the rest is neither sent nor queued, and listed.
TEST_F(ListMailingTest, AnAbortedMailingListsTheMailsNotSent) {
    addAccount(servers().smtp(MailSecurity::Plain));
    const std::vector<OutgoingMail> mails = widgetMailing(home.data().database());
    ASSERT_EQ(mails.size(), 25u);
    const qsizetype deliveredBefore = deliveredTo().size();
    MailSending sending = job();
    // Aborting when progress reaches 13 stops before that mail goes, so 12 are sent and mails 13
    // to 25 stay unsent.
    QObject::connect(&sending, &MailSending::progressValue, [&](int mail) {
        if (mail == 13)
            sending.abort();
    });
    const SendOutcome outcome = sending.sendOrQueue("Shop", mails);
    EXPECT_TRUE(outcome.aborted);
    EXPECT_EQ(outcome.sent, 12);
    EXPECT_EQ(outcome.queued, 0);
    EXPECT_EQ(deliveredTo().size() - deliveredBefore, 12);
    const QStringList unsent = ListMailing::unsentLines(outcome, mails);
    // One header line plus the 13 unsent mails, numbers 13 to 25.
    ASSERT_EQ(unsent.size(), 14);
    EXPECT_EQ(unsent[0], "13 of 25 Email(s) were not sent");
    EXPECT_EQ(unsent[1], "TO:Pat Buyer13 " + address(13));
    EXPECT_EQ(unsent[13], "TO:Pat Buyer25 " + address(25));
    // An abort queues nothing; the unsent mails are only listed.
    EXPECT_EQ(OutgoingQueue(home.data().database()).count(), 0);
}

// With the server down the whole mailing waits in the queue, one mail per customer.
TEST_F(ListMailingTest, AServerThatIsDownQueuesTheMailing) {
    MailEndpoint down = servers().smtp(MailSecurity::Plain);
    // Nothing listens on port 1, so every mail is queued instead of sent.
    down.port = 1;
    addAccount(down);
    const std::vector<OutgoingMail> mails = widgetMailing(home.data().database());
    MailSending sending = job();
    const SendOutcome outcome = sending.sendOrQueue("Shop", mails);
    EXPECT_EQ(outcome.sent, 0);
    EXPECT_EQ(outcome.queued, 25);
    // Queued mails are not listed as unsent.
    EXPECT_TRUE(ListMailing::unsentLines(outcome, mails).isEmpty());
    const std::vector<QueuedMail> queued = OutgoingQueue(home.data().database()).all();
    ASSERT_EQ(queued.size(), 25u);
    // The queue keeps recipient order, so the last entry is buyer25.
    EXPECT_EQ(queued.back().toAddress, address(25));
    EXPECT_EQ(queued.front().subject, "Widget 2 is out");
}

// A connection cut in the middle of a mail's data: that mail is not counted as sent; it and the
// rest wait in the queue.
TEST(ListMailingFaultTest, AMailCutMidDataIsNotReportedSent) {
    test::TestHome home;
    addCustomers(home.data().database());
    test::FakeMailServer::Script script;
    script.fault = "close-mid-data";
    // faultMessage picks the mail whose data the server cuts off.
    script.faultMessage = 3;
    test::FakeMailServer server({}, script);
    test::SmtpTestAccount account;
    account.maxPerLogin = 10;
    test::addSmtpAccount(home.data(), server.smtp(), account);
    const std::vector<OutgoingMail> mails = widgetMailing(home.data().database());
    MailSending sending(SendSetup::forHome(home.home(), home.settings()), home.data().passwords());
    const SendOutcome outcome = sending.sendOrQueue("Shop", mails);
    // Each DATA line the server logs marks a mail it accepted; only those may count as sent.
    const int accepted = int(server.log().filter(QRegularExpression("^SMTP \\d+ DATA ")).size());
    EXPECT_EQ(outcome.sent, accepted);
    // Every mail is either sent or queued: the cut mail and all after it go to the queue.
    EXPECT_EQ(outcome.sent + outcome.queued, 25);
    EXPECT_EQ(server.log().filter("closed mid-data").size(), 1);
    EXPECT_EQ(OutgoingQueue(home.data().database()).count(), 25 - accepted);
}

} // namespace
