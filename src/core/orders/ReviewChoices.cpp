#include "core/orders/ReviewChoices.h"

#include "core/data/Schema.h"
#include "core/data/TableStore.h"

namespace tv::ReviewChoices {

namespace {

Choice customerEntry(const Record& user) {
    return {QStringLiteral("%1  %2, %3")
                .arg(user.integer(QStringLiteral("UserNum")))
                .arg(user.text(QStringLiteral("LastName")), user.text(QStringLiteral("FirstName"))),
            user.value(QStringLiteral("UserNum"))};
}

} // namespace

Choices customers(const Database& db) {
    Choices entries;
    for (const Record& user : TableStore(db, "Users").select({}, QStringLiteral("NameIndex")))
        entries.push_back(customerEntry(user));
    return entries;
}

std::optional<Choice> customer(const Database& db, int userNum) {
    const auto found =
        TableStore(db, "Users").select(Filter::equals(QStringLiteral("UserNum"), userNum), {}, 1);
    if (found.empty())
        return std::nullopt;
    return customerEntry(found.front());
}

Choices products(const Database& db) {
    Choices entries;
    for (const Record& product : TableStore(db, "Products").select({}, QStringLiteral("ProductTableIndex1")))
        entries.push_back({product.text(QStringLiteral("ProductNum")) + QStringLiteral("  ") +
                               product.text(QStringLiteral("ProductName")),
                           product.value(QStringLiteral("ProductNum"))});
    return entries;
}

std::optional<Product> product(const Database& db, const QString& productNum) {
    const auto found =
        TableStore(db, "Products").select(Filter::equals(QStringLiteral("ProductNum"), productNum), {}, 1);
    if (found.empty())
        return std::nullopt;
    return Product{found.front().text(QStringLiteral("ProductName")),
                   found.front().value(QStringLiteral("ProductIndex")),
                   found.front().value(QStringLiteral("VersionNum"))};
}

Choices versions(const Database& db, const QVariant& productIndex) {
    Choices entries;
    for (const Record& version :
         TableStore(db, "Versions").select(Filter::equals(QStringLiteral("ProductIndex"), productIndex)))
        entries.push_back(
            {version.text(QStringLiteral("Version")), version.value(QStringLiteral("VersionNum"))});
    return entries;
}

Choices currencies(const Database& db) {
    Choices entries;
    for (const Record& currency : TableStore(db, "Currency").select({}, QStringLiteral("Name")))
        entries.push_back({currency.text(QStringLiteral("Name")) + QStringLiteral("  ") +
                               currency.text(QStringLiteral("Symbol")),
                           currency.value(QStringLiteral("CurrencyNum"))});
    return entries;
}

Choices feeSchedules(const Database& db) {
    Choices entries;
    for (const Record& fee : TableStore(db, "Fees").select({}, QStringLiteral("FeesTableIndex1")))
        entries.push_back({QStringLiteral("%1  %2")
                               .arg(fee.integer(QStringLiteral("FeeIDNum")))
                               .arg(fee.text(QStringLiteral("Description"))),
                           fee.value(QStringLiteral("FeeIDNum"))});
    return entries;
}

Choices codes(const Database& db, const QString& productNum, bool free, int heldBy) {
    Filter holders;
    if (free)
        holders = Filter::equals(QStringLiteral("UserNum"), QVariant());
    if (heldBy > 0)
        holders = holders.isEmpty() ? Filter::equals(QStringLiteral("UserNum"), heldBy)
                                    : holders || Filter::equals(QStringLiteral("UserNum"), heldBy);
    Choices entries;
    if (holders.isEmpty())
        return entries;
    for (const Record& code :
         TableStore(db, "ProductIDs")
             .select(Filter::equalsNoCase(QStringLiteral("ProductNum"), productNum) && holders,
                     QStringLiteral("RegistrationID")))
        entries.push_back(ReviewChoices::code(code.integer(QStringLiteral("ProductIDNum")),
                                              code.text(QStringLiteral("RegistrationID"))));
    return entries;
}

Choice code(int productIdNum, const QString& text) {
    return {QStringLiteral("%1  %2").arg(productIdNum).arg(text), productIdNum};
}

} // namespace tv::ReviewChoices
