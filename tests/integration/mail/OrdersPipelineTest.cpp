/*
 * Drives the command line from end to end against the test mail servers. Order mails are delivered
 * to a POP3 mailbox, a fresh home fetches them, and `orders` turns them into sales with codes from
 * the SoftMart pool. Each test checks the exact output of `fetch` and `orders`, and that a later
 * run stores nothing again. One test adds a refund notice for a stored sale. Another replies over
 * SMTP with STARTTLS, then fetches the replies back to read their merged text.
 */
#include "core/data/Schema.h"
#include "core/data/TableSetup.h"
#include "core/data/TableStore.h"
#include "support/CliRun.h"
#include "support/MailServers.h"
#include "support/OrderMails.h"
#include "support/RefundMails.h"
#include "support/TestDatabase.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTextDocument>
#include <gtest/gtest.h>

using namespace tv;
using namespace tv::test;

namespace {

// The command line's account "Shop" for the test server's POP3 mailbox.
CliResult addShopAccount(const QTemporaryDir& home, const MailEndpoint& server) {
    // The password is written to stdin with a closing newline, as --password-stdin reads it. The
    // security mode is passed as its enum's integer value.
    return runCli({"--home", home.path(), "account", "add-pop3", "--description", "Shop", "--server",
                   QStringLiteral("%1:%2").arg(server.host).arg(server.port), "--user", server.user,
                   "--password-stdin", "--security", QString::number(int(server.security))},
                  MailServers::Password.toUtf8() + '\n');
}

TEST(OrdersPipelineTest, FetchedOrdersAreStoredByTheCommandOnce) {
    MailServers servers;
    // Three orders with distinct numbers, addresses and dates one second apart. They are expected
    // to become users 1 to 3 holding codes WS3-0001 to WS3-0003, in that order.
    for (int i = 1; i <= 3; ++i) {
        OrderMail order;
        order.orderNumber = i;
        order.email = QStringLiteral("buyer%1@example.org").arg(i);
        order.date = order.date.addSecs(i);
        servers.deliver(order.raw());
    }
    QTemporaryDir home;
    ASSERT_EQ(runCli({"--home", home.path(), "info"}).exitCode, 0);
    {
        Database db(databaseFile(QDir(home.path()).filePath("Data")));
        // The pool holds five codes, so three orders use only the first three.
        addSoftMartShop(db, 5);
    }
    const CliResult added = addShopAccount(home, servers.pop3(MailSecurity::Plain));
    ASSERT_EQ(added.exitCode, 0) << added.err.toStdString();

    // The fetch line gives, for each account, how many mails were new and how many were stored.
    EXPECT_EQ(runCli({"--home", home.path(), "fetch"}).out, "Shop: 3 new, 3 stored\n");
    const CliResult stored = runCli({"--home", home.path(), "orders"});
    EXPECT_EQ(stored.exitCode, 0) << stored.err.toStdString();
    EXPECT_EQ(stored.out, "stored REG=1 USER=1 CODE=WS3-0001\nstored REG=2 USER=2 CODE=WS3-0002\n"
                          "stored REG=3 USER=3 CODE=WS3-0003\n");

    // Nothing is new to the second fetch. `orders` then prints nothing and still exits 0, because
    // every order it has seen is already stored as a sale.
    EXPECT_EQ(runCli({"--home", home.path(), "fetch"}).out, "Shop: 0 new, 0 stored\n");
    const CliResult again = runCli({"--home", home.path(), "orders"});
    EXPECT_EQ(again.exitCode, 0);
    EXPECT_EQ(again.out, "");
}

// The shop's refund notice arrives after its order: orders undoes that sale and revokes its
// code, which the block list then names.
TEST(OrdersPipelineTest, AFetchedRefundNoticeRefundsItsSaleAndRevokesItsCode) {
    MailServers servers;
    OrderMail order;
    // A default order mail; its sale is the first and takes WS3-0001, the code that the refund
    // notice names.
    servers.deliver(order.raw());
    RefundMail refund;
    refund.code = QStringLiteral("WS3-0001");
    // The notice is dated three days after the order, so it arrives after the sale it undoes.
    refund.date = order.date.addDays(3);
    servers.deliver(refund.raw());
    QTemporaryDir home;
    ASSERT_EQ(runCli({"--home", home.path(), "info"}).exitCode, 0);
    const QString file = databaseFile(QDir(home.path()).filePath("Data"));
    {
        Database db(file);
        addSoftMartShop(db, 5);
        // Adds the parser that reads the shop's refund notices beside its order parser.
        addSoftMartRefundParser(db);
    }
    ASSERT_EQ(addShopAccount(home, servers.pop3(MailSecurity::Plain)).exitCode, 0);

    EXPECT_EQ(runCli({"--home", home.path(), "fetch"}).out, "Shop: 2 new, 2 stored\n");
    const CliResult run = runCli({"--home", home.path(), "orders"});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    // One run stores the order and then refunds it, in that order.
    EXPECT_EQ(run.out, "stored REG=1 USER=1 CODE=WS3-0001\nrefunded REG=1 CODE=WS3-0001\n");
    EXPECT_EQ(runCli({"--home", home.path(), "codes", "revoked"}).out, "WS3-0001\n");
    Database db(file);
    const Record sale = TableStore(db, schema::table("Registrations")).select().front();
    // The refund is recorded on the sale itself. RefundDate holds only the date part of the
    // notice's timestamp.
    EXPECT_EQ(sale.integer("RefundKind"), 1);
    EXPECT_EQ(sale.value("RefundDate").toDate(), refund.date.date());
}

// With --reply each stored order is answered at once: the replies reach the real SMTP server,
// merged with the buyer's name and the code the order took from the pool. The server delivers
// them into the same mailbox, so the next fetch brings them in: they are no orders.
TEST(OrdersPipelineTest, TheCommandRepliesToEveryStoredOrderOnce) {
    MailServers servers(true);
    const QStringList buyers{QStringLiteral("Anna"), QStringLiteral("Bert")};
    for (int i = 1; i <= 2; ++i) {
        OrderMail order;
        order.orderNumber = i;
        order.firstName = buyers[i - 1];
        order.email = QStringLiteral("buyer%1@example.org").arg(i);
        order.date = order.date.addSecs(i);
        servers.deliver(order.raw());
    }
    QTemporaryDir home;
    ASSERT_EQ(runCli({"--home", home.path(), "info"}).exitCode, 0);
    const QString file = databaseFile(QDir(home.path()).filePath("Data"));
    {
        Database db(file);
        addSoftMartShop(db, 5);
        // The reply template for product SW-100. [FirstName], [LastName] and [RegistrationID] are
        // filled from the buyer and the code that the sale took.
        addRecord(db, "RegistrationReplys",
                  {{"ProductNum", "SW-100"},
                   {"Description", "Thanks"},
                   {"EMailSubject", "Your Widget Studio key"},
                   {"Text", "<p>Dear [FirstName] [LastName], your key is <b>[RegistrationID]</b>.</p>"}});
    }
    ASSERT_EQ(addShopAccount(home, servers.pop3(MailSecurity::Plain)).exitCode, 0);
    const MailEndpoint smtp = servers.smtp(MailSecurity::StartTls);
    // The SMTP account uses STARTTLS and is given the test servers' CA file for the certificate
    // check.
    ASSERT_EQ(runCli({"--home", home.path(), "account", "add-smtp", "--description", "Shop", "--server",
                      QStringLiteral("%1:%2").arg(smtp.host).arg(smtp.port), "--user", smtp.user,
                      "--password-stdin", "--address", "sales@example.com", "--security",
                      QString::number(int(smtp.security)), "--ca-file", smtp.caFile},
                     MailServers::Password.toUtf8() + '\n')
                  .exitCode,
              0);

    EXPECT_EQ(runCli({"--home", home.path(), "fetch"}).out, "Shop: 2 new, 2 stored\n");
    const CliResult stored = runCli({"--home", home.path(), "orders", "--reply"});
    EXPECT_EQ(stored.exitCode, 0) << stored.err.toStdString();
    // All orders are stored before any reply is sent; each reply is reported under its sale's
    // number.
    EXPECT_EQ(stored.out, "stored REG=1 USER=1 CODE=WS3-0001\nstored REG=2 USER=2 CODE=WS3-0002\n"
                          "reply REG=1 sent\nreply REG=2 sent\n");
    // One DATA line in the server log for each reply, two in all.
    EXPECT_EQ(servers.smtpLog().filter("DATA").size(), 2);

    // The server delivers the replies into the same mailbox, so this fetch brings in exactly those
    // two mails.
    EXPECT_EQ(runCli({"--home", home.path(), "fetch"}).out, "Shop: 2 new, 2 stored\n");
    QStringList replies;
    {
        Database db(file);
        // Only the two replies are expected among the mails not marked Deleted.
        for (const Record& mail :
             TableStore(db, schema::table("EMails")).select(Filter::equals("Deleted", false), "Date")) {
            // QTextDocument turns the HTML body into plain text, so the <b> around the code drops
            // out before comparing.
            QTextDocument body;
            body.setHtml(mail.text("Body"));
            replies << mail.text("Subject") + ": " + body.toPlainText().trimmed();
        }
    }
    // Sorted, since the order in which the replies arrive is not fixed.
    replies.sort();
    // "Keller" is the last name that the order mails carry by default; only the first names were
    // set above.
    EXPECT_EQ(replies.join('\n').toStdString(),
              "Your Widget Studio key: Dear Anna Keller, your key is WS3-0001.\n"
              "Your Widget Studio key: Dear Bert Keller, your key is WS3-0002.");
    // The fetched replies are not orders: this run stores nothing and sends nothing, and the DATA
    // count stays at two.
    const CliResult again = runCli({"--home", home.path(), "orders", "--reply"});
    EXPECT_EQ(again.exitCode, 0);
    EXPECT_EQ(again.out, "");
    EXPECT_EQ(servers.smtpLog().filter("DATA").size(), 2);
}

} // namespace
