/*
 * Declares the currency page, a ListPage whose private show, write, firstMissing and permission
 * back its list editor's hooks. baseNumber, defaultDiffers and storeDefault expose the base
 * currency, which the page holds apart from the table until it is stored into the settings.
 */
#pragma once

#include "gui/customize/ListPage.h"

class QComboBox;
class QLineEdit;

namespace tv {

class Settings;

// "Currenc&y": the currencies and the base currency.
class CurrencyPage : public ListPage {
    Q_OBJECT
  public:
    CurrencyPage(DataModule& data, QWidget* parent = nullptr);

    QComboBox& baseCurrency() { return *m_base; }
    QLineEdit& rate() { return *m_rate; }
    int baseNumber() const { return m_baseNumber; }
    bool defaultDiffers(const Settings& settings) const;
    void storeDefault(Settings& settings) const;

  private:
    void show(const Record& record);
    void write(Cursor& cursor) const;
    QWidget* firstMissing() const;
    void listBaseCurrencies();
    int permission() const;

    QLineEdit* m_symbol;
    QLineEdit* m_rate;
    QLineEdit* m_decimal;
    QLineEdit* m_grouping;
    QLineEdit* m_isoCode;
    QComboBox* m_base;
    int m_baseNumber;
    int m_deleting = 0;
};

} // namespace tv
