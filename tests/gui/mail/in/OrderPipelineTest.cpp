#include "core/data/FieldNames.h"
#include "core/data/GridModel.h"
#include "gui/issues/TGetBugOrRequestForm.h"
#include "gui/mail/in/RetrievalPanel.h"
#include "gui/mail/in/TEMailForm.h"
#include "gui/mail/in/TViewMergedEMailForm.h"
#include "gui/mail/out/TViewReplyForm.h"
#include "support/MailServers.h"
#include "support/OrderMails.h"
#include "support/Pop3Account.h"
#include "support/SmtpTestAccount.h"
#include "support_gui/WindowFixture.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTableView>
#include <QTextDocument>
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

    // Saves every review the merge opens, after the test's own change to it, and sends the
    // merged reply each saved review opens.
    void mergeAll(tv::TEMailForm& window, const std::function<void(tv::TViewMergedEMailForm&)>& change) {
        // A timer does not fire again while its own handler runs: the reply window, opened from
        // within the review's Save, gets a timer of its own.
        QTimer replier;
        replier.setInterval(20);
        QObject::connect(&replier, &QTimer::timeout, [&] {
            auto* reply = qobject_cast<tv::TViewReplyForm*>(QApplication::activeModalWidget());
            if (!reply || !reply->isVisible() || reply->isSending())
                return;
            ++m_replies;
            reply->merge();
            reply->send();
            reply->reject();
        });
        replier.start();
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
        // A mail no parser knows is offered to the issue tracker; these are left alone.
        QTimer issueDesk;
        issueDesk.setInterval(20);
        QObject::connect(&issueDesk, &QTimer::timeout, [&] {
            auto* offer = qobject_cast<tv::TGetBugOrRequestForm*>(QApplication::activeModalWidget());
            if (!offer || !offer->isVisible())
                return;
            ++m_unrecognised;
            offer->reject();
        });
        issueDesk.start();
        window.selectAll();
        window.mergeMail();
    }

    int m_reviews = 0;
    int m_replies = 0;
    int m_unrecognised = 0;
};

TEST_F(OrderPipelineTest, OrdersFetchedMergedReviewedStoredAndRepliedOnce) {
    tv::test::MailServers servers(true);
    tv::DataModule& data = m_home.data();
    tv::test::addSoftMartShop(data.database(), 5);
    tv::test::addPop3Account(data, s("Shop"), servers.pop3(tv::MailSecurity::Plain));
    tv::test::addSmtpAccount(data, servers.smtp(tv::MailSecurity::StartTls));
    data.mainCursor(tv::tables::SMTP).first();
    addRow(s("RegistrationReplys"),
           {{s("ProductNum"), s("SW-100")},
            {s("Description"), s("Thanks")},
            {s("EMailSubject"), s("Your Widget Studio key")},
            {s("Text"), s("<p>Dear [FirstName] [LastName], your key is [RegistrationID].</p>")}});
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
    EXPECT_EQ(m_replies, 2);
    EXPECT_EQ(rows("Registrations").size(), 2u);
    EXPECT_EQ(rows("Users").size(), 2u);
    EXPECT_EQ(rows("ProductIDs", tv::Filter::notEquals(s("UserNum"), QVariant())).size(), 2u);
    EXPECT_EQ(window.model().rowCount(), 0);
    const auto anna = rows("Users", tv::Filter::equals(s("FirstName"), s("Anna")));
    ASSERT_EQ(anna.size(), 1u);
    EXPECT_EQ(anna.front().text(s("City")), s("Berlin"));

    // The orders stay on the server (policy "Never"); their markers keep them out. The test
    // server delivered the replies into the same mailbox: they come in, merged, each with the
    // code its buyer was given, and are no orders.
    getAndWait(window);
    QStringList replies;
    for (const tv::Record& mail : rows("EMails", tv::Filter::equals(s("Deleted"), false))) {
        QTextDocument body;
        body.setHtml(mail.text(s("Body")));
        replies << mail.text(s("Subject")) + s(": ") + body.toPlainText().trimmed();
    }
    replies.sort();
    // Each buyer's reply names the code the review took for that buyer.
    QStringList expected;
    for (const tv::Record& registration : rows("Registrations")) {
        const auto buyer = rows("Users", tv::Filter::equals(s("UserNum"), registration.value(s("UserNum"))));
        const auto code =
            rows("ProductIDs", tv::Filter::equals(s("ProductIDNum"), registration.value(s("ProductIDNum"))));
        ASSERT_EQ(buyer.size(), 1u);
        ASSERT_EQ(code.size(), 1u);
        expected << s("Your Widget Studio key: Dear %1 %2, your key is %3.")
                        .arg(buyer[0].text(s("FirstName")), buyer[0].text(s("LastName")),
                             code[0].text(s("RegistrationID")));
    }
    expected.sort();
    EXPECT_EQ(replies.join(s("\n")).toStdString(), expected.join(s("\n")).toStdString());
    EXPECT_TRUE(expected.join(s("\n")).contains(s("Dear Anna Keller")))
        << expected.join(s("\n")).toStdString();
    EXPECT_TRUE(expected.join(s("\n")).contains(s("Dear Bert Keller")));
    m_reviews = m_replies = 0;
    mergeAll(window, [](tv::TViewMergedEMailForm&) {});
    EXPECT_EQ(m_reviews, 0);
    EXPECT_EQ(m_unrecognised, 2);
    EXPECT_EQ(rows("Registrations").size(), 2u);
    EXPECT_TRUE(rows("Bugs").empty());
    EXPECT_TRUE(rows("Requests").empty());
}

} // namespace
