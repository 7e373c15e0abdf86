/*
 * Checks how merging refund notices treats a sale that matches and one that does not. One order
 * mail is stored and turned into a registration first. Then two refund notices are stored: one
 * naming that sale's code and one from a buyer with no sale. The merge flow runs over both mail
 * rows in that order, and the test compares the prompt's lines, the registration's refund kind and
 * each notice's Deleted flag.
 */
#include "core/data/DataModule.h"
#include "core/orders/AutomaticOrders.h"
#include "gui/mail/in/MergeFlow.h"
#include "support/OrderMails.h"
#include "support/RefundMails.h"
#include "support_gui/WindowFixture.h"

namespace tv::test {
namespace {

class RefundMergeTest : public WindowFixture {};

TEST_F(RefundMergeTest, MergingARefundNoticeRefundsItsSaleOrSaysWhyTheMailStays) {
    Database& db = m_home.data().database();
    addSoftMartShop(db, 2);
    addSoftMartRefundParser(db);
    storeOrderMail(db, OrderMail{});
    // This step creates the only registration, which the known notice's refund must find; the
    // outcome callback does nothing.
    AutomaticOrders::storeRecognised(db, OrderSetup::of(m_home.data()), [](const AutomaticOrders::Outcome&) {});
    ASSERT_EQ(rows("Registrations").size(), 1u);

    RefundMail known;
    known.code = s("WS3-0001");
    RefundMail stranger;
    stranger.orderNumber = 77;
    stranger.email = s("eve@example.org");
    std::vector<qint64> mails;
    for (const RefundMail& notice : {known, stranger})
        mails.push_back(rows("EMails", Filter::equals(s("UniqueID"), storeRefundMail(db, notice))).front().rowId());

    MergeFlow(m_home.data(), *m_main, m_main.get()).run(mails);
    EXPECT_EQ(m_prompt.shown(), (QStringList{s("Registration 1 refunded, its code WS3-0001 revoked"),
                                             s("no sale matches this refund")}));
    EXPECT_EQ(rows("Registrations").front().integer(s("RefundKind")), 1);
    EXPECT_TRUE(rows("EMails", Filter::equals(s("UniqueID"), s("refund-5521"))).front().flag(s("Deleted")));
    EXPECT_FALSE(rows("EMails", Filter::equals(s("UniqueID"), s("refund-77"))).front().flag(s("Deleted")));
}

} // namespace
} // namespace tv::test
