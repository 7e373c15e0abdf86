/*
 * Holds the program's settings in one IniFile store and reads the "Customize" keys through the
 * SettingKey table, each falling back to its table default or rule when the key is absent. load()
 * reads the store, then fills in the default currency and rebuilds the countries and desktops name
 * lists from their sections. Each list has a fallback for when its section is empty. Setters
 * change only the store, and save() and saveAtExit() call the store's save().
 */
#include "core/base/Settings.h"

#include "core/base/FileError.h"
#include "core/base/StringRes.h"

#include <exception>

namespace tv {

Settings::Settings(const HomeDirectory& home)
    : m_settingsFile(home.settingsFile()), m_backUpDirDefault(home.dataDir() + QLatin1Char('/')) {
    m_store.setPath(m_settingsFile);
    // The lists are already filled here from whatever the store holds before load(), so they are
    // not empty even if load() is never called.
    readLists();
}

void Settings::load(const QLocale& system) {
    std::exception_ptr unreadable;
    try {
        m_store.load(m_settingsFile);
    } catch (const FileError&) {
        unreadable = std::current_exception();
    }
    // This must be set before any PriceWithDecimal default is read.
    m_defaultDecimal = system.decimalPoint().at(0);
    // 0 means no currency has been chosen yet. The value is replaced by the system's currency and
    // written into the store.
    if (intValue(SettingKey::DefaultCurrency) == 0)
        setInt(SettingKey::DefaultCurrency, currencyForLocale(system));
    readLists();
    if (unreadable)
        std::rethrow_exception(unreadable);
}

void Settings::readLists() {
    readCountries();
    m_desktops = NameList::fromSection(m_store, DesktopsSection);
    if (m_desktops.isEmpty())
        m_desktops = NameList({StringRes::NoDesktop});
}

void Settings::readCountries() {
    m_countries = NameList::fromSection(m_store, CountriesSection);
    if (m_countries.isEmpty()) {
        m_countries = NameList(
            {textValue(SettingKey::DefaultCountry), StringRes::CountryCanada, StringRes::CountryGermany});
    }
}

void Settings::save() {
    m_store.save();
}

void Settings::saveAtExit() {
    // Countries reach the store here only when add() has grown the list since it was last read.
    if (m_countries.hasAdditions())
        m_countries.writeSection(m_store, CountriesSection);
    save();
}

int Settings::currencyForLocale(const QLocale& locale) {
    if (locale.language() == QLocale::C) // no regional settings at all: the program's own default
        return 1;
    // Only English locales are told apart by territory: English in Canada gives 2, while French in
    // Canada falls through to 5.
    if (locale.language() == QLocale::English) {
        switch (locale.territory()) {
        case QLocale::UnitedStates:
            return 1;
        case QLocale::Canada:
            return 2;
        case QLocale::Australia:
            return 3;
        case QLocale::UnitedKingdom:
            return 4;
        default:
            break;
        }
    }
    return 5;
}

QVariant Settings::defaultValue(SettingKey key) const {
    const SettingKind& kind = settingDef(key).kind;
    // A rule takes precedence over the stored number or text. A system decimal of ',' makes
    // FeesTestPrice default to "19,99".
    switch (kind.rule) {
    case DefaultRule::DataFolder:
        return m_backUpDirDefault;
    case DefaultRule::PriceWithDecimal:
        return QLatin1String("19") + m_defaultDecimal + QLatin1String("99");
    case DefaultRule::Fixed:
        break;
    }
    switch (kind.type) {
    case SettingType::Bool:
        return kind.number != 0;
    case SettingType::Integer:
    case SettingType::Colour:
        return kind.number;
    case SettingType::Text:
        break;
    }
    return QString(kind.text);
}

bool Settings::boolValue(SettingKey key) const {
    // Q_ASSERT checks the key's type only in debug builds, and the same holds for the other
    // getters and setters.
    Q_ASSERT(settingDef(key).kind.type == SettingType::Bool);
    return m_store.readBool(CustomizeSection, settingDef(key).name, defaultValue(key).toBool());
}

int Settings::intValue(SettingKey key) const {
    Q_ASSERT(settingDef(key).kind.type == SettingType::Integer ||
             settingDef(key).kind.type == SettingType::Colour);
    return m_store.readInt(CustomizeSection, settingDef(key).name, defaultValue(key).toInt());
}

QString Settings::textValue(SettingKey key) const {
    Q_ASSERT(settingDef(key).kind.type == SettingType::Text);
    return m_store.readString(CustomizeSection, settingDef(key).name, defaultValue(key).toString());
}

void Settings::setBool(SettingKey key, bool value) {
    Q_ASSERT(settingDef(key).kind.type == SettingType::Bool);
    m_store.writeBool(CustomizeSection, settingDef(key).name, value);
}

void Settings::setInt(SettingKey key, int value) {
    Q_ASSERT(settingDef(key).kind.type == SettingType::Integer ||
             settingDef(key).kind.type == SettingType::Colour);
    m_store.writeInt(CustomizeSection, settingDef(key).name, value);
}

void Settings::setText(SettingKey key, const QString& value) {
    Q_ASSERT(settingDef(key).kind.type == SettingType::Text);
    m_store.writeString(CustomizeSection, settingDef(key).name, value);
}

void Settings::setCountries(const QStringList& lines) {
    // Blank lines are dropped on writing. Rereading makes the list match the section and clears
    // hasAdditions, and if every line was blank the three fallback countries return.
    NameList::writeSection(m_store, CountriesSection, lines);
    readCountries();
}

void Settings::writeDesktops() {
    // Only the store is changed; nothing calls save() here.
    m_desktops.writeSection(m_store, DesktopsSection);
}

} // namespace tv
