/*
 * Tests Settings, which loads the settings file of a HomeDirectory into typed values addressed by
 * SettingKey. Missing or unreadable entries fall back to defaults. Some defaults depend on the
 * locale passed to load. Settings also keeps sorted country and desktop lists that are written
 * back into its IniFile store. The file ends with WindowPlacement, which reads and writes a
 * window's geometry in one IniFile section.
 */
#include "core/base/Settings.h"

#include "core/base/WindowPlacement.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tv;

namespace {

const QLocale UnitedStates(QLocale::English, QLocale::UnitedStates);
const QLocale Germany(QLocale::German, QLocale::Germany);

// Each test gets a fresh temporary folder as home, so no settings file exists unless a test writes
// one.
class SettingsTest : public ::testing::Test {
  protected:
    // Replaces the whole settings file on each call; the currency loop uses this to start every
    // pass from the same content.
    void writeSettingsFile(const QByteArray& content) {
        QFile file(m_home.settingsFile());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

    QTemporaryDir m_dir;
    // Declared after m_dir on purpose: members are built in declaration order, so m_dir's path
    // exists when m_home is made.
    HomeDirectory m_home{m_dir.path()};
};

} // namespace

// Load must not create the settings file; defaults live only in memory until a save. The backup
// folder default is built from the home path plus "/Data/".
TEST_F(SettingsTest, MissingFileGivesDefaults) {
    Settings settings(m_home);
    ASSERT_NO_THROW(settings.load(UnitedStates));

    EXPECT_FALSE(settings.boolValue(SettingKey::WizardRan));
    EXPECT_TRUE(settings.boolValue(SettingKey::ShowTips));
    EXPECT_TRUE(settings.boolValue(SettingKey::NewUpgradeRegIDBlank));
    EXPECT_EQ(settings.textValue(SettingKey::Company), "");
    EXPECT_EQ(settings.textValue(SettingKey::BackUpDir), m_dir.path() + "/Data/");
    EXPECT_EQ(settings.textValue(SettingKey::DefaultCountry), "U.S.A.");
    EXPECT_EQ(settings.textValue(SettingKey::DefaultDeskTop), "No Desktop");
    EXPECT_EQ(settings.textValue(SettingKey::ReplyStartDelimiter), "[");
    EXPECT_EQ(settings.intValue(SettingKey::GridColor), -2147483624);
    EXPECT_EQ(settings.intValue(SettingKey::GridActiveSelectColor), 42495);
    EXPECT_EQ(settings.intValue(SettingKey::BugOS), 9);
    EXPECT_EQ(settings.intValue(SettingKey::ConnectionTimeOut), 2);
    EXPECT_EQ(settings.textValue(SettingKey::FeesTestPrice), "19.99");
    EXPECT_EQ(settings.countries().names(), QStringList({"Canada", "Germany", "U.S.A."}));
    EXPECT_EQ(settings.desktops().names(), QStringList({"No Desktop"}));
    EXPECT_FALSE(QFile::exists(m_home.settingsFile()));
}

// Unparsable values ("eleven", "no") fall back to their defaults, while good lines in the same
// section are kept. Noise lines and text before the first section are ignored.
TEST_F(SettingsTest, BrokenFileKeepsGoodValuesAndDefaultsTheRest) {
    writeSettingsFile("this is not a settings file\n"
                      "[Customize]\n"
                      "BugOS=eleven\n"
                      "ShowTips=no\n"
                      "Company=Brackenfold\n"
                      "AutoGetEmailTime=15\n"
                      "\x01\x02\x03 binary noise\n");
    Settings settings(m_home);
    ASSERT_NO_THROW(settings.load(UnitedStates));
    EXPECT_EQ(settings.intValue(SettingKey::BugOS), 9);
    EXPECT_TRUE(settings.boolValue(SettingKey::ShowTips));
    EXPECT_EQ(settings.textValue(SettingKey::Company), "Brackenfold");
    EXPECT_EQ(settings.intValue(SettingKey::AutoGetEmailTime), 15);
}

// The saved currency is loaded back under a German locale, so a stored non-zero DefaultCurrency
// wins over the locale.
TEST_F(SettingsTest, WrittenValuesSurviveASaveAndLoad) {
    Settings settings(m_home);
    settings.load(UnitedStates);
    settings.setBool(SettingKey::WizardRan, true);
    settings.setBool(SettingKey::ShowTips, false);
    settings.setText(SettingKey::Company, "Brackenfold Software");
    settings.setInt(SettingKey::GridColor, 255);
    settings.setInt(SettingKey::DefaultCurrency, 4);
    ASSERT_NO_THROW(settings.save());

    Settings again(m_home);
    ASSERT_NO_THROW(again.load(Germany));
    EXPECT_TRUE(again.boolValue(SettingKey::WizardRan));
    EXPECT_FALSE(again.boolValue(SettingKey::ShowTips));
    EXPECT_EQ(again.textValue(SettingKey::Company), "Brackenfold Software");
    EXPECT_EQ(again.intValue(SettingKey::GridColor), 255);
    EXPECT_EQ(again.intValue(SettingKey::DefaultCurrency), 4);
}

// A stored 0 means "not chosen". load then picks a currency from the locale's country and language
// and writes the choice into the store. English with US gives 1, Canada 2, Australia 3, UK 4, any
// other combination 5, and the C locale 1.
TEST_F(SettingsTest, DefaultCurrencyFollowsSystemLanguageAndIsWrittenBack) {
    struct Case {
        QLocale locale;
        int currency;
    };
    for (const Case& c : {Case{UnitedStates, 1}, Case{QLocale(QLocale::English, QLocale::Canada), 2},
                          Case{QLocale(QLocale::English, QLocale::Australia), 3},
                          Case{QLocale(QLocale::English, QLocale::UnitedKingdom), 4},
                          Case{QLocale(QLocale::English, QLocale::Ireland), 5},
                          Case{QLocale(QLocale::French, QLocale::Canada), 5}, Case{Germany, 5},
                          Case{QLocale::c(), 1}}) { // C and POSIX: no language to go by
        writeSettingsFile("[Customize]\nDefaultCurrency=0\n");
        Settings settings(m_home);
        settings.load(c.locale);
        EXPECT_EQ(settings.intValue(SettingKey::DefaultCurrency), c.currency)
            << c.locale.name().toStdString();
        EXPECT_EQ(settings.store().readString("Customize", "DefaultCurrency"), QString::number(c.currency));
    }

    // A non-zero stored currency is kept, whatever the locale.
    writeSettingsFile("[Customize]\nDefaultCurrency=3\n");
    Settings chosen(m_home);
    chosen.load(Germany);
    EXPECT_EQ(chosen.intValue(SettingKey::DefaultCurrency), 3);
}

// The fees test price default is built with the decimal separator of the default currency, and
// changes at once when that separator is set.
TEST_F(SettingsTest, FeesTestPriceDefaultUsesDefaultCurrencySeparator) {
    Settings settings(m_home);
    settings.load(Germany);
    EXPECT_EQ(settings.textValue(SettingKey::FeesTestPrice), "19,99");
    settings.setDefaultDecimalSeparator(QLatin1Char('.'));
    EXPECT_EQ(settings.textValue(SettingKey::FeesTestPrice), "19.99");
}

// Country names are sorted without regard to case, and case-only duplicates keep their first
// spelling ("chile", not "CHILE").
TEST_F(SettingsTest, ListsAreSortedWithoutDuplicates) {
    writeSettingsFile("[Customize]\nDefaultCountry=Austria\n"
                      "[Countries]\nPeru=0\nchile=1\nBrazil=2\nCHILE=3\n"
                      "[DeskTops]\nSales=0\nMorning=1\n");
    Settings settings(m_home);
    settings.load(UnitedStates);
    EXPECT_EQ(settings.countries().names(), QStringList({"Brazil", "chile", "Peru"}));
    EXPECT_EQ(settings.desktops().names(), QStringList({"Morning", "Sales"}));

    // Reloading the same object replaces its lists. Without a Countries section the result is
    // Austria, Canada, Germany, so the default country takes a place in the list and U.S.A. is not
    // in it.
    writeSettingsFile("[Customize]\nDefaultCountry=Austria\n");
    settings.load(UnitedStates);
    EXPECT_EQ(settings.countries().names(), QStringList({"Austria", "Canada", "Germany"}));
}

// add compares names without regard to case and returns false for a name already present. With
// nothing added, saveAtExit leaves the stored positions alone, so Peru keeps 7. After an add, the
// section is rewritten in sorted order with positions 0, 1, 2.
TEST_F(SettingsTest, CountriesAreWrittenAtExitOnlyWhenOneWasAdded) {
    writeSettingsFile("[Countries]\nPeru=7\nBrazil=9\n");
    Settings settings(m_home);
    settings.load(UnitedStates);
    EXPECT_FALSE(settings.countries().add("peru"));
    ASSERT_NO_THROW(settings.saveAtExit());
    Settings unchanged(m_home);
    unchanged.load(UnitedStates);
    EXPECT_EQ(unchanged.store().readInt("Countries", "Peru", -1), 7);

    EXPECT_TRUE(unchanged.countries().add("Chile"));
    ASSERT_NO_THROW(unchanged.saveAtExit());
    Settings grown(m_home);
    grown.load(UnitedStates);
    EXPECT_EQ(grown.store().sectionKeys("Countries"), QStringList({"Brazil", "Chile", "Peru"}));
    EXPECT_EQ(grown.store().readInt("Countries", "Peru", -1), 2);
}

// writeDesktops stores each desktop with its sorted position, so "A" goes before "No Desktop".
// setCountries drops the empty name and writes to the store right away.
TEST_F(SettingsTest, DesktopSectionHoldsPositionsAndFirstDesktopKeepsNoDesktop) {
    Settings settings(m_home);
    settings.load(UnitedStates);
    settings.desktops().add("A");
    settings.writeDesktops();
    EXPECT_EQ(settings.store().readInt("DeskTops", "A", -1), 0);
    EXPECT_EQ(settings.store().readInt("DeskTops", "No Desktop", -1), 1);

    settings.setCountries({"Peru", "", "Austria"});
    EXPECT_EQ(settings.store().readInt("Countries", "Austria", -1), 1);
    EXPECT_EQ(settings.countries().names(), QStringList({"Austria", "Peru"}));
}

// Country names that look like headers, comments or key=value lines must save and reload as the
// same names. None of them may add a key to Customize.
TEST_F(SettingsTest, TypedCountriesThatLookLikeFileSyntaxStayCountries) {
    Settings settings(m_home);
    settings.load(UnitedStates);
    const QStringList typed{"[Customize]", "PopServer", "A=B", "; Note", "[X]"};
    for (const QString& country : typed)
        settings.countries().add(country);
    const QStringList expected = settings.countries().names();
    ASSERT_NO_THROW(settings.saveAtExit());

    Settings reloaded(m_home);
    reloaded.load(UnitedStates);
    EXPECT_EQ(reloaded.countries().names(), expected);
    EXPECT_FALSE(reloaded.store().hasKey("Customize", "PopServer"));
}

// Reading from an empty store gives the passed width, height and splitter position, and placed
// false. A write followed by a read, under a differently cased section name, returns the saved
// values.
TEST(WindowPlacementTest, DefaultsAndRoundTrip) {
    IniFile ini;
    const WindowPlacement fresh = WindowPlacement::read(ini, "TEMailForm", 640, 480, 200);
    EXPECT_EQ(fresh.left, 0);
    EXPECT_EQ(fresh.top, 0);
    EXPECT_EQ(fresh.width, 640);
    EXPECT_EQ(fresh.height, 480);
    EXPECT_EQ(fresh.state, WindowPlacement::Normal);
    EXPECT_EQ(fresh.sort, 1);
    EXPECT_FALSE(fresh.splitterSnapped);
    EXPECT_EQ(fresh.splitterPos, 200);
    EXPECT_FALSE(fresh.placed); // a first opening: the window is cascaded
    EXPECT_TRUE(fresh.columnWidths.isEmpty());

    WindowPlacement saved{10, 20, 300, 400, WindowPlacement::Maximised, 3, true, 150, true, {70, 120}};
    // The flags choose the optional keys; without them only Left, Top, Width, Height and State are
    // written.
    saved.write(ini, "TEMailForm",
                WindowPlacement::SortList | WindowPlacement::Splitter | WindowPlacement::ColumnWidths);
    const WindowPlacement back = WindowPlacement::read(ini, "temailform", 640, 480, 200);
    EXPECT_EQ(back.left, 10);
    EXPECT_EQ(back.height, 400);
    EXPECT_EQ(back.state, WindowPlacement::Maximised);
    EXPECT_EQ(back.sort, 3);
    EXPECT_TRUE(back.splitterSnapped);
    EXPECT_EQ(back.splitterPos, 150);
    EXPECT_TRUE(back.placed);
    EXPECT_EQ(back.columnWidths, (QList<int>{70, 120}));
    ini.writeString("TEMailForm", "ColumnWidths", "70,wide");
    // A column list with one unparsable entry gives no widths at all, not a partial list.
    EXPECT_TRUE(WindowPlacement::read(ini, "TEMailForm", 1, 1).columnWidths.isEmpty()); // damaged: none

    saved.write(ini, "TFeesForm");
    EXPECT_EQ(ini.sectionKeys("TFeesForm"), QStringList({"Left", "Top", "Width", "Height", "State"}));
    ini.writeInt("TFeesForm", "State", 7);
    // A stored state outside the known values reads as Normal.
    EXPECT_EQ(WindowPlacement::read(ini, "TFeesForm", 1, 1).state, WindowPlacement::Normal);
}
