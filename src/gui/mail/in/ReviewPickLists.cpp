/*
 * Builds lists of display text paired with a key value for pick lists, one function per table.
 * Each function reads rows through TableStore, in the order of the named index where one is given.
 * codes() narrows a product's codes to free ones, to ones held by one user, or to both.
 */
#include "mail/in/ReviewPickLists.h"

#include "data/Schema.h"
#include "data/TableStore.h"

namespace tv::ReviewPickLists {

Entries customers(const Database& db) {
    Entries entries;
    // The text is the number, two spaces, then last and first name, as in "12  Last, First"; the
    // key is UserNum.
    for (const Record& user : TableStore(db, "Users").select({}, QStringLiteral("NameIndex")))
        entries.push_back({QStringLiteral("%1  %2, %3")
                               .arg(user.integer(QStringLiteral("UserNum")))
                               .arg(user.text(QStringLiteral("LastName")), user.text(QStringLiteral("FirstName"))),
                           user.value(QStringLiteral("UserNum"))});
    return entries;
}

Entries products(const Database& db) {
    Entries entries;
    for (const Record& product : TableStore(db, "Products").select({}, QStringLiteral("ProductTableIndex1")))
        entries.push_back({product.text(QStringLiteral("ProductNum")) + QStringLiteral("  ") +
                               product.text(QStringLiteral("ProductName")),
                           product.value(QStringLiteral("ProductNum"))});
    return entries;
}

Entries versions(const Database& db, const QVariant& productIndex) {
    Entries entries;
    // No order is given, so versions come in whatever order the store returns them.
    for (const Record& version :
         TableStore(db, "Versions").select(Filter::equals(QStringLiteral("ProductIndex"), productIndex)))
        entries.push_back({version.text(QStringLiteral("Version")), version.value(QStringLiteral("VersionNum"))});
    return entries;
}

Entries currencies(const Database& db) {
    Entries entries;
    for (const Record& currency : TableStore(db, "Currency").select({}, QStringLiteral("Name")))
        entries.push_back({currency.text(QStringLiteral("Name")) + QStringLiteral("  ") +
                               currency.text(QStringLiteral("Symbol")),
                           currency.value(QStringLiteral("CurrencyNum"))});
    return entries;
}

Entries feeSchedules(const Database& db) {
    Entries entries;
    for (const Record& fee : TableStore(db, "Fees").select({}, QStringLiteral("FeesTableIndex1")))
        entries.push_back({QStringLiteral("%1  %2")
                               .arg(fee.integer(QStringLiteral("FeeIDNum")))
                               .arg(fee.text(QStringLiteral("Description"))),
                           fee.value(QStringLiteral("FeeIDNum"))});
    return entries;
}

Entries codes(const Database& db, const QString& productNum, bool free, int heldBy) {
    Filter holders;
    // With free set, codes whose UserNum is null are taken; with heldBy above 0, that user's codes
    // are taken, ORed with the free ones when both apply.
    if (free)
        holders = Filter::equals(QStringLiteral("UserNum"), QVariant());
    if (heldBy > 0)
        holders = holders.isEmpty() ? Filter::equals(QStringLiteral("UserNum"), heldBy)
                                    : holders || Filter::equals(QStringLiteral("UserNum"), heldBy);
    Entries entries;
    // When neither free nor a holder is asked for, the filter stays empty and an empty list is
    // returned without a query.
    if (holders.isEmpty())
        return entries;
    // For example, productNum "ab" with free set and heldBy 7 gives the codes of product AB,
    // matched ignoring case, that are free or held by user 7, ordered by RegistrationID.
    for (const Record& code : TableStore(db, "ProductIDs")
                                  .select(Filter::equalsNoCase(QStringLiteral("ProductNum"), productNum) && holders,
                                          QStringLiteral("RegistrationID")))
        entries.push_back({QStringLiteral("%1  %2")
                               .arg(code.integer(QStringLiteral("ProductIDNum")))
                               .arg(code.text(QStringLiteral("RegistrationID"))),
                           code.value(QStringLiteral("ProductIDNum"))});
    return entries;
}

} // namespace tv::ReviewPickLists
