/*
 * Tests the table-window behaviour that all table windows share, using the customers window as the
 * example. The fixture adds Users rows by last name with addRow and opens the window by class name
 * through open<>. Each test then reaches the cursor, grid, model and inspector through that
 * window. The cases cover double-click add or edit, which commands are enabled in each cursor
 * state, the inspector following navigation, incremental search, and the sort order, placement and
 * column widths written to and read from the settings store. Two plain tests check
 * GridDelegate::readableOn and the static TableWindow::inspectorHeightFor. A last test checks that
 * closed windows can be deleted after the tables have been closed.
 */
#include "core/base/IniFile.h"
#include "core/data/DataModule.h"
#include "core/data/FieldNames.h"
#include "core/data/GridModel.h"
#include "gui/customers/TUsersForm.h"
#include "gui/framework/RecordView.h"
#include "gui/widgets/GridDelegate.h"
#include "gui/widgets/TableGrid.h"
#include "support_gui/WindowFixture.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QToolButton>

namespace {

using tv::TableWindow;
using tv::TUsersForm;
using Command = TableWindow::Command;
using Answer = tv::PromptService::Answer;

using tv::test::s;

// The shared behaviour, driven through the customers window.
class TableWindowTest : public tv::test::WindowFixture {
  protected:
    // Only LastName is set on each row, so columns such as FirstName start out null; later tests
    // rely on that.
    void addUsers(const QStringList& lastNames) {
        for (const QString& name : lastNames)
            addRow(s("Users"), {{s("LastName"), name}});
    }
    // Every call goes through open<>, which also brings the window forward. The search test keeps
    // one reference instead, because opening again would take the focus from the search box.
    TUsersForm& window() { return open<TUsersForm>("TUsersForm"); }
    tv::Cursor& cursor() { return window().cursor(); }
    // Emits the grid's signal for row 0 directly instead of sending mouse events, so the window's
    // handler runs at once within the call.
    void doubleClickGrid() { emit window().grid().dataDoubleClicked(0); }
};

// An empty table has no record to edit, so a double-click starts an insert. Once there is a row, a
// double-click edits it.
TEST_F(TableWindowTest, DoubleClickAddsOnAnEmptyTableAndEditsOtherwise) {
    doubleClickGrid();
    EXPECT_EQ(cursor().state(), tv::CursorState::Insert);
    // Cancelling returns to browsing, so the next double-click is judged from a browsing cursor.
    window().cancelChanges();

    addUsers({s("Adams")});
    // The row was added behind the open window's back, so the caption and the cursor are brought
    // up to date before the double-click is expected to edit.
    window().setCaptionToRecordCount();
    window().cursor().refresh();
    doubleClickGrid();
    EXPECT_EQ(cursor().state(), tv::CursorState::Edit);
    doubleClickGrid(); // nothing while editing
    EXPECT_EQ(cursor().state(), tv::CursorState::Edit);
    window().cancelChanges();
}

TEST_F(TableWindowTest, CommandsFollowTheTableState) {
    addUsers({s("Adams")});
    // Reads the enabled state of the QAction that the window keeps for a Command.
    const auto enabled = [&](Command c) { return window().action(c)->isEnabled(); };
    EXPECT_TRUE(enabled(Command::Add) && enabled(Command::Edit) && enabled(Command::Delete));
    EXPECT_FALSE(enabled(Command::Save) || enabled(Command::Cancel));
    // In Edit state the add, edit and delete commands, the search box, the sort list and import
    // are off, and only Save and Cancel are on.
    window().editRecord();
    EXPECT_FALSE(enabled(Command::Add) || enabled(Command::Edit) || enabled(Command::Delete));
    EXPECT_TRUE(enabled(Command::Save) && enabled(Command::Cancel));
    EXPECT_FALSE(window().searchBox().isEnabled() || window().sortList().isEnabled());
    EXPECT_FALSE(window().importAction()->isEnabled());
    window().cancelChanges();
    EXPECT_TRUE(window().searchBox().isEnabled() && window().importAction()->isEnabled());
    // The navigation and record-view commands also carry fixed shortcuts.
    EXPECT_EQ(window().action(Command::Next)->shortcut(), QKeySequence(Qt::SHIFT | Qt::Key_Down));
    EXPECT_EQ(window().action(Command::ViewRecord)->shortcut(), QKeySequence(Qt::Key_F11));
}

// Under the default Last Name order the rows are Adams, Baker, Cole, so Next from the first row
// lands on Baker. The open inspector follows it, to grid row 1, and shows the new record's values.
TEST_F(TableWindowTest, TheOpenViewFollowsNextAndPrior) {
    addUsers({s("Adams"), s("Baker"), s("Cole")});
    window().action(Command::ViewRecord)->trigger();
    ASSERT_TRUE(window().isInspectorOpen());
    window().action(Command::Next)->trigger();
    EXPECT_EQ(cursor().value(s("LastName")).toString(), s("Baker"));
    EXPECT_TRUE(window().isInspectorOpen());
    EXPECT_EQ(window().grid().inspectorRow(), 1);
    EXPECT_EQ(window().inspector().editorText(s("LastName")), s("Baker"));
}

TEST_F(TableWindowTest, ClickingAnotherRowWhileEditingKeepsTheEdit) {
    addUsers({s("Adams"), s("Baker")});
    window().editRecord();
    type(window().inspector().editor(s("FirstName")), s("Ann"));
    // Row 1, column 1 is requested while a record is being edited. The window refuses the move:
    // the cursor stays on the edited record with its typed value, and the grid's current row goes
    // back to 0.
    window().grid().setCurrentIndex(window().model().index(1, 1));
    EXPECT_EQ(cursor().state(), tv::CursorState::Edit);
    EXPECT_EQ(cursor().value(s("FirstName")).toString(), s("Ann"));
    EXPECT_EQ(window().grid().currentIndex().row(), 0);
    // The pending edit must also save, so the test ends in browse state.
    ASSERT_TRUE(window().saveChanges());
}

TEST_F(TableWindowTest, CollapsingWithChangesAsksAndNoDropsThem) {
    addUsers({s("Adams")});
    window().editRecord();
    type(window().inspector().editor(s("FirstName")), s("Ann"));
    // The next prompt is answered No: the changes are dropped, the view closes and browsing
    // resumes. FirstName returns to the null it had when the row was added.
    m_prompt.setNextAnswer(Answer::No);
    EXPECT_TRUE(window().closeInspector());
    EXPECT_EQ(m_prompt.lastShown(), s("Save Changes?"));
    EXPECT_TRUE(window().isBrowsing());
    EXPECT_TRUE(cursor().value(s("FirstName")).isNull());

    // Yes with a record that fails its check keeps the view open and the edit going.
    window().editRecord();
    // An empty LastName makes the record fail its check when saved.
    clearText(window().inspector().editor(s("LastName")));
    m_prompt.setNextAnswer(Answer::Yes);
    // The answer is Yes but the save fails, so closeInspector reports false and the record stays
    // in Edit.
    EXPECT_FALSE(window().closeInspector());
    EXPECT_TRUE(window().isInspectorOpen());
    EXPECT_FALSE(window().isBrowsing());
    window().cancelChanges();
}

// The rows Smith and Smythe both match "sm". The first match in Last Name order is Smith. The box
// is then completed to the whole key, and the added part "ith" is selected so the next keystroke
// replaces it.
TEST_F(TableWindowTest, SearchMovesToTheFirstMatchAndShowsTheRestOfTheKey) {
    addUsers({s("Adams"), s("Smith"), s("Smythe")});
    TUsersForm& users = window(); // opening again would take the focus from the search box
    type(&users.searchBox(), s("sm"));
    // Lets the search, started by the typed text, run before its effects are checked.
    QApplication::processEvents();
    EXPECT_EQ(users.cursor().value(s("LastName")).toString(), s("Smith"));
    EXPECT_EQ(users.searchBox().text(), s("smith"));
    EXPECT_EQ(users.searchBox().selectedText(), s("ith"));
}

TEST_F(TableWindowTest, SortAndPlacementAreSavedUnlessTheWindowBelongsToADesktop) {
    addUsers({s("Baker"), s("Adams")});
    // Sort entry 1, Last Name, puts Adams first even though Baker was added first.
    EXPECT_EQ(window().sortList().currentText(), s("Last Name")); // the second entry by default
    EXPECT_EQ(cursor().value(s("LastName")).toString(), s("Adams"));
    // Entry 0, User #, orders by number, so Baker, the first row added, comes first.
    window().sortList().setCurrentIndex(0);
    EXPECT_EQ(window().sortList().currentText(), s("User #"));
    cursor().first();
    EXPECT_EQ(cursor().value(s("LastName")).toString(), s("Baker"));
    // The window's parent is its frame, and the frame's geometry is what gets saved.
    window().parentWidget()->setGeometry(10, 20, 400, 300);
    // Closing writes the sort index and the frame size under the window's class-name section of
    // the settings store.
    ASSERT_TRUE(m_main->closeTableWindow(s("TUsersForm")));
    tv::IniFile& settings = m_home.settings().store();
    EXPECT_EQ(settings.readInt(s("TUsersForm"), s("Sort"), -1), 0);
    EXPECT_EQ(settings.readInt(s("TUsersForm"), s("Width"), -1), 400);

    // Opening again reads the same section back: sort entry 0 and the frame geometry.
    EXPECT_EQ(window().sortList().currentIndex(), 0);
    EXPECT_EQ(window().parentWidget()->geometry(), QRect(10, 20, 400, 300));
    ASSERT_TRUE(m_main->closeTableWindow(s("TUsersForm")));

    // With the section erased, a window built with its own desktop IniFile must restore and close
    // without writing that section back into the shared store.
    settings.eraseSection(s("TUsersForm"));
    tv::IniFile desktop;
    {
        // The context holds the data module, the main window and a pointer to the desktop
        // settings. Giving the pointer makes this window belong to that desktop.
        TUsersForm onDesktop(tv::TableWindowContext{m_home.data(), *m_main, &desktop});
        onDesktop.restorePlacement();
        EXPECT_TRUE(onDesktop.close());
    }
    EXPECT_FALSE(settings.hasSection(s("TUsersForm")));
}

TEST_F(TableWindowTest, ButtonCaptionsFollowTheSetting) {
    // The style of the first QToolButton among the window's children stands for the style of all
    // its buttons.
    const auto style = [&] { return window().findChildren<QToolButton*>().front()->toolButtonStyle(); };
    EXPECT_EQ(style(), Qt::ToolButtonTextUnderIcon);
    m_home.settings().setBool(tv::SettingKey::ShowBtnCaptions, false);
    // The setting only takes effect once the main window reapplies user settings to its open
    // windows.
    m_main->reapplyUserSettings();
    EXPECT_EQ(style(), Qt::ToolButtonIconOnly);
}

// With no rows at all, cancelling the insert leaves no record to show, so the inspector closes as
// well.
TEST_F(TableWindowTest, CancellingAnAddOnAnEmptyTableClosesTheView) {
    window().addRecord();
    ASSERT_TRUE(window().isInspectorOpen());
    window().cancelChanges();
    EXPECT_FALSE(window().isInspectorOpen());
}

// Users in the first sort order start at the first record on their first opening of a run,
// wherever another window left the shared cursor.
TEST_F(TableWindowTest, TheFirstOpeningInTheFirstOrderStartsAtTheFirstRecord) {
    // By number the order is Baker, Adams, Cole. The stored Sort of 0 picks that order for the
    // window.
    addUsers({s("Baker"), s("Adams"), s("Cole")});
    m_home.settings().store().writeInt(s("TUsersForm"), s("Sort"), 0);
    // mainCursor is the one cursor that all windows on Users share. It is moved to the last row
    // under another index to show that the window does not start from where that cursor was left.
    tv::Cursor& users = m_home.data().mainCursor(tv::tables::Users);
    users.setIndex(s("UserTableIndex1"));
    users.last();
    EXPECT_EQ(window().cursor().value(s("LastName")).toString(), s("Baker"));
    EXPECT_EQ(window().model().currentRow(), 0);
}

TEST_F(TableWindowTest, ChangesMadeElsewhereShowInTheOpenWindow) {
    addUsers({s("Adams")});
    // Called only to open the window before the second row is added.
    window();
    addUsers({s("Baker")}); // as an import or another window would
    QApplication::processEvents();
    // After the queued change notice is processed, both the caption count and the grid model
    // include the row that was added outside the window.
    EXPECT_EQ(window().windowTitle(), s("2 Users"));
    EXPECT_EQ(window().model().rowCount(), 2);
}

TEST_F(TableWindowTest, ColumnsFitCaptionAndContentUntilTheUserSizedThem) {
    // 'W' is among the widest glyphs, so the column has to grow beyond a default width to fit the
    // name.
    const QString longName = s("WWWWWWWWWWWWWWWWWWWW"); // wider than 20 ordinary characters
    addUsers({longName});
    tv::TableGrid& grid = window().grid();
    EXPECT_EQ(window().model().headerData(0, Qt::Horizontal).toString(), s("User #"));
    // Auto-fit makes each column at least as wide as its widest content and as its header caption.
    EXPECT_GE(grid.columnWidth(1), grid.fontMetrics().horizontalAdvance(longName));
    EXPECT_GE(grid.columnWidth(0), grid.fontMetrics().horizontalAdvance(s("User #")));
    ASSERT_TRUE(m_main->closeTableWindow(s("TUsersForm")));
    // Fitted widths are not saved, so no ColumnWidths key appears.
    EXPECT_FALSE(m_home.settings().store().hasKey(s("TUsersForm"), s("ColumnWidths")));

    // Stored widths are comma-separated per column. On opening, the second value, 60, goes to
    // column 1, and closing writes the same list back.
    m_home.settings().store().writeString(s("TUsersForm"), s("ColumnWidths"), s("50,60,70"));
    EXPECT_EQ(window().grid().columnWidth(1), 60);
    ASSERT_TRUE(m_main->closeTableWindow(s("TUsersForm")));
    EXPECT_EQ(m_home.settings().store().readString(s("TUsersForm"), s("ColumnWidths")), s("50,60,70"));
}

// Dark backgrounds, full blue and navy, get white text. Light ones, pale yellow and orange, get
// black.
TEST(GridDelegateColours, TextReadsOnEveryRowColour) {
    using tv::GridDelegate;
    EXPECT_EQ(GridDelegate::readableOn(QColor(0, 0, 255)), QColor(Qt::white)); // the active row
    EXPECT_EQ(GridDelegate::readableOn(QColor(0, 0, 128)), QColor(Qt::white)); // the upgrades' navy
    EXPECT_EQ(GridDelegate::readableOn(QColor(255, 255, 225)), QColor(Qt::black));
    EXPECT_EQ(GridDelegate::readableOn(QColor(255, 165, 0)), QColor(Qt::black));
}

TEST(TableWindowHeight, GrowsWithTheGridWithinTheWindowsRange) {
    struct Case {
        int grid, from, to, height;
    };
    // Each case gives the grid height, the lowest and highest step, and the expected inspector
    // height. From 0 to 9, the result rises in steps of 16 past grid heights 121 and 138 (68, then
    // 84, then 100) and stops at 212 for a very tall grid. With 3 as the lowest step, a 100-pixel
    // grid already gets 116.
    for (const Case c : {Case{100, 0, 9, 68}, Case{120, 0, 9, 68}, Case{121, 0, 9, 84}, Case{137, 0, 9, 84},
                         Case{138, 0, 9, 100}, Case{1000, 0, 9, 212}, Case{100, 3, 12, 116}})
        EXPECT_EQ(TableWindow::inspectorHeightFor(c.grid, c.from, c.to), c.height) << c.grid;
}

} // namespace

namespace {

// The exit path closes the tables before closed windows are deleted.
TEST_F(TableWindowTest, AClosedWindowMayBeDeletedAfterTheTablesClosed) {
    addUsers({s("Adams")});
    // Editing and then cancelling makes the window's cursor pass through edit state before the
    // close.
    window().editRecord();
    window().cancelChanges();
    // The registration window watches a second cursor, so two closed windows wait to be deleted.
    open<TableWindow>("TRegistrationForm"); // it watches a second cursor
    for (const QString& className : {s("TUsersForm"), s("TRegistrationForm")})
        ASSERT_TRUE(m_main->closeTableWindow(className));
    // The tables are closed while both closed windows are still waiting for deferred deletion, as
    // on exit.
    m_home.data().closeAll();
    // Runs the pending deleteLater calls, so the window destructors run only after the tables were
    // closed.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_home.data().openAll();
    // Once deleted, the closed window is no longer returned by the main window's lookup.
    EXPECT_EQ(m_main->tableWindow(s("TUsersForm")), nullptr);
}

} // namespace
