/*
 * Exercises the main window through its menus, tool bar and table windows, with a temporary home
 * folder and a scripted prompt that records each message and gives set answers. TestTableWindow,
 * registered as "TTestForm", counts what the window asks of a table window and can refuse to
 * close. The tests cover the caption, the menu layout matched to the window registry, and view
 * toggles stored at once. They also cover exit refused while a record is edited, one instance per
 * window class, and Start Over for sample data only. The last ones cover the start-up order of
 * splash, wizard and tips, and raising a minimised window.
 */
#include "gui/app/MainWindow.h"

#include "TestTableWindow.h"
#include "core/base/IniFile.h"
#include "core/base/StringRes.h"
#include "core/data/DataModule.h"
#include "core/data/FieldNames.h"
#include "gui/app/AboutBox.h"
#include "gui/app/TSetupWizardForm.h"
#include "gui/app/TipsDialog.h"
#include "gui/framework/GuiTexts.h"
#include "support/TestHome.h"
#include "support_gui/ScriptedPrompt.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolBar>
#include <gtest/gtest.h>

using namespace tv;

namespace {

// Each test gets a fresh home and prompt. openWindow may be called again to check what a newly
// built window reads from the stored settings.
class MainWindowTest : public testing::Test {
  protected:
    MainWindow& openWindow() {
        // The new window is built before the assignment destroys the previous one, so for a moment
        // both exist.
        m_window = std::make_unique<MainWindow>(m_home.data(), m_home.settings());
        return *m_window;
    }
    QAction* action(const char* name) {
        // Found by object name; a missing action records a failure naming it.
        QAction* found = m_window->findChild<QAction*>(QLatin1String(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    // Shows the window and waits for the deferred start-up step.
    void showAndStartUp() {
        // The spy is made before show() so the start-up signal emitted after showing is not
        // missed; wait() runs the event loop for up to five seconds.
        QSignalSpy startedUp(m_window.get(), &MainWindow::startedUp);
        m_window->show();
        ASSERT_TRUE(startedUp.wait(5000));
        QCoreApplication::processEvents(); // the tips are offered one event later
    }
    TestTableWindow* openTestWindow(bool startAdding = false) {
        // Yields null when the class is not registered, since openTableWindow returns null for an
        // unknown name.
        return dynamic_cast<TestTableWindow*>(
            m_window->openTableWindow(QLatin1String(TestTableWindow::ClassName), startAdding));
    }
    IniFile settingsOnDisk() const {
        // Reads the file anew so that checks see what was written to disk, not the settings held
        // in memory.
        IniFile file;
        file.load(m_home.home().settingsFile());
        return file;
    }

    test::TestHome m_home;
    test::ScriptedPrompt m_prompt;
    std::unique_ptr<MainWindow> m_window;
};

TEST_F(MainWindowTest, CaptionIsTheCompanyFollowedByRegistrationDatabase) {
    // The caption is read when the window is built, hence a second window after setting the
    // company.
    EXPECT_EQ(openWindow().windowTitle(), QStringLiteral("Tallyvane")); // no company yet
    m_home.settings().setText(SettingKey::Company, QStringLiteral("Acme Tools"));
    EXPECT_EQ(openWindow().windowTitle(), QStringLiteral("Acme Tools Registration Database"));
}

TEST_F(MainWindowTest, FileMenuOpensTheTableWindowsThatExist) {
    openWindow();
    const QList<QAction*> menus = m_window->menuBar()->actions();
    QStringList titles;
    for (QAction* menu : menus)
        titles << menu->text();
    EXPECT_EQ(titles, (QStringList{"&File", "&View", "&Reports", "&Utility", "&Help"}));

    const std::vector<std::tuple<const char*, const char*, const char*>> expected = {
        {"TProductsForm", "&Products...", "Ctrl+P"},
        {"TFeesForm", "&Fees...", "Ctrl+F"},
        {"TRegIDForm", "Product Registration &ID's...", "Ctrl+I"},
        {"TUsersForm", "&Users...", "Ctrl+U"},
        {"TRegistrationForm", "&Registrations...", "Ctrl+R"},
        {"TRegReplysForm", "Registration Repl&ys...", "Ctrl+Y"},
        {"TEMailParserForm", "E&Mail Parsers...", "Ctrl+M"},
        {"TEMailForm", "&EMail...", "Ctrl+E"},
        {"TEMailNotesForm", "EMail &Notes...", "Ctrl+N"},
        {"TBugForm", "&Bugs and Requests... ", "Ctrl+B"},
    };
    const QList<QAction*> fileItems = menus.first()->menu()->actions();
    // Ten table commands, then a separator and Exit: twelve items.
    ASSERT_EQ(fileItems.size(), static_cast<int>(expected.size()) + 2);
    for (size_t i = 0; i < expected.size(); ++i) {
        const auto& [className, text, shortcut] = expected[i];
        QAction* item = fileItems[static_cast<int>(i)];
        EXPECT_EQ(item->objectName(), QLatin1String(className));
        EXPECT_EQ(item->text(), QLatin1String(text));
        EXPECT_EQ(item->shortcut(), QKeySequence(QLatin1String(shortcut)));
        // An item is enabled only when its class is registered, so in this test program the
        // unregistered windows are greyed out.
        EXPECT_EQ(item->isEnabled(), TableWindowRegistry::instance().contains(QLatin1String(className)))
            << className;
    }
    EXPECT_TRUE(fileItems[static_cast<int>(expected.size())]->isSeparator());
    EXPECT_EQ(fileItems.last()->text(), QStringLiteral("E&xit"));

    // The tool bar runs the same commands, then Help and Exit.
    const QList<QAction*> buttons = m_window->findChild<QToolBar*>(QStringLiteral("MainToolBar"))->actions();
    // Buttons 0 to 9 run the ten table commands, 10 is Help, and 11 is the very Exit action of the
    // menu.
    ASSERT_GE(buttons.size(), 12);
    EXPECT_EQ(buttons[0]->toolTip(), QStringLiteral("Products"));
    EXPECT_EQ(buttons[9]->toolTip(), QStringLiteral("Bugs & Requests"));
    EXPECT_EQ(buttons[10]->toolTip(), QStringLiteral("Help"));
    EXPECT_EQ(buttons[11], action("ExitAction"));
}

TEST_F(MainWindowTest, ViewTogglesApplyAndAreStoredAtOnce) {
    openWindow().show();
    TestTableWindow* table = openTestWindow();
    ASSERT_NE(table, nullptr);
    auto* toolBar = m_window->findChild<QToolBar*>(QStringLiteral("MainToolBar"));
    EXPECT_TRUE(toolBar->isVisible());

    // Each toggle changes the window and writes its setting at once, not at exit.
    action("ViewMainToolBar")->trigger();
    EXPECT_FALSE(toolBar->isVisible());
    EXPECT_FALSE(m_home.settings().boolValue(SettingKey::ShowMainToolBar));

    // The captions toggle asks each open table window to reapply the user settings, counted here.
    const int appliedBefore = table->settingsApplied;
    action("ViewButtonCaptions")->trigger();
    EXPECT_FALSE(m_home.settings().boolValue(SettingKey::ShowBtnCaptions));
    EXPECT_EQ(table->settingsApplied, appliedBefore + 1);

    action("ViewDeskTopList")->trigger();
    EXPECT_FALSE(m_home.settings().boolValue(SettingKey::ShowDeskTopList));
    EXPECT_FALSE(m_window->findChild<QWidget*>(QStringLiteral("DeskTopList"))->isVisible());

    action("ViewMainToolBar")->trigger();
    EXPECT_TRUE(toolBar->isVisible());
    EXPECT_TRUE(m_home.settings().boolValue(SettingKey::ShowMainToolBar));

    // A new main window starts from the stored choices.
    openWindow();
    // The new window reads the stored choices: captions and desktop list off, tool bar back on.
    EXPECT_FALSE(action("ViewButtonCaptions")->isChecked());
    EXPECT_FALSE(action("ViewDeskTopList")->isChecked());
    EXPECT_TRUE(action("ViewMainToolBar")->isChecked());
}

TEST_F(MainWindowTest, ExitIsRefusedWhileATableIsEditedThenWritesTheSettings) {
    openWindow().show();
    action("ViewDeskTopList")->trigger();
    Cursor& users = m_home.data().mainCursor(tables::Users);
    // A Users record being inserted counts as a table being edited.
    users.insert();

    action("ExitAction")->trigger();
    EXPECT_EQ(m_prompt.shown(), QStringList{WindowTexts::SaveOrCancelFirst});
    EXPECT_TRUE(m_window->isVisible());
    // close() returns false because the refusal ignores the close event; the message is shown a
    // second time.
    EXPECT_FALSE(m_window->close()); // the title bar's close takes the same path
    EXPECT_EQ(m_prompt.shown().size(), 2);
    EXPECT_TRUE(m_home.data().isOpen());

    users.cancel();
    // A change made after the window opened must still reach the file, so exit writes the current
    // settings.
    m_home.settings().countries().add(QStringLiteral("Peru")); // typed into a record meanwhile
    action("ExitAction")->trigger();
    EXPECT_FALSE(m_window->isVisible());
    EXPECT_FALSE(m_home.data().isOpen());
    const IniFile written = settingsOnDisk();
    // The default is true, so false proves that the key was written.
    EXPECT_FALSE(written.readBool(QStringLiteral("Customize"), QStringLiteral("ShowDeskTopList"), true));
    EXPECT_TRUE(written.hasKey(QStringLiteral("Countries"), QStringLiteral("Peru")));
}

TEST_F(MainWindowTest, ExitWaitsForEveryTableWindowToAgreeToClose) {
    openWindow().show();
    TestTableWindow* table = openTestWindow();
    // The test window then ignores its close event.
    table->refuseClose = true; // as after "Save Changes?" and a failed validation

    EXPECT_FALSE(m_window->close());
    // While the close is refused, the window stays registered and the database stays open.
    EXPECT_EQ(m_window->tableWindow(QLatin1String(TestTableWindow::ClassName)), table);
    EXPECT_TRUE(m_home.data().isOpen());

    table->refuseClose = false;
    EXPECT_TRUE(m_window->close());
    // Once it closes, the main window forgets it.
    EXPECT_EQ(m_window->tableWindow(QLatin1String(TestTableWindow::ClassName)), nullptr);
}

TEST_F(MainWindowTest, OpeningATableWindowTwiceKeepsOneInstance) {
    openWindow().show();
    // The counter is static and shared by every test, so it is reset here.
    TestTableWindow::created = 0;
    // With this setting on, opening a table window also opens its inspector.
    m_home.settings().setBool(SettingKey::AutoOpenDataInsp, true);

    TestTableWindow* first = openTestWindow();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->placementsRestored, 1);
    EXPECT_EQ(first->captionsSet, 1);
    EXPECT_EQ(first->inspectorOpened, 1);
    // setCaptionToRecordCount gives "1 Tests", and the MDI subwindow shows that title.
    EXPECT_EQ(first->parentWidget()->windowTitle(), QStringLiteral("1 Tests"));

    // A second open returns the same instance and activates it; its placement is not restored
    // again.
    EXPECT_EQ(openTestWindow(), first);
    EXPECT_EQ(TestTableWindow::created, 1);
    EXPECT_EQ(m_window->mdiArea()->subWindowList().size(), 1);
    EXPECT_EQ(m_window->mdiArea()->activeSubWindow()->widget(), first);
    EXPECT_EQ(first->placementsRestored, 1);

    // Resetting record counts calls setCaptionToRecordCount on the open window, so captionsSet
    // goes from 1 to 2.
    m_window->resetRecordCounts();
    EXPECT_EQ(first->captionsSet, 2);

    // Closed windows are forgotten: the next open makes a new one.
    EXPECT_TRUE(m_window->closeTableWindow(QLatin1String(TestTableWindow::ClassName)));
    EXPECT_EQ(m_window->tableWindow(QLatin1String(TestTableWindow::ClassName)), nullptr);
    EXPECT_NE(openTestWindow(), nullptr);
    EXPECT_EQ(TestTableWindow::created, 2);

    EXPECT_EQ(m_window->openTableWindow(QStringLiteral("TNoSuchForm")), nullptr);
}

TEST_F(MainWindowTest, StartAddingOnOpenOnlyWhileTheTableIsBrowsing) {
    openWindow().show();
    // startAdding is called only while isBrowsing() is true; afterwards editing is true, so a
    // second request is ignored.
    TestTableWindow* table = openTestWindow(true);
    EXPECT_EQ(table->addsStarted, 1);
    EXPECT_EQ(openTestWindow(true), table); // already adding: left as it is
    EXPECT_EQ(table->addsStarted, 1);
    // Back to browsing, so the next request starts adding again.
    table->editing = false;
    openTestWindow(true);
    EXPECT_EQ(table->addsStarted, 2);
    openTestWindow(false);
    EXPECT_EQ(table->addsStarted, 2);
}

TEST_F(MainWindowTest, StartOverIsOfferedOnlyForSampleData) {
    for (const auto& [description, offered] :
         std::vector<std::pair<QString, bool>>{{QString(), false},
                                               {QStringLiteral("test"), false},
                                               {QStringLiteral("Tests"), false},
                                               {QStringLiteral("Test"), true}}) {
        Database& db = m_home.data().database();
        // Only the table description changes; the version is kept. Of the four descriptions, only
        // "Test" offers the action, so a lowercase or plural form does not count.
        db.setTableInfo(QStringLiteral("Registrations"), db.tableVersion(QStringLiteral("Registrations")),
                        description);
        // Whether Start Over is offered is decided when the window is built, so each pass builds a
        // new one.
        openWindow();
        EXPECT_EQ(m_window->findChild<QAction*>(QStringLiteral("StartOverAction")) != nullptr, offered)
            << description.toStdString();
    }
    // Offered, it sits at the top of the Data submenu, above a separator.
    const QList<QAction*> dataItems = m_window->findChild<QMenu*>(QStringLiteral("DataMenu"))->actions();
    EXPECT_EQ(dataItems.at(0)->objectName(), QStringLiteral("StartOverAction"));
    EXPECT_TRUE(dataItems.at(1)->isSeparator());
}

TEST_F(MainWindowTest, StartOverEmptiesEveryTableAndIsThenHidden) {
    Database& db = m_home.data().database();
    db.setTableInfo(QStringLiteral("Registrations"), db.tableVersion(QStringLiteral("Registrations")),
                    StringRes::SampleDataMark);
    Cursor& users = m_home.data().mainCursor(tables::Users);
    users.insert();
    users.setValue(QStringLiteral("LastName"), QStringLiteral("Sample"));
    openWindow().show();
    openTestWindow();

    // The Users record is still being inserted, so the command is refused with the same message as
    // exit.
    action("StartOverAction")->trigger(); // refused: a record is being added
    EXPECT_EQ(m_prompt.shown(), QStringList{WindowTexts::SaveOrCancelFirst});
    users.post();
    ASSERT_EQ(db.count(QStringLiteral("Users")), 1);

    // It asks first, with No as the default answer; No keeps everything.
    m_prompt.clear();
    m_prompt.setNextAnswer(PromptService::Answer::No);
    action("StartOverAction")->trigger();
    EXPECT_EQ(m_prompt.shown(), QStringList{WindowTexts::StartOverQuestion});
    EXPECT_EQ(m_prompt.lastDefault(), PromptService::Answer::No);
    EXPECT_EQ(db.count(QStringLiteral("Users")), 1);
    EXPECT_NE(m_window->tableWindow(QLatin1String(TestTableWindow::ClassName)), nullptr);
    EXPECT_TRUE(action("StartOverAction")->isVisible());

    m_prompt.setNextAnswer(PromptService::Answer::Yes);
    action("StartOverAction")->trigger();
    // After Yes the data is emptied and reopened. Users is empty, Currency is seeded again, table
    // windows are closed and the action is hidden. The database is fetched again because it was
    // reopened.
    EXPECT_EQ(m_prompt.lastShown(), QString(WindowTexts::DataCleared));
    Database& reopened = m_home.data().database();
    EXPECT_EQ(reopened.count(QStringLiteral("Users")), 0);
    EXPECT_GT(reopened.count(QStringLiteral("Currency")), 0); // seeded again
    EXPECT_EQ(m_window->tableWindow(QLatin1String(TestTableWindow::ClassName)), nullptr);
    EXPECT_FALSE(action("StartOverAction")->isVisible());
    EXPECT_FALSE(m_home.data().startOverOffered());
}

// A first run opens the setup wizard instead; the tips follow when it closes.
TEST_F(MainWindowTest, StartUpClosesTheSplashAndOffersTipsAfterTheWizardOrWhenWanted) {
    // Three cases: a first run with tips off, a later run with tips off, and a later run with tips
    // on.
    for (const auto& [setUpBefore, showTips] : {std::pair{false, false}, {true, false}, {true, true}}) {
        m_home.settings().setBool(SettingKey::WizardRan, setUpBefore);
        m_home.settings().setBool(SettingKey::ShowTips, showTips);
        openWindow();
        auto splash = std::make_unique<AboutBox>(AboutBox::Form::Splash);
        QPointer<AboutBox> splashShown = splash.get();
        splash->show();
        // The window takes the splash; the QPointer shows whether start-up deleted it.
        m_window->setSplash(std::move(splash));
        showAndStartUp();
        EXPECT_TRUE(splashShown.isNull());
        auto* wizard = m_window->findChild<TSetupWizardForm*>();
        EXPECT_EQ(wizard != nullptr, !setUpBefore);
        EXPECT_EQ(m_window->findChild<TipsDialog*>() != nullptr, setUpBefore && showTips) << setUpBefore;
        if (wizard) {
            // Cancelling the first-run wizard offers the tips even though ShowTips is false here,
            // and writes WizardRan to disk.
            wizard->cancel();
            QCoreApplication::processEvents();
            EXPECT_NE(m_window->findChild<TipsDialog*>(), nullptr);
            EXPECT_TRUE(
                settingsOnDisk().readBool(QStringLiteral("Customize"), QStringLiteral("WizardRan"), false));
        }
    }
}

TEST_F(MainWindowTest, DamagedKeyFileIsNamedAtStartAndTheProgramRuns) {
    QFile key(QDir(m_home.path()).filePath(QStringLiteral("Tallyvane.key")));
    ASSERT_TRUE(key.open(QIODevice::WriteOnly));
    key.write("damaged");
    key.close();
    openWindow();
    showAndStartUp();
    // Exactly one message, naming the key file, and the program goes on to open table windows.
    ASSERT_EQ(m_prompt.shown().size(), 1);
    EXPECT_TRUE(m_prompt.lastShown().contains(key.fileName())) << m_prompt.lastShown().toStdString();
    EXPECT_NE(openTestWindow(), nullptr);
    ASSERT_TRUE(key.open(QIODevice::ReadOnly));
    // Start-up leaves the damaged file as it was.
    EXPECT_EQ(key.readAll(), "damaged");
}

TEST_F(MainWindowTest, TipsShowNumberedTipsAndStoreTheCheckBoxWhenClosed) {
    m_home.settings().setBool(SettingKey::WizardRan, true);
    openWindow();
    showAndStartUp();
    auto* tips = m_window->findChild<TipsDialog*>();
    ASSERT_NE(tips, nullptr);
    auto* number = tips->findChildren<QLabel*>().at(0);
    auto* text = tips->findChildren<QLabel*>().at(1);

    // Next goes from tip 10 to tip 1.
    tips->showTip(10);
    EXPECT_EQ(number->text(), QStringLiteral("Tip #10"));
    EXPECT_EQ(text->text(), QString(WindowTexts::Tip10));
    // The button is found by its caption.
    for (QPushButton* button : tips->findChildren<QPushButton*>()) {
        if (button->text() == QStringLiteral("&Next Tip"))
            button->click();
    }
    EXPECT_EQ(tips->currentTip(), 1);
    EXPECT_EQ(text->text(), QString(WindowTexts::Tip1));

    auto* showOnStartup = tips->findChild<QCheckBox*>();
    EXPECT_TRUE(showOnStartup->isChecked());
    showOnStartup->setChecked(false);
    // The check box is stored only when the dialog closes.
    EXPECT_TRUE(m_home.settings().boolValue(SettingKey::ShowTips)); // stored when the dialog closes
    tips->close();
    EXPECT_FALSE(m_home.settings().boolValue(SettingKey::ShowTips));
}

TEST_F(MainWindowTest, SecondStartBringsTheMinimisedWindowBack) {
    openWindow().showMinimized();
    // bringToFront restores a minimised window.
    m_window->bringToFront();
    EXPECT_FALSE(m_window->isMinimized());
}

} // namespace
