/*
 * Runs the orders command on a home whose order mails the test stores, and checks what it stores,
 * what it prints on standard output and error, and its exit codes. SetUp lets the program seed its
 * own tables through a first info run and then adds a shop. addMails stores numbered order mails
 * in one transaction. count opens a new connection for each query, so it sees what the command
 * committed. Tests cover refunds and low code stock, dry runs, replies that cannot be sent and a
 * run killed while it stores.
 */
#include "core/data/Schema.h"
#include "core/data/TableSetup.h"
#include "core/data/TableStore.h"
#include "support/CliRun.h"
#include "support/OrderMails.h"
#include "support/RefundMails.h"
#include "support/TestDatabase.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTextDocument>
#include <gtest/gtest.h>

namespace tv {
namespace {

using test::runCli;

class OrdersCommandTest : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(m_home.isValid());
        QDir(m_home.path()).mkpath("Data");
        // The program's own first start creates and seeds the tables.
        ASSERT_EQ(runCli({"--home", m_home.path(), "info"}).exitCode, 0);
        Database db(file());
        test::addSoftMartShop(db, 1000);
    }
    QString file() const { return databaseFile(m_home.filePath("Data")); }
    // Stores mails numbered first up to first + count - 1, each with its own buyer address and a
    // date i seconds later, so higher numbers are later mails; the transaction writes them all or
    // none.
    void addMails(int count, int first = 1) {
        Database db(file());
        Transaction transaction(db);
        for (int i = first; i < first + count; ++i) {
            test::OrderMail mail;
            mail.orderNumber = i;
            mail.email = QStringLiteral("buyer%1@example.org").arg(i);
            mail.date = mail.date.addSecs(i);
            test::storeOrderMail(db, mail);
        }
        transaction.commit();
    }
    qint64 count(const QString& table, const Filter& filter = {}) const {
        Database db(file());
        return TableStore(db, schema::table(table)).count(filter);
    }
    test::CliResult orders(const QStringList& extra = {}) {
        return runCli(QStringList{"--home", m_home.path(), "orders"} + extra);
    }

    QTemporaryDir m_home;
};

// A refund notice in the same run undoes its sale; the codes left below the product's
// threshold are told on standard error, apart from the lines scripts read.
TEST_F(OrdersCommandTest, RefundNoticesUndoTheirSaleAndALowCodeStockIsTold) {
    addMails(2);
    {
        Database db(file());
        test::addSoftMartRefundParser(db);
        test::RefundMail refund;
        refund.code = "WS3-0001";
        test::storeRefundMail(db, refund);
        // With the threshold at 1000 and two codes taken, the 998 left are below it, so a warning
        // is expected.
        db.exec("UPDATE Products SET LowCodeThreshold = 1000");
    }
    const auto run = orders();
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.out, "stored REG=1 USER=1 CODE=WS3-0001\n"
                       "stored REG=2 USER=2 CODE=WS3-0002\n"
                       "refunded REG=1 CODE=WS3-0001\n");
    EXPECT_EQ(run.err, "warning: 998 free codes left for Widget Studio\n");
    // One product code is revoked and one registration is marked refunded, both from the refund of
    // REG=1.
    EXPECT_EQ(count("ProductIDs", Filter::equals("Revoked", true)), 1);
    EXPECT_EQ(count("Registrations", Filter::equals("RefundKind", 1)), 1);

    // The same notice once more finds its sale refunded already: skipped, nothing changed.
    {
        Database db(file());
        test::RefundMail again;
        again.code = "WS3-0001";
        again.orderNumber = 5522;
        test::storeRefundMail(db, again);
    }
    const auto second = orders();
    // Exit 5 goes with any skipped mail, and standard error stays empty this time.
    EXPECT_EQ(second.exitCode, 5);
    EXPECT_EQ(second.out, "skipped refund-5522: registration 1 was already refunded on 2005-01-10\n");
    EXPECT_EQ(second.err, "");
}

TEST_F(OrdersCommandTest, DryRunShowsWhatARealRunThenStores) {
    addMails(2);
    test::OrderMail unknown;
    unknown.orderNumber = 9;
    // XX-1 is no product of the shop, so this order fails validation; being one day later puts it
    // after both other mails.
    unknown.product = "XX-1";
    unknown.date = unknown.date.addDays(1);
    {
        Database db(file());
        test::storeOrderMail(db, unknown);
    }
    const QString expected = "stored REG=1 USER=1 CODE=WS3-0001\n"
                             "stored REG=2 USER=2 CODE=WS3-0002\n"
                             "skipped order-9: Product ID: This field is required\n";
    const auto dry = orders({"--dry-run"});
    // The dry run prints exactly what the real run will, with the same exit 5 for the skip, but
    // stores no registration and deletes no mail.
    EXPECT_EQ(dry.exitCode, 5) << dry.err.toStdString();
    EXPECT_EQ(dry.out, expected);
    EXPECT_EQ(count("Registrations"), 0);
    EXPECT_EQ(count("EMails", Filter::equals("Deleted", true)), 0);

    const auto real = orders();
    EXPECT_EQ(real.exitCode, 5);
    EXPECT_EQ(real.out, expected);
    EXPECT_EQ(count("Registrations"), 2);

    // The unknown product's mail stays; once it is gone, a run has nothing left to skip.
    {
        Database db(file());
        db.exec("DELETE FROM EMails WHERE UniqueID = 'order-9'");
    }
    const auto again = orders();
    EXPECT_EQ(again.exitCode, 0);
    EXPECT_EQ(again.out, "");
    // An unknown option is refused with exit 2.
    EXPECT_EQ(orders({"--reply-to-nobody"}).exitCode, 2);
}

// The program killed outright while it stores: every order is there whole or not at all, and a
// second run completes the rest without storing anything twice.
// A reply is queued with its order: with the server out of reach it stays queued, each told
// on a line after the orders; an order whose reply cannot be made is not stored at all.
TEST_F(OrdersCommandTest, RepliesThatCannotGoAreQueuedOrReported) {
    addMails(2);
    {
        Database db(file());
        // The SMTP record points at a server the test expects to be out of reach; the reply
        // template for SW-100 merges the buyer's first name and key.
        test::addRecord(db, "SMTP", {{"Description", "Shop"}, {"Server", "127.0.0.1:1"}, {"Address", "sales@example.com"}});
        test::addRecord(db, "RegistrationReplys", {{"ProductNum", "SW-100"},
                                                   {"Description", "Thanks"},
                                                   {"EMailSubject", "Your key"},
                                                   {"Text", "<p>Dear [FirstName], your key is [RegistrationID].</p>"}});
    }
    const auto queued = orders({"--reply"});
    // Exit 6 is expected when orders are stored but their replies stay queued; the reply lines
    // follow all stored lines.
    EXPECT_EQ(queued.exitCode, 6) << queued.err.toStdString();
    const QString away = "Please Log onto your Internet Provider before attempting this process";
    EXPECT_EQ(queued.out, "stored REG=1 USER=1 CODE=WS3-0001\nstored REG=2 USER=2 CODE=WS3-0002\n"
                          "reply REG=1 queued: " + away + "\nreply REG=2 queued: " + away + "\n");
    {
        Database db(file());
        const auto mails = TableStore(db, schema::table("EmailsToSend")).select();
        ASSERT_EQ(mails.size(), 2u);
        // The queued mail carries the buyer's name and address from the order mail, and its HTML
        // reads with both tokens replaced.
        EXPECT_EQ(mails[0].text("ToName"), "Anna Keller");
        EXPECT_EQ(mails[0].text("ToAddress"), "buyer1@example.org");
        QTextDocument text;
        text.setHtml(mails[0].text("Text"));
        EXPECT_EQ(text.toPlainText(), "Dear Anna, your key is WS3-0001.");
        // Removing the templates makes the reply for the next order impossible.
        db.exec("DELETE FROM RegistrationReplys");
    }
    addMails(1, 3);
    const auto unanswered = orders({"--reply"});
    EXPECT_EQ(unanswered.exitCode, 5);
    // Order 3 is not stored: registrations and queued mails stay at two, and its mail stays
    // undeleted for a later run.
    EXPECT_EQ(unanswered.out, "skipped order-3: There is no reply template for Product #SW-100\n");
    EXPECT_EQ(count("Registrations"), 2);
    EXPECT_EQ(count("EMails", Filter::equals("Deleted", false)), 1);
    EXPECT_EQ(count("EmailsToSend"), 2);
}

TEST_F(OrdersCommandTest, KillNineLeavesWholeOrdersAndARerunCompletes) {
    constexpr int kMails = 300;
    addMails(kMails);
    // Nothing is reset between stops, so each run starts where the last was killed; reading also
    // ends if the process finishes first.
    for (int stopAfterLines : {1, 40, 150}) {
        QProcess run;
        run.start(QStringLiteral(TALLYVANE_CLI), {"--home", m_home.path(), "orders"});
        ASSERT_TRUE(run.waitForStarted());
        QByteArray out;
        while (out.count('\n') < stopAfterLines && run.state() == QProcess::Running) {
            run.waitForReadyRead(1000);
            out += run.readAllStandardOutput();
        }
        run.kill(); // SIGKILL
        run.waitForFinished();
        const qint64 registrations = count("Registrations");
        // The stored count may exceed the lines read but not fall short of them; deleted mails,
        // users and assigned codes must each match it exactly.
        EXPECT_GE(registrations, out.count('\n'));
        EXPECT_EQ(count("EMails", Filter::equals("Deleted", true)), registrations);
        EXPECT_EQ(count("Users"), registrations);
        EXPECT_EQ(count("ProductIDs", Filter::notEquals("UserNum", QVariant())), registrations);
    }
    // A final complete run stores the rest: 300 of each, with no mail left undeleted and none
    // stored twice.
    const auto rest = orders();
    EXPECT_EQ(rest.exitCode, 0) << rest.out.toStdString();
    EXPECT_EQ(count("Registrations"), kMails);
    EXPECT_EQ(count("Users"), kMails);
    EXPECT_EQ(count("EMails", Filter::equals("Deleted", false)), 0);
    EXPECT_EQ(count("ProductIDs", Filter::notEquals("UserNum", QVariant())), kMails);
}

} // namespace
} // namespace tv
