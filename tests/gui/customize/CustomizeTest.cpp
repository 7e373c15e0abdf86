/*
 * Tests drive the customize form against the fixture's home settings. Each test builds a fresh
 * form through form(), edits its controls by object name or through page accessors, then saves or
 * cancels, and checks either the in-memory settings or the settings file read back from disk.
 * form() replaces m_form, so control() always searches the latest form and must only be called
 * after form(). The cases cover spin-box clamping, colours stored as decimal numbers, delimiter
 * fallback, country lists, single-page opening and re-applying settings to open windows.
 */
#include "core/base/Settings.h"
#include "gui/customize/ColorButton.h"
#include "gui/customize/ColorsPage.h"
#include "gui/customize/EmailOptionsPage.h"
#include "gui/customize/GeneralPage.h"
#include "gui/customize/TCustomizeForm.h"
#include "gui/framework/GuiTexts.h"
#include "gui/framework/TableWindow.h"
#include "gui/widgets/SettingColor.h"
#include "support_gui/WindowFixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTabWidget>
#include <QTextBlock>
#include <QTimer>
#include <QToolButton>

using namespace tv;
using namespace tv::test;

namespace {

class CustomizeTest : public WindowFixture {
  protected:
    // Builds a new form on the fixture's main window, with that window as parent, and destroys any
    // earlier form held in m_form; the default argument opens every page.
    TCustomizeForm& form(int page = TCustomizeForm::AllPages) {
        m_form = std::make_unique<TCustomizeForm>(*m_main, page, m_main.get());
        return *m_form;
    }
    // Finds a child of the current form by object name and throws rather than returning null, so a
    // renamed control fails the test with its name instead of crashing.
    template <typename Widget> Widget* control(const char* name) {
        auto* found = m_form->findChild<Widget*>(s(name));
        if (!found)
            throw std::runtime_error(std::string("no control ") + name);
        return found;
    }
    // Loads the file again on every call, so checks see what save() wrote rather than the
    // in-memory settings.
    IniFile settingsOnDisk() {
        IniFile file;
        file.load(m_home.home().settingsFile());
        return file;
    }
    std::unique_ptr<TCustomizeForm> m_form;
};

// Each page's controls start from the settings, count as a change when edited (except the
// token colour and delimiter), and reach the settings file through Save.
TEST_F(CustomizeTest, EveryPageShowsItsSettingsAndSaveStoresThem) {
    // key is the entry in the Customize section, stored is the text expected there after save(),
    // and isChange is whether the edit alone must make hasChanges() true.
    struct Case {
        const char* name;
        std::function<void(TCustomizeForm&)> edit;
        const char* key;
        QString stored;
        bool isChange;
    };
    // The spin boxes clamp out-of-range values, so 0 reaches the file as 1 and 90 as 60; colours
    // are written in decimal, so 0x00FF00 is stored as 65280 and 0xFF as 255.
    const std::vector<Case> cases = {
        {"company", [&](TCustomizeForm&) { control<QLineEdit>("CompanyEdit")->setText(s("Acme")); },
         "Company", s("Acme"), true},
        {"tool bar", [&](TCustomizeForm&) { control<QCheckBox>("ShowMainToolBar")->setChecked(false); },
         "ShowMainToolBar", s("0"), true},
        {"backup on exit", [&](TCustomizeForm&) { control<QCheckBox>("AutoZipOnClose")->setChecked(true); },
         "AutoZipOnClose", s("1"), true},
        {"time-out", [&](TCustomizeForm&) { control<QSpinBox>("ConnectionTimeOut")->setValue(30); },
         "ConnectionTimeOut", s("30"), true},
        {"time-out below range",
         [&](TCustomizeForm&) { control<QSpinBox>("ConnectionTimeOut")->setValue(0); }, "ConnectionTimeOut",
         s("1"), true},
        {"check above range", [&](TCustomizeForm&) { control<QSpinBox>("AutoGetEmailTime")->setValue(90); },
         "AutoGetEmailTime", s("60"), true},
        {"grid colour",
         [&](TCustomizeForm& f) { f.colorsPage().button(SettingKey::GridColor).setStored(0x00FF00); },
         "GridColor", s("65280"), true},
        {"token colour",
         [&](TCustomizeForm& f) { f.colorsPage().button(SettingKey::ReplyDelimiterColor).setStored(0xFF); },
         "ReplyDelimiterColor", s("255"), false},
        {"token delimiter", [&](TCustomizeForm& f) { f.colorsPage().delimiters().setCurrentIndex(1); },
         "ReplyEndDelimiter", s("}"), false},
        {"default desktop",
         [&](TCustomizeForm& f) { f.generalPage().defaultDesktop().setCurrentText(s("No Desktop")); },
         "DefaultDeskTop", s("No Desktop"), false},
    };
    // Each case starts a new form from whatever the previous case saved; before any edit
    // hasChanges() must be false.
    for (const Case& c : cases) {
        TCustomizeForm& customize = form();
        EXPECT_FALSE(customize.hasChanges()) << c.name;
        c.edit(customize);
        EXPECT_EQ(customize.hasChanges(), c.isChange) << c.name;
        customize.save();
        EXPECT_TRUE(customize.saved());
        EXPECT_EQ(settingsOnDisk().readString(s("Customize"), s(c.key)), c.stored) << c.name;
    }
}

TEST_F(CustomizeTest, CancelAsksOnlyWhenSomethingChangedAndKeepsTheOldValues) {
    form().colorsPage().button(SettingKey::ReplyDelimiterColor).setStored(0x123456);
    m_form->cancel(); // no question: the token colour is not part of the test
    EXPECT_TRUE(m_prompt.shown().isEmpty());
    EXPECT_FALSE(m_form->saved());
    EXPECT_EQ(m_home.settings().intValue(SettingKey::ReplyDelimiterColor), 255);

    // An edit that counts as a change makes cancel() ask the save question; the scripted No
    // discards the edit, and Yes below saves it just as save() would.
    form();
    control<QCheckBox>("ShowTips")->setChecked(true);
    m_prompt.setNextAnswer(ScriptedPrompt::Answer::No);
    m_form->cancel();
    EXPECT_EQ(m_prompt.lastShown(), WindowTexts::SaveChangesQuestion);
    EXPECT_FALSE(m_home.settings().boolValue(SettingKey::ShowTips));

    form();
    control<QCheckBox>("ShowTips")->setChecked(true);
    m_prompt.setNextAnswer(ScriptedPrompt::Answer::Yes);
    m_form->cancel();
    EXPECT_TRUE(m_form->saved());
    EXPECT_TRUE(m_home.settings().boolValue(SettingKey::ShowTips));
}

TEST_F(CustomizeTest, DelimitersThatMatchNoItemShowTheFirstAndResetsGiveTheDefaults) {
    m_home.settings().setText(SettingKey::ReplyStartDelimiter, s("|"));
    TCustomizeForm& customize = form();
    // "|" matches no entry in the delimiter list, so the combo falls back to its first entry "[
    // ]", and saving then writes that entry's pair "[" and "]" even though the delimiter was never
    // edited.
    EXPECT_EQ(customize.colorsPage().delimiters().currentText(), s("[  ]"));

    customize.colorsPage().button(SettingKey::GridColor).setStored(0x00FF00);
    // System defaults store symbolic system colours such as WindowBackground or None; program
    // defaults store InfoBackground and the fixed value 16711680 for the active row.
    customize.colorsPage().resetToSystemDefaults();
    EXPECT_EQ(customize.colorsPage().button(SettingKey::GridColor).stored(), StoredColour::WindowBackground);
    EXPECT_EQ(customize.colorsPage().button(SettingKey::GridActiveRowColor).stored(), StoredColour::None);
    customize.colorsPage().resetToProgramDefaults();
    EXPECT_EQ(customize.colorsPage().button(SettingKey::GridColor).stored(), StoredColour::InfoBackground);
    EXPECT_EQ(customize.colorsPage().button(SettingKey::GridActiveRowColor).stored(), 16711680);
    customize.save();
    const IniFile onDisk = settingsOnDisk();
    EXPECT_EQ(onDisk.readString(s("Customize"), s("ReplyStartDelimiter")), s("["));
    EXPECT_EQ(onDisk.readString(s("Customize"), s("ReplyEndDelimiter")), s("]"));
}

TEST_F(CustomizeTest, CountriesAndTheNewDefaultAreStoredFromTheLines) {
    TCustomizeForm& customize = form();
    QPlainTextEdit& countries = customize.generalPage().countries();
    countries.setPlainText(s("Peru\nAustria\n\nChile"));
    // Block 3 is "Chile"; block 2 is the blank line. newDefaultCountry() takes the line under the
    // caret, and the saved indices skip the blank line: Austria 1, Chile 2.
    QTextCursor caret(countries.document()->findBlockByNumber(3));
    countries.setTextCursor(caret);
    customize.generalPage().newDefaultCountry();
    customize.save();
    EXPECT_EQ(m_home.settings().textValue(SettingKey::DefaultCountry), s("Chile"));
    EXPECT_EQ(settingsOnDisk().readInt(s("Countries"), s("Austria"), -1), 1);
    EXPECT_EQ(settingsOnDisk().readInt(s("Countries"), s("Chile"), -1), 2);
}

TEST_F(CustomizeTest, OpeningOnOnePageShowsOnlyThatPage) {
    // Opening on Colors selects tab 1 and hides every other tab.
    TCustomizeForm& customize = form(TCustomizeForm::Colors);
    EXPECT_EQ(customize.pages().currentIndex(), 1);
    for (int page = 0; page < customize.pages().count(); ++page)
        EXPECT_EQ(customize.pages().isTabVisible(page), page == 1) << page;
}

// The captions of the open windows' buttons follow at once after a save.
TEST_F(CustomizeTest, SavingReappliesTheSettingsToTheOpenWindows) {
    auto& users = open<TableWindow>("TUsersForm");
    const auto style = [&] { return users.findChildren<QToolButton*>().front()->toolButtonStyle(); };
    ASSERT_EQ(style(), Qt::ToolButtonTextUnderIcon);
    // openCustomize() runs the form modally, so the edit is queued on a zero timer that fires
    // inside the modal loop and reaches the form as the active modal widget.
    QTimer::singleShot(0, [] {
        auto* shown = qobject_cast<TCustomizeForm*>(QApplication::activeModalWidget());
        ASSERT_NE(shown, nullptr);
        shown->findChild<QCheckBox*>(s("ShowBtnCaptions"))->setChecked(false);
        shown->save();
    });
    m_main->openCustomize();
    // The users window's first tool button switches to icon-only as soon as openCustomize()
    // returns, without reopening the window.
    EXPECT_EQ(style(), Qt::ToolButtonIconOnly);
}

} // namespace
