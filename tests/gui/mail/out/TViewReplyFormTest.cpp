/*
 * Tests the registration reply window, which loads a registration or upgrade with its product's
 * reply templates and previews the chosen template. Merge fills the template's bracketed fields
 * with the buyer's data, and the window then sends through the current SMTP account or queues the
 * mail in EmailsToSend when sending fails. Real SMTP and POP3 servers are shared by the whole
 * suite and emptied before each test, so received() sees only that test's mails. Every test starts
 * from one registration, one upgrade bought by another customer, two templates of that product and
 * one of another product, which the window must leave out.
 */
#include "gui/mail/out/TViewReplyForm.h"

#include "core/data/Cursor.h"
#include "core/data/DataModule.h"
#include "core/data/FieldNames.h"
#include "core/mail/MailMessage.h"
#include "core/mail/in/Pop3Client.h"
#include "gui/customers/TRegistrationForm.h"
#include "gui/mail/out/TRegReplysForm.h"
#include "support/FakeMailServer.h"
#include "support/MailServers.h"
#include "support/OrderMails.h"
#include "support/SmtpTestAccount.h"
#include "support_gui/ModalHelper.h"
#include "support_gui/WindowFixture.h"

#include <QAction>
#include <QMenu>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTextEdit>

namespace {

using tv::RegistrationReply;
using tv::TViewReplyForm;
using tv::test::FakeMailServer;
using tv::test::MailServers;
using tv::test::s;
using Answer = tv::PromptService::Answer;

// Holds two merge fields; several templates reuse it so merged results can be compared across
// tests.
const QString kThanks = s("<p>Dear [FirstName], your key is <b>[RegistrationID]</b>.</p>");

// A shop with one registration of Anna Keller holding code WS3-0001, an upgrade of it bought
// by Bert Brandt with code WS3-0002, and two reply templates of the product.
class TViewReplyFormTest : public tv::test::WindowFixture {
  protected:
    // One server pair serves every test of the suite and is torn down after the last.
    static void SetUpTestSuite() { s_servers = std::make_unique<MailServers>(true); }
    static void TearDownTestSuite() { s_servers.reset(); }

    void SetUp() override {
        // The mailbox is cleared first so that mails from earlier tests are not counted.
        s_servers->clearMailbox();
        tv::Database& db = m_home.data().database();
        tv::test::addSoftMartShop(db, 3);
        const int anna = addUser(s("Anna"), s("Keller"), s("anna@example.org"));
        const int bert = addUser(s("Bert"), s("Brandt"), s("bert@example.org"));
        const auto codes = rows("ProductIDs");
        // The registration takes the first product-code row and the upgrade the second, so their
        // merged keys differ.
        m_regNum = addRow(s("Registrations"), {{s("UserNum"), anna},
                                               {s("ProductID"), s("SW-100")},
                                               {s("DateBought"), QDate(2024, 5, 1)},
                                               {s("ProductIDNum"), codes[0].value(s("ProductIDNum"))},
                                               {s("NumUpgrades"), 1}})
                       .integer(s("RegNum"));
        m_upgradeNum = addRow(s("Upgrades"), {{s("RegNum"), m_regNum},
                                              {s("UserNum"), bert},
                                              {s("ProductID"), s("SW-100")},
                                              {s("DateBought"), QDate(2025, 1, 2)},
                                              {s("ProductIDNum"), codes[1].value(s("ProductIDNum"))}})
                           .integer(s("UpgradeNum"));
        addTemplate(s("Thanks"), kThanks);
        addTemplate(s("Short"), s("<p>Hi [LastName]</p>"));
        // Belongs to another product, so the window lists only the two templates above.
        addRow(s("RegistrationReplys"), {{s("ProductNum"), s("XX-1")},
                                         {s("Description"), s("Other product")},
                                         {s("EMailSubject"), s("x")}});
    }
    int addUser(const QString& first, const QString& last, const QString& address) {
        return addRow(s("Users"), {{s("FirstName"), first}, {s("LastName"), last}, {s("EMail"), address}})
            .integer(s("UserNum"));
    }
    void addTemplate(const QString& description, const QString& text, int attachment = 0,
                     const QString& file = {}) {
        addRow(s("RegistrationReplys"), {{s("ProductNum"), s("SW-100")},
                                         {s("Description"), description},
                                         {s("EMailSubject"), s("Your Widget Studio key")},
                                         {s("Text"), text},
                                         {s("EMailAttachment"), attachment},
                                         {s("EMailAttachmentFile"), file}});
    }
    void addAccount(const tv::MailEndpoint& server, const QString& description = s("Shop"),
                    const QString& signature = {}) {
        tv::test::SmtpTestAccount account;
        account.description = description;
        account.signature = signature;
        tv::test::addSmtpAccount(m_home.data(), server, account);
        // The SMTP cursor moves to its first row after each add; with several accounts, whichever
        // sorts first becomes current.
        m_home.data().mainCursor(tv::tables::SMTP).first();
    }
    // The window for the registration (or its upgrade), shown as the user sees it.
    TViewReplyForm& window(int upgradeNum = 0) {
        // Loads the reply data for the registration, or for the upgrade when upgradeNum is
        // nonzero, along with its templates, then shows a new window that replaces the previous
        // one.
        tv::DataModule& data = m_home.data();
        auto reply = RegistrationReply::load(data.database(), m_regNum, upgradeNum, data.dateFormats(), '.');
        auto templates = reply->templates(data.database());
        m_window = std::make_unique<TViewReplyForm>(*m_main, std::move(*reply), std::move(templates));
        m_window->show();
        return *m_window;
    }
    // Selecting a grid row is how the tests pick a template; before Merge the preview follows the
    // selection.
    static void choose(TViewReplyForm& window, int row) { window.templateGrid()->selectRow(row); }
    // Every mail the SMTP server delivered, read back over POP3.
    static std::vector<tv::MailMessage> received() {
        // Each retrieve fills the one message object, and push_back copies it, so every stored
        // mail stays distinct.
        std::vector<tv::MailMessage> mails;
        tv::MailMessage message;
        tv::Pop3Client pop3(message);
        pop3.setEndpoint(s_servers->pop3(tv::MailSecurity::Plain));
        pop3.login();
        for (int i = 0; i < pop3.messageCount(); ++i) {
            pop3.select(i);
            pop3.retrieve();
            mails.push_back(message);
        }
        pop3.logout();
        return mails;
    }
    // An address where nothing listens: the account's server cannot be reached.
    static tv::MailEndpoint unreachable() {
        // Same host as the real SMTP server, but port 1, where nothing listens.
        tv::MailEndpoint server = s_servers->smtp(tv::MailSecurity::Plain);
        server.port = 1;
        return server;
    }

    inline static std::unique_ptr<MailServers> s_servers;
    std::unique_ptr<TViewReplyForm> m_window;
    int m_regNum = 0;
    int m_upgradeNum = 0;
};

// The product's templates only; the view follows the chosen one until Merge, whose working
// text then stays, editable; the merged reply arrives at the server as the customer's.
TEST_F(TViewReplyFormTest, TemplatesMergeAndTheReplyArrives) {
    // The caption names the current account, and this account's signature shows.
    addAccount(s_servers->smtp(tv::MailSecurity::StartTls), s("Shop"), s("<p>Åsa of Widget Works</p>"));
    TViewReplyForm& reply = window();
    EXPECT_EQ(reply.windowTitle(), s("Reply using Shop"));
    EXPECT_FALSE(reply.signatureView()->isHidden());
    ASSERT_EQ(reply.templateGrid()->rowCount(), 2);
    EXPECT_EQ(reply.templateGrid()->item(1, 2)->text(), s("Short"));
    // Before Merge the first template is previewed as is, with its fields still bracketed and the
    // view read-only.
    EXPECT_EQ(reply.textView()->toPlainText(), s("Dear [FirstName], your key is [RegistrationID]."));
    choose(reply, 1);
    EXPECT_EQ(reply.textView()->toPlainText(), s("Hi [LastName]"));
    EXPECT_TRUE(reply.textView()->isReadOnly());

    // Merge fills the current template with the buyer's data and makes the text editable.
    reply.merge();
    EXPECT_EQ(reply.textView()->toPlainText(), s("Hi Keller"));
    EXPECT_FALSE(reply.textView()->isReadOnly());
    choose(reply, 0);
    EXPECT_EQ(reply.textView()->toPlainText(), s("Hi Keller")); // the working text stays
    // A second Merge replaces the working text with the newly chosen template, merged.
    reply.merge();
    EXPECT_EQ(reply.textView()->toPlainText(), s("Dear Anna, your key is WS3-0001."));
    reply.textView()->moveCursor(QTextCursor::End);
    reply.textView()->insertPlainText(s(" Enjoy!"));

    reply.send();
    // No prompt means a direct send: one mail arrives, addressed by name and address, with the
    // added words and the signature, and nothing is queued.
    EXPECT_TRUE(m_prompt.shown().isEmpty()) << m_prompt.shown().join('\n').toStdString();
    const auto mails = received();
    ASSERT_EQ(mails.size(), 1u);
    EXPECT_EQ(mails[0].subject(), s("Your Widget Studio key"));
    EXPECT_EQ(mails[0].header("To"), s("Anna Keller <anna@example.org>"));
    QTextDocument body;
    // The body part is HTML, so it is rendered to plain text before comparing.
    body.setHtml(mails[0].bodyParts().at(0).text);
    EXPECT_TRUE(body.toPlainText().startsWith(s("Dear Anna, your key is WS3-0001. Enjoy!")))
        << body.toPlainText().toStdString();
    EXPECT_TRUE(body.toPlainText().contains(s("Åsa of Widget Works")));
    EXPECT_TRUE(rows("EmailsToSend").empty());
}

// Offline, the reply waits in the queue, merged, with the customer's name; without Merge the
// guard names the tokens first. An upgrade's reply is the upgrade buyer's, with its code.
TEST_F(TViewReplyFormTest, OfflineTheUpgradeReplyIsQueued) {
    addAccount(unreachable());
    TViewReplyForm& reply = window(m_upgradeNum);
    // Sending unmerged text asks first and names each bracketed field; No cancels without
    // queueing.
    m_prompt.setNextAnswer(Answer::No);
    reply.send();
    EXPECT_EQ(m_prompt.lastShown(),
              s("This mail still holds unmerged fields: [FirstName], [RegistrationID] Send anyway?"));
    EXPECT_TRUE(rows("EmailsToSend").empty());

    reply.merge();
    // After Merge the unreachable server leads to queueing, and the queued row carries the upgrade
    // buyer, the account description and the merged HTML.
    reply.send();
    EXPECT_EQ(m_prompt.lastShown(), s("You are Offline, Email(s) Queued for future send from Email Screen."));
    const auto queued = rows("EmailsToSend");
    ASSERT_EQ(queued.size(), 1u);
    EXPECT_EQ(queued[0].text(s("ToName")), s("Bert Brandt"));
    EXPECT_EQ(queued[0].text(s("ToAddress")), s("bert@example.org"));
    EXPECT_EQ(queued[0].text(s("SMTPDescription")), s("Shop"));
    QTextDocument text;
    text.setHtml(queued[0].text(s("Text")));
    EXPECT_EQ(text.toPlainText(), s("Dear Bert, your key is WS3-0002."));
    // Confirms that the scripted No was consumed by the unmerged-fields question.
    EXPECT_TRUE(m_prompt.allAnswersUsed());
}

// Each check stops the send with its message; nothing is sent or queued.
TEST_F(TViewReplyFormTest, ChecksStopTheSend) {
    QTemporaryDir dir;
    // Appended after the two fixture templates, these sit at grid rows 2 and 3; the static file
    // lies in an empty temporary directory.
    addTemplate(s("Static"), kThanks, 1, dir.filePath(s("gone.pdf")));
    addTemplate(s("Dynamic"), kThanks, 2);
    addAccount(unreachable());
    struct Case {
        const char* name;
        std::function<void()> prepare;
        int templateRow;
        QStringList shown;
    };
    // Cases run in order on one database, so the blank server persists into the last case; its
    // address message shows the recipient check comes before the server check.
    const std::vector<Case> cases = {
        {"static file gone", [] {}, 2, {s("Attachment %1 not found").arg(dir.filePath(s("gone.pdf")))}},
        {"dynamic, dialog cancelled", [] {}, 3, {s("Dynamic"), s("No attachment was picked")}},
        {"no server",
         [this] {
             // A single space as the server counts as no server, and the refresh lets the main
             // cursor see the changed row.
             m_home.data().database().exec("UPDATE SMTP SET Server = ' '");
             m_home.data().mainCursor(tv::tables::SMTP).refresh();
         },
         0,
         {s("No SMTP Outgoing Email Server has been defined")}},
        {"no address",
         [this] { m_home.data().database().exec("UPDATE Users SET EMail = ''"); },
         0,
         {s("No Send To Email Address is Present")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.prepare();
        TViewReplyForm& reply = window();
        choose(reply, c.templateRow);
        reply.merge();
        m_prompt.clear();
        // An empty scripted file stands for a cancelled file dialog on the row-3 template.
        if (c.templateRow == 3)
            m_prompt.setNextFile({});
        reply.send();
        EXPECT_EQ(m_prompt.shown(), c.shown);
        EXPECT_TRUE(rows("EmailsToSend").empty());
    }
    // Nothing reached the server in any case.
    EXPECT_TRUE(received().empty());
}

// A server that cuts the connection in the mail's data, or refuses the login: the reply is
// queued and the failure said; nothing is lost.
TEST_F(TViewReplyFormTest, AFailingServerLeavesTheReplyQueued) {
    // One fake server cuts the connection during the first message's data, while the shared server
    // gets a wrong password so its login is refused.
    FakeMailServer::Script cutting;
    cutting.fault = s("close-mid-data");
    cutting.faultMessage = 1;
    FakeMailServer cutter({}, cutting);
    tv::MailEndpoint refusing = s_servers->smtp(tv::MailSecurity::StartTls);
    refusing.password = s("not the password");
    for (const tv::MailEndpoint& server : {cutter.smtp(), refusing}) {
        // The refusing endpoint is told apart from the cutting one by its port.
        const bool refused = server.port == refusing.port;
        SCOPED_TRACE(refused);
        // Accounts and the queue are emptied each round, so exactly one account exists and any
        // queued row comes from this round.
        m_home.data().database().exec("DELETE FROM SMTP");
        m_home.data().database().exec("DELETE FROM EmailsToSend");
        addAccount(server);
        TViewReplyForm& reply = window();
        reply.merge();
        m_prompt.clear();
        reply.send();
        // Two prompts appear, the failure and then the queue message; on refusal the failure is
        // prefixed with the account description.
        ASSERT_EQ(m_prompt.shown().size(), 2) << m_prompt.shown().join('\n').toStdString();
        if (refused) {
            EXPECT_TRUE(m_prompt.shown()[0].startsWith(s("Shop => "))) << m_prompt.shown()[0].toStdString();
        }
        EXPECT_EQ(m_prompt.shown()[1],
                  s("You are Offline, Email(s) Queued for future send from Email Screen."));
        const auto queued = rows("EmailsToSend");
        ASSERT_EQ(queued.size(), 1u);
        EXPECT_EQ(queued[0].text(s("ToAddress")), s("anna@example.org"));
        EXPECT_FALSE(reply.isSending());
    }
    EXPECT_TRUE(received().empty());
}

// Another account serves this reply alone: the caption and signature follow it, and the
// earlier account is current again once the window closes.
TEST_F(TViewReplyFormTest, APickedAccountHoldsForThisReplyOnly) {
    // "Shop" is made current so the test can check that it is current again after the window
    // closes.
    addAccount(unreachable(), s("Shop"));
    addAccount(unreachable(), s("Other"), s("<p>Other's signature</p>"));
    tv::Cursor& accounts = m_home.data().mainCursor(tv::tables::SMTP);
    accounts.findKey({s("Shop")});
    tv::test::withModal<TViewReplyForm>(
        [this](TViewReplyForm& reply) {
            EXPECT_EQ(reply.windowTitle(), s("Reply using Shop"));
            EXPECT_TRUE(reply.signatureView()->isHidden());
            // The menu is filled on aboutToShow, so the signal is emitted by hand before its
            // actions are read.
            emit reply.accountMenu()->aboutToShow();
            ASSERT_EQ(reply.accountMenu()->actions().size(), 2);
            reply.accountMenu()->actions()[0]->trigger(); // sorted: "Other" first
            EXPECT_EQ(reply.windowTitle(), s("Reply using Other"));
            EXPECT_FALSE(reply.signatureView()->isHidden());
            reply.merge();
            // The send goes through the unreachable server, so the mail queues under the picked
            // account.
            reply.send();
            reply.reject();
        },
        [this] { TViewReplyForm::open(*m_main, m_regNum, 0, nullptr); });
    const auto queued = rows("EmailsToSend");
    ASSERT_EQ(queued.size(), 1u);
    EXPECT_EQ(queued[0].text(s("SMTPDescription")), s("Other"));
    // After close, the shared cursor is back on the account that was current before.
    EXPECT_EQ(accounts.value(s("Description")).toString(), s("Shop"));
}

// A product without templates offers to add one, in the templates window.
TEST_F(TViewReplyFormTest, AProductWithoutTemplatesOffersOne) {
    // With every template deleted, opening asks to add one; Yes leaves the templates window open
    // with its cursor inserting a new row.
    m_home.data().database().exec("DELETE FROM RegistrationReplys");
    m_prompt.setNextAnswer(Answer::Yes);
    TViewReplyForm::open(*m_main, m_regNum, 0, nullptr);
    EXPECT_EQ(m_prompt.lastShown(),
              s("You need to create a Reply for Product #SW-100, Do you want to Add One Now?"));
    auto* templates = dynamic_cast<tv::TRegReplysForm*>(m_main->tableWindow(s("TRegReplysForm")));
    ASSERT_NE(templates, nullptr);
    EXPECT_EQ(templates->cursor().state(), tv::CursorState::Insert);
}

// "Repl&y" is on while the registrations browse, off while one is edited, and answers the
// current upgrade while the upgrades are open.
TEST_F(TViewReplyFormTest, TheRegistrationsWindowRepliesToTheShownRecord) {
    addAccount(unreachable());
    // The registrations window starts on the fixture's registration, and Reply is on while it
    // browses.
    auto& registrations = open<tv::TRegistrationForm>("TRegistrationForm");
    EXPECT_TRUE(registrations.replyAction()->isEnabled());
    // Editing turns Reply off; cancel returns the window to browsing.
    registrations.edit();
    EXPECT_FALSE(registrations.replyAction()->isEnabled());
    registrations.cancel();
    // With the upgrades open, Reply answers the current upgrade, so Merge shows the upgrade
    // buyer's name and code.
    registrations.openUpgrades();
    ASSERT_TRUE(registrations.replyAction()->isEnabled());
    tv::test::withModal<TViewReplyForm>(
        [](TViewReplyForm& reply) {
            reply.merge();
            EXPECT_EQ(reply.textView()->toPlainText(), s("Dear Bert, your key is WS3-0002."));
            reply.reject();
        },
        [&] { registrations.replyAction()->trigger(); });
}

} // namespace
