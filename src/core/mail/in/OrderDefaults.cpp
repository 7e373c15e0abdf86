/*
 * Fills order values the rules left open: the date bought read from its typed text, else the
 * mail's date; a default country; and the number of the matching code pool record.
 */
#include "mail/in/OrderDefaults.h"

#include "data/Database.h"
#include "data/Schema.h"
#include "data/TableStore.h"

#include <QRegularExpression>

namespace tv {

namespace {

QDate readTypedDate(const QString& text, bool monthFirst) {
    static const QRegularExpression separators(QStringLiteral("[^0-9]+"));
    // Any run of non-digits separates, so "3/4/25", "3.4.2025" and "3 - 4 - 25" all give three
    // parts.
    const QStringList parts = text.trimmed().split(separators, Qt::SkipEmptyParts);
    if (parts.size() != 3)
        return {};
    const int first = parts[0].toInt();
    const int second = parts[1].toInt();
    int year = parts[2].toInt();
    // One- or two-digit years below 50 go to the 2000s: 49 gives 2049, 50 gives 1950, and "5"
    // gives 2005.
    if (parts[2].size() <= 2)
        year += year < 50 ? 2000 : 1900;
    // Month first, "3/4/25" gives 4 March 2025; day first gives 3 April 2025. A month above 12 or
    // an impossible day yields an invalid date, which the caller replaces by the mail's date.
    return monthFirst ? QDate(year, first, second) : QDate(year, second, first);
}

} // namespace

void applyOrderDefaults(OrderValues& values, const OrderDefaults& defaults) {
    values.dateBought = readTypedDate(values.text(OrderField::DateBought), defaults.monthFirst);
    if (!values.dateBought.isValid())
        values.dateBought = defaults.mailDate;
    if (values.text(OrderField::Country).isEmpty())
        values.set(OrderField::Country, defaults.defaultCountry);
}

void lookUpCodeRecord(const Database& db, OrderValues& values) {
    const QString product = values.text(OrderField::ProductID);
    const QString code = values.text(OrderField::RegistrationID);
    // With a blank product or code, productIdNum is left untouched.
    if (product.trimmed().isEmpty() || code.trimmed().isEmpty())
        return;
    const TableStore codes(db, schema::table(QStringLiteral("ProductIDs")));
    const auto found = codes.select(Filter::equalsNoCase(QStringLiteral("ProductNum"), product) &&
                                        Filter::equalsNoCase(QStringLiteral("RegistrationID"), code),
                                    {}, 1);
    if (!found.empty())
        values.productIdNum = found.front().integer(QStringLiteral("ProductIDNum"));
}

} // namespace tv
