/*
 * Tests orders for a product switched to signed keys, where the store makes each sale's code
 * itself instead of taking one from the pool. The fixture adds the shop, whose two pool codes stay
 * unused, switches SW-100 to signed keys with edition 4, and keeps the product row; draft builds
 * an order with quantity 2 and a given order number. The tests decode keys with
 * ProductKeys::verify and cover separate keys per sale, typed codes, upgrades, a sale a key cannot
 * hold, stores killed before commit, refunds and automatic orders.
 */
#include "core/catalog/CodePool.h"
#include "core/catalog/ProductKeys.h"
#include "core/data/CodeTexts.h"
#include "core/orders/AutomaticOrders.h"
#include "core/orders/OrderStore.h"
#include "core/orders/RefundStore.h"
#include "support/OrderMails.h"
#include "support/SignedKeyShop.h"
#include "support/TestDatabase.h"

#include <csignal>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

namespace tv {
namespace {

class SignedKeyOrdersTest : public testing::Test {
  protected:
    static Record signedShop(test::TestDatabase& db) {
        test::addSoftMartShop(db.db(), 2); // codes left over from the pool stay unused
        return test::useSignedKeys(db.db(), db.folder(), "SW-100", 4);
    }

    OrderDraft draft(const QString& orderNumber) const {
        OrderDraft d;
        d.customer = QStringList{"Stone", "Bob", "", "", "", "", "", "", "", "", "bob@example.org"};
        d.productId = "SW-100";
        d.versionBoughtNum = m_product.value("VersionNum");
        d.currVersionNum = m_product.value("VersionNum");
        d.currency = 1;
        d.price = 24.5;
        d.quantity = 2;
        d.dateBought = QDate(2026, 12, 1);
        d.orderNumber = orderNumber;
        return d;
    }

    Record codeOf(const Record& sale) const {
        return m_db.store("ProductIDs").select(Filter::equals("ProductIDNum", sale.value("ProductIDNum"))).front();
    }

    qint64 keyRows() const { return m_db.count("ProductIDs", Filter::notEquals("UserNum", QVariant())); }

    test::TestDatabase m_db;
    // Members initialise in declaration order, so m_db exists before signedShop uses it; the
    // upgrade test later reloads the row after changing KeyEdition.
    Record m_product = signedShop(m_db);
};

TEST_F(SignedKeyOrdersTest, EachSaleWithoutACodeGetsItsOwnKeyHeldByItsBuyer) {
    const OrderStore::StoredOrder first = OrderStore::store(m_db.db(), draft("A-1"));
    const OrderStore::StoredOrder second = OrderStore::store(m_db.db(), draft("A-2"));
    // Two sales from the same draft still get different keys, each carrying its own registration
    // number.
    ASSERT_NE(first.codeText, second.codeText);
    for (const OrderStore::StoredOrder& stored : {first, second}) {
        const Record sale =
            m_db.store("Registrations").select(Filter::equals("RegNum", stored.regNum)).front();
        const Record code = codeOf(sale);
        EXPECT_EQ(code.text("RegistrationID"), stored.codeText);
        EXPECT_EQ(code.integer("UserNum"), stored.userNum);
        const auto fields = ProductKeys::verify(m_product, stored.codeText);
        ASSERT_TRUE(fields);
        EXPECT_EQ(fields->regNum, stored.regNum);
        EXPECT_EQ(fields->productIndex, m_product.integer("ProductIndex"));
        EXPECT_EQ(fields->saleDate, QDate(2026, 12, 1));
        EXPECT_EQ(fields->quantity, 2);
        EXPECT_EQ(fields->edition, 4);
    }
    // Both pool codes are still free, so these sales took none of them.
    EXPECT_EQ(CodePool::freeCodes(m_db.db(), "SW-100").size(), 2u);

    // A code the order names is the sale's code, as for any product.
    OrderDraft typed = draft("A-3");
    typed.typedCode = "FROM-THE-SHOP";
    // A typed code is stored as the sale's code just as given.
    EXPECT_EQ(OrderStore::store(m_db.db(), typed).codeText, "FROM-THE-SHOP");

    // An upgrade gets a key of its own day with the product's edition of the day it is stored.
    m_db.db().exec("UPDATE Products SET KeyEdition = 5");
    OrderDraft upgrade = draft("A-4");
    upgrade.upgrade = true;
    upgrade.newCustomer = false;
    upgrade.userNum = first.userNum;
    upgrade.upgradedRegNum = first.regNum;
    upgrade.quantity = 1;
    upgrade.dateBought = QDate(2027, 2, 3);
    const OrderStore::StoredOrder upgraded = OrderStore::store(m_db.db(), upgrade);
    m_product = *ProductKeys::product(m_db.db(), m_product.value("ProductIndex"));
    const auto fields = ProductKeys::verify(m_product, upgraded.codeText);
    ASSERT_TRUE(fields);
    // The upgrade key carries the upgraded registration's number, not a new one, together with the
    // upgrade's own date.
    EXPECT_EQ(fields->regNum, first.regNum);
    EXPECT_EQ(fields->saleDate, QDate(2027, 2, 3));
    EXPECT_EQ(fields->edition, 5);
    // The upgrade row points to the code row that holds the new key.
    EXPECT_EQ(codeOf(m_db.store("Upgrades").select().front()).text("RegistrationID"), upgraded.codeText);
}

TEST_F(SignedKeyOrdersTest, ASaleAKeyCannotHoldIsRefusedAndLeavesNothing) {
    OrderDraft d = draft("B-1");
    // Quantity 70000 makes the store fail, and no registration, user or key row remains.
    d.quantity = 70000;
    EXPECT_THROW(OrderStore::store(m_db.db(), d), OrderStore::Failure);
    EXPECT_EQ(m_db.count("Registrations"), 0);
    EXPECT_EQ(m_db.count("Users"), 0);
    EXPECT_EQ(keyRows(), 0);
}

// The store is killed after its key is made and before its commit: nothing of the order stays.
TEST_F(SignedKeyOrdersTest, AKillBeforeTheCommitLeavesNoKey) {
    // One child is killed after the code step and one after the mail step, both before the commit;
    // each time only the two pool codes and no registration may remain.
    for (const OrderStore::Step killedAfter : {OrderStore::Step::Code, OrderStore::Step::Mail}) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            OrderStore::store(m_db.db(), draft("C-1"), [&](OrderStore::Step step) {
                if (step == killedAfter)
                    raise(SIGKILL);
            });
            _exit(0);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status));
        EXPECT_EQ(keyRows(), 0);
        EXPECT_EQ(m_db.count("ProductIDs"), 2);
        EXPECT_EQ(m_db.count("Registrations"), 0);
    }
    // The same order number stores afterwards, so the killed runs left nothing that counts as a
    // repeat.
    OrderStore::store(m_db.db(), draft("C-1"));
    EXPECT_EQ(keyRows(), 1);
}

TEST_F(SignedKeyOrdersTest, ARefundRevokesTheKeyAndListsIt) {
    const OrderStore::StoredOrder stored = OrderStore::store(m_db.db(), draft("D-1"));
    RefundStore::RefundDraft refund;
    refund.kind = codes::refund;
    refund.date = QDate(2026, 12, 5);
    refund.orderNumber = "D-1";
    refund.productId = "SW-100";
    // The sale is found by order number D-1 and product, and its signed key is the code revoked.
    EXPECT_EQ(RefundStore::apply(m_db.db(), refund, false).codeText, stored.codeText);
    EXPECT_EQ(CodePool::revokedCodes(m_db.db(), "SW-100"), QStringList{stored.codeText});
    // A revoked key cannot be released back to the pool.
    EXPECT_FALSE(CodePool::releaseCode(m_db.db(), stored.codeNum));
}

TEST_F(SignedKeyOrdersTest, OrdersWithoutReviewTakeKeysNotPoolCodesAndRaiseNoLowStock) {
    // With every pool code deleted, the automatic run can only succeed by making keys.
    m_db.db().exec("DELETE FROM ProductIDs");
    for (int i = 1; i <= 3; ++i) {
        test::OrderMail mail;
        mail.orderNumber = i;
        mail.email = QStringLiteral("buyer%1@example.org").arg(i);
        mail.date = mail.date.addSecs(i);
        test::storeOrderMail(m_db.db(), mail);
    }
    OrderSetup setup;
    setup.currency = 1;
    QStringList keys;
    AutomaticOrders::storeRecognised(m_db.db(), setup, [&](const AutomaticOrders::Outcome& outcome) {
        ASSERT_TRUE(outcome.stored) << outcome.message.toStdString();
        keys << outcome.stored->codeText;
    });
    ASSERT_EQ(keys.size(), 3);
    for (const QString& key : keys)
        EXPECT_TRUE(ProductKeys::verify(m_product, key)) << key.toStdString();
    // lowStock reports nothing even though the pool is empty.
    EXPECT_TRUE(CodePool::lowStock(m_db.db()).empty());
}

} // namespace
} // namespace tv
