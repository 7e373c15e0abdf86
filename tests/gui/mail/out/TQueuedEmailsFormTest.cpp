/*
 * Tests of the queued-emails window, which lists rows of EmailsToSend, shows the row and selection
 * counts in its caption and sends the rows through SMTP accounts. The fixture queues rows
 * directly, starts a FakeMailServer and registers it as an SMTP account, then creates the window
 * itself so that key presses reach it. A send runs while isSending() is true, and the tests poll
 * for its end. The tests cover selection keys and prompts, the unmerged-field guard, sending only
 * the selected rows, an account that no longer exists, and aborting a stalled run.
 */
#include "gui/mail/out/TQueuedEmailsForm.h"

#include "gui/mail/out/SendStatusPanel.h"
#include "support/FakeMailServer.h"
#include "support/SmtpTestAccount.h"
#include "support_gui/WindowFixture.h"

#include <QCheckBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTextBrowser>

namespace {

using tv::SendStatusPanel;
using tv::TQueuedEmailsForm;
using tv::test::FakeMailServer;
using tv::test::s;
using Answer = tv::PromptService::Answer;

class TQueuedEmailsFormTest : public tv::test::WindowFixture {
  protected:
    void queue(const QString& subject, const QString& text = s("<p>Hello</p>"),
               const QString& account = s("Shop")) {
        // Each row names its SMTP account by description; a later test passes "Gone", which
        // matches no account.
        addRow(s("EmailsToSend"), {{s("SMTPDescription"), account},
                                   {s("SenderAddress"), s("sales@example.com")},
                                   {s("Subject"), subject},
                                   {s("ToName"), s("Jörg")},
                                   {s("ToAddress"), s("joerg@example.org")},
                                   {s("Text"), text}});
    }
    // The fault text goes into the server's script; the abort test passes "stall-data", the others
    // leave it empty.
    void startServer(const QString& fault = {}) {
        FakeMailServer::Script script;
        script.fault = fault;
        m_server = std::make_unique<FakeMailServer>(std::vector<QByteArray>{}, script);
        tv::test::addSmtpAccount(m_home.data(), m_server->smtp());
    }
    TQueuedEmailsForm& window() {
        // The window is built on first use and reused; resetting m_window makes the next call
        // build a fresh one.
        if (!m_window) {
            m_window = std::make_unique<TQueuedEmailsForm>(*m_main, nullptr); // a window of its own, to take the keys
            m_window->show();
            m_window->activateWindow();
            // EXPECT rather than ASSERT, because gtest's ASSERT macros only compile in functions
            // returning void.
            EXPECT_TRUE(QTest::qWaitForWindowActive(m_window.get()));
        }
        return *m_window;
    }
    QString caption() { return window().caption()->text(); }
    // A key as the user presses it in the window, which the prompts before may have left inactive.
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers) {
        window().activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window()));
        // Focus goes to the grid so the key click is handled as a grid shortcut.
        window().grid()->setFocus();
        QTest::keyClick(window().grid(), key, modifiers);
    }
    void click(const char* button) { QTest::mouseClick(window().findChild<QPushButton*>(button), Qt::LeftButton); }
    // Polls every 20 ms for up to 30 seconds; a false result means the run is still going, and
    // callers assert on it.
    bool waitForRunEnd() {
        QElapsedTimer waited;
        waited.start();
        while (window().isSending() && waited.elapsed() < 30000)
            QTest::qWait(20);
        return !window().isSending();
    }
    QStringList queuedSubjects() {
        QStringList subjects;
        for (const tv::Record& mail : rows("EmailsToSend"))
            subjects << mail.text(s("Subject"));
        return subjects;
    }

    std::unique_ptr<FakeMailServer> m_server;
    std::unique_ptr<TQueuedEmailsForm> m_window;
};

TEST_F(TQueuedEmailsFormTest, CaptionSelectionAndDelete) {
    queue(s("Mail 1"), s("<p>First <b>body</b></p>"));
    queue(s("Mail 2"));
    queue(s("Mail 3"));
    EXPECT_EQ(window().windowTitle(), s("Queued Emails Ready to be Sent"));
    EXPECT_EQ(caption(), s("3 Emails - 0 Selected"));
    // The first row's body "<p>First <b>body</b></p>" shows as plain text, with its markup gone.
    EXPECT_EQ(window().bodyView()->toPlainText(), s("First body"));

    press(Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(caption(), s("3 Emails - 3 Selected"));
    // With several rows selected the delete question is generic, and answering No leaves all three
    // rows.
    m_prompt.setNextAnswer(Answer::No);
    click("DeleteButton");
    EXPECT_EQ(m_prompt.lastShown(), s("Delete Selected Records?"));
    EXPECT_EQ(rows("EmailsToSend").size(), 3u);

    m_prompt.setNextAnswer(Answer::No);
    click("PrintButton");
    EXPECT_EQ(m_prompt.lastShown(), s("Print Selected Records?"));

    press(Qt::Key_U, Qt::ControlModifier);
    EXPECT_EQ(caption(), s("3 Emails - 0 Selected"));
    // With "selected only" on and nothing selected, Send refuses with a prompt instead of starting
    // a run.
    window().selectedOnlyBox()->setChecked(true);
    click("SendButton");
    EXPECT_EQ(m_prompt.lastShown(), s("You need to select a Record"));

    // Shift+Space selects the current row alone; Delete asks by its subject.
    press(Qt::Key_Space, Qt::ShiftModifier);
    EXPECT_EQ(caption(), s("3 Emails - 1 Selected"));
    m_prompt.setNextAnswer(Answer::Yes);
    click("DeleteButton");
    EXPECT_EQ(m_prompt.lastShown(), s("Delete Mail 1?"));
    EXPECT_EQ(queuedSubjects(), QStringList({s("Mail 2"), s("Mail 3")}));
    // The deleted row is gone from the count, while the caption still reports one row selected.
    EXPECT_EQ(caption(), s("2 Emails - 1 Selected"));
    // Every queued answer was used, so each expected prompt really appeared.
    EXPECT_TRUE(m_prompt.allAnswersUsed());
}

// The send guard asks before merge tokens leave; No keeps the queue, and with the setting off
// the mails go without a question.
TEST_F(TQueuedEmailsFormTest, TheSendGuardAsksAboutUnmergedFields) {
    startServer();
    queue(s("Your code"), s("<p>Dear [FirstName], your code is [RegistrationID].</p>"));
    queue(s("Plain"));
    // The guard asks before any mail leaves, so No keeps both rows and no run starts.
    m_prompt.setNextAnswer(Answer::No);
    click("SendButton");
    // Both tokens of the one body are listed, in the order they appear.
    EXPECT_EQ(m_prompt.lastShown(),
              s("This mail still holds unmerged fields: [FirstName], [RegistrationID] Send anyway?"));
    EXPECT_FALSE(window().isSending());
    EXPECT_EQ(queuedSubjects().size(), 2);

    // With the warning setting off, the same queue is sent without any prompt.
    m_home.settings().setBool(tv::SettingKey::WarnUnmergedFields, false);
    m_prompt.clear();
    click("SendButton");
    ASSERT_TRUE(waitForRunEnd());
    // On failure, the prompts that did appear are printed.
    EXPECT_TRUE(m_prompt.shown().isEmpty()) << m_prompt.shown().join('\n').toStdString();
    EXPECT_TRUE(queuedSubjects().isEmpty());
    EXPECT_EQ(caption(), s("0 Emails - 0 Selected"));
    EXPECT_FALSE(window().statusPanel()->isVisible());
    // After the queue empties, the status panel is hidden and Send is disabled.
    EXPECT_FALSE(window().findChild<QPushButton*>("SendButton")->isEnabled());
}

// A list mailing repeats one body: read once, it still gives its token, and every subject its own.
TEST_F(TQueuedEmailsFormTest, TheSendGuardNamesTheTokensOfEveryMail) {
    // No server is started here; the guard's question comes before any sending, and No ends it
    // there.
    queue(s("For [FirstName]"), s("<p>Your code is [RegistrationID].</p>"));
    queue(s("For [LastName]"), s("<p>Your code is [RegistrationID].</p>"));
    m_prompt.setNextAnswer(Answer::No);
    click("SendButton");
    EXPECT_EQ(m_prompt.lastShown(),
              s("This mail still holds unmerged fields: [FirstName], [RegistrationID], [LastName] Send anyway?"));
    EXPECT_EQ(queuedSubjects().size(), 2);
}

// Only the selected mails go, and a mail whose account is gone stops the run on the error page.
TEST_F(TQueuedEmailsFormTest, SelectedMailsGoAndErrorsStayInSight) {
    startServer();
    queue(s("One"));
    queue(s("Two"));
    queue(s("Three"));
    window().selectedOnlyBox()->setChecked(true);
    // Row indices start at 0, so row 1 is "Two", the only mail sent.
    window().grid()->selectRow(1);
    click("SendButton");
    ASSERT_TRUE(waitForRunEnd());
    EXPECT_EQ(queuedSubjects(), QStringList({s("One"), s("Three")}));
    EXPECT_EQ(m_server->log().filter("DATA").size(), 2); // the command and the data noted

    queue(s("Orphan"), s("<p>x</p>"), s("Gone"));
    // release() gives up ownership before the delete, so m_window is null and the next window()
    // call builds a new window.
    delete m_window.release();
    // Without "selected only" the run takes every queued row, including the one whose account is
    // missing.
    window().selectedOnlyBox()->setChecked(false);
    click("SendButton");
    ASSERT_TRUE(waitForRunEnd());
    EXPECT_TRUE(window().statusPanel()->showsErrors());
    EXPECT_EQ(window().statusPanel()->errors(), QStringList{s("Gone SMTP Record not found, can't send this email")});
    // All three rows are still queued when the run ends on the error page.
    EXPECT_EQ(queuedSubjects().size(), 3);
}

// Abort ends a run whose server fell silent; the mail stays queued.
TEST_F(TQueuedEmailsFormTest, AbortStopsAStalledRun) {
    startServer(s("stall-data"));
    queue(s("Stalled"));
    click("SendButton");
    QElapsedTimer waited;
    waited.start();
    // Waits, for up to 30 seconds, until the server log shows an SMTP DATA line, so the run is
    // stalled mid-send before Abort is pressed.
    while (m_server->log().filter(QRegularExpression("^SMTP \\d+ DATA ")).isEmpty() && waited.elapsed() < 30000)
        QTest::qWait(20);
    ASSERT_TRUE(window().isSending());
    QPushButton* abort = window().statusPanel()->abortButton();
    QTest::mouseClick(abort, Qt::LeftButton);
    EXPECT_EQ(window().statusPanel()->messageLabel()->text(), s("Aborting..."));
    // The abort button is disabled as soon as it is pressed, while the run winds down.
    EXPECT_FALSE(abort->isEnabled());
    ASSERT_TRUE(waitForRunEnd());
    EXPECT_EQ(queuedSubjects(), QStringList{s("Stalled")});
}

} // namespace
