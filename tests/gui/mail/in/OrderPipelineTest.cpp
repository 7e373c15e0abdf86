#include "data/GridModel.h"
#include "mail/in/RetrievalPanel.h"
#include "mail/in/TEMailForm.h"
#include "mail/in/TViewMergedEMailForm.h"
#include "support/MailServers.h"
#include "support/OrderMails.h"
#include "support/Pop3Account.h"
#include "support_gui/WindowFixture.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTableView>
#include <QElapsedTimer>
#include <QTimer>

namespace {

using tv::test::s;

class OrderPipelineTest : public tv::test::WindowFixture {
  protected:
    void getAndWait(tv::TEMailForm& window) {
        window.getMail();
        QElapsedTimer waited;
        waited.start();
        while (window.retrievalPanel().isRunning() && waited.elapsed() < 60000)
            QApplication::processEvents(QEventLoop::AllEvents, 50);
        ASSERT_FALSE(window.retrievalPanel().isRunning());
    }

    // Saves every review the merge opens, after the test's own change to it.
    void mergeAll(tv::TEMailForm& window, const std::function<void(tv::TViewMergedEMailForm&)>& change) {
        QTimer reviewer;
        reviewer.setInterval(20);
        QObject::connect(&reviewer, &QTimer::timeout, [&] {
            auto* review = qobject_cast<tv::TViewMergedEMailForm*>(QApplication::activeModalWidget());
            if (!review || !review->isVisible())
                return;
            ++m_reviews;
            change(*review);
            review->save();
        });
        reviewer.start();
        window.selectAll();
        window.mergeMail();
    }

    int m_reviews = 0;
};

TEST_F(OrderPipelineTest, OrdersFetchedMergedReviewedAndStoredOnce) {
    tv::test::MailServers servers;
    tv::DataModule& data = m_home.data();
    tv::test::addSoftMartShop(data.database(), 5);
    tv::test::addPop3Account(data, s("Shop"), servers.pop3(tv::MailSecurity::Plain));
    for (int i = 1; i <= 2; ++i) {
        tv::test::OrderMail order;
        order.orderNumber = i;
        order.firstName = i == 1 ? s("Anna") : s("Bert");
        order.email = QStringLiteral("buyer%1@example.org").arg(i);
        order.date = order.date.addSecs(i);
        servers.deliver(order.raw());
    }

    auto& window = open<tv::TEMailForm>("TEMailForm");
    getAndWait(window);
    ASSERT_EQ(window.model().rowCount(), 2);
    EXPECT_TRUE(window.windowTitle().startsWith(s("[In] 2 Emails - ")));

    // The reviewer picks the first free code for each order.
    mergeAll(window, [](tv::TViewMergedEMailForm& review) {
        review.codeList()->showPopup();
        review.codeList()->hidePopup();
        review.codeList()->setCurrentIndex(0);
        emit review.codeList()->activated(0);
    });
    EXPECT_EQ(m_reviews, 2);
    EXPECT_EQ(rows("Registrations").size(), 2u);
    EXPECT_EQ(rows("Users").size(), 2u);
    EXPECT_EQ(rows("ProductIDs", tv::Filter::notEquals(s("UserNum"), QVariant())).size(), 2u);
    EXPECT_EQ(window.model().rowCount(), 0);
    const auto anna = rows("Users", tv::Filter::equals(s("FirstName"), s("Anna")));
    ASSERT_EQ(anna.size(), 1u);
    EXPECT_EQ(anna.front().text(s("City")), s("Berlin"));

    // The messages stay on the server (policy "Never"); their markers keep them out.
    getAndWait(window);
    EXPECT_EQ(window.model().rowCount(), 0);
    m_reviews = 0;
    mergeAll(window, [](tv::TViewMergedEMailForm&) {});
    EXPECT_EQ(m_reviews, 0);
    EXPECT_EQ(rows("Registrations").size(), 2u);
}

} // namespace
