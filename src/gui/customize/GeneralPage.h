#pragma once

#include <QWidget>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;

namespace tv {

class SettingBindings;
class Settings;

// "&General": company, countries with the default country, default desktop, display and
// backup options.
class GeneralPage : public QWidget {
    Q_OBJECT
  public:
    GeneralPage(SettingBindings& bindings, Settings& settings, QWidget* parent = nullptr);

    // The default desktop differs (the countries are not part of the change test).
    bool listsDiffer(const Settings& settings) const;
    // The countries, one per line, the default country and the default desktop.
    void storeLists(Settings& settings) const;

    QCheckBox& captionsBox() { return *m_captions; }
    QPlainTextEdit& countries() { return *m_countries; }
    QComboBox& defaultDesktop() { return *m_desktop; }
    const QString& defaultCountry() const { return m_defaultCountry; }
    // "New Default": the line holding the caret becomes the default country.
    void newDefaultCountry();
    void browseBackUpDir();

  private:
    void highlightDefault();

    QPlainTextEdit* m_countries;
    QComboBox* m_desktop;
    QCheckBox* m_captions;
    QLineEdit* m_backUpDir;
    QString m_defaultCountry;
};

} // namespace tv
