/*
 * Edits the currency table through the list editor inherited from ListPage, adding fields for
 * symbol, rate, separators and ISO code, plus a base-currency drop-down. Hooks given to the editor
 * fill these fields from the current record, write them back on post and name the first empty one.
 * They also refuse edits or deletes by the record's permission and rebuild the data module's
 * currency list after each change. The base currency is kept in m_baseNumber, which starts from
 * the DefaultCurrency setting and is written back only by storeDefault.
 */
#include "gui/customize/CurrencyPage.h"

#include "core/base/Settings.h"
#include "core/data/CodeTexts.h"
#include "core/data/DataModule.h"
#include "core/data/FieldNames.h"
#include "gui/customize/ListEditor.h"
#include "gui/customize/ListPage.h"
#include "gui/framework/GuiTexts.h"

#include <QComboBox>
#include <QDoubleValidator>
#include <QFormLayout>
#include <QLineEdit>
#include <QLocale>
#include <QRegularExpressionValidator>

namespace tv {

CurrencyPage::CurrencyPage(DataModule& data, QWidget* parent)
    : ListPage(data, tables::Currency, WindowTexts::Description, fields::Currency::Name, parent),
      m_symbol(textField(&fieldsBox(), fields::Currency::Symbol, 5)),
      m_rate(textField(&fieldsBox(), fields::Currency::ConvertRate, 20)),
      m_decimal(textField(&fieldsBox(), fields::Currency::DecimalSymbol, 1)),
      m_grouping(textField(&fieldsBox(), fields::Currency::GroupingSymbol, 1)),
      m_isoCode(textField(&fieldsBox(), fields::Currency::IsoCode, 3)), m_base(new QComboBox(this)),
      m_baseNumber(data.settings().intValue(SettingKey::DefaultCurrency)) {
    auto* rate = new QDoubleValidator(0, 1e9, 6, m_rate);
    rate->setLocale(QLocale::c());
    rate->setNotation(QDoubleValidator::StandardNotation);
    m_rate->setValidator(rate);
    // Letters only, at most three; write upper-cases them.
    m_isoCode->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[A-Za-z]{0,3}")), m_isoCode));
    fields().addRow(WindowTexts::Symbol, m_symbol);
    fields().addRow(WindowTexts::ConversionRate, m_rate);
    fields().addRow(WindowTexts::DecimalSymbol, m_decimal);
    fields().addRow(WindowTexts::GroupingSymbol, m_grouping);
    fields().addRow(WindowTexts::IsoCurrencyCode, m_isoCode);
    m_base->setObjectName(QStringLiteral("BaseCurrency"));
    auto* base = new QFormLayout;
    base->addRow(WindowTexts::BaseCurrencyLabel, m_base);
    // Puts the base-currency row third in the page's layout; the cast requires ListPage's layout
    // to be a box layout.
    static_cast<QBoxLayout*>(layout())->insertLayout(2, base);
    // Chosen from its own list of the table, so the editor above stays on its currency.
    connect(m_base, &QComboBox::activated, this,
            [this](int index) { m_baseNumber = m_base->itemData(index).toInt(); });

    ListEditor::Hooks hooks;
    hooks.show = [this](const Record& record) { show(record); };
    hooks.write = [this](Cursor& cursor) { write(cursor); };
    hooks.firstMissing = [this] { return firstMissing(); };
    // A locked record cannot be edited. At supplied permission or below, a record cannot be
    // deleted.
    hooks.editRefusal = [this] {
        return permission() == codes::lockedPermission ? QString(WindowTexts::CannotAlterRecord) : QString();
    };
    hooks.deleteRefusal = [this] {
        return permission() <= codes::suppliedPermission ? QString(WindowTexts::CannotDeleteRecord)
                                                         : QString();
    };
    hooks.beforeDelete = [this] {
        // Notes the number of the currency about to go, because afterDelete runs only after it has
        // been removed.
        m_deleting = list().cursor().record().integer(fields::Currency::CurrencyNum);
        return true;
    };
    hooks.afterPost = [this] { m_data.rebuildCurrencyList(); };
    hooks.afterDelete = [this] {
        m_data.rebuildCurrencyList();
        // If the base currency was deleted, the record the cursor is now on becomes the base. If
        // the table is empty, m_baseNumber keeps the deleted number.
        if (m_deleting == m_baseNumber && !list().cursor().isEmpty())
            m_baseNumber = list().cursor().record().integer(fields::Currency::CurrencyNum);
    };
    list().setHooks(std::move(hooks));
    // Every refresh of the editor refills the drop-down, so it keeps up with inserts, renames and
    // deletes.
    connect(&list(), &ListEditor::shown, this, &CurrencyPage::listBaseCurrencies);
    list().cursor().first();
    list().reload();
}

int CurrencyPage::permission() const {
    return list().cursor().record().integer(fields::Currency::Permission);
}

void CurrencyPage::listBaseCurrencies() {
    m_base->clear();
    // Lists every currency sorted by Name, with its number as item data. If m_baseNumber is not
    // among them, findData gives -1 and nothing is selected.
    for (const Record& r : list().cursor().store().select({}, QStringLiteral("Name")))
        m_base->addItem(r.text(fields::Currency::Name), r.integer(fields::Currency::CurrencyNum));
    m_base->setCurrentIndex(m_base->findData(m_baseNumber));
}

void CurrencyPage::show(const Record& record) {
    m_symbol->setText(record.text(fields::Currency::Symbol));
    // A null rate shows as empty rather than 0; otherwise up to ten significant digits are shown.
    m_rate->setText(record.isNull(fields::Currency::ConvertRate)
                        ? QString()
                        : QString::number(record.number(fields::Currency::ConvertRate), 'g', 10));
    m_decimal->setText(record.text(fields::Currency::DecimalSymbol));
    m_grouping->setText(record.text(fields::Currency::GroupingSymbol));
    m_isoCode->setText(record.text(fields::Currency::IsoCode));
}

void CurrencyPage::write(Cursor& cursor) const {
    cursor.setValue(fields::Currency::Symbol, m_symbol->text().trimmed());
    // An empty or unreadable rate would become 0, but firstMissing has already refused an empty
    // rate.
    cursor.setValue(fields::Currency::ConvertRate, QLocale::c().toDouble(m_rate->text()));
    cursor.setValue(fields::Currency::DecimalSymbol, m_decimal->text());
    cursor.setValue(fields::Currency::GroupingSymbol, m_grouping->text());
    const QString isoCode = m_isoCode->text().trimmed().toUpper();
    // An empty code is stored as null.
    cursor.setValue(fields::Currency::IsoCode, isoCode.isEmpty() ? QVariant() : QVariant(isoCode));
}

QWidget* CurrencyPage::firstMissing() const {
    // A blank is a grouping symbol of its own; only nothing at all is missing.
    if (m_symbol->text().trimmed().isEmpty())
        return m_symbol;
    if (m_decimal->text().isEmpty())
        return m_decimal;
    if (m_grouping->text().isEmpty())
        return m_grouping;
    // The order of these checks decides which field gets focus: symbol, decimal symbol, grouping
    // symbol, then rate.
    if (m_rate->text().trimmed().isEmpty())
        return m_rate;
    return nullptr;
}

bool CurrencyPage::defaultDiffers(const Settings& settings) const {
    // Only the base currency counts here; the editor's post and delete write table changes
    // directly.
    return m_baseNumber != settings.intValue(SettingKey::DefaultCurrency);
}

void CurrencyPage::storeDefault(Settings& settings) const {
    settings.setInt(SettingKey::DefaultCurrency, m_baseNumber);
}

} // namespace tv
