/*
 * Drives the backup, restore and repair menu commands through their modal progress window, and
 * checks what that window showed, which prompts were raised, the archive written and the data left
 * afterwards. runCommand queues a zero-delay timer and then triggers the action. The timer
 * callback therefore runs inside the dialog's modal event loop and finds the dialog as the active
 * modal widget. The callback waits for the work to end, copies what the window shows into a
 * WindowState, and closes the window if it stayed open, so the command can return.
 */
#include "gui/app/DataMaintenance.h"

#include "core/data/DataModule.h"
#include "core/data/FieldNames.h"
#include "core/data/TableSetup.h"
#include "core/maintenance/BackupJob.h"
#include "gui/app/MaintenanceDialog.h"
#include "support/DatabaseDamage.h"
#include "support_gui/WindowFixture.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace tv;
using namespace tv::test;

namespace {

// What the progress window showed when its work ended.
struct WindowState {
    QString caption;
    // These hold the texts of the tick boxes whose object names start with "Table", split by
    // checked state. errors is filled only when the error list was visible.
    QStringList ticked, unticked, errors;
    QString status;
    // Read after the work ended: the repair test expects true after errors and false after a clean
    // run.
    bool stayedOpen = false;
};

// Builds on WindowFixture, whose m_main, m_home and m_prompt the tests use directly. It adds
// action lookup, the modal-window driver and helpers over the Users table.
class DataMaintenanceTest : public WindowFixture {
  protected:
    // Finds the action by its object name among the main window's children.
    QAction* action(const char* name) { return m_main->findChild<QAction*>(QLatin1String(name)); }

    // Runs a menu command whose progress window is modal; before waits for its work, the
    // window's own choices can be made (the backup's tick box and "&Start").
    WindowState runCommand(const char* actionName,
                           const std::function<void(MaintenanceDialog&)>& before = {}) {
        WindowState state;
        // Queued with zero delay, so it runs only after trigger below has entered the progress
        // window's modal loop. state is captured by reference and is filled before trigger
        // returns, because this callback runs inside that loop.
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<MaintenanceDialog*>(QApplication::activeModalWidget());
            // An ASSERT inside this lambda ends only the callback, not the test body.
            ASSERT_NE(dialog, nullptr);
            if (before)
                before(*dialog);
            // Waits up to 60000 ms until the work has both begun and ended. Checking started()
            // keeps a window that has not yet begun from passing as finished.
            ASSERT_TRUE(QTest::qWaitFor([dialog] { return dialog->started() && !dialog->working(); }, 60000));
            // Lets queued updates to the tick boxes, the error list and the status line arrive
            // before they are read.
            QApplication::processEvents();
            state.caption = dialog->windowTitle();
            for (QCheckBox* box : dialog->findChildren<QCheckBox*>()) {
                // Only boxes named "Table..." are counted, so boxes such as the backup's
                // IncludeKey are left out of ticked and unticked.
                if (box->objectName().startsWith("Table"))
                    (box->isChecked() ? state.ticked : state.unticked) << box->text();
            }
            auto* errors = dialog->findChild<QListWidget*>("ErrorList");
            // A hidden error list counts as no errors, whatever rows it holds.
            for (int i = 0; errors->isVisible() && i < errors->count(); ++i)
                state.errors << errors->item(i)->text();
            state.status = dialog->findChild<QLabel*>("StatusLine")->text();
            state.stayedOpen = dialog->isVisible();
            // A window still open would keep the modal loop, and so trigger, waiting. It is closed
            // through its own Close button.
            if (state.stayedOpen)
                dialog->findChild<QPushButton*>("CloseButton")->click();
        });
        action(actionName)->trigger();
        return state;
    }

    // All archives in these tests go to Data.zip in the data directory.
    QString archive() { return m_home.home().dataDir() + "/Data.zip"; }
    // Adds one Users row with only LastName set.
    void addUser(const char* name) { addRow("Users", {{"LastName", s(name)}}); }
    QStringList userNames() {
        QStringList names;
        for (const Record& user : rows("Users"))
            names << user.text("LastName");
        return names;
    }
};

TEST_F(DataMaintenanceTest, BackupAsksForTheKeyThenWritesDataZip) {
    addUser("Backed");
    const WindowState state = runCommand("BackupAction", [](MaintenanceDialog& dialog) {
        auto* key = dialog.findChild<QCheckBox*>("IncludeKey");
        EXPECT_EQ(key->text(), s("Include the key for stored mail passwords"));
        EXPECT_TRUE(key->isChecked());
        // Unticking the key before Start checks that the choice is written to the settings.
        key->click();
        dialog.findChild<QPushButton*>("StartButton")->click();
    });
    EXPECT_EQ(state.caption, s("Zip Data"));
    // A clean run ends with 22 table boxes ticked; the restore test and the second repair expect
    // the same count.
    EXPECT_EQ(state.ticked.size(), 22);
    EXPECT_TRUE(state.errors.isEmpty());
    EXPECT_FALSE(state.stayedOpen);
    EXPECT_TRUE(QFileInfo::exists(archive()));
    EXPECT_TRUE(m_prompt.shown().contains(s("Process Complete")));
    EXPECT_FALSE(m_home.settings().boolValue(SettingKey::BackupIncludesKey)); // the choice is kept
}

TEST_F(DataMaintenanceTest, RestoreBringsBackTheBackupAndRefreshesTheWindows) {
    addUser("Backed");
    // The backup is made directly through BackupJob, so the menu command and its window are
    // exercised only for the restore.
    ASSERT_TRUE(BackupJob(m_home.home(), archive(), true).run({}).completed);
    // Replacing "Backed" with "Later" means only a real restore can leave exactly "Backed" in
    // Users.
    m_home.data().database().exec("DELETE FROM Users");
    addUser("Later");
    open<QWidget>("TUsersForm");

    // This answers the replace question, which comes before any other prompt, as the check on
    // shown().first() expects.
    m_prompt.setNextAnswer(PromptService::Answer::Yes);
    const WindowState state = runCommand("RestoreAction");
    EXPECT_EQ(state.caption, s("UnZip Data"));
    EXPECT_EQ(state.ticked.size(), 22);
    EXPECT_TRUE(m_prompt.shown().first().startsWith(s("Replace all current data with the backup")));
    EXPECT_TRUE(m_prompt.shown().contains(s("Process Complete")));
    EXPECT_EQ(m_main->tableWindow("TUsersForm"), nullptr); // closed while the data were replaced
    EXPECT_EQ(userNames(), QStringList{s("Backed")});
}

// Minimised and maximised windows too are gone, not only hidden, before the data they showed
// are replaced: nothing of theirs runs on into the new database (their timers included).
TEST_F(DataMaintenanceTest, RestoreLeavesNoWindowOnTheReplacedData) {
    addUser("Backed");
    ASSERT_TRUE(BackupJob(m_home.home(), archive(), true).run({}).completed);
    addUser("Later");
    // A QPointer turns null once its widget is deleted, so the loop below tells destroyed windows
    // from ones that were only hidden.
    QPointer<QWidget> windows[] = {&open<QWidget>("TBugForm"), &open<QWidget>("TEMailForm"),
                                   &open<QWidget>("TUsersForm"), &open<QWidget>("TProductsForm")};
    // The minimised and maximised states are set on each window's parent frame.
    windows[0]->parentWidget()->showMinimized();
    windows[1]->parentWidget()->showMinimized();
    windows[2]->parentWidget()->showMaximized();
    QApplication::processEvents();

    m_prompt.setNextAnswer(PromptService::Answer::Yes);
    runCommand("RestoreAction");
    EXPECT_TRUE(m_prompt.shown().contains(s("Process Complete")));
    for (const QPointer<QWidget>& window : windows)
        EXPECT_TRUE(window.isNull());
    // The mail window's timers would have fired by now.
    QTest::qWait(6000);
    EXPECT_EQ(userNames(), QStringList{s("Backed")});
    // Reopening the mail and bug windows on the restored data and letting events run for 200 ms
    // checks that they start on it.
    open<QWidget>("TEMailForm");
    open<QWidget>("TBugForm");
    QTest::qWait(200);
}

TEST_F(DataMaintenanceTest, RestoreWithoutArchiveOrWhileEditingChangesNothing) {
    addUser("Current");
    // With no Data.zip yet, restore stops at a prompt and opens no window.
    action("RestoreAction")->trigger();
    EXPECT_EQ(m_prompt.lastShown(), s("Data.zip not found"));

    // An open insert on the Users main cursor counts as an edit in progress. Each of the three
    // commands must answer with exactly that one prompt.
    m_home.data().mainCursor(tables::Users).insert();
    for (const char* command : {"BackupAction", "RestoreAction", "RepairAction"}) {
        m_prompt.clear();
        action(command)->trigger();
        EXPECT_EQ(m_prompt.shown(), QStringList{s("Please Save or Cancel your changes first")}) << command;
    }
    // After the insert is cancelled only "Current" remains, so none of the commands changed the
    // data.
    m_home.data().mainCursor(tables::Users).cancel();
    EXPECT_EQ(userNames(), QStringList{s("Current")});
}

TEST_F(DataMaintenanceTest, RepairShowsTheDamagedTableOnTheErrorPage) {
    addUser("Zzyzxmarker");
    // The tables are closed while the index file is damaged on disk, then reopened so repair meets
    // the damage.
    m_home.data().closeAll();
    damageIndexEntry(databaseFile(m_home.home().dataDir()), "Users.NameIndex", "Zzyzxmarker");
    m_home.data().openAll();

    const WindowState state = runCommand("RepairAction");
    EXPECT_EQ(state.caption, s("Repair Data"));
    // Only the damaged table stays unticked, leaving 21 of the 22 ticked.
    EXPECT_EQ(state.unticked, QStringList{s("Users")});
    EXPECT_EQ(state.ticked.size(), 21);
    EXPECT_EQ(state.errors, QStringList{s("Users.DAT damage or corruption present in the table.")});
    EXPECT_EQ(state.status, s("Process Complete, there were errors"));
    EXPECT_TRUE(state.stayedOpen);
    // After errors the window stays open instead of raising the completion prompt.
    EXPECT_FALSE(m_prompt.shown().contains(s("Process Complete")));
    EXPECT_EQ(userNames(), QStringList{s("Zzyzxmarker")}); // tables open again

    // A second repair ends with all 22 ticked and closes its window by itself.
    const WindowState again = runCommand("RepairAction");
    EXPECT_EQ(again.ticked.size(), 22);
    EXPECT_FALSE(again.stayedOpen);
    EXPECT_TRUE(m_prompt.shown().contains(s("Process Complete")));
}

TEST_F(DataMaintenanceTest, ExitWithAutoZipOnCloseBacksUpSilently) {
    addUser("AtExit");
    m_home.settings().setBool(SettingKey::AutoZipOnClose, true);
    bool sawWindow = false;
    // The backup window is only looked at while close() runs, never clicked, so the backup at exit
    // must go ahead without any input.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<MaintenanceDialog*>(QApplication::activeModalWidget());
        sawWindow = dialog && dialog->windowTitle() == s("Zip Data");
    });
    m_main->close();
    EXPECT_TRUE(sawWindow);
    EXPECT_TRUE(QFileInfo::exists(archive()));
    // The backup at exit raises no completion prompt, and the data are closed afterwards.
    EXPECT_FALSE(m_prompt.shown().contains(s("Process Complete")));
    EXPECT_FALSE(m_home.data().isOpen());
}

} // namespace
