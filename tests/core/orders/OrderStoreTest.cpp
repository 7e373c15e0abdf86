/*
 * Tests OrderStore's check and store directly on a test database, with no order mail recognised
 * first. The fixture adds the test shop and one existing customer, Anna Keller, and draft builds a
 * complete new-customer order for SW-100 that each test then alters. The tests cover the order of
 * required-field checks, what a store writes to registrations, users, codes and mails, customer
 * updates, upgrades, typed codes, repeats and codes held by others. Whenever a store is refused,
 * counts is taken before and after to show nothing was written.
 */
#include "core/orders/OrderStore.h"
#include "support/OrderMails.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

namespace tv {
namespace {

using OrderStore::Page;

class OrderStoreTest : public testing::Test {
  protected:
    void SetUp() override {
        test::addSoftMartShop(m_db.db(), 3);
        // Anna is stored before any order, so she is user 1 and a new customer from a draft
        // becomes user 2; ValidEmail starts false so the update test can see a store set it.
        m_user = m_db.add("Users", {{"LastName", "Keller"}, {"FirstName", "Anna"}, {"City", "Berlin"},
                                    {"EMail", "anna@example.de"}, {"ValidEmail", false}})
                     .integer("UserNum");
    }

    OrderDraft draft() const {
        OrderDraft d;
        // Eleven customer fields in the positions the cases index: 0 is the last name, 1 the first
        // name, 7 the zip checked after storing, 10 the e-mail.
        d.customer = QStringList{"Stone", "Bob", "", "Main St 1", "", "Springfield", "IL", "62704", "USA", "",
                                 "bob@example.org"};
        d.productId = "SW-100";
        const Record product = m_db.store("Products").select().front();
        d.versionBoughtNum = product.value("VersionNum");
        d.currVersionNum = product.value("VersionNum");
        d.currency = 1;
        d.price = 1234.5;
        d.dateBought = QDate(2024, 3, 1);
        // Code row 1, whose text the store tests expect to be WS3-0001.
        d.codeNum = 1;
        d.mailText = "order text";
        return d;
    }

    // Everything the store may touch, to show that a refused store left no trace.
    QList<qint64> counts() const {
        // The last two entries count free codes and taken mails, so a refused store that had
        // claimed a code or a mail would also show.
        return {m_db.count("Users"), m_db.count("Registrations"), m_db.count("Upgrades"),
                m_db.count("ProductIDs"), m_db.count("ProductIDs", Filter::equals("UserNum", QVariant())),
                m_db.count("EMails", Filter::equals("Deleted", true))};
    }

    Record user(int number) const { return m_db.store("Users").select(Filter::equals("UserNum", number)).front(); }

    test::TestDatabase m_db;
    int m_user = 0;
};

TEST_F(OrderStoreTest, ChecksInTheirOrderForEachChoiceOfBoxes) {
    struct Case {
        const char* name;
        std::function<void(OrderDraft&)> change;
        Page page;
        QString field; // empty: passes
    };
    // Each case changes a full draft once and expects the first failing check; the product case
    // also blanks the last name to show that product fields are checked before customer fields.
    const Case cases[] = {
        {"complete new customer", [](OrderDraft&) {}, Page::User, ""},
        {"no product first", [](OrderDraft& d) { d.productId = " "; d.customer[0] = ""; }, Page::Registrations,
         "ProductID"},
        {"no version bought", [](OrderDraft& d) { d.versionBoughtNum = {}; }, Page::Registrations, "VersionBoughtNum"},
        {"no current version", [](OrderDraft& d) { d.currVersionNum = {}; }, Page::Registrations, "CurrVersionNum"},
        {"new customer needs a last name", [](OrderDraft& d) { d.customer[0] = "  "; }, Page::User, "LastName"},
        {"and a first name", [](OrderDraft& d) { d.customer[1] = ""; }, Page::User, "FirstName"},
        {"and an e-mail", [](OrderDraft& d) { d.customer[10] = ""; }, Page::User, "EMail"},
        {"existing customer must be chosen",
         [](OrderDraft& d) { d.newCustomer = false; d.customer = {}; }, Page::Registrations, "UserNum"},
        {"existing customer with blanks kept needs no name",
         [](OrderDraft& d) { d.newCustomer = false; d.userNum = 1; d.updateCustomer = true; d.nonBlankOnly = true;
                             // With nonBlankOnly, blanks in the review leave the stored fields
                             // alone, so an empty customer list asks for no names and the check
                             // passes.
                             d.customer = {}; },
         Page::User, ""},
        {"overwriting with blanks needs the names",
         [](OrderDraft& d) { d.newCustomer = false; d.userNum = 1; d.updateCustomer = true;
                             // Overwriting with blanks would empty the stored names, so they
                             // become required again and the failure points at the user page.
                             d.overwriteWithBlanks = true; d.customer = {}; },
         Page::User, "LastName"},
        {"upgrade asks no names but a customer",
         [](OrderDraft& d) { d.upgrade = true; d.customer = {}; }, Page::Registrations, "UserNum"},
    };
    for (const Case& c : cases) {
        OrderDraft d = draft();
        c.change(d);
        // check returns nothing when the draft passes, otherwise the first failing field together
        // with the page it sits on.
        const auto failed = OrderStore::check(d);
        if (c.field.isEmpty()) {
            EXPECT_FALSE(failed) << c.name;
            continue;
        }
        ASSERT_TRUE(failed) << c.name;
        EXPECT_EQ(failed->field, c.field) << c.name;
        EXPECT_EQ(failed->page, c.page) << c.name;
        // Every failure in this table carries the same message; only field and page differ.
        EXPECT_EQ(failed->message, "This field is required") << c.name;
    }
}

TEST_F(OrderStoreTest, NewRegistrationWithEverythingItTouches) {
    OrderDraft d = draft();
    d.netIncome = 1200.25;
    d.mailUniqueId = "m1";
    d.mailPopNum = 1;
    // The stored mail id M1 differs from the draft's m1 only in case.
    test::addRecord(m_db.db(), "EMails", {{"Deleted", false}, {"UniqueID", "M1"}, {"MailBox", 2}, {"PopNum", 1}});
    const auto stored = OrderStore::store(m_db.db(), d);
    // Anna is user 1, so the new customer becomes user 2, and code row 1 gives the text WS3-0001.
    EXPECT_EQ(stored.userNum, 2);
    EXPECT_EQ(stored.codeText, "WS3-0001");
    const Record reg = m_db.store("Registrations").select().front();
    EXPECT_EQ(reg.integer("UserNum"), 2);
    EXPECT_DOUBLE_EQ(reg.number("Price"), 1234.5);
    EXPECT_DOUBLE_EQ(reg.number("NetIncome"), 1200.25);
    EXPECT_EQ(reg.integer("ProductIDNum"), 1);
    EXPECT_EQ(reg.text("ProductName"), "Widget Studio");
    // UserName is filled from the customer's last name.
    EXPECT_EQ(reg.text("UserName"), "Stone");
    EXPECT_EQ(reg.integer("NumUpgrades"), 0);
    EXPECT_EQ(user(2).text("Zip"), "62704");
    EXPECT_EQ(m_db.count("ProductIDs", Filter::equals("UserNum", 2)), 1);
    // The mail id matches without regard to case, as its key does.
    EXPECT_EQ(m_db.count("EMails", Filter::equals("Deleted", true)), 1);

    // Kept mail: the box decides.
    d.mailUniqueId = "m2";
    // removeMail false leaves this mail undeleted, so exactly one undeleted mail remains after the
    // second store.
    d.removeMail = false;
    // Code 1 now belongs to user 2 and this draft makes yet another new customer, so it takes code
    // 2.
    d.codeNum = 2;
    test::addRecord(m_db.db(), "EMails", {{"Deleted", false}, {"UniqueID", "m2"}, {"MailBox", 2}, {"PopNum", 1}});
    OrderStore::store(m_db.db(), d);
    EXPECT_EQ(m_db.count("EMails", Filter::equals("Deleted", false)), 1);
}

TEST_F(OrderStoreTest, UpdatingACustomerFollowsTheBlankBoxes) {
    struct Case {
        const char* name;
        bool nonBlankOnly, overwrite;
        QString city; // what the stored "Berlin" becomes when the review's city is blank
    };
    const Case cases[] = {
        {"non blank only keeps", true, false, "Berlin"},
        {"overwrite empties", false, true, ""},
        {"neither keeps", false, false, "Berlin"},
    };
    // Each pass takes the next pool code, so the repeated stores never ask for the same one.
    int code = 0;
    for (const Case& c : cases) {
        OrderDraft d = draft();
        d.newCustomer = false;
        d.userNum = m_user;
        d.updateCustomer = true;
        d.nonBlankOnly = c.nonBlankOnly;
        d.overwriteWithBlanks = c.overwrite;
        // Every field except the names and e-mail is blank, so City shows what the blank boxes do;
        // FirstName and EMail differ from Anna's stored values.
        d.customer = QStringList{"Keller", "Anne", "", "", "", "", "", "", "", "", "anne@example.de"};
        d.codeNum = ++code;
        OrderStore::store(m_db.db(), d);
        EXPECT_EQ(user(m_user).text("City"), c.city) << c.name;
        EXPECT_EQ(user(m_user).text("FirstName"), "Anne") << c.name;
        // Storing the order marks the e-mail valid in every case, though ValidEmail started false.
        EXPECT_TRUE(user(m_user).flag("ValidEmail")) << c.name;
        // Restores the city for the next case, since the overwrite case emptied it.
        m_db.db().exec("UPDATE Users SET City = 'Berlin'");
    }
}

TEST_F(OrderStoreTest, UpgradeCountsOnTheChosenRegistration) {
    OrderDraft d = draft();
    d.upgrade = true;
    d.newCustomer = false;
    d.userNum = m_user;
    // Anna has no registration for this product yet, so the upgrade must be refused.
    const auto before = counts();
    try {
        OrderStore::store(m_db.db(), d);
        FAIL() << "no registration to upgrade";
    } catch (const OrderStore::Failure& e) {
        EXPECT_EQ(e.message(), "User ID/Product ID combination doesn't have Registration to Upgrade.");
        EXPECT_EQ(e.field(), "UserNum");
    }
    EXPECT_EQ(counts(), before);

    // Both added registrations name the product in lower case; upgradeCandidates still finds both
    // under SW-100.
    for (int i = 0; i < 2; ++i)
        m_db.add("Registrations", {{"UserNum", m_user}, {"ProductID", "sw-100"}, {"NumUpgrades", 0}});
    ASSERT_EQ(OrderStore::upgradeCandidates(m_db.db(), m_user, "SW-100").size(), 2u);
    // With two candidates and no upgradedRegNum the store has none to choose.
    EXPECT_THROW(OrderStore::store(m_db.db(), d), OrderStore::Failure); // two, and none picked

    d.upgradedRegNum = 2;
    const auto stored = OrderStore::store(m_db.db(), d);
    // The stored order reports the upgraded registration rather than a new one, and only that
    // registration's NumUpgrades goes from 0 to 1.
    EXPECT_EQ(stored.regNum, 2);
    const Record upgrade = m_db.store("Upgrades").select().front();
    EXPECT_EQ(upgrade.integer("RegNum"), 2);
    EXPECT_EQ(upgrade.integer("UserNum"), m_user);
    EXPECT_DOUBLE_EQ(upgrade.number("Price"), 1234.5);
    EXPECT_EQ(m_db.store("Registrations").select(Filter::equals("RegNum", 2)).front().integer("NumUpgrades"), 1);
    EXPECT_EQ(m_db.store("Registrations").select(Filter::equals("RegNum", 1)).front().integer("NumUpgrades"), 0);
}

TEST_F(OrderStoreTest, ATypedCodeJoinsThePoolOrTheOrderGoesWhole) {
    OrderDraft d = draft();
    // No pool code is chosen, so the typed code becomes the sale's code and is held by the new
    // customer.
    d.codeNum = {};
    d.typedCode = "HAND-1";
    const auto stored = OrderStore::store(m_db.db(), d);
    EXPECT_EQ(stored.codeText, "HAND-1");
    EXPECT_EQ(m_db.count("ProductIDs", Filter::equals("UserNum", stored.userNum)), 1);

    // The same code again: the pool refuses it, and nothing of the second order stays.
    const auto before = counts();
    // A different last name makes a different new customer, so only the code repeats.
    d.customer[0] = "Other";
    try {
        OrderStore::store(m_db.db(), d);
        FAIL() << "duplicate code";
    } catch (const OrderStore::Failure& e) {
        EXPECT_EQ(e.message(), "Duplicate Registration # for this product\nCould not create Registration ID");
    }
    // No user, registration, code or mail of the second order remains.
    EXPECT_EQ(counts(), before);
}

TEST_F(OrderStoreTest, AnOrderIsStoredOnceByItsMessageIdOrOrderNumber) {
    const auto liveMail = [&](const QString& id) {
        m_db.add("EMails", {{"Deleted", false}, {"UniqueID", id}, {"MailBox", 2}, {"PopNum", 1}});
    };
    OrderDraft first = draft();
    // The padding spaces are trimmed before saving, as the stored MessageID shows.
    first.messageId = " <a@shop.example> ";
    first.orderNumber = "1001";
    first.mailUniqueId = "m1";
    first.mailPopNum = 1;
    liveMail("m1");
    OrderStore::store(m_db.db(), first);
    const Record kept = m_db.store("Registrations").select().front();
    EXPECT_EQ(kept.text("MessageID"), "<a@shop.example>");
    EXPECT_EQ(kept.text("OrderNumber"), "1001");

    struct Case {
        const char* name;
        QString messageId, orderNumber;
    };
    // The first case repeats only the message id, the second only the order number, padded with
    // spaces that trimming removes.
    const Case repeats[] = {
        {"same mail through another account", "<a@shop.example>", ""},
        {"same order in another mail", "<b@shop.example>", " 1001 "},
    };
    int mail = 1;
    for (const Case& c : repeats) {
        OrderDraft again = draft();
        again.codeNum = 2;
        again.messageId = c.messageId;
        again.orderNumber = c.orderNumber;
        // Each repeat gets its own live mail, so the refusal comes from the id or number rather
        // than from a taken mail.
        again.mailUniqueId = QStringLiteral("m%1").arg(++mail);
        again.mailPopNum = 1;
        liveMail(again.mailUniqueId);
        const auto before = counts();
        try {
            OrderStore::store(m_db.db(), again);
            ADD_FAILURE() << c.name << ": stored twice";
        } catch (const OrderStore::Repeat& e) {
            EXPECT_EQ(e.message(), "already stored as registration 1 on 2024-03-01") << c.name;
            EXPECT_EQ(e.regNum(), 1) << c.name;
        }
        EXPECT_EQ(counts(), before) << c.name;
        // Told so, the user may store it anyway.
        if (c.orderNumber.isEmpty()) {
            // Only the message-id case is retried; with storeRepeat set it is stored as
            // registration 2.
            again.storeRepeat = true;
            EXPECT_EQ(OrderStore::store(m_db.db(), again).regNum, 2);
        }
    }

    // Order numbers are the shop's own: the same number for another product is another order.
    m_db.add("Products", {{"ProductNum", "OT-1"}, {"ProductName", "Other"}});
    OrderDraft otherShop = draft();
    otherShop.productId = "OT-1";
    otherShop.codeNum = {};
    otherShop.orderNumber = "1001";
    // Same order number 1001 but product OT-1: it is stored as registration 3, so order numbers
    // are matched per product.
    EXPECT_EQ(OrderStore::store(m_db.db(), otherShop).regNum, 3);

    // The loser of a race finds the mail gone: no question, the registration that took it.
    OrderDraft late = first;
    late.codeNum = 3;
    try {
        OrderStore::store(m_db.db(), late);
        FAIL() << "the mail was stored already";
    } catch (const OrderStore::Repeat&) {
        FAIL() << "a race is no question";
    } catch (const OrderStore::Failure& e) {
        // The same text as a repeat, but thrown as a plain Failure, so the user is not asked
        // whether to store it anyway.
        EXPECT_EQ(e.message(), "already stored as registration 1 on 2024-03-01");
    }
    // With message id and order number cleared no repeat is found, and the taken mail itself
    // refuses the store.
    late.messageId = late.orderNumber = {};
    EXPECT_THROW(
        {
            try {
                OrderStore::store(m_db.db(), late);
            } catch (const OrderStore::Failure& e) {
                EXPECT_EQ(e.message(), "The order mail is no longer in the In mailbox");
                throw;
            }
        },
        OrderStore::Failure);
    // Neither late store added a registration.
    EXPECT_EQ(m_db.count("Registrations"), 3);
}

TEST_F(OrderStoreTest, ACodeAnotherCustomerHoldsIsNeverMoved) {
    // Code 1 is given to Anna before any order, so the draft's code is held by another customer.
    m_db.db().exec(QStringLiteral("UPDATE ProductIDs SET UserNum = %1 WHERE ProductIDNum = 1").arg(m_user));
    const auto before = counts();
    try {
        OrderStore::store(m_db.db(), draft());
        FAIL() << "the code was taken from its holder";
    } catch (const OrderStore::Failure& e) {
        // The message names the holder by user number, first name and last name.
        EXPECT_EQ(e.message(), "Registration ID WS3-0001 already belongs to User #1 Anna Keller");
        EXPECT_EQ(e.field(), "ProductIDNum");
    }
    EXPECT_EQ(counts(), before);

    // Its holder may be given it again (a code chosen from the customer's previous ones).
    OrderDraft own = draft();
    own.newCustomer = false;
    own.userNum = m_user;
    // Same code 1, but now the order is Anna's own, so it is stored and she still holds just that
    // one code.
    EXPECT_EQ(OrderStore::store(m_db.db(), own).codeText, "WS3-0001");
    EXPECT_EQ(m_db.count("ProductIDs", Filter::equals("UserNum", m_user)), 1);
}

} // namespace
} // namespace tv
