/*
 * Turns one CSV row into an ImportedSale, a NotASale or a Refusal through a SalesMapping. The
 * constructor resolves each mapped value to a header column once. read then fills blank cells from
 * the previous row of the same order and applies the only-where filter. It then reads price,
 * quantity, fee, tax, date, customer, product, order number, code and refund state, refusing at
 * the first cell it cannot use. Rows must be passed in file order, because m_previous carries the
 * last row into the next call.
 */
#include "core/salesimport/SaleRow.h"

#include "core/base/StringRes.h"
#include "core/data/FieldNames.h"
#include "core/data/Schema.h"

#include <QLocale>
#include <QRegularExpression>
#include <cmath>

namespace tv {

namespace {

// "Anna Maria Lopez" -> first "Anna Maria", last "Lopez".
std::pair<QString, QString> splitName(const QString& full) {
    // simplified() collapses inner runs of blanks, so the split lands on one space; a single word
    // becomes the last name with an empty first name.
    const QString name = full.simplified();
    const qsizetype blank = name.lastIndexOf(QLatin1Char(' '));
    if (blank < 0)
        return {QString(), name};
    return {name.left(blank), name.mid(blank + 1)};
}

// Tries each format in order and returns the first valid date; nullopt when none fits, which
// includes an empty cell.
std::optional<QDate> dateOf(const QString& text, const QStringList& formats) {
    const QString trimmed = text.trimmed();
    for (const QString& format : formats) {
        QDate date = QDate::fromString(trimmed, format);
        // The cut-and-retry runs only for formats without a blank, since a format with one may
        // itself cover a time after the date.
        if (!date.isValid() && !format.contains(QLatin1Char(' '))) {
            // A time after the date ("2024-03-01 14:05:00", "2024-03-01T14:05:00Z") is not kept.
            const qsizetype cut = trimmed.indexOf(QRegularExpression(QStringLiteral("[ T]")));
            // cut > 0 skips text that starts with a blank or "T", where the part before the cut
            // would be empty.
            if (cut > 0)
                date = QDate::fromString(trimmed.left(cut), format);
        }
        if (date.isValid())
            return date;
    }
    return std::nullopt;
}

bool truthy(const QString& text) {
    static const QStringList yes{QStringLiteral("true"), QStringLiteral("yes"), QStringLiteral("y"),
                                 QStringLiteral("1"), QStringLiteral("refunded"), QStringLiteral("x")};
    // Matches the whole text only: "Yes" counts and "not refunded" does not, while an amount such
    // as "12.50" falls through to the amount reading.
    return yes.contains(text.trimmed(), Qt::CaseInsensitive);
}

} // namespace

SaleRowReader::SaleRowReader(const SalesMapping& mapping, const QStringList& header)
    : m_mapping(mapping), m_header(header) {
    // Alternatives are tried in the mapping's order, not the header's: the first one present in
    // the header wins and the rest are ignored.
    for (const auto& [value, names] : mapping.columns)
        for (const QString& name : names)
            if (const int column = headerColumn(header, name); column >= 0) {
                m_index[value] = column;
                break;
            }
    // Stays -1 when the column is absent; run refuses such a header before this through
    // missingColumns.
    if (!mapping.onlyWhereColumn.isEmpty())
        m_onlyWhere = headerColumn(header, mapping.onlyWhereColumn);
}

QString SaleRowReader::cell(SaleValue value) const {
    const auto it = m_index.find(value);
    // An unmapped value or a row shorter than the header reads as blank rather than failing.
    if (it == m_index.end() || it->second >= m_row.size())
        return {};
    return m_row[it->second].trimmed();
}

QString SaleRowReader::columnName(SaleValue value) const {
    const auto it = m_index.find(value);
    // Falls back to the mapping key so that a refusal can still name the value.
    return it == m_index.end() ? keyOf(value) : m_header.value(it->second).trimmed();
}

// Amounts as shops write them: a currency sign or code around the number, grouping marks,
// a minus sign or parentheses for money going out.
std::optional<double> SaleRowReader::amount(SaleValue value, bool blankIsZero) const {
    QString text = cell(value);
    if (text.isEmpty())
        return blankIsZero ? std::optional<double>(0.0) : std::nullopt;
    // "19,99" read with a decimal point would silently become 1999.
    const QChar other = m_mapping.decimalSeparator == u'.' ? u',' : u'.';
    // With '.' as the separator, "19,99" has no '.' and ends in ",99", so it is refused; "1,234"
    // ends in three digits, does not match, and its comma is dropped as a grouping mark, giving
    // 1234.
    if (!text.contains(m_mapping.decimalSeparator) &&
        text.contains(QRegularExpression(QStringLiteral("\\%1\\d{1,2}\\D*$").arg(other))))
        return std::nullopt;
    const bool parenthesised = text.startsWith(QLatin1Char('(')) && text.endsWith(QLatin1Char(')'));
    QString number;
    // Keeps only digits, minus signs and the decimal separator (as '.'), so "$1,234.50 USD"
    // becomes "1234.50", which the C locale reads whatever the user's locale is.
    for (const QChar c : text) {
        if (c.isDigit() || c == u'-')
            number += c;
        else if (c == m_mapping.decimalSeparator)
            number += u'.';
    }
    bool ok = false;
    const double read = QLocale::c().toDouble(number, &ok);
    if (!ok || !std::isfinite(read))
        return std::nullopt;
    // Parentheses negate: "(5.00)" gives -5, which read then treats as money going out.
    return parenthesised ? -read : read;
}

std::variant<ImportedSale, NotASale, Refusal> SaleRowReader::read(const CsvText::Record& row) {
    m_row = row.values;
    // The rows after an order's first row (one per further line item) leave its columns blank.
    const QString orderNumber = cell(SaleValue::OrderNumber);
    const auto orderIt = m_index.find(SaleValue::OrderNumber);
    // The previous row's order number must equal this one. The fill copies from the previous row
    // as already filled, so every item row in a run inherits the first row's cells.
    if (!orderNumber.isEmpty() && orderIt != m_index.end() && orderIt->second < m_previous.size() &&
        m_previous[orderIt->second].trimmed() == orderNumber) {
        for (int i = 0; i < m_previous.size(); ++i) {
            if (i >= m_row.size())
                m_row << QString();
            if (m_row[i].trimmed().isEmpty())
                m_row[i] = m_previous[i];
        }
    }
    m_previous = m_row;

    const auto refused = [&](const QString& message) { return Refusal{{}, message}; };
    // Checked after the fill, so an item row with a blank filter cell takes the first row's value.
    if (m_onlyWhere >= 0 &&
        !m_mapping.onlyWhereValues.contains(m_row.value(m_onlyWhere).trimmed(), Qt::CaseInsensitive))
        return NotASale{};

    ImportedSale sale;
    sale.line = row.line;
    // Without a Price column the Total is read and divided by the quantity: Total 30 with Quantity
    // 3 gives a price of 10.
    const bool byTotal = !m_index.contains(SaleValue::Price);
    const SaleValue priceValue = byTotal ? SaleValue::Total : SaleValue::Price;
    const std::optional<double> paid = amount(priceValue, false);
    if (!paid)
        return refused(QString(StringRes::SalesNotANumber).arg(cell(priceValue), columnName(priceValue)));
    // Negative amounts, from a minus sign or parentheses, are money going out and are skipped
    // rather than refused.
    if (*paid < 0)
        return NotASale{};

    const QString quantityText = cell(SaleValue::Quantity);
    // A blank quantity keeps the default of 1; zero, a negative number or non-integer text is
    // refused.
    if (!quantityText.isEmpty()) {
        bool ok = false;
        sale.quantity = quantityText.toInt(&ok);
        if (!ok || sale.quantity < 1)
            return refused(QString(StringRes::SalesBadQuantity).arg(quantityText));
    }
    sale.price = byTotal ? *paid / sale.quantity : *paid;

    for (const SaleValue value : {SaleValue::Fee, SaleValue::Tax}) {
        if (!m_index.contains(value))
            continue;
        // A blank fee or tax cell reads as 0, so both are set whenever they are mapped, and
        // setAmounts then uses them instead of a fee schedule.
        const std::optional<double> read = amount(value, true);
        if (!read)
            return refused(QString(StringRes::SalesNotANumber).arg(cell(value), columnName(value)));
        (value == SaleValue::Fee ? sale.fee : sale.tax) = std::abs(*read); // some services sign fees
    }

    const std::optional<QDate> date = dateOf(cell(SaleValue::Date), m_mapping.dateFormats);
    if (!date)
        return refused(QString(StringRes::SalesBadDate)
                           .arg(cell(SaleValue::Date), m_mapping.dateFormats.join(QStringLiteral(" or "))));
    sale.date = *date;

    QString first = cell(SaleValue::FirstName);
    QString last = cell(SaleValue::LastName);
    // FullName fills only whichever of the first and last name their own columns left blank.
    if (m_index.contains(SaleValue::FullName)) {
        const auto [splitFirst, splitLast] = splitName(cell(SaleValue::FullName));
        if (first.isEmpty())
            first = splitFirst;
        if (last.isEmpty())
            last = splitLast;
    }
    // A company heads the address, as on a label; the street lines follow on the second line.
    QString address1 = cell(SaleValue::Address1);
    QString address2 = cell(SaleValue::Address2);
    if (const QString company = cell(SaleValue::Company); !company.isEmpty()) {
        // Blank address lines are dropped before joining. Company "Acme" with Address1 "Main St 1"
        // and no Address2 gives Address1 "Acme" and Address2 "Main St 1".
        address2 = QStringList{address1, address2}.filter(QRegularExpression(QStringLiteral("\\S")))
                       .join(QStringLiteral(", "));
        address1 = company;
    }
    using namespace fields::Users;
    const std::map<QString, QString> customer = {
        {LastName, last},         {FirstName, first},       {Address1, address1},
        {Address2, address2},     {City, cell(SaleValue::City)},  {State, cell(SaleValue::State)},
        {Zip, cell(SaleValue::Zip)}, {Country, cell(SaleValue::Country)}, {Phone, cell(SaleValue::Phone)},
        {EMail, cell(SaleValue::Email)}};
    // Built in the Users table's merge order; merge fields this map does not name become empty
    // strings, so the positions stay aligned.
    for (const QString& field : schema::table(tables::Users).mergeOrder) {
        const auto it = customer.find(field);
        sale.customer << (it == customer.end() ? QString() : it->second);
    }

    sale.product = cell(SaleValue::Product);
    sale.currency = cell(SaleValue::Currency);
    sale.orderNumber = orderNumber;
    // Checked after every other cell, so another refusal of the same row is the one reported.
    if (orderNumber.isEmpty())
        return refused(StringRes::SalesNoOrderNumber);
    sale.code = cell(SaleValue::Code);
    // paid is per unit when a Price column is read, so it is scaled by the quantity. With Price 10
    // and Quantity 3, at least 29.995 must go back; a partial refund of 15 leaves refunded false.
    // A cell that is neither truthy nor a number also leaves it false.
    if (m_index.contains(SaleValue::Refunded)) {
        // A flag or status, else the amount paid back: refunded when all of it went back.
        if (truthy(cell(SaleValue::Refunded)))
            sale.refunded = true;
        else if (const std::optional<double> back = amount(SaleValue::Refunded, false))
            sale.refunded = *back > 0 && *back >= *paid * (byTotal ? 1 : sale.quantity) - 0.005;
    }
    return sale;
}

} // namespace tv
