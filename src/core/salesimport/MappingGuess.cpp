/*
 * Guesses a sales mapping for an imported table from its header names and its first row.
 * guessMapping tries the clues in list order, and each clue's words in order. A value gets the
 * first untaken column whose lowercased header contains the word, so each column serves at most
 * one value. The first row then supplies a date format from the mapped date cell and a decimal
 * comma from the price or total cell. Because conflicts are settled only by the clue order, moving
 * a clue changes which columns the values receive.
 */
#include "core/salesimport/MappingGuess.h"

#include <QDate>
#include <QRegularExpression>

namespace tv {

namespace {

// A word matches as a substring, so "mail" also fits a header such as "E-mail Address".
struct Clue {
    SaleValue value;
    QStringList words; // any of them in the header, letter case aside
};

// Tried in this order, so that "First Name" is taken before "Name", and "Item Name" is the
// product rather than the buyer.
const std::vector<Clue>& clues() {
    static const std::vector<Clue> list = {
        {SaleValue::Email, {"email", "e-mail", "mail"}},
        {SaleValue::FirstName, {"first name", "firstname", "given name"}},
        {SaleValue::LastName, {"last name", "lastname", "surname", "family name"}},
        {SaleValue::Company, {"company", "organization", "organisation"}},
        {SaleValue::Address2, {"address2", "address 2", "address line 2", "line2"}},
        {SaleValue::Address1, {"address1", "address 1", "address line 1", "line1", "street"}},
        {SaleValue::City, {"city", "town"}},
        {SaleValue::State, {"state", "province", "region"}},
        {SaleValue::Zip, {"zip", "postal", "postcode"}},
        {SaleValue::Country, {"country"}},
        {SaleValue::Phone, {"phone"}},
        {SaleValue::Refunded, {"refund"}},
        {SaleValue::Date, {"date", "created", "paid at", "day", "time"}},
        {SaleValue::Quantity, {"quantity", "qty"}},
        {SaleValue::Price, {"unit price", "price"}},
        {SaleValue::Fee, {"fee"}},
        {SaleValue::Tax, {"tax", "vat"}},
        {SaleValue::Total, {"total", "gross", "amount"}},
        {SaleValue::Currency, {"currency"}},
        {SaleValue::Code, {"licence", "license", "serial", "registration"}},
        {SaleValue::Product, {"product", "item", "description"}},
        {SaleValue::FullName, {"billing name", "customer name", "buyer name", "full name", "name"}},
        {SaleValue::OrderNumber, {"order", "transaction", "invoice", "receipt", "id"}},
    };
    return list;
}

QString firstFittingFormat(const QString& text) {
    // Only the text before the first space or "T" is tested, so a date followed by a time of day
    // still fits a date-only format.
    const QString date = text.trimmed().section(QRegularExpression(QStringLiteral("[ T]")), 0, 0);
    // The first valid format wins. A date whose day and month both lie in 1 to 12 is read month
    // first, because M/d/yyyy comes before d/M/yyyy. Empty text fits no format and yields an empty
    // result.
    for (const char* format : {"yyyy-MM-dd", "M/d/yyyy", "d.M.yyyy", "d/M/yyyy", "yyyy/MM/dd"})
        if (QDate::fromString(date, QLatin1String(format)).isValid())
            return QLatin1String(format);
    return {};
}

} // namespace

SalesMapping guessMapping(const SalesImport::SalesTable& table) {
    SalesMapping mapping;
    // One flag per header column, set once the column is assigned so that later clues cannot take
    // it.
    std::vector<bool> taken(size_t(table.header.size()), false);
    for (const Clue& clue : clues()) {
        // The words in their order, so that "Billing Name" wins over a plain "Name".
        for (const QString& word : clue.words) {
            int found = -1;
            // Columns are scanned from the left, so when two headers contain the word, the
            // leftmost one is taken.
            for (int column = 0; column < table.header.size() && found < 0; ++column)
                if (!taken[size_t(column)] && table.header[column].toLower().contains(word))
                    found = column;
            if (found < 0)
                continue;
            taken[size_t(found)] = true;
            mapping.columns[clue.value] = {table.header[found]};
            break;
        }
    }
    // With no rows, only the columns are guessed, and the date formats and decimal separator keep
    // their defaults.
    if (table.rows.empty())
        return mapping;
    const QStringList& first = table.rows.front().values;
    const auto cellOf = [&](SaleValue value) {
        const auto it = mapping.columns.find(value);
        // The result is empty when the value is unmapped or the first row is shorter than the
        // header, since QStringList::value returns an empty string out of range.
        return it == mapping.columns.end() ? QString() : first.value(int(table.header.indexOf(it->second.front())));
    };
    // When no format fits, dateFormats keeps its default.
    if (const QString format = firstFittingFormat(cellOf(SaleValue::Date)); !format.isEmpty())
        mapping.dateFormats = {format};
    const QString amount = cellOf(mapping.columns.contains(SaleValue::Price) ? SaleValue::Price : SaleValue::Total);
    // The pattern is a comma, then one or two digits, then only non-digits to the end. So "12,50
    // €" means a decimal comma, while "1,250" does not.
    if (amount.contains(QRegularExpression(QStringLiteral(",\\d{1,2}\\D*$"))))
        mapping.decimalSeparator = u',';
    return mapping;
}

} // namespace tv
