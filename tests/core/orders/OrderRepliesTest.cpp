/*
 * Tests that automatic order storing with a reply builder either queues a merged reply mail
 * together with each stored order or refuses the order entirely. The fixture adds the test shop,
 * one reply template for product SW-100 and one SMTP account described as Shop. run builds an
 * OrderReplies from the test home's settings and date formats for the named account, passes it to
 * storeRecognised, and collects one outcome line per order. Each test stores order mails first,
 * then calls run, then inspects the registration, user, code and outgoing queue tables.
 */
#include "core/orders/AutomaticOrders.h"
#include "support/OrderMails.h"
#include "support/TestDatabase.h"
#include "support/TestHome.h"

#include <QTextDocument>
#include <gtest/gtest.h>

namespace tv {
namespace {

using test::OrderMail;

// Orders stored with --reply: each order's reply is written to the outgoing queue with it, or,
// when no reply can be made, the order is not stored either.
class OrderRepliesTest : public testing::Test {
  protected:
    void SetUp() override {
        test::addSoftMartShop(db(), 5);
        // The row id is kept so the failure test can delete this template and put its own in its
        // place.
        m_templateRow = test::addRecord(db(), "RegistrationReplys",
                                        {{"ProductNum", "SW-100"},
                                         {"Description", "Thanks"},
                                         {"EMailSubject", "Your key"},
                                         {"Text", "<p>Dear [FirstName], your key is [RegistrationID].</p>"}})
                            .rowId();
        // Description is the name run passes as the account: the default "Shop" finds this row,
        // while the "no account" case's "Nowhere" finds none.
        test::addRecord(db(), "SMTP", {{"Description", "Shop"}, {"Server", "127.0.0.1:1"},
                                       {"Address", "sales@vendor.example"}, {"Name", "Sales"}});
    }

    Database& db() { return m_home.data().database(); }

    QStringList run(const QString& account = "Shop") {
        const OrderReplies replies(m_home.settings(), m_home.data().dateFormats(), QLatin1Char('.'), account);
        OrderSetup setup;
        setup.currency = 1;
        QStringList lines;
        AutomaticOrders::storeRecognised(db(), setup, [&](const AutomaticOrders::Outcome& outcome) {
            lines << AutomaticOrders::outcomeLine(outcome);
            // A reply number is set exactly when the order was stored, so a stored order without a
            // queued reply, or a reply for a skipped order, fails here.
            EXPECT_EQ(outcome.replyNum > 0, outcome.stored.has_value());
        }, {&replies, {}});
        return lines;
    }

    // Converts the merged HTML to plain text so the expected strings need not match the template's
    // markup.
    static QString plain(const QString& html) {
        QTextDocument text;
        text.setHtml(html);
        return text.toPlainText().trimmed();
    }

    qint64 count(const QString& table) { return TableStore(db(), table).count(); }

    test::TestHome m_home;
    qint64 m_templateRow = 0;
};

TEST_F(OrderRepliesTest, EveryStoredOrderHasItsReplyQueued) {
    for (int i = 1; i <= 2; ++i) {
        OrderMail mail;
        mail.firstName = i == 1 ? "Anna" : "Bert";
        mail.email = QStringLiteral("b%1@example.org").arg(i);
        mail.orderNumber = i;
        mail.date = mail.date.addSecs(i);
        test::storeOrderMail(db(), mail);
    }
    // The mail dates differ by one second each; the expected lines show orders 1 and 2 stored in
    // turn, taking codes WS3-0001 and WS3-0002.
    EXPECT_EQ(run(), (QStringList{"stored REG=1 USER=1 CODE=WS3-0001", "stored REG=2 USER=2 CODE=WS3-0002"}));
    const auto queued = TableStore(db(), "EmailsToSend").select();
    ASSERT_EQ(queued.size(), 2u);
    EXPECT_EQ(queued[0].text("SMTPDescription"), "Shop");
    EXPECT_EQ(queued[0].text("SenderAddress"), "sales@vendor.example");
    EXPECT_EQ(queued[0].text("ToAddress"), "b1@example.org");
    EXPECT_EQ(queued[0].text("Subject"), "Your key");
    // [FirstName] and [RegistrationID] are filled from the stored order, so Anna's reply carries
    // the first code and Bert's the second.
    EXPECT_EQ(plain(queued[0].text("Text")), "Dear Anna, your key is WS3-0001.");
    EXPECT_EQ(plain(queued[1].text("Text")), "Dear Bert, your key is WS3-0002.");
}

TEST_F(OrderRepliesTest, AnOrderWhoseReplyCannotBeMadeIsNotStored) {
    struct Case {
        const char* name;
        QString templateText; // empty: no template
        QString account;
        QString message;
    };
    // Each case makes the reply impossible in its own way; the order must then be skipped with the
    // reply's message.
    const Case cases[] = {
        {"a field the merge does not know", "Dear [NoSuchField]", "Shop", "This Token not found"},
        {"no template", "", "Shop", "There is no reply template for Product #SW-100"},
        {"no account", "Dear [FirstName]", "Nowhere", "No SMTP Outgoing Email Server has been defined"},
    };
    // One default order mail serves every case: since nothing is stored, it stays undeleted and is
    // found again on each run.
    test::storeOrderMail(db(), OrderMail{});
    for (const Case& c : cases) {
        // The previous template is removed on every pass, so only the case's own template, or
        // none, remains.
        TableStore(db(), "RegistrationReplys").remove(m_templateRow);
        if (!c.templateText.isEmpty())
            m_templateRow = test::addRecord(db(), "RegistrationReplys",
                                            {{"ProductNum", "SW-100"}, {"Description", "Thanks"}, {"Text", c.templateText}})
                                .rowId();
        EXPECT_EQ(run(c.account), QStringList{"skipped order-5521: " + c.message}) << c.name;
        EXPECT_EQ(count("Registrations"), 0) << c.name;
        EXPECT_EQ(count("Users"), 0) << c.name;
        EXPECT_EQ(count("EmailsToSend"), 0) << c.name;
        EXPECT_EQ(TableStore(db(), "ProductIDs").count(Filter::notEquals("UserNum", QVariant())), 0) << c.name;
    }
    // The order mail survived all three refusals unmarked.
    EXPECT_EQ(TableStore(db(), "EMails").count(Filter::equals("Deleted", false)), 1);
}

} // namespace
} // namespace tv
