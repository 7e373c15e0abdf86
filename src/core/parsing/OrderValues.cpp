/*
 * Maps order fields to their data item names and groups through one table, and stores the text
 * extracted for each field. orderFieldName() indexes kItems by the field's value, so kItems must
 * list the fields in enum order. orderFieldFor() instead scans the table, matching both group and
 * name.
 */
#include "core/parsing/OrderValues.h"

#include <algorithm>

namespace tv {

namespace {

struct FieldItem {
    OrderField field;
    int group; // data item group: 0 customer, 1 registration, 2 registration code
    const char* name;
};

// Group 1 also offers EMail, CurrVersion and the like; the review has no field for them.
constexpr std::array<FieldItem, kOrderFieldCount> kItems{{
    {OrderField::LastName, 0, "LastName"},
    {OrderField::FirstName, 0, "FirstName"},
    {OrderField::MI, 0, "MI"},
    {OrderField::Address1, 0, "Address1"},
    {OrderField::Address2, 0, "Address2"},
    {OrderField::City, 0, "City"},
    {OrderField::State, 0, "State"},
    {OrderField::Zip, 0, "Zip"},
    {OrderField::Country, 0, "Country"},
    {OrderField::Phone, 0, "Phone"},
    {OrderField::EMail, 0, "EMail"},
    {OrderField::DateBought, 1, "DateBought"},
    {OrderField::ProductID, 1, "ProductID"},
    {OrderField::Quantity, 1, "Quantity"},
    {OrderField::Price, 1, "Price"},
    {OrderField::RegistrationID, 2, "RegistrationID"},
    {OrderField::OrderNumber, 1, "OrderNumber"},
}};

} // namespace

QString orderFieldName(OrderField field) {
    return QLatin1String(kItems[size_t(field)].name);
}

std::optional<OrderField> orderFieldFor(int dataItemTable, QStringView dataItem) {
    for (const FieldItem& item : kItems) {
        // A name matches only within its own group, case ignored; the right name under another
        // group gives nothing.
        if (item.group == dataItemTable &&
            dataItem.compare(QLatin1String(item.name), Qt::CaseInsensitive) == 0)
            return item.field;
    }
    return std::nullopt;
}

void OrderValues::set(OrderField field, const QString& text) {
    if (field == OrderField::EMail) {
        // Only the e-mail is cut: "a@b\r\nc" stores "a@b", and text with no break is stored whole.
        const auto lineBreak = std::find_if(text.cbegin(), text.cend(), [](QChar c) {
            return c == QLatin1Char('\r') || c == QLatin1Char('\n');
        });
        m_texts[size_t(field)] = text.left(lineBreak - text.cbegin());
        return;
    }
    // Other fields keep the text exactly as given, spaces included.
    m_texts[size_t(field)] = text;
}

int OrderValues::quantity() const {
    bool ok = false;
    // An unfilled field reads as empty text, which toInt rejects, so it also gives 0.
    const int value = text(OrderField::Quantity).toInt(&ok);
    return ok ? value : 0;
}

} // namespace tv
