/*
 * Tests drive table windows with simulated key clicks through QTest and check the cursor state,
 * the focus widget, the stored rows and the grid row heights. press() focuses its target before
 * clicking, so each key arrives the way a user's would, and buttonFor() finds a tool button by the
 * action it shows. The tests cover button mnemonics, Insert and Escape, Enter and Space on
 * buttons, tab order through the record view, main-window shortcuts beating a search box, and row
 * heights that follow the open record view.
 */
#include "core/data/DataModule.h"
#include "core/data/GridModel.h"
#include "gui/catalog/TProductsForm.h"
#include "gui/customers/TUsersForm.h"
#include "gui/framework/RecordView.h"
#include "gui/widgets/TableGrid.h"
#include "support_gui/WindowFixture.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

namespace {

using tv::TableWindow;
using tv::TUsersForm;
using Command = TableWindow::Command;
using tv::CursorState;
using tv::test::s;

// The table windows driven from the keyboard alone, with real key presses.
class KeyboardTest : public tv::test::WindowFixture {
  protected:
    void addUsers(const QStringList& lastNames) {
        for (const QString& name : lastNames)
            addRow(s("Users"), {{s("LastName"), name}});
    }
    TUsersForm& users() { return open<TUsersForm>("TUsersForm"); }

    static void press(QWidget* target, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        target->setFocus();
        QTest::keyClick(target, key, modifiers);
    }
    // The widget the keys go to now.
    static QWidget* focused() { return QApplication::focusWidget(); }
    // Matches on defaultAction, so the button is found whatever its caption; returns null when no
    // button shows that command's action.
    static QToolButton* buttonFor(TableWindow& window, Command command) {
        for (auto* button : window.findChildren<QToolButton*>())
            if (button->defaultAction() == window.action(command))
                return button;
        return nullptr;
    }
};

TEST_F(KeyboardTest, EveryCommandButtonShowsItsMnemonic) {
    TUsersForm& window = users();
    // The letter after & is the mnemonic; Close uses L because C already belongs to Cancel.
    const std::vector<std::pair<Command, const char*>> captions = {
        {Command::Add, "&Add"},   {Command::Edit, "&Edit"},     {Command::Delete, "&Delete"},
        {Command::Save, "&Save"}, {Command::Cancel, "&Cancel"}, {Command::Close, "C&lose"},
        {Command::Help, "&Help"}, {Command::Next, "&Next"},     {Command::Prior, "&Prior"}};
    for (const auto& [command, caption] : captions) {
        QToolButton* button = buttonFor(window, command);
        ASSERT_NE(button, nullptr) << caption;
        EXPECT_EQ(button->text(), s(caption));
    }
}

TEST_F(KeyboardTest, AltLetterPressesTheButtonAlsoFromAnEditor) {
    addUsers({s("Adams")});
    TUsersForm& window = users();
    // Alt+E from the grid starts editing the current row.
    press(&window.grid(), Qt::Key_E, Qt::AltModifier);
    ASSERT_EQ(window.cursor().state(), CursorState::Edit);

    QWidget* firstName = window.inspector().editor(s("FirstName"));
    type(firstName, s("Ann"));
    // Alt+S pressed inside an editor still saves, and the pending text "Ann" is stored first.
    press(firstName, Qt::Key_S, Qt::AltModifier);
    EXPECT_EQ(window.cursor().state(), CursorState::Browse);
    EXPECT_EQ(rows("Users").front().text(s("FirstName")), s("Ann"));
    EXPECT_EQ(qobject_cast<QLineEdit*>(firstName)->text(), s("Ann")); // no "s" typed

    // "Sea&rch" wins over the menu bar's "&Reports" while the window has the focus.
    press(&window.grid(), Qt::Key_R, Qt::AltModifier);
    EXPECT_EQ(focused(), &window.searchBox());
}

TEST_F(KeyboardTest, InsertAddsAndEscapeCancels) {
    addUsers({s("Adams")});
    TUsersForm& window = users();
    // Insert starts a new record and puts the focus on the LastName editor; Escape then cancels
    // it, so only the first row remains.
    press(&window.grid(), Qt::Key_Insert);
    ASSERT_EQ(window.cursor().state(), CursorState::Insert);
    QWidget* lastName = window.inspector().editor(s("LastName"));
    EXPECT_EQ(focused(), lastName);
    type(lastName, s("Baker"));
    press(lastName, Qt::Key_Escape);
    EXPECT_EQ(window.cursor().state(), CursorState::Browse);
    EXPECT_EQ(rows("Users").size(), 1u);
}

TEST_F(KeyboardTest, EnterAndSpaceOnAFocusedButtonPressIt) {
    addUsers({s("Adams")});
    TUsersForm& window = users();
    // Return on the focused Edit button and Space on the focused Cancel button each trigger that
    // button's action.
    press(buttonFor(window, Command::Edit), Qt::Key_Return);
    ASSERT_EQ(window.cursor().state(), CursorState::Edit);
    press(buttonFor(window, Command::Cancel), Qt::Key_Space);
    EXPECT_EQ(window.cursor().state(), CursorState::Browse);
}

TEST_F(KeyboardTest, TabVisitsTheEditorsInOrderAndNeverTheCaptions) {
    // Rows in the grid around the view: the grid would take Tab to move its own cell cursor.
    addRow(s("Products"), {{s("ProductNum"), s("Alpha")}, {s("ProductName"), s("Alpha Tool")}});
    addRow(s("Products"), {{s("ProductNum"), s("Beta")}, {s("ProductName"), s("Beta Tool")}});
    auto& products = open<tv::TProductsForm>("TProductsForm");
    products.addRecord();
    tv::RecordView& view = products.inspector();
    QStringList visited;
    // One Tab per field. Each round records the field whose editor, or a direct child of that
    // editor, has the focus, then presses Tab. An empty name means the focus was outside every
    // editor.
    for (size_t i = 0; i < view.fields().size(); ++i) {
        QString field;
        for (const auto& item : view.fields()) {
            QWidget* editor = view.editor(item.field);
            if (focused() == editor || (focused() && focused()->parentWidget() == editor))
                field = item.field;
        }
        visited << field;
        QTest::keyClick(focused(), Qt::Key_Tab);
    }
    QStringList expected;
    for (const auto& item : view.fields())
        expected << item.field;
    EXPECT_EQ(visited, expected); // "Current Version" too, though it has a "..." button
    // The view itself takes no focus, so Tab passes from one editor straight to the next.
    EXPECT_EQ(view.focusPolicy(), Qt::NoFocus);
    // Discards the record added above.
    products.cancelChanges();
}

TEST_F(KeyboardTest, MainWindowCommandsWinOverTheSearchBox) {
    addUsers({s("Adams")});
    auto& products = open<tv::TProductsForm>("TProductsForm");
    type(&products.searchBox(), s("Sk"));
    // Afterwards the users window exists and the search text is unchanged, so the main window's
    // Ctrl+U command took the key before the line edit could.
    press(&products.searchBox(), Qt::Key_U, Qt::ControlModifier); // a line edit's "delete line"
    EXPECT_NE(m_main->tableWindow(s("TUsersForm")), nullptr);
    EXPECT_EQ(products.searchBox().text(), s("Sk"));
}

TEST_F(KeyboardTest, RowsReturnToTheirHeightWhenTheViewClosesOrMoves) {
    addUsers({s("Adams"), s("Baker"), s("Cole"), s("Dunn")});
    TUsersForm& window = users();
    tv::TableGrid& grid = window.grid();
    // Lists the rows whose height differs from plainRowHeight(), that is, the rows enlarged for
    // the open view.
    const auto tallRows = [&] {
        QList<int> tall;
        for (int row = 0; row < window.model().rowCount(); ++row)
            if (grid.rowHeight(row) != grid.plainRowHeight())
                tall << row;
        return tall;
    };
    // F11 opens the view, and only the current row 0 grows.
    press(&grid, Qt::Key_F11);
    ASSERT_TRUE(window.isInspectorOpen());
    EXPECT_EQ(tallRows(), QList<int>{0});
    // Two Shift+Down presses move the current row to 2, and the enlarged row follows it.
    press(&grid, Qt::Key_Down, Qt::ShiftModifier);
    press(&grid, Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(tallRows(), QList<int>{2}); // the view moved along
    // Re-sorting reloads the rows, and the enlarged row follows the model's current row in the new
    // order.
    window.sortList().setCurrentIndex(0); // the rows are read anew in another order
    EXPECT_EQ(tallRows(), QList<int>{window.model().currentRow()});
    // Closing the view with F11 returns every row to the plain height.
    press(&grid, Qt::Key_F11);
    EXPECT_FALSE(window.isInspectorOpen());
    EXPECT_TRUE(tallRows().isEmpty());
}

} // namespace
