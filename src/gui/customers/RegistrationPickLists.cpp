/*
 * Builds the registration form's inspector pick-lists for customer, product, currency, fee
 * schedule, registration code and version. Each one comes from list: shownText turns a stored
 * value into its text by a table lookup, beforePopup runs an optional guard and then refills the
 * visible texts and m_values[field] side by side, and pickedValue turns a picked row back into its
 * value through m_values. The guards read the current registration through m_record and may warn,
 * ask, or open another table window in place of the list.
 */
#include "gui/customers/RegistrationPickLists.h"

#include "core/base/StringRes.h"
#include "core/catalog/CodePool.h"
#include "core/customers/RegistrationChoices.h"
#include "core/data/DataModule.h"
#include "core/data/FieldNames.h"
#include "gui/framework/GuiTexts.h"
#include "gui/framework/MainServices.h"
#include "gui/framework/PromptService.h"
#include "gui/framework/RecordView.h"

namespace tv {

RegistrationPickLists::RegistrationPickLists(DataModule& data, MainServices& main, Cursor& record,
                                             QWidget* window)
    : m_data(data), m_main(main), m_record(record), m_window(window) {}

// Looks up the row whose key field equals value in table and returns its shown field; for example,
// a customer number gives the last name.
QString RegistrationPickLists::lookup(const QString& table, const QString& key, const QVariant& value,
                                      const QString& shown) const {
    return RegistrationChoices::shownText(m_data.database(), table, key, value,
                                          shown);
}

// A code's number is shown as its registration ID text.
QString RegistrationPickLists::codeText(const QVariant& number) const {
    return lookup(tables::ProductIDs, fields::ProductIDs::ProductIDNum, number,
                  fields::ProductIDs::RegistrationID);
}

RecordViewField RegistrationPickLists::list(const QString& field,
                                            std::function<QString(const QVariant&)> shown,
                                            std::function<Choices()> entries,
                                            std::function<bool()> guard) const {
    RecordViewField item(field, RecordViewField::Editor::Choice);
    item.shownText = std::move(shown);
    // Rows map by index onto the values stored at the last popup; before any popup, or for a row
    // out of range, the value is an empty QVariant.
    item.pickedValue = [this, field](int entry) {
        const std::vector<QVariant>& values = m_values[field];
        return entry >= 0 && entry < int(values.size()) ? values[size_t(entry)] : QVariant();
    };
    item.beforePopup = [this, field, entries = std::move(entries), guard = std::move(guard)] {
        // A guard that answers false keeps the list shut and leaves the previous entries in place.
        if (guard && !guard())
            return false;
        QStringList texts;
        std::vector<QVariant>& values = m_values[field];
        values.clear();
        for (const auto& [text, value] : entries()) {
            texts << text;
            values.push_back(value);
        }
        // The values are kept even when no view is attached; only the visible texts need one.
        if (m_view)
            m_view->setChoices(field, texts);
        return true;
    };
    return item;
}

bool RegistrationPickLists::offerFirst(const QString& field, const QString& table, const QString& question,
                                       const char* windowClass) const {
    // Lets the list open when there is no view, the editor already holds text, or the table has
    // rows. Only an empty editor over an empty table brings the offer to open windowClass, and
    // then the list stays shut.
    if (!m_view || !m_view->editorText(field).trimmed().isEmpty() ||
        !RegistrationChoices::isEmpty(m_data.database(), table))
        return true;
    if (prompt().askYesNo(m_window, question))
        m_main.openTableWindow(QLatin1String(windowClass), true);
    return false;
}

bool RegistrationPickLists::productChosen() const {
    // Outside editing this always passes; while editing, a blank product blocks the list with a
    // warning.
    if (m_record.isEditing() &&
        m_record.value(fields::Registrations::ProductID).toString().trimmed().isEmpty()) {
        prompt().warn(m_window, StringRes::SelectProductFirst);
        return false;
    }
    return true;
}

RecordViewField RegistrationPickLists::user() const {
    const QString field = fields::Users::UserNum;
    // The customer list is guarded by offerFirst, so an empty Users table brings the offer to open
    // the customers window.
    RecordViewField item = list(
        field,
        [this](const QVariant& number) { return lookup(tables::Users, fields::Users::UserNum, number, fields::Users::LastName); },
        [this] { return RegistrationChoices::customers(m_data.database()); },
        [this, field] { return offerFirst(field, tables::Users, WindowTexts::NoUsersAddNow, "TUsersForm"); });
    return item;
}

RecordViewField RegistrationPickLists::product() const {
    const QString field = fields::Registrations::ProductID;
    RecordViewField item = list(
        field,
        [this](const QVariant& number) { return lookup(tables::Products, fields::Products::ProductNum, number, fields::Products::ProductName); },
        [this] { return RegistrationChoices::products(m_data.database()); },
        [this, field] {
            return offerFirst(field, tables::Products, WindowTexts::NoProductsAddNow, "TProductsForm");
        });
    return item;
}

RecordViewField RegistrationPickLists::currency() const {
    return list(
        fields::Registrations::Currency,
        [this](const QVariant& number) { return lookup(tables::Currency, fields::Currency::CurrencyNum, number, fields::Currency::Name); },
        [this] { return RegistrationChoices::currencies(m_data.database()); }, {});
}

RecordViewField RegistrationPickLists::fees() const {
    const QString field = fields::Registrations::FeeNum;
    return list(
        field,
        [this](const QVariant& number) { return lookup(tables::Fees, fields::Fees::FeeIDNum, number, fields::Fees::Description); },
        [this] { return RegistrationChoices::feeSchedules(m_data.database()); },
        [this, field] { return offerFirst(field, tables::Fees, WindowTexts::NoFeesAddOne, "TFeesForm"); });
}

RecordViewField RegistrationPickLists::code() const {
    return list(
        fields::Registrations::ProductIDNum, [this](const QVariant& number) { return codeText(number); },
        [this] {
            return RegistrationChoices::freeCodes(m_data.database(),
                                                  m_record.value(fields::Registrations::ProductID).toString());
        },
        [this] {
            // Only the Open outcome shows the list. NeedsProduct warns, MadeOnSave informs, and
            // OfferToAdd asks and, on yes, opens the code-pool window.
            const CodePool::PickList check = CodePool::checkPickList(
                m_data.database(), m_record.value(fields::Registrations::ProductID).toString(),
                !m_record.isNull(fields::ProductIDs::ProductIDNum));
            if (check == CodePool::PickList::NeedsProduct)
                prompt().warn(m_window, CodePool::pickListMessage(check));
            else if (check == CodePool::PickList::MadeOnSave)
                prompt().inform(m_window, CodePool::pickListMessage(check));
            else if (check == CodePool::PickList::OfferToAdd &&
                     prompt().askYesNo(m_window, CodePool::pickListMessage(check)))
                m_main.openTableWindow(QStringLiteral("TRegIDForm"), true);
            return check == CodePool::PickList::Open;
        });
}

RecordViewField RegistrationPickLists::version(const QString& field) const {
    RecordViewField item = list(
        field,
        [this](const QVariant& number) {
            return lookup(tables::Versions, fields::Versions::VersionNum, number, fields::Versions::Version);
        },
        [this] {
            // Only the versions of the record's product; a record not saved yet has no ProductIndex.
            return RegistrationChoices::versions(m_data.database(),
                                                 m_record.value(fields::Versions::ProductIndex));
        },
        [this] { return productChosen(); });
    // A typed version must be one of the product's (letter case counts, as for version rows).
    item.typedValue = [this](const QString& text) {
        // When versionNamed finds no match, the typed text is refused with the NotAVersion
        // message.
        return RegistrationChoices::versionNamed(m_data.database(),
                                                 m_record.value(fields::Versions::ProductIndex), text);
    };
    item.refusal = StringRes::NotAVersion;
    return item;
}

} // namespace tv
