/*
 * Fills in what the parser's rules left open, namely the date bought, the country and the number
 * of the code record, and names the refusal for a date text that could not be read.
 */
#include "core/orders/OrderDefaults.h"

#include "core/base/StringRes.h"
#include "core/data/Database.h"
#include "core/data/FieldNames.h"
#include "core/data/Schema.h"
#include "core/data/TableStore.h"

namespace tv {

void applyOrderDefaults(OrderValues& values, const OrderDefaults& defaults) {
    const QString dateText = values.text(OrderField::DateBought);
    // A date read the other way round would land the sale in another month without a word.
    values.dateBought = dateText.trimmed().isEmpty() ? defaults.mailDate
                                                     : readDateInOrder(dateText, defaults.dateOrder);
    // Only a truly empty country is replaced: blanks alone count as filled here, whereas the date
    // test above trims first.
    if (values.text(OrderField::Country).isEmpty())
        values.set(OrderField::Country, defaults.defaultCountry);
}

std::optional<Refusal> unreadOrderRefusal(const OrderValues& values) {
    // The refusal names no field and quotes the date text as it came from the mail.
    if (values.dateUnreadable())
        return Refusal{{}, QString(StringRes::DateNotInParserOrder).arg(values.text(OrderField::DateBought))};
    return std::nullopt;
}

void lookUpCodeRecord(const Database& db, OrderValues& values) {
    const QString product = values.text(OrderField::ProductID);
    const QString code = values.text(OrderField::RegistrationID);
    // Without both a product and a code there is nothing to look up, and productIdNum stays as it
    // was.
    if (product.trimmed().isEmpty() || code.trimmed().isEmpty())
        return;
    const TableStore codes(db, schema::table(tables::ProductIDs));
    // Both fields are matched without regard to case; the first match gives productIdNum, and when
    // none is found productIdNum is left unchanged.
    const auto found = codes.select(Filter::equalsNoCase(fields::ProductIDs::ProductNum, product) &&
                                        Filter::equalsNoCase(fields::ProductIDs::RegistrationID, code),
                                    {}, 1);
    if (!found.empty())
        values.productIdNum = found.front().integer(fields::ProductIDs::ProductIDNum);
}

} // namespace tv
