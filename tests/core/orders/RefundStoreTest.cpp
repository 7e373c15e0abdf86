/*
 * Tests RefundStore's search for the sale a refund or chargeback notice refers to, and the marks
 * applying one leaves. The fixture stores three order mails through AutomaticOrders so
 * registrations 1 to 3 exist, Anna's two addresses differing only in case, and then gives
 * registration 2 the shop order number SM-2. refundOf builds a draft from a code and optional
 * address, product and order number. The tests check findSale's order of matches and refusals,
 * what apply writes to the sale, code, mail and customer, and that a refund whose mail is gone
 * changes nothing.
 */
#include "core/catalog/CodePool.h"
#include "core/data/CodeTexts.h"
#include "core/orders/AutomaticOrders.h"
#include "core/orders/RefundStore.h"
#include "support/OrderMails.h"
#include "support/RefundMails.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

namespace tv {
namespace {

using RefundStore::RefundDraft;

// Every clue but the code defaults to empty, so each case gives only the clues it tests; the kind
// is always a plain refund.
RefundDraft refundOf(const QString& code, const QString& email = {}, const QString& product = {},
                     const QString& orderNumber = {}) {
    RefundDraft draft;
    draft.kind = codes::refund;
    draft.orderNumber = orderNumber;
    draft.codeText = code;
    draft.email = email;
    draft.productId = product;
    return draft;
}

// Anna bought the product twice (registrations 1 and 2, codes WS3-0001 and WS3-0002, the
// second as the shop's order SM-2), Bob once (3, WS3-0003); one code is left free.
class RefundStoreTest : public testing::Test {
  protected:
    void SetUp() override {
        test::addSoftMartShop(m_db.db(), 4);
        // The second address differs from the first only in case, yet the address search later
        // finds both of Anna's sales.
        for (const auto& [number, email] : {std::pair{1, "anna.keller@example.de"}, std::pair{2, "ANNA.keller@example.de"},
                                            std::pair{3, "bob@example.org"}}) {
            test::OrderMail mail;
            mail.orderNumber = number;
            mail.email = email;
            mail.date = mail.date.addDays(number);
            test::storeOrderMail(m_db.db(), mail);
        }
        OrderSetup setup;
        setup.currency = 1;
        // Every order must be stored, or the fixture stops.
        AutomaticOrders::storeRecognised(m_db.db(), setup, [](const AutomaticOrders::Outcome& outcome) {
            ASSERT_TRUE(outcome.stored) << outcome.message.toStdString();
        });
        ASSERT_EQ(m_db.count("Registrations"), 3);
        Record second = registration(2);
        // Only registration 2 gets order number SM-2, so order-number cases can point away from
        // the code they also give.
        second.setValue("OrderNumber", "SM-2");
        m_db.store("Registrations").update(second);
    }
    Record registration(int regNum) const {
        return m_db.store("Registrations").select(Filter::equals("RegNum", regNum)).front();
    }
    Record code(const QString& text) const {
        return m_db.store("ProductIDs").select(Filter::equals("RegistrationID", text)).front();
    }

    test::TestDatabase m_db;
};

TEST_F(RefundStoreTest, FindsTheSaleByOrderNumberElseByCodeElseByAddressAndProduct) {
    struct Case {
        const char* name;
        RefundDraft draft;
        std::variant<int, Refusal> expected;
    };
    // Order number is tried first, then the code, then address with product: an unknown order
    // number falls through to the code, a free code or a code of another product finds nothing,
    // and the address needs a product and exactly one matching sale.
    const Case cases[] = {
        {"order number before the code", refundOf("WS3-0003", "", "", "SM-2"), 2},
        {"order number of another product", refundOf("", "", "OTHER", "SM-2"),
         Refusal{{}, "no sale matches this refund"}},
        {"unknown order number: the code", refundOf("WS3-0003", "", "", "SM-9"), 3},
        {"code, case aside", refundOf("ws3-0002"), 2},
        {"code of the named product", refundOf("WS3-0003", "", "sw-100"), 3},
        {"code unknown: address and product", refundOf("XX-1", "Bob@Example.org", "SW-100"), 3},
        {"code of another product, no address", refundOf("WS3-0001", "", "OTHER"),
         Refusal{{}, "no sale matches this refund"}},
        {"free code", refundOf("WS3-0004"), Refusal{{}, "no sale matches this refund"}},
        {"two sales to the address", refundOf("", "anna.keller@example.de", "SW-100"),
         Refusal{{}, "2 sales match this refund (registrations 1, 2)"}},
        {"address without product", refundOf("", "bob@example.org"),
         Refusal{{}, "no sale matches this refund"}},
        {"unknown address", refundOf("", "eve@example.org", "SW-100"),
         Refusal{{}, "no sale matches this refund"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(RefundStore::findSale(m_db.db(), c.draft), c.expected);
    }
}

TEST_F(RefundStoreTest, ARefundMarksTheSaleRevokesItsCodeAndTakesTheMail) {
    const QString mail = test::storeRefundMail(m_db.db(), {});
    RefundDraft draft = refundOf("WS3-0001");
    draft.date = QDate(2005, 1, 10);
    draft.mailUniqueId = mail;
    draft.mailPopNum = 1;
    // The last argument decides whether a chargeback marks its customer as fraud; this plain
    // refund leaves the customer unmarked, as checked below.
    const RefundStore::Refunded refunded = RefundStore::apply(m_db.db(), draft, true);
    EXPECT_EQ(refunded.regNum, 1);
    EXPECT_EQ(refunded.codeText, "WS3-0001");

    const Record sale = registration(1);
    EXPECT_EQ(sale.integer("RefundKind"), codes::refund);
    EXPECT_EQ(sale.value("RefundDate").toDate(), QDate(2005, 1, 10));
    EXPECT_TRUE(code("WS3-0001").flag("Revoked"));
    EXPECT_FALSE(code("WS3-0002").flag("Revoked"));
    EXPECT_EQ(m_db.count("EMails", Filter::equals("UniqueID", mail) && Filter::equals("Deleted", true)), 1);
    // A refund is no chargeback: the customer keeps a clean record.
    EXPECT_FALSE(m_db.store("Users").select(Filter::equals("UserNum", sale.value("UserNum"))).front().flag("Fraud"));

    // The revoked code never goes back to the pool, even when its sale is deleted.
    EXPECT_FALSE(CodePool::releaseCode(m_db.db(), code("WS3-0001").value("ProductIDNum")));
    EXPECT_EQ(code("WS3-0001").integer("UserNum"), sale.integer("UserNum"));
    EXPECT_EQ(CodePool::freeCodes(m_db.db(), "SW-100").size(), 1u);
    EXPECT_EQ(CodePool::revokedCodes(m_db.db()), QStringList{"WS3-0001"});

    // The same refund again changes nothing and says why; Anna's other sale is now the one
    // her address and the product name.
    EXPECT_THROW(
        {
            try {
                RefundStore::apply(m_db.db(), refundOf("WS3-0001"), true);
            } catch (const OrderStore::Failure& e) {
                // The refusal names the refunded registration and the date of its first refund.
                EXPECT_EQ(e.message(), "registration 1 was already refunded on 2005-01-10");
                throw;
            }
        },
        OrderStore::Failure);
    // With registration 1 refunded, only registration 2 matches Anna's address and the product.
    EXPECT_EQ(RefundStore::findSale(m_db.db(), refundOf("", "anna.keller@example.de", "SW-100")),
              (std::variant<int, Refusal>(2)));
}

TEST_F(RefundStoreTest, AChargebackMarksTheCustomerAsFraudOnlyWhenTheSettingSaysSo) {
    for (const bool marks : {false, true}) {
        // The two passes use different sales and customers, Anna's registration 2 unmarked and
        // Bob's registration 3 marked, so one pass cannot affect the other's check.
        const int regNum = marks ? 3 : 2;
        const QString codeText = marks ? "WS3-0003" : "WS3-0002";
        RefundDraft chargeback = refundOf(codeText);
        chargeback.kind = codes::chargeback;
        RefundStore::apply(m_db.db(), chargeback, marks);
        const Record sale = registration(regNum);
        EXPECT_EQ(sale.integer("RefundKind"), codes::chargeback);
        // The draft sets no date, so today's date is stored.
        EXPECT_EQ(sale.value("RefundDate").toDate(), QDate::currentDate()); // no date in the notice
        EXPECT_EQ(m_db.store("Users").select(Filter::equals("UserNum", sale.value("UserNum"))).front().flag("Fraud"),
                  marks);
    }
}

TEST_F(RefundStoreTest, ARefundWhoseMailIsGoneLeavesEverythingAsItWas) {
    // Another run took the mail first: this one must not refund a second time.
    RefundDraft draft = refundOf("WS3-0001");
    // No mail with this id was ever stored.
    draft.mailUniqueId = "refund-gone";
    EXPECT_THROW(RefundStore::apply(m_db.db(), draft, true), OrderStore::Failure);
    // The sale keeps no refund kind and its code stays unrevoked.
    EXPECT_TRUE(registration(1).isNull("RefundKind"));
    EXPECT_FALSE(code("WS3-0001").flag("Revoked"));
}

} // namespace
} // namespace tv
