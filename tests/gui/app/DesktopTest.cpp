/*
 * Exercises saved desktops: named sets of open table windows together with their frame geometry. A
 * desktop is saved through the desktop dialog and reopened from the desktop menu or through
 * openDesktop. onDialog queues a dialog step on a zero-delay timer, and the test then calls the
 * command that shows the dialog modally. The step runs once the dialog is the active modal widget.
 * Results are read from the open windows in registry order, the data of the menu actions, the
 * settings file reloaded from disk and the desktop files.
 */
#include "TestTableWindow.h"
#include "core/base/DesktopStore.h"
#include "core/base/Settings.h"
#include "core/base/StringRes.h"
#include "gui/app/DesktopCommands.h"
#include "gui/app/DesktopDialog.h"
#include "support_gui/WindowFixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QTimer>
#include <functional>

using namespace tv;
using namespace tv::test;

namespace {

class DesktopTest : public WindowFixture {
  protected:
    // Runs the step on the desktop dialog once it is shown modally.
    static void onDialog(std::function<void(DesktopDialog&)> step) {
        // step is captured by value, since the timer fires after onDialog has returned.
        QTimer::singleShot(0, [step] {
            auto* dialog = qobject_cast<DesktopDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            step(*dialog);
            // Rejecting a dialog that the step left open ends its modal loop, so the command that
            // showed it can return.
            if (dialog->isVisible())
                dialog->reject();
        });
    }
    void saveAs(const QString& name, bool makeDefault = false) {
        // Capturing name and makeDefault by reference holds, because this runs inside saveDesktop
        // below, before saveAs returns.
        onDialog([&](DesktopDialog& dialog) {
            dialog.nameField().setText(name);
            dialog.makeDefaultBox().setChecked(makeDefault);
            dialog.saveClicked();
        });
        m_main->desktops().saveDesktop();
    }
    // The geometry a desktop keeps belongs to the frame around each table window. Returns null
    // when that window is not open.
    QWidget* frame(const char* className) {
        QWidget* window = m_main->tableWindow(s(className));
        return window ? window->parentWidget() : nullptr;
    }
    QStringList openWindows() {
        QStringList open;
        // Open windows are listed in the registry's desktop order, not the order they were opened,
        // so the expected lists do not depend on opening order.
        for (const QString& className : TableWindowRegistry::instance().desktopOrder()) {
            if (m_main->tableWindow(className))
                open << className;
        }
        return open;
    }
    QMenu* desktopMenu() { return m_main->findChild<QMenu*>(s("DeskTopMenu")); }
    QAction* menuItem(const QString& name) {
        for (QAction* item : desktopMenu()->actions()) {
            // Desktop menu items are matched by the name held in their data, not by their text.
            if (item->data().toString() == name)
                return item;
        }
        return nullptr;
    }
    IniFile settingsOnDisk() {
        IniFile file;
        file.load(m_home.home().settingsFile());
        return file;
    }
};

TEST_F(DesktopTest, ASavedDesktopReopensTheSameWindowsWhereTheyWere) {
    m_main->openTableWindow(s("TUsersForm"));
    m_main->openTableWindow(s("TProductsForm"));
    frame("TUsersForm")->setGeometry(10, 20, 420, 300);
    frame("TProductsForm")->setGeometry(200, 120, 500, 330);
    saveAs(s("Orders"));

    // After the first save, the DeskTops section holds "Orders" next to "No Desktop".
    EXPECT_EQ(settingsOnDisk().sectionKeys(s("DeskTops")), (QStringList{"No Desktop", "Orders"}));
    ASSERT_NE(menuItem(s("Orders")), nullptr);
    EXPECT_NE(m_main->findChild<QComboBox*>(s("DeskTopList"))->findText(s("Orders")), -1);

    // Moved after the save and opened again: the desktop keeps the saved place, and the window
    // that was not part of it closes.
    frame("TUsersForm")->setGeometry(50, 60, 300, 250);
    // TFeesForm is not part of Orders, so opening Orders must close it.
    m_main->openTableWindow(s("TFeesForm"));
    menuItem(s("Orders"))->trigger();
    EXPECT_EQ(openWindows(), (QStringList{"TUsersForm", "TProductsForm"}));
    EXPECT_EQ(frame("TUsersForm")->geometry(), QRect(10, 20, 420, 300));
    EXPECT_EQ(frame("TProductsForm")->geometry(), QRect(200, 120, 500, 330));
    EXPECT_EQ(m_main->findChild<QComboBox*>(s("DeskTopList"))->currentText(), s("Orders"));

    // Saved again over itself with one window: only that one opens afterwards.
    ASSERT_TRUE(m_main->closeTableWindow(s("TProductsForm")));
    m_prompt.setNextAnswer(ScriptedPrompt::Answer::Yes); // "Orders exists, Overwrite it?"
    // Saving under a name already taken asks before overwriting; the scripted Yes lets the save go
    // ahead.
    saveAs(s("Orders"));
    EXPECT_EQ(m_prompt.lastShown(), s("Orders exists, Overwrite it?"));
    m_main->openTableWindow(s("TProductsForm"));
    // TProductsForm is no longer part of Orders, so reopening it closes that window.
    ASSERT_TRUE(m_main->desktops().openDesktop(s("Orders")));
    EXPECT_EQ(openWindows(), QStringList{"TUsersForm"});

    // Windows of a desktop leave their placement to it.
    ASSERT_TRUE(m_main->closeAllTableWindows());
    // Closing a window that belongs to a desktop writes no placement section of its own to the
    // settings.
    EXPECT_FALSE(m_home.settings().store().hasSection(s("TUsersForm")));
}

TEST_F(DesktopTest, SavingNeedsANameAndAWindowAndOpeningStopsAtAWindowThatStaysOpen) {
    m_main->desktops().saveDesktop(); // no window open: no dialog
    // No file for "A" shows that nothing was saved.
    EXPECT_FALSE(QFile::exists(m_home.home().desktopFile(s("A"))));

    m_main->openTableWindow(s("TUsersForm"));
    // An empty name is refused with the field-required prompt and the dialog stays up. onDialog
    // then rejects it.
    onDialog([&](DesktopDialog& dialog) {
        dialog.saveClicked();
        EXPECT_EQ(m_prompt.lastShown(), StringRes::FieldRequired);
        EXPECT_TRUE(dialog.isVisible());
    });
    m_main->desktops().saveDesktop();
    saveAs(s("A"));
    ASSERT_TRUE(QFile::exists(m_home.home().desktopFile(s("A"))));

    // Setting refuseClose makes this test window's close fail.
    auto* stubborn = dynamic_cast<TestTableWindow*>(m_main->openTableWindow(s(TestTableWindow::ClassName)));
    ASSERT_NE(stubborn, nullptr);
    stubborn->refuseClose = true;
    // Opening another desktop fails when a window will not close, and the list still shows A.
    EXPECT_FALSE(m_main->desktops().openDesktop(s("No Desktop")));
    EXPECT_EQ(m_main->findChild<QComboBox*>(s("DeskTopList"))->currentText(), s("A"));
    // Reset before the test ends so the window can close again.
    stubborn->refuseClose = false;
}

TEST_F(DesktopTest, DeletingTheDefaultDesktopLeavesNoDesktopToOpen) {
    m_main->openTableWindow(s("TUsersForm"));
    // A is saved as the default and B is not, and both hold the single TUsersForm window.
    saveAs(s("A"), true);
    saveAs(s("B"));
    EXPECT_EQ(settingsOnDisk().readString(s("Customize"), s("DefaultDeskTop")), s("A"));

    m_prompt.setNextAnswer(ScriptedPrompt::Answer::Yes);
    onDialog([&](DesktopDialog& dialog) {
        EXPECT_EQ(dialog.desktopList().currentText(), s("A")); // the default comes first
        // The scripted Yes answers "Delete A?". The delete on "No Desktop" raises no prompt, so
        // that one answer is the only one used.
        dialog.deleteClicked();
        EXPECT_EQ(m_prompt.lastShown(), s("Delete A?"));
        dialog.desktopList().setCurrentText(s("No Desktop"));
        dialog.deleteClicked(); // does nothing
    });
    m_main->desktops().deleteDesktops();

    EXPECT_FALSE(QFile::exists(m_home.home().desktopFile(s("A"))));
    EXPECT_TRUE(QFile::exists(m_home.home().desktopFile(s("B"))));
    EXPECT_EQ(menuItem(s("A")), nullptr);
    const IniFile onDisk = settingsOnDisk();
    // Deleting the default desktop sets the default back to "No Desktop".
    EXPECT_EQ(onDisk.readString(s("Customize"), s("DefaultDeskTop")), s("No Desktop"));
    EXPECT_EQ(onDisk.sectionKeys(s("DeskTops")), (QStringList{"B", "No Desktop"}));
    EXPECT_TRUE(m_prompt.allAnswersUsed());

    // The next start opens no window.
    ASSERT_TRUE(m_main->closeAllTableWindows());
    // A new main window over the same data and settings replays startup. The processEvents calls
    // let queued startup work run before the windows are counted.
    m_main = std::make_unique<MainWindow>(m_home.data(), m_home.settings());
    m_main->show();
    QApplication::processEvents();
    QApplication::processEvents();
    EXPECT_TRUE(openWindows().isEmpty());
}

} // namespace
