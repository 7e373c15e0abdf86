/*
 * Builds the order review's pick-list entries from the Users, Products, Versions, Currency, Fees
 * and ProductIDs tables, each a display text with the key its row stands for. The product entry
 * gives the ProductIndex that versions() takes to list that product's versions. codes() builds its
 * entries through code(), so a single code shown alone reads the same as in the list.
 */
#include "core/orders/ReviewChoices.h"

#include "core/data/FieldNames.h"
#include "core/data/Schema.h"
#include "core/data/TableStore.h"

namespace tv::ReviewChoices {

namespace {

// A user numbered 17 shows as "17  Last, First"; the entry's value is the UserNum field as stored.
Choice customerEntry(const Record& user) {
    return {QStringLiteral("%1  %2, %3")
                .arg(user.integer(fields::Users::UserNum))
                .arg(user.text(fields::Users::LastName), user.text(fields::Users::FirstName)),
            user.value(fields::Users::UserNum)};
}

} // namespace

Choices customers(const Database& db) {
    Choices entries;
    // All users with no filter, ordered by the NameIndex index.
    for (const Record& user : TableStore(db, tables::Users).select({}, QStringLiteral("NameIndex")))
        entries.push_back(customerEntry(user));
    return entries;
}

std::optional<Choice> customer(const Database& db, int userNum) {
    const auto found =
        TableStore(db, tables::Users).select(Filter::equals(fields::Users::UserNum, userNum), {}, 1);
    // An unknown number gives nothing rather than an entry.
    if (found.empty())
        return std::nullopt;
    return customerEntry(found.front());
}

Choices products(const Database& db) {
    Choices entries;
    for (const Record& product : TableStore(db, tables::Products).select({}, QStringLiteral("ProductTableIndex1")))
        entries.push_back({product.text(fields::Products::ProductNum) + QStringLiteral("  ") +
                               product.text(fields::Products::ProductName),
                           product.value(fields::Products::ProductNum)});
    return entries;
}

std::optional<Product> product(const Database& db, const QString& productNum) {
    const auto found =
        TableStore(db, tables::Products).select(Filter::equals(fields::Products::ProductNum, productNum), {}, 1);
    if (found.empty())
        return std::nullopt;
    // ProductIndex is the key versions() filters on; VersionNum is the product's current version,
    // to preselect among them.
    return Product{found.front().text(fields::Products::ProductName),
                   found.front().value(fields::Products::ProductIndex),
                   found.front().value(fields::Products::VersionNum)};
}

Choices versions(const Database& db, const QVariant& productIndex) {
    Choices entries;
    // Listed in the table's order; no sort is asked for.
    for (const Record& version :
         TableStore(db, tables::Versions).select(Filter::equals(fields::Versions::ProductIndex, productIndex)))
        entries.push_back(
            {version.text(fields::Versions::Version), version.value(fields::Versions::VersionNum)});
    return entries;
}

Choices currencies(const Database& db) {
    Choices entries;
    for (const Record& currency : TableStore(db, tables::Currency).select({}, QStringLiteral("Name")))
        entries.push_back({currency.text(fields::Currency::Name) + QStringLiteral("  ") +
                               currency.text(fields::Currency::Symbol),
                           currency.value(fields::Currency::CurrencyNum)});
    return entries;
}

Choices feeSchedules(const Database& db) {
    Choices entries;
    for (const Record& fee : TableStore(db, tables::Fees).select({}, QStringLiteral("FeesTableIndex1")))
        entries.push_back({QStringLiteral("%1  %2")
                               .arg(fee.integer(fields::Fees::FeeIDNum))
                               .arg(fee.text(fields::Fees::Description)),
                           fee.value(fields::Fees::FeeIDNum)});
    return entries;
}

Choices codes(const Database& db, const QString& productNum, bool free, int heldBy) {
    Filter holders;
    // A free code has no customer number in its pool record. With heldBy, that customer's codes
    // are added by an OR, so both flags together give the free codes and that customer's.
    if (free)
        holders = Filter::equals(fields::ProductIDs::UserNum, QVariant());
    if (heldBy > 0)
        holders = holders.isEmpty() ? Filter::equals(fields::Users::UserNum, heldBy)
                                    : holders || Filter::equals(fields::Users::UserNum, heldBy);
    Choices entries;
    // With neither flag nor a customer, no query runs and the list is empty.
    if (holders.isEmpty())
        return entries;
    for (const Record& code :
         TableStore(db, tables::ProductIDs)
             .select(Filter::equalsNoCase(fields::ProductIDs::ProductNum, productNum) && holders,
                     QStringLiteral("RegistrationID")))
        entries.push_back(ReviewChoices::code(code.integer(fields::ProductIDs::ProductIDNum),
                                              code.text(fields::ProductIDs::RegistrationID)));
    return entries;
}

Choice code(int productIdNum, const QString& text) {
    // Code 5 with text ABC reads "5  ABC" and stands for 5.
    return {QStringLiteral("%1  %2").arg(productIdNum).arg(text), productIdNum};
}

} // namespace tv::ReviewChoices
