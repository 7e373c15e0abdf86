#pragma once

#include "core/base/HomeDirectory.h"
#include "core/base/IniFile.h"
#include "core/base/NameList.h"
#include "core/base/SettingKey.h"

#include <QLocale>
#include <QVariant>

namespace tv {

// The settings store: the settings file held in memory, typed access to the keys
// of "Customize", and the country and desktop lists. Other sections (window
// placement, a window's own keys) are reached through store().
class Settings {
  public:
    explicit Settings(const HomeDirectory& home);

    // Reads the whole settings file, chooses the default currency from the system
    // language when none is set, and reads the country and desktop lists. A missing
    // file gives every default. Throws FileError when the file exists but cannot be
    // read; every default is then in place.
    void load(const QLocale& system);
    // Writes the store to disk; throws FileError.
    void save();
    // The exit path: the countries are rewritten only when one was added while the
    // program ran, then the store is written.
    void saveAtExit();

    IniFile& store() { return m_store; }
    const IniFile& store() const { return m_store; }

    bool boolValue(SettingKey key) const;
    int intValue(SettingKey key) const; // integers and colours
    QString textValue(SettingKey key) const;
    void setBool(SettingKey key, bool value);
    void setInt(SettingKey key, int value);
    void setText(SettingKey key, const QString& value);
    QVariant defaultValue(SettingKey key) const;

    // Follows the default currency; the default of FeesTestPrice is built with it.
    void setDefaultDecimalSeparator(QChar separator) { m_defaultDecimal = separator; }
    // Currency number of "U.S. Dollar" 1, "Canadian Dollar" 2, "Australian Dollar" 3,
    // "English Pound" 4 or "Euro" 5 for the system language.
    static int currencyForLocale(const QLocale& locale);

    // Countries and desktops, sorted without duplicates. Adding a country marks the
    // list for writing at exit.
    NameList& countries() { return m_countries; }
    NameList& desktops() { return m_desktops; }
    // The settings window's country lines, written in their own order.
    void setCountries(const QStringList& lines);
    void writeDesktops();

    static constexpr QLatin1String CustomizeSection{"Customize"};
    static constexpr QLatin1String CountriesSection{"Countries"};
    static constexpr QLatin1String DesktopsSection{"DeskTops"};

  private:
    void readLists();
    void readCountries();

    IniFile m_store;
    QString m_settingsFile;
    QString m_backUpDirDefault;
    QChar m_defaultDecimal = QLatin1Char('.');
    NameList m_countries;
    NameList m_desktops;
};

} // namespace tv
