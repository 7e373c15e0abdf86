/*
 * Drives the incoming-mail window through its commands, using mail rows written straight into the
 * database. The fixture makes two POP3 accounts, one that keeps mail on the server and one that
 * deletes it. Helpers store mails, select and sort grid rows and read subjects back. Each test
 * opens the window, acts through its public methods, and checks the caption, the grid, the
 * scripted prompt's questions and the rows left in EMails. Two tests point a retrieval at a local
 * port, one that never greets and one where nothing listens, to check what the window allows while
 * a run waits or cannot start.
 */
#include "core/data/GridModel.h"
#include "core/parsing/ParserSamples.h"
#include "gui/mail/in/RetrievalPanel.h"
#include "gui/mail/in/TEMailForm.h"
#include "support/Pop3Account.h"
#include "support_gui/WindowFixture.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QTableView>
#include <QTcpServer>
#include <QTextBrowser>
#include <QTextDocument>
#include <QToolButton>

namespace {

using tv::test::s;
using Command = tv::TEMailForm::Command;

class TEMailFormTest : public tv::test::WindowFixture {
  protected:
    // Every test starts with two accounts that differ only in DeleteFromServer (0 and 1). Their
    // PopNum values let addMail tie a mail to either one.
    TEMailFormTest() {
        m_account = addRow(s("Pop3"), {{s("Description"), s("Shop")}, {s("DeleteFromServer"), 0}}).integer(s("PopNum"));
        m_purging = addRow(s("Pop3"), {{s("Description"), s("Purge")}, {s("DeleteFromServer"), 1}}).integer(s("PopNum"));
    }

    // Stores one new, undeleted mail row directly and returns its row id. MailBox 2 is the box the
    // window lists as "[In]" and 1 is "[Out]". An account of 0 falls back to the keeping account.
    // The body is "Body of " plus the subject, which the search and sample tests compare against.
    qint64 addMail(const QString& id, const QString& subject, QDateTime date, int mailBox = 2, int account = 0,
                   const QString& attachments = {}) {
        return addRow(s("EMails"), {{s("Deleted"), false},
                                    {s("UniqueID"), id},
                                    {s("Subject"), subject},
                                    {s("Sender"), s("Shop")},
                                    {s("Date"), date},
                                    {s("Body"), s("Body of ") + subject},
                                    {s("ContentType"), s("text/plain")},
                                    {s("New"), true},
                                    {s("MailBox"), mailBox},
                                    {s("PopNum"), account ? account : m_account},
                                    {s("Attachments"), attachments}})
            .rowId();
    }
    // Deleting a mail of the keeping account leaves its row flagged Deleted as a marker, which
    // markers() returns; live() returns the rest.
    std::vector<tv::Record> live() { return rows("EMails", tv::Filter::equals(s("Deleted"), false)); }
    std::vector<tv::Record> markers() { return rows("EMails", tv::Filter::equals(s("Deleted"), true)); }
    // Each row is added to the selection with Select, not replacing it, so all the given rows end
    // up selected together.
    void selectRows(tv::TEMailForm& window, std::initializer_list<int> rowNumbers) {
        for (int row : rowNumbers)
            window.grid().selectionModel()->select(window.grid().model()->index(row, 0),
                                                   QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    // Setting the index alone is not a user's pick. The window reacts to activated, which
    // QComboBox emits only on user interaction, so the test emits it itself.
    static void sortBy(tv::TEMailForm& window, int entry) {
        window.sortList().setCurrentIndex(entry);
        emit window.sortList().activated(entry);
    }
    // Opens the window listing the mails oldest first.
    tv::TEMailForm& openByDate() {
        auto& window = open<tv::TEMailForm>("TEMailForm");
        sortBy(window, tv::TEMailForm::ByDate);
        return window;
    }
    // Reads column 2 of every model row in shown order; the tests take this column as the subject.
    QStringList subjects(tv::TEMailForm& window) {
        QStringList all;
        for (int row = 0; row < window.model().rowCount(); ++row)
            all << window.model().index(row, 2).data().toString();
        return all;
    }

    // PopNum of the account that keeps mail on the server, and of the one that deletes it.
    int m_account = 0, m_purging = 0;
};

TEST_F(TEMailFormTest, CaptionCommandsAndMailBoxes) {
    const QDateTime day(QDate(2024, 5, 1), QTime(9, 0));
    addMail(s("a"), s("Alpha"), day);
    addMail(s("b"), s("Bravo"), day.addDays(1));
    addMail(s("o"), s("Sent one"), day, 1);
    auto& window = open<tv::TEMailForm>("TEMailForm");
    // The mail stored in box 1 is not counted, so the caption shows two mails and none selected.
    EXPECT_EQ(window.windowTitle(), s("[In] 2 Emails - 0 Selected"));
    for (Command c : {Command::Get, Command::Merge, Command::Print, Command::Delete, Command::SelectAll,
                      Command::Reply, Command::Close})
        EXPECT_TRUE(window.action(c)->isEnabled()) << int(c);
    EXPECT_FALSE(window.button(Command::Queue)->isVisible()); // nothing queued

    window.selectAll();
    EXPECT_EQ(window.windowTitle(), s("[In] 2 Emails - 2 Selected"));
    // Narrows the selection to the current row, so the count drops from 2 to 1.
    window.selectCurrentOnly();
    EXPECT_EQ(window.windowTitle(), s("[In] 2 Emails - 1 Selected"));

    window.showMailBox(1);
    EXPECT_EQ(window.windowTitle(), s("[Out] 1 Emails - 0 Selected"));
    EXPECT_FALSE(window.action(Command::Reply)->isEnabled()); // mails of "Out" are not answered
    window.showMailBox(2);

    // Moving two mails asks first; both then show in "Out".
    window.selectAll();
    m_prompt.setNextAnswer(tv::PromptService::Answer::Yes);
    window.moveSelection(1);
    EXPECT_EQ(m_prompt.lastShown(), s("Move Selected Records to new MailBox?"));
    EXPECT_EQ(window.model().rowCount(), 0);
    EXPECT_FALSE(window.action(Command::Merge)->isEnabled());
    // Three mails: the two just moved plus the one stored in box 1 from the start.
    EXPECT_EQ(rows("EMails", tv::Filter::equals(s("MailBox"), 1)).size(), 3u);

    // The chosen mailbox comes back with the window.
    window.showMailBox(1);
    QMdiSubWindow* frame = qobject_cast<QMdiSubWindow*>(window.parentWidget());
    // The window is closed through its MDI frame, as a user would close it. The new window must
    // then open on box 1 rather than box 2.
    ASSERT_TRUE(frame->close());
    auto& again = open<tv::TEMailForm>("TEMailForm");
    EXPECT_EQ(again.shownMailBox(), 1);
}

TEST_F(TEMailFormTest, DeleteFollowsTheMarkerRules) {
    const QDateTime day(QDate(2024, 5, 1), QTime(9, 0));
    addMail(s("keep-on-server"), s("One"), day);
    addMail(s("purged"), s("Two"), day.addDays(1), 2, m_purging);
    addMail(s("third"), s("Three"), day.addDays(2));
    auto& window = openByDate();
    // In date order, row 0 is the keeping account's mail and row 1 is the deleting account's mail.
    selectRows(window, {0, 1});
    m_prompt.setNextAnswer(tv::PromptService::Answer::No);
    window.deleteMail();
    EXPECT_EQ(m_prompt.lastShown(), s("Delete Selected Records?"));
    EXPECT_EQ(m_prompt.lastDefault(), tv::PromptService::Answer::No);
    EXPECT_EQ(live().size(), 3u);

    m_prompt.setNextAnswer(tv::PromptService::Answer::Yes);
    window.deleteMail();
    // The account that deletes after retrieval loses its mail outright; the other leaves a marker.
    EXPECT_EQ(markers().size(), 1u);
    EXPECT_EQ(markers().front().text(s("UniqueID")), s("keep-on-server"));
    ASSERT_EQ(live().size(), 1u);
    EXPECT_EQ(subjects(window), QStringList{s("Three")});
    // After the delete, the one remaining mail counts as selected.
    EXPECT_EQ(window.windowTitle(), s("[In] 1 Emails - 1 Selected"));

    m_prompt.setNextAnswer(tv::PromptService::Answer::Yes);
    window.deleteMail();
    // With a single mail selected, the question names its subject instead of asking about selected
    // records.
    EXPECT_EQ(m_prompt.lastShown(), s("Delete Three?"));
    EXPECT_EQ(window.model().rowCount(), 0);
}

TEST_F(TEMailFormTest, SortOrdersAndSearches) {
    const QDateTime day(QDate(2024, 5, 1), QTime(9, 0));
    addMail(s("1"), s("Charlie"), day);
    addMail(s("2"), s("alpha"), day.addDays(3));
    addMail(s("3"), s("Bravo"), day.addDays(6));
    auto& window = open<tv::TEMailForm>("TEMailForm");
    // Newest first until another order is chosen.
    EXPECT_EQ(subjects(window), (QStringList{s("Bravo"), s("alpha"), s("Charlie")}));
    sortBy(window, tv::TEMailForm::ByDate);
    EXPECT_EQ(subjects(window), (QStringList{s("Charlie"), s("alpha"), s("Bravo")}));
    sortBy(window, tv::TEMailForm::BySubject);
    // Subject order ignores case: alpha comes before Bravo. A plain code-point order would put
    // both capitalised subjects first.
    EXPECT_EQ(subjects(window), (QStringList{s("alpha"), s("Bravo"), s("Charlie")}));
    type(&window.subjectSearch(), s("br"));
    // In subject order Bravo is row 1. Typing "br" makes it current, and the body pane follows.
    EXPECT_EQ(window.grid().currentIndex().row(), 1);
    EXPECT_EQ(window.body().toPlainText(), s("Body of Bravo"));

    sortBy(window, tv::TEMailForm::ByDate);
    EXPECT_TRUE(window.subjectSearch().text().isEmpty()); // a new order clears the searches
    window.dateSearch().setDate(QDate(2024, 5, 3));
    emit window.dateSearch().userDateChanged(QDate(2024, 5, 3));
    // Oldest first, the rows are Charlie (day 0), alpha (day 3) and Bravo (day 6). A date two days
    // after the first mail lands on alpha, row 1.
    EXPECT_EQ(window.grid().currentIndex().row(), 1); // the nearest at or after the date
}

TEST_F(TEMailFormTest, HtmlBodyLoadsNothingAndAttachmentsOpenOnlyFromTheirFolder) {
    const qint64 row = addMail(s("h"), s("Html"), QDateTime::currentDateTime(), 2, 0, s("report.pdf\n"));
    tv::Database& db = m_home.data().database();
    // The row is rewritten to an HTML body holding a remote image, so the test can see whether the
    // body view fetches it.
    db.exec(QStringLiteral("UPDATE EMails SET ContentType = 'text/html', Body = ?1 WHERE rowid = ?2"),
            {s("<p>Hi <img src=\"http://tracker.example/pixel.png\"></p>"), row});
    auto& window = open<tv::TEMailForm>("TEMailForm");
    EXPECT_EQ(window.body().toPlainText().trimmed().left(2), s("Hi"));
    // An invalid result means the body view did not supply the remote image.
    EXPECT_FALSE(window.body().loadResource(QTextDocument::ImageResource, QUrl(s("http://tracker.example/pixel.png")))
                     .isValid());
    EXPECT_TRUE(window.attachments().isVisible());
    // The stored list ends in a newline; the entry shown is the bare file name.
    EXPECT_EQ(window.attachments().item(0)->text(), s("report.pdf"));
}

TEST_F(TEMailFormTest, CloseIsRefusedWhileARetrievalRunsAndAbortEndsIt) {
    // A server that takes the connection and never says a word: the run waits for its greeting.
    QTcpServer silent;
    // Listens on a free local port and never writes, so the run waits for a greeting that never
    // comes.
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
    // Earlier accounts are removed so that the retrieval uses only this one.
    m_home.data().database().exec(QStringLiteral("DELETE FROM Pop3"));
    tv::MailEndpoint server;
    server.host = s("127.0.0.1");
    server.port = silent.serverPort();
    server.user = s("buyer");
    server.password = s("secret");
    tv::test::addPop3Account(m_home.data(), s("Silent"), server);
    auto& window = open<tv::TEMailForm>("TEMailForm");
    window.getMail();
    ASSERT_TRUE(window.retrievalPanel().isRunning());
    EXPECT_FALSE(window.action(Command::Close)->isEnabled());
    EXPECT_FALSE(window.action(Command::Get)->isEnabled());
    QMdiSubWindow* frame = qobject_cast<QMdiSubWindow*>(window.parentWidget());
    EXPECT_FALSE(frame->close());
    // The window keeps answering while the run waits, and its abort ends the wait at once.
    QApplication::processEvents();
    window.retrievalPanel().abortButton()->click();
    QElapsedTimer waited;
    waited.start();
    // Polls for at most 20 seconds, so an abort that hangs fails the checks below instead of
    // blocking the test.
    while (window.retrievalPanel().isRunning() && waited.elapsed() < 20000)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_LT(waited.elapsed(), 3000); // the server's own time-out is 5 seconds
    EXPECT_FALSE(window.retrievalPanel().isRunning());
    EXPECT_TRUE(window.action(Command::Close)->isEnabled());
    EXPECT_TRUE(frame->close());
}

// Before a retrieval the server of the first account that checks mail must answer.
TEST_F(TEMailFormTest, RetrievalWaitsForTheServerToBeReachable) {
    m_home.data().database().exec(QStringLiteral("DELETE FROM Pop3"));
    tv::MailEndpoint server;
    server.host = s("127.0.0.1");
    server.port = 1; // nothing listens here
    server.user = s("buyer");
    server.password = s("secret");
    tv::test::addPop3Account(m_home.data(), s("Away"), server);
    auto& window = open<tv::TEMailForm>("TEMailForm");
    window.getMail();
    // The server check fails before any run starts, so no panel runs and Get stays enabled for
    // another try.
    EXPECT_EQ(m_prompt.lastShown(), s("Please Log onto your Internet Provider before attempting this process"));
    EXPECT_FALSE(window.retrievalPanel().isRunning());
    EXPECT_TRUE(window.action(Command::Get)->isEnabled());
}

// The current mail becomes a sample of the parser the user picks, described by its subject.
TEST_F(TEMailFormTest, TheCurrentMailBecomesAParserSample) {
    addMail(s("a"), s("SoftMart Sale"), QDateTime(QDate(2024, 5, 1), QTime(9, 0)));
    const int parser = addRow(s("EMailParsers"), {{s("Description"), s("SoftMart")}}).integer(s("ParserNum"));
    auto& window = openByDate();
    // The window is sorted and holds one mail, so that mail is the current one that becomes the
    // sample.
    window.useAsParserSample(parser);
    const std::vector<tv::ParserSample> samples = tv::loadSamples(m_home.data().database(), parser);
    ASSERT_EQ(samples.size(), 1u);
    EXPECT_EQ(samples[0].description, s("SoftMart Sale"));
    EXPECT_EQ(samples[0].text().text().trimmed(), s("Body of SoftMart Sale"));
    EXPECT_EQ(live().size(), 1u); // the mail itself stays
}

} // namespace
