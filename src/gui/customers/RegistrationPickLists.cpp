#include "gui/customers/RegistrationPickLists.h"

#include "core/base/StringRes.h"
#include "core/catalog/CodePool.h"
#include "core/customers/RegistrationChoices.h"
#include "core/data/DataModule.h"
#include "gui/framework/MainServices.h"
#include "gui/framework/PromptService.h"
#include "gui/framework/RecordView.h"

namespace tv {

RegistrationPickLists::RegistrationPickLists(DataModule& data, MainServices& main, Cursor& record,
                                             QWidget* window)
    : m_data(data), m_main(main), m_record(record), m_window(window) {}

QString RegistrationPickLists::lookup(const char* table, const char* key, const QVariant& value,
                                      const char* shown) const {
    return RegistrationChoices::shownText(m_data.database(), QLatin1String(table), QLatin1String(key), value,
                                          QLatin1String(shown));
}

QString RegistrationPickLists::codeText(const QVariant& number) const {
    return lookup("ProductIDs", "ProductIDNum", number, "RegistrationID");
}

RecordViewField RegistrationPickLists::list(const QString& field, const QString& caption,
                                            std::function<QString(const QVariant&)> shown,
                                            std::function<Choices()> entries,
                                            std::function<bool()> guard) const {
    RecordViewField item(field, caption, RecordViewField::Editor::Choice);
    item.shownText = std::move(shown);
    item.pickedValue = [this, field](int entry) {
        const std::vector<QVariant>& values = m_values[field];
        return entry >= 0 && entry < int(values.size()) ? values[size_t(entry)] : QVariant();
    };
    item.beforePopup = [this, field, entries = std::move(entries), guard = std::move(guard)] {
        if (guard && !guard())
            return false;
        QStringList texts;
        std::vector<QVariant>& values = m_values[field];
        values.clear();
        for (const auto& [text, value] : entries()) {
            texts << text;
            values.push_back(value);
        }
        if (m_view)
            m_view->setChoices(field, texts);
        return true;
    };
    return item;
}

bool RegistrationPickLists::offerFirst(const QString& field, const char* table, const QString& question,
                                       const char* windowClass) const {
    if (!m_view || !m_view->editorText(field).trimmed().isEmpty() ||
        !RegistrationChoices::isEmpty(m_data.database(), QLatin1String(table)))
        return true;
    if (prompt().askYesNo(m_window, question))
        m_main.openTableWindow(QLatin1String(windowClass), true);
    return false;
}

bool RegistrationPickLists::productChosen() const {
    if (m_record.isEditing() && m_record.value(QStringLiteral("ProductID")).toString().trimmed().isEmpty()) {
        prompt().warn(m_window, StringRes::SelectProductFirst);
        return false;
    }
    return true;
}

RecordViewField RegistrationPickLists::user() const {
    const QString field = QStringLiteral("UserNum");
    RecordViewField item = list(
        field, QStringLiteral("User"),
        [this](const QVariant& number) { return lookup("Users", "UserNum", number, "LastName"); },
        [this] { return RegistrationChoices::customers(m_data.database()); },
        [this, field] { return offerFirst(field, "Users", StringRes::NoUsersAddNow, "TUsersForm"); });
    item.required = true;
    return item;
}

RecordViewField RegistrationPickLists::product() const {
    const QString field = QStringLiteral("ProductID");
    RecordViewField item = list(
        field, QStringLiteral("Product"),
        [this](const QVariant& number) { return lookup("Products", "ProductNum", number, "ProductName"); },
        [this] { return RegistrationChoices::products(m_data.database()); },
        [this, field] {
            return offerFirst(field, "Products", StringRes::NoProductsAddNow, "TProductsForm");
        });
    item.required = true;
    return item;
}

RecordViewField RegistrationPickLists::currency() const {
    return list(
        QStringLiteral("Currency"), QStringLiteral("Currency"),
        [this](const QVariant& number) { return lookup("Currency", "CurrencyNum", number, "Name"); },
        [this] { return RegistrationChoices::currencies(m_data.database()); }, {});
}

RecordViewField RegistrationPickLists::fees() const {
    const QString field = QStringLiteral("FeeNum");
    return list(
        field, QStringLiteral("Fees"),
        [this](const QVariant& number) { return lookup("Fees", "FeeIDNum", number, "Description"); },
        [this] { return RegistrationChoices::feeSchedules(m_data.database()); },
        [this, field] { return offerFirst(field, "Fees", StringRes::NoFeesAddOne, "TFeesForm"); });
}

RecordViewField RegistrationPickLists::code() const {
    return list(
        QStringLiteral("ProductIDNum"), QStringLiteral("Registration #"),
        [this](const QVariant& number) { return codeText(number); },
        [this] {
            return RegistrationChoices::freeCodes(m_data.database(),
                                                  m_record.value(QStringLiteral("ProductID")).toString());
        },
        [this] {
            const CodePool::PickList check = CodePool::checkPickList(
                m_data.database(), m_record.value(QStringLiteral("ProductID")).toString(),
                !m_record.isNull(QStringLiteral("ProductIDNum")));
            if (check == CodePool::PickList::NeedsProduct)
                prompt().warn(m_window, CodePool::pickListMessage(check));
            else if (check == CodePool::PickList::OfferToAdd &&
                     prompt().askYesNo(m_window, CodePool::pickListMessage(check)))
                m_main.openTableWindow(QStringLiteral("TRegIDForm"), true);
            return check == CodePool::PickList::Open;
        });
}

RecordViewField RegistrationPickLists::version(const QString& field, const QString& caption) const {
    RecordViewField item = list(
        field, caption,
        [this](const QVariant& number) { return lookup("Versions", "VersionNum", number, "Version"); },
        [this] {
            // Only the versions of the record's product; a record not saved yet has no ProductIndex.
            return RegistrationChoices::versions(m_data.database(),
                                                 m_record.value(QStringLiteral("ProductIndex")));
        },
        [this] { return productChosen(); });
    // A typed version must be one of the product's (letter case counts, as for version rows).
    item.typedValue = [this](const QString& text) {
        return RegistrationChoices::versionNamed(m_data.database(),
                                                 m_record.value(QStringLiteral("ProductIndex")), text);
    };
    item.refusal = StringRes::NotAVersion;
    return item;
}

} // namespace tv
