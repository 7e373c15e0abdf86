#include "gui/customize/CurrencyPage.h"

#include "core/base/Settings.h"
#include "core/base/StringRes.h"
#include "core/data/CodeTexts.h"
#include "core/data/DataModule.h"
#include "gui/customize/ListEditor.h"

#include <QComboBox>
#include <QDoubleValidator>
#include <QFormLayout>
#include <QLineEdit>
#include <QLocale>

namespace tv {

namespace {

QLineEdit* textField(QWidget* parent, const char* name, int maxLength) {
    auto* field = new QLineEdit(parent);
    field->setObjectName(QLatin1String(name));
    field->setMaxLength(maxLength);
    return field;
}

} // namespace

CurrencyPage::CurrencyPage(DataModule& data, QWidget* parent)
    : ListPage(data, QStringLiteral("CurrencyTable"), QStringLiteral("Description"), QStringLiteral("Name"),
               parent),
      m_symbol(textField(&fieldsBox(), "Symbol", 5)), m_rate(textField(&fieldsBox(), "ConvertRate", 20)),
      m_decimal(textField(&fieldsBox(), "DecimalSymbol", 1)),
      m_grouping(textField(&fieldsBox(), "GroupingSymbol", 1)), m_base(new QComboBox(this)),
      m_baseNumber(data.settings().intValue(SettingKey::DefaultCurrency)) {
    auto* rate = new QDoubleValidator(0, 1e9, 6, m_rate);
    rate->setLocale(QLocale::c());
    rate->setNotation(QDoubleValidator::StandardNotation);
    m_rate->setValidator(rate);
    fields().addRow(QStringLiteral("Sy&mbol"), m_symbol);
    fields().addRow(QStringLiteral("Co&nversion Rate"), m_rate);
    fields().addRow(QStringLiteral("&Decimal Symbol"), m_decimal);
    fields().addRow(QStringLiteral("Grou&ping Symbol"), m_grouping);
    m_base->setObjectName(QStringLiteral("BaseCurrency"));
    auto* base = new QFormLayout;
    base->addRow(QStringLiteral("Base &Currency"), m_base);
    static_cast<QBoxLayout*>(layout())->insertLayout(2, base);
    // Chosen from its own list of the table, so the editor above stays on its currency.
    connect(m_base, &QComboBox::activated, this,
            [this](int index) { m_baseNumber = m_base->itemData(index).toInt(); });

    ListEditor::Hooks hooks;
    hooks.show = [this](const Record& record) { show(record); };
    hooks.write = [this](Cursor& cursor) { write(cursor); };
    hooks.firstMissing = [this] { return firstMissing(); };
    hooks.editRefusal = [this] {
        return permission() == codes::lockedPermission ? QString(StringRes::CannotAlterRecord) : QString();
    };
    hooks.deleteRefusal = [this] {
        return permission() <= codes::suppliedPermission ? QString(StringRes::CannotDeleteRecord) : QString();
    };
    hooks.beforeDelete = [this] {
        m_deleting = list().cursor().record().integer(QStringLiteral("CurrencyNum"));
        return true;
    };
    hooks.afterPost = [this] { m_data.rebuildCurrencyList(); };
    hooks.afterDelete = [this] {
        m_data.rebuildCurrencyList();
        if (m_deleting == m_baseNumber && !list().cursor().isEmpty())
            m_baseNumber = list().cursor().record().integer(QStringLiteral("CurrencyNum"));
    };
    list().setHooks(std::move(hooks));
    connect(&list(), &ListEditor::shown, this, &CurrencyPage::listBaseCurrencies);
    list().cursor().first();
    list().reload();
}

int CurrencyPage::permission() const {
    return list().cursor().record().integer(QStringLiteral("Permission"));
}

void CurrencyPage::listBaseCurrencies() {
    m_base->clear();
    for (const Record& r : list().cursor().store().select({}, QStringLiteral("Name")))
        m_base->addItem(r.text(QStringLiteral("Name")), r.integer(QStringLiteral("CurrencyNum")));
    m_base->setCurrentIndex(m_base->findData(m_baseNumber));
}

void CurrencyPage::show(const Record& record) {
    m_symbol->setText(record.text(QStringLiteral("Symbol")));
    m_rate->setText(record.isNull(QStringLiteral("ConvertRate"))
                        ? QString()
                        : QString::number(record.number(QStringLiteral("ConvertRate")), 'g', 10));
    m_decimal->setText(record.text(QStringLiteral("DecimalSymbol")));
    m_grouping->setText(record.text(QStringLiteral("GroupingSymbol")));
}

void CurrencyPage::write(Cursor& cursor) const {
    cursor.setValue(QStringLiteral("Symbol"), m_symbol->text().trimmed());
    cursor.setValue(QStringLiteral("ConvertRate"), QLocale::c().toDouble(m_rate->text()));
    cursor.setValue(QStringLiteral("DecimalSymbol"), m_decimal->text());
    cursor.setValue(QStringLiteral("GroupingSymbol"), m_grouping->text());
}

QWidget* CurrencyPage::firstMissing() const {
    // A blank is a grouping symbol of its own; only nothing at all is missing.
    if (m_symbol->text().trimmed().isEmpty())
        return m_symbol;
    if (m_decimal->text().isEmpty())
        return m_decimal;
    if (m_grouping->text().isEmpty())
        return m_grouping;
    if (m_rate->text().trimmed().isEmpty())
        return m_rate;
    return nullptr;
}

bool CurrencyPage::defaultDiffers(const Settings& settings) const {
    return m_baseNumber != settings.intValue(SettingKey::DefaultCurrency);
}

void CurrencyPage::storeDefault(Settings& settings) const {
    settings.setInt(SettingKey::DefaultCurrency, m_baseNumber);
}

} // namespace tv
