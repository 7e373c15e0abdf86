/*
 * Drives the setup wizard of a main window from a shared window fixture. Pages are reached by
 * calling next() until a page number is met. Table steps open their table window, which next()
 * closes, and settings steps open the settings window on their one tab. A first run with sample
 * data skips the table steps, and cancelling or finishing stores WizardRan on disk. Opening the
 * wizard again brings back the one already open.
 */
#include "core/base/Settings.h"
#include "core/base/StringRes.h"
#include "core/data/DataModule.h"
#include "core/data/Database.h"
#include "gui/app/TSetupWizardForm.h"
#include "gui/app/WizardPages.h"
#include "gui/customize/TCustomizeForm.h"
#include "gui/framework/GuiTexts.h"
#include "gui/framework/TableWindow.h"
#include "support_gui/WindowFixture.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTextBrowser>
#include <QTimer>

using namespace tv;
using namespace tv::test;

namespace {

class SetupWizardTest : public WindowFixture {
  protected:
    // openSetupWizard returns the wizard already open, so repeated calls reach the same one.
    TSetupWizardForm& wizard() { return *m_main->openSetupWizard(); }
    void goTo(int page) {
        // Only moves forward. If next() skips the wanted page, the loop passes it and the
        // assertion fails.
        while (wizard().page() < page)
            wizard().next();
        ASSERT_EQ(wizard().page(), page);
    }
    void markSampleData() {
        Database& db = m_home.data().database();
        db.setTableInfo(s("Registrations"), db.tableVersion(s("Registrations")), StringRes::SampleDataMark);
    }
    // The wizard of a first run: the main window read WizardRan = false at its start.
    TSetupWizardForm& firstRunWizard() {
        // Set before the window is built, because the main window reads WizardRan when it starts.
        m_home.settings().setBool(SettingKey::WizardRan, false);
        m_main = std::make_unique<MainWindow>(m_home.data(), m_home.settings());
        return *m_main->openSetupWizard();
    }
};

TEST_F(SetupWizardTest, EachTableStepOpensItsWindowAndClosesItWhenMovingOn) {
    const std::vector<std::pair<int, const char*>> steps = {
        {3, "TProductsForm"},    {4, "TFeesForm"},       {5, "TRegIDForm"}, {6, "TRegReplysForm"},
        {7, "TEMailParserForm"}, {8, "TEMailNotesForm"}, {9, "TUsersForm"}, {10, "TRegistrationForm"}};
    for (const auto& [page, className] : steps) {
        goTo(page);
        EXPECT_TRUE(wizard().doItButton().isVisible()) << page;
        EXPECT_TRUE(wizard().text().toPlainText().startsWith(WizardPages::all()[size_t(page)].title)) << page;
        // Steps whose window class is not registered in this program keep their Do It button but
        // are not opened.
        if (!TableWindowRegistry::instance().contains(s(className)))
            continue; // a window another part of the program brings
        wizard().doIt();
        QWidget* window = m_main->tableWindow(s(className));
        ASSERT_NE(window, nullptr) << className;
        // A window opened by a wizard step is not part of the saved desktop.
        EXPECT_FALSE(dynamic_cast<TableWindow*>(window)->belongsToDesktop());
        wizard().next();
        EXPECT_EQ(m_main->tableWindow(s(className)), nullptr) << className;
    }
    // On the last page the Finished button replaces Do It.
    goTo(WizardPages::LastPage);
    EXPECT_TRUE(wizard().isFinished());
    EXPECT_TRUE(wizard().finishedButton().isVisible());
    EXPECT_FALSE(wizard().doItButton().isVisible());
}

// The settings steps open the settings window on their one page.
TEST_F(SetupWizardTest, EachSettingsStepOpensTheSettingsWindowOnItsPage) {
    const std::vector<std::pair<int, int>> steps = {
        {2, TCustomizeForm::Currency},  {11, TCustomizeForm::Bugs},    {12, TCustomizeForm::Signatures},
        {13, TCustomizeForm::EmailOut}, {14, TCustomizeForm::EmailIn}, {15, TCustomizeForm::Email},
        {16, TCustomizeForm::General},  {17, TCustomizeForm::Colors}};
    for (const auto& [step, page] : steps) {
        goTo(step);
        ASSERT_TRUE(wizard().doItButton().isEnabled()) << step;
        // -1 means no tab shown, a tab index means exactly one, -2 means more than one.
        int shown = -1;
        // doIt() shows the settings window modally and returns only when it closes. This zero
        // timer runs inside that modal loop, reads the visible tabs, then cancels the window.
        QTimer::singleShot(0, [&shown] {
            auto* customize = qobject_cast<TCustomizeForm*>(QApplication::activeModalWidget());
            ASSERT_NE(customize, nullptr);
            for (int tab = 0; tab < customize->pages().count(); ++tab)
                if (customize->pages().isTabVisible(tab))
                    shown = shown == -1 ? tab : -2; // -2: more than one
            customize->cancel();
        });
        wizard().doIt();
        EXPECT_EQ(shown, page) << step;
    }
}

TEST_F(SetupWizardTest, AStepWindowThatKeepsAnUnsavedRecordKeepsTheWizardOnItsPage) {
    goTo(3);
    wizard().doIt();
    auto* products = dynamic_cast<TableWindow*>(m_main->tableWindow(s("TProductsForm")));
    ASSERT_NE(products, nullptr);
    products->addRecord();
    // Without a product number the save fails even after Yes to "Save Changes?". The window stays
    // open and the wizard stays on page 3.
    products->cursor().setValue(s("Price"), 5.0);        // no product number: the save fails
    m_prompt.setNextAnswer(ScriptedPrompt::Answer::Yes); // "Save Changes?"
    wizard().next();
    EXPECT_EQ(wizard().page(), 3);
    EXPECT_NE(m_main->tableWindow(s("TProductsForm")), nullptr);
    // Cancelled so that the unsaved record does not block closing later.
    products->cancelChanges();
}

TEST_F(SetupWizardTest, AFirstRunPassesOverTheTableStepsAndCancelStoresThatItRan) {
    markSampleData();
    TSetupWizardForm& first = firstRunWizard();
    // Cancelling a first run shows the sample-data note, emits closedOnFirstRun once and writes
    // WizardRan.
    first.next();
    ASSERT_EQ(first.page(), 1);
    QSignalSpy firstRunClosed(&first, &TSetupWizardForm::closedOnFirstRun);
    first.cancel();
    EXPECT_EQ(m_prompt.lastShown(), QString(WindowTexts::TestDataTitle) + "\n\n" +
                                        WindowTexts::TestDataExplained + WindowTexts::TestDataStartOver);
    EXPECT_EQ(firstRunClosed.count(), 1);
    tv::IniFile onDisk;
    onDisk.load(m_home.home().settingsFile());
    EXPECT_TRUE(onDisk.readBool(s("Customize"), s("WizardRan"), false));

    TSetupWizardForm& again = firstRunWizard();
    QList<int> forward{again.page()};
    while (again.page() < WizardPages::LastPage) {
        again.next();
        forward << again.page();
    }
    // On a first run with sample data, next() passes over steps 3 to 15.
    EXPECT_EQ(forward, (QList<int>{0, 1, 2, 16, 17, 18}));
    EXPECT_TRUE(again.text().toPlainText().contains(WindowTexts::TestDataStartOver));
    again.back();
    again.back();
    again.back();
    // back() skips the same steps: three steps back from the last page land on page 2.
    EXPECT_EQ(again.page(), 2);
}

TEST_F(SetupWizardTest, FinishedStoresTheCompanyAndBaseCurrencyWithoutTheSampleDataNote) {
    markSampleData();
    ASSERT_EQ(wizard().page(), 0);
    goTo(WizardPages::CompanyPage);
    EXPECT_TRUE(wizard().companyField().isVisibleTo(&wizard()));
    wizard().companyField().setText(s("Acme Tools"));
    goTo(WizardPages::CurrencyPage);
    const int euro = wizard().currencyList().findText(s("Euro"));
    ASSERT_GE(euro, 0);
    wizard().currencyList().setCurrentIndex(euro);
    goTo(WizardPages::LastPage);
    m_prompt.clear();
    wizard().finish();
    // With the company and currency set, finishing shows no message, not even the sample-data
    // note.
    EXPECT_TRUE(m_prompt.shown().isEmpty());

    tv::IniFile onDisk;
    onDisk.load(m_home.home().settingsFile());
    EXPECT_EQ(onDisk.readString(s("Customize"), s("Company")), s("Acme Tools"));
    // The chosen currency is stored as a number.
    EXPECT_EQ(onDisk.readInt(s("Customize"), s("DefaultCurrency"), 0), 5);
    EXPECT_TRUE(onDisk.readBool(s("Customize"), s("WizardRan"), false));
}

TEST_F(SetupWizardTest, OpeningTheWizardAgainBringsTheSameOneForward) {
    TSetupWizardForm* shown = &wizard();
    shown->next();
    QAction* item = m_main->findChild<QAction*>(s("SetupWizardAction"));
    ASSERT_NE(item, nullptr);
    // The menu item brings the same wizard forward and keeps its page.
    item->trigger();
    EXPECT_EQ(&wizard(), shown);
    EXPECT_EQ(shown->page(), 1);
}

} // namespace
