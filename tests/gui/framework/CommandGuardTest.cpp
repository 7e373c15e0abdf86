/*
 * Tests check that a database error raised while a window command runs is shown through the prompt
 * service and leaves the window open and usable. lock() adds a trigger that aborts every statement
 * of one kind on a table with the message "<table> is locked", and unlock() drops it again. A test
 * locks a table, triggers a command, checks the prompt and the stored rows, then unlocks and
 * retries. The last test calls GuardedApplication::dispatchGuarded directly.
 */
#include "core/data/GridModel.h"
#include "gui/app/GuardedApplication.h"
#include "gui/framework/TableWindow.h"
#include "gui/mail/in/TEMailForm.h"
#include "support_gui/WindowFixture.h"

#include <QAction>
#include <QApplication>
#include <QTimer>

namespace {

using tv::test::s;
using Answer = tv::PromptService::Answer;

// A statement a window command runs fails (here: a trigger refuses it, as a locked or
// read-only database would): the error is shown and the program and the window go on.
class CommandGuardTest : public tv::test::WindowFixture {
  protected:
    // statement is the trigger event, such as DELETE or UPDATE. The trigger is named
    // locked_<table> so unlock() can find it, which allows one lock per table at a time.
    void lock(const QString& table, const char* statement) {
        m_home.data().database().exec(
            s("CREATE TRIGGER locked_%1 BEFORE %2 ON %1 BEGIN SELECT RAISE(ABORT, '%1 is locked'); END")
                .arg(table, s(statement)));
    }
    void unlock(const QString& table) {
        m_home.data().database().exec(s("DROP TRIGGER locked_%1").arg(table));
    }
};

TEST_F(CommandGuardTest, AFailingDeleteShowsTheErrorAndTheWindowStaysUsable) {
    struct Case {
        const char* window;
        const char* table;
        QVariantMap row;
    };
    const Case cases[] = {
        {"TRegReplysForm",
         "RegistrationReplys",
         {{s("Description"), s("Thanks")}, {s("ProductNum"), s("P1")}}},
        {"TEMailNotesForm", "EMailNotes", {{s("Description"), s("Hello")}, {s("Subject"), s("Hi")}}},
        {"TEMailParserForm", "EMailParsers", {{s("Description"), s("Shop")}, {s("Subject"), s("Order")}}},
        {"TProductsForm", "Products", {{s("ProductNum"), s("P1")}, {s("ProductName"), s("Alpha")}}},
        {"TUsersForm", "Users", {{s("LastName"), s("Keller")}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window);
        const QString table = s(c.table);
        addRow(table, c.row);
        auto& window = open<tv::TableWindow>(c.window);
        window.cursor().first();
        lock(table, "DELETE");
        // The prompt is cleared and given a single Yes for the delete confirmation;
        // allAnswersUsed() then shows the confirmation was asked before the failure appeared.
        m_prompt.clear();
        m_prompt.setNextAnswer(Answer::Yes);
        window.action(tv::TableWindow::Command::Delete)->trigger();
        EXPECT_EQ(m_prompt.lastShown(), table + s(" is locked"));
        EXPECT_TRUE(m_prompt.allAnswersUsed());
        EXPECT_TRUE(window.isVisible());
        EXPECT_TRUE(window.isBrowsing());
        // The aborted delete leaves the row in place.
        EXPECT_EQ(rows(c.table).size(), 1u);

        // The same command works once the table takes changes again.
        unlock(table);
        // The retried delete asks for confirmation again, so it needs its own scripted answer.
        m_prompt.setNextAnswer(Answer::Yes);
        window.action(tv::TableWindow::Command::Delete)->trigger();
        EXPECT_TRUE(rows(c.table).empty());
        EXPECT_EQ(window.cursor().recordCount(), 0);
    }
}

TEST_F(CommandGuardTest, MailWindowCommandsShowTheErrorAndGoOn) {
    addRow(s("EMails"), {{s("Deleted"), false},
                         {s("UniqueID"), s("m1")},
                         {s("Subject"), s("Order")},
                         {s("Date"), QDateTime(QDate(2024, 5, 1), QTime(9, 0))},
                         {s("Body"), s("Body")},
                         {s("ContentType"), s("text/plain")},
                         {s("New"), true},
                         {s("MailBox"), 2}});
    // Only UPDATE is locked, yet Delete below fails with the same message, so this window changes
    // the mail row rather than removing it.
    lock(s("EMails"), "UPDATE");
    auto& window = open<tv::TEMailForm>("TEMailForm");
    window.selectCurrentOnly();

    // Marking the shown mail read, when its timer runs out.
    QTimer* readTimer = nullptr;
    // The read timer is taken to be the window's single-shot timer; if there are several, the last
    // one found is used.
    for (QTimer* timer : window.findChildren<QTimer*>())
        if (timer->isSingleShot())
            readTimer = timer;
    ASSERT_NE(readTimer, nullptr);
    m_prompt.clear();
    readTimer->start(0);
    // Polls up to 20 rounds of at most 20 ms each, about 400 ms in all, and stops as soon as a
    // prompt has been shown.
    for (int i = 0; i < 20 && m_prompt.shown().isEmpty(); ++i)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_EQ(m_prompt.shown(), QStringList{s("EMails is locked")});

    m_prompt.clear();
    m_prompt.setNextAnswer(Answer::Yes);
    window.action(tv::TEMailForm::Command::Delete)->trigger();
    EXPECT_EQ(m_prompt.lastShown(), s("EMails is locked"));
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.model().rowCount(), 1);
    // The failed update leaves the mail marked as new.
    EXPECT_TRUE(rows("EMails").front().flag(s("New")));
}

// Whatever escapes every window's own guard is shown, and the event counts as not handled.
TEST_F(CommandGuardTest, TheLastResortShowsWhatEscapedAndGoesOn) {
    m_prompt.clear();
    // A throwing callable makes dispatchGuarded return false and show the exception text after
    // "The command stopped: "; a callable that returns normally has its result passed through.
    EXPECT_FALSE(tv::GuardedApplication::dispatchGuarded([]() -> bool { throw std::runtime_error("boom"); }));
    EXPECT_EQ(m_prompt.shown(), QStringList{s("The command stopped: boom")});
    EXPECT_TRUE(tv::GuardedApplication::dispatchGuarded([] { return true; }));
}

} // namespace
