/*
 * Tests AutomaticOrders::storeRecognised on a test database with a SoftMart shop whose code pool,
 * as the tests use it, holds WS3-0001 and WS3-0002. Each test stores order mails built from
 * OrderMail defaults and runs the import. It compares the outcome lines, one per mail handled,
 * with the records left in Users, Registrations, ProductIDs and EMails. The cases cover date
 * order, matching customers by e-mail address, mails skipped by a field check or an empty pool,
 * codes named in the mail, and orders already stored.
 */
#include "core/orders/AutomaticOrders.h"
#include "support/OrderMails.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

namespace tv {
namespace {

using test::OrderMail;

OrderSetup setup() {
    OrderSetup s;
    s.defaultCountry = QStringLiteral("U.S.A.");
    s.currency = 1;
    return s;
}

class AutomaticOrdersTest : public testing::Test {
  protected:
    void SetUp() override { test::addSoftMartShop(m_db.db(), 2); }

    // Collects the outcome lines in the order storeRecognised reports them, so the comparisons
    // also check processing order.
    QStringList run() {
        QStringList lines;
        AutomaticOrders::storeRecognised(m_db.db(), setup(), [&](const AutomaticOrders::Outcome& outcome) {
            lines << AutomaticOrders::outcomeLine(outcome);
        });
        return lines;
    }
    // Counts mails not yet marked deleted; stored orders are marked, while skipped and unknown
    // mails stay.
    qint64 liveMails() const { return m_db.count("EMails", Filter::equals("Deleted", false)); }

    test::TestDatabase m_db;
};

TEST_F(AutomaticOrdersTest, StoresEachRecognisedMailOnceInDateOrder) {
    OrderMail later;
    later.orderNumber = 2;
    later.date = later.date.addDays(1);
    later.firstName = "Bob";
    later.lastName = "Stone";
    later.email = "bob@example.org";
    later.price = "1,234.50";
    later.quantity = 3;
    // The later mail is stored first, so REG=1 going to order 1 shows the run sorts by mail date,
    // not by insertion.
    test::storeOrderMail(m_db.db(), later);
    OrderMail first;
    first.orderNumber = 1;
    test::storeOrderMail(m_db.db(), first);
    // A mail no parser knows is none of this run's business.
    test::addRecord(m_db.db(), "EMails",
                    {{"Deleted", false}, {"UniqueID", "news"}, {"SenderAddress", "x@y.z"}, {"Subject", "Hi"},
                     {"Body", "hello"}, {"MailBox", 2}, {"Date", QDateTime(QDate(2004, 1, 1), QTime())}});

    EXPECT_EQ(run(), (QStringList{"stored REG=1 USER=1 CODE=WS3-0001", "stored REG=2 USER=2 CODE=WS3-0002"}));

    const Record anna = m_db.store("Users").select(Filter::equals("UserNum", 1)).front();
    EXPECT_EQ(anna.text("LastName"), "Keller");
    EXPECT_EQ(anna.text("FirstName"), "Anna");
    EXPECT_EQ(anna.text("City"), "Berlin");
    EXPECT_EQ(anna.text("Zip"), "10115");
    EXPECT_EQ(anna.text("Country"), "Germany");
    EXPECT_TRUE(anna.flag("ValidEmail"));
    const Record bobSale = m_db.store("Registrations").select(Filter::equals("RegNum", 2)).front();
    EXPECT_EQ(bobSale.integer("Quantity"), 3);
    EXPECT_DOUBLE_EQ(bobSale.number("Price"), 1234.5);
    // Net income here is quantity times price: 3 × 1234.5 = 3703.5, with the price read from
    // "1,234.50" written with a thousands separator.
    EXPECT_DOUBLE_EQ(bobSale.number("NetIncome"), 3703.5);
    EXPECT_EQ(bobSale.text("ProductName"), "Widget Studio");
    EXPECT_EQ(bobSale.text("UserName"), "Stone");
    // One day after the default mail date of 2004-12-25, the date the later mail was moved to.
    EXPECT_EQ(bobSale.value("DateBought").toDate(), QDate(2004, 12, 26));
    EXPECT_EQ(m_db.count("ProductIDs", Filter::equals("UserNum", 2)), 1);
    EXPECT_EQ(liveMails(), 1); // the unknown one

    // Stored orders became deletion markers: a second run finds nothing to do.
    EXPECT_TRUE(run().isEmpty());
    EXPECT_EQ(m_db.count("Registrations"), 2);
}

TEST_F(AutomaticOrdersTest, TakesTheOneCustomerWithTheAddressAsStored) {
    // The stored address differs from the one the mails use only in case, yet it is matched, and
    // the customer's last name is kept rather than overwritten by the order's.
    test::addRecord(m_db.db(), "Users", {{"LastName", "Keller-Old"}, {"EMail", "ANNA.KELLER@example.de"}});
    test::storeOrderMail(m_db.db(), OrderMail{});
    EXPECT_EQ(run(), QStringList{"stored REG=1 USER=1 CODE=WS3-0001"});
    EXPECT_EQ(m_db.count("Users"), 1);
    EXPECT_EQ(m_db.store("Users").select().front().text("LastName"), "Keller-Old");

    // Two customers with the address: neither is guessed, a new one is made.
    test::addRecord(m_db.db(), "Users", {{"LastName", "Twin"}, {"EMail", "anna.keller@example.de"}});
    OrderMail again;
    again.orderNumber = 2;
    test::storeOrderMail(m_db.db(), again);
    // USER=3 is new: with two matching customers the order gets a fresh one rather than either of
    // them.
    EXPECT_EQ(run(), QStringList{"stored REG=2 USER=3 CODE=WS3-0002"});
}

// Addresses are stored whole: one that only shares its first 30 characters with a
// customer's is another buyer.
TEST_F(AutomaticOrdersTest, AddressesSharingTheirStartStayTwoCustomers) {
    // The first address is 31 characters and the second is its first 30, so a comparison cut to 30
    // characters would merge them.
    const QStringList addresses{"alexander.hamilton1@company.com", "alexander.hamilton1@company.co"};
    for (int i = 0; i < addresses.size(); ++i) {
        OrderMail mail;
        mail.orderNumber = i + 1;
        mail.email = addresses[i];
        mail.date = mail.date.addSecs(i);
        test::storeOrderMail(m_db.db(), mail);
    }
    EXPECT_EQ(run(), (QStringList{"stored REG=1 USER=1 CODE=WS3-0001", "stored REG=2 USER=2 CODE=WS3-0002"}));
    EXPECT_EQ(m_db.store("Users").select(Filter::equals("UserNum", 1)).front().text("EMail"), addresses[0]);
    EXPECT_EQ(m_db.store("Users").select(Filter::equals("UserNum", 2)).front().text("EMail"), addresses[1]);
}

TEST_F(AutomaticOrdersTest, LeavesMailsThatWouldStopAtACheck) {
    struct Case {
        const char* name;
        std::function<void(OrderMail&)> change;
        QString message;
    };
    const Case cases[] = {
        {"unknown product", [](OrderMail& m) { m.product = "NOPE"; }, "Product ID: This field is required"},
        {"no e-mail", [](OrderMail& m) { m.email = ""; }, "E-Mail: This field is required"},
        {"last name longer than its field", [](OrderMail& m) { m.lastName = "Hamilton-Schuyler-Church"; },
         "Last Name holds at most 20 characters; the text given has 24"},
        {"price not an amount", [](OrderMail& m) { m.price = "12.3.4"; },
         "\"12.3.4\" is not an amount. Type it the way amounts are shown here, for example 1,234.50"},
    };
    int number = 100;
    for (const Case& c : cases) {
        OrderMail mail;
        // Order numbers start at 101, so these cases stay apart from orders 1 to 3 below.
        mail.orderNumber = ++number;
        c.change(mail);
        // Each skipped line names the mail's unique id, the value storeOrderMail returns.
        const QString id = test::storeOrderMail(m_db.db(), mail);
        EXPECT_EQ(run(), QStringList{QStringLiteral("skipped %1: %2").arg(id, c.message)}) << c.name;
        // Clearing the mails keeps a skipped mail, which stays live, out of the next case's run.
        m_db.db().exec("DELETE FROM EMails");
    }
    // Skipped mails leave no registration and no customer behind.
    EXPECT_EQ(m_db.count("Registrations"), 0);
    EXPECT_EQ(m_db.count("Users"), 0);

    // The pool runs dry after two codes; the third order waits in the mailbox.
    for (int i = 1; i <= 3; ++i) {
        OrderMail mail;
        mail.orderNumber = i;
        mail.email = QStringLiteral("c%1@example.org").arg(i);
        mail.date = mail.date.addSecs(i);
        test::storeOrderMail(m_db.db(), mail);
    }
    EXPECT_EQ(run(), (QStringList{"stored REG=1 USER=1 CODE=WS3-0001", "stored REG=2 USER=2 CODE=WS3-0002",
                                  "skipped order-3: No Un-Used Registration #'s for this Product"}));
    // Only the third mail is left live; the two stored orders were marked.
    EXPECT_EQ(liveMails(), 1);
}

TEST_F(AutomaticOrdersTest, ACodeInTheMailIsTakenFromThePoolOrAddedToIt) {
    OrderMail known;
    known.orderNumber = 1;
    known.code = "WS3-0002";
    test::storeOrderMail(m_db.db(), known);
    OrderMail unknown;
    unknown.orderNumber = 2;
    unknown.email = "other@example.org";
    unknown.code = "FRESH-1";
    unknown.date = unknown.date.addSecs(1);
    test::storeOrderMail(m_db.db(), unknown);

    EXPECT_EQ(run(), (QStringList{"stored REG=1 USER=1 CODE=WS3-0002", "stored REG=2 USER=2 CODE=FRESH-1"}));
    // Two pooled codes plus FRESH-1 added from the mail make 3; WS3-0001 is the one still without
    // a user.
    EXPECT_EQ(m_db.count("ProductIDs"), 3);
    EXPECT_EQ(m_db.count("ProductIDs", Filter::equals("UserNum", QVariant())), 1);
}

TEST_F(AutomaticOrdersTest, AnOrderSeenBeforeOrACodeOfAnotherBuyerLeavesItsMail) {
    OrderMail first;
    first.orderNumber = 1;
    test::storeOrderMail(m_db.db(), first);
    // The copy keeps the first order's message id and other fields but changes address, order
    // number and unique id; it is still skipped as registration 1.
    OrderMail forwarded = first; // the same mail through another account
    forwarded.email = "other@example.org";
    forwarded.orderNumber = 2;
    forwarded.messageId = "<order-1@softmart.example>";
    forwarded.uniqueId = "forwarded";
    forwarded.date = forwarded.date.addSecs(1);
    test::storeOrderMail(m_db.db(), forwarded);
    OrderMail takenCode;
    takenCode.email = "third@example.org";
    takenCode.code = "WS3-0001";
    takenCode.orderNumber = 3;
    takenCode.date = takenCode.date.addSecs(2);
    test::storeOrderMail(m_db.db(), takenCode);

    EXPECT_EQ(run(), (QStringList{"stored REG=1 USER=1 CODE=WS3-0001",
                                  "skipped forwarded: already stored as registration 1 on 2004-12-25",
                                  "skipped order-3: Registration ID WS3-0001 already belongs to User #1 Anna Keller"}));
    EXPECT_EQ(m_db.count("Registrations"), 1);
    EXPECT_EQ(m_db.count("Users"), 1);
    // Both skipped mails stay live; only the first order was marked.
    EXPECT_EQ(liveMails(), 2);
    // The registration keeps the message id that the copied mail shares with it.
    EXPECT_EQ(m_db.store("Registrations").select().front().text("MessageID"), "<order-1@softmart.example>");
}

} // namespace
} // namespace tv
