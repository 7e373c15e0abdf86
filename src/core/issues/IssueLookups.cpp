/*
 * Answers the issue windows' lookups by querying the value, version, product and user tables,
 * mostly through TableStore selects. Products are read with a hand-built statement of four columns
 * in ProductName index order. Single lookups take the first row of a limited select, and the
 * reporter and customer texts are built from user or issue fields.
 */
#include "core/issues/IssueLookups.h"

#include "core/data/FieldNames.h"
#include "core/data/IndexOrder.h"
#include "core/data/Schema.h"
#include "core/data/TableStore.h"

namespace tv {

namespace {

// Only what a product entry holds is read, by name: prices and the rest stay on disk.
std::vector<IssueLookups::Product> readProducts(const Database& db, const Filter& filter, int limit = -1) {
    // The filter's own SQL fills params, which are bound only after prepare; the default limit of
    // -1 is what the list call passes when it wants every product.
    const TableDef& def = schema::table(tables::Products);
    QVariantList params;
    const QString where = filter.sql(def, params);
    auto st =
        db.prepare(QStringLiteral("SELECT ProductIndex, ProductNum, ProductName, VersionNum FROM Products "
                                  "WHERE %1 ORDER BY %2 LIMIT %3")
                       .arg(where, IndexOrder(def, *def.index(QStringLiteral("ProductName"))).orderBy())
                       .arg(limit));
    st.bindAll(params);
    std::vector<IssueLookups::Product> products;
    while (st.step())
        products.push_back({int(st.columnInt(0)), st.columnText(1), st.columnText(2), st.column(3)});
    return products;
}

// An empty result gives none; otherwise the first row, which with limit 1 is the only one.
std::optional<IssueLookups::Product> firstOf(std::vector<IssueLookups::Product> products) {
    if (products.empty())
        return std::nullopt;
    return std::move(products.front());
}

// "Name <address>", or what there is of it.
QString withAddress(const QString& name, const QString& address) {
    // The name is trimmed: name "Ann" with address A gives "Ann <A>", a blank name gives "<A>",
    // and no address gives just "Ann".
    const QString shownName = name.trimmed();
    if (address.isEmpty())
        return shownName;
    return shownName.isEmpty() ? QStringLiteral("<%1>").arg(address)
                               : QStringLiteral("%1 <%2>").arg(shownName, address);
}

} // namespace

std::vector<IssueLookups::Entry> IssueLookups::values(const Database& db, IssueKind kind, int type) {
    std::vector<Entry> entries;
    // Entries of the given Type only, in the value table's Index order.
    const TableStore store(db, IssueTable::of(kind).valueTable);
    for (const Record& r :
         store.select(Filter::equals(fields::TrackCustom::Type, type), QStringLiteral("Index")))
        entries.push_back(
            {r.integer(fields::TrackCustom::IndexNum), r.text(fields::TrackCustom::Description)});
    return entries;
}

std::vector<IssueLookups::Entry> IssueLookups::versions(const Database& db, int productIndex) {
    std::vector<Entry> entries;
    const TableStore store(db, tables::Versions);
    // Every version whose ProductIndex matches, with VersionNum as the entry number.
    for (const Record& r : store.select(Filter::equals(fields::Versions::ProductIndex, productIndex)))
        entries.push_back({r.integer(fields::Versions::VersionNum), r.text(fields::Versions::Version)});
    return entries;
}

std::vector<IssueLookups::Product> IssueLookups::products(const Database& db) {
    return readProducts(db, {});
}

std::optional<IssueLookups::Product> IssueLookups::product(const Database& db, int productIndex) {
    // At most one row is read for the index.
    return firstOf(readProducts(db, Filter::equals(fields::Versions::ProductIndex, productIndex), 1));
}

std::optional<IssueLookups::Product> IssueLookups::productNamed(const Database& db,
                                                                const QString& nameOrNum) {
    // Name and number are compared without case and or-joined; with limit 1, the first by product
    // name wins when each matches a different product.
    return firstOf(readProducts(db,
                                Filter::equalsNoCase(fields::Products::ProductName, nameOrNum) ||
                                    Filter::equalsNoCase(fields::Products::ProductNum, nameOrNum),
                                1));
}

namespace {

QString lastCommaFirst(const Record& user) {
    return QStringLiteral("%1, %2").arg(user.text(fields::Users::LastName),
                                        user.text(fields::Users::FirstName));
}

} // namespace

std::vector<IssueLookups::Entry> IssueLookups::customers(const Database& db) {
    std::vector<Entry> entries;
    // Every user, in NameIndex order.
    for (const Record& user : TableStore(db, tables::Users).select({}, QStringLiteral("NameIndex")))
        entries.push_back({user.integer(fields::Users::UserNum), lastCommaFirst(user)});
    return entries;
}

QString IssueLookups::customerName(const Database& db, const QVariant& userNum) {
    // A null number skips the query; an unknown number also gives empty text.
    if (userNum.isNull())
        return {};
    const auto found = TableStore(db, tables::Users)
                           .select(Filter::equals(fields::Users::UserNum, userNum), {}, 1);
    return found.empty() ? QString() : lastCommaFirst(found.front());
}

std::optional<int> IssueLookups::customerByAddress(const Database& db, const QString& address) {
    // The address is trimmed for both the empty test and the match, so a blank address gives none.
    if (address.trimmed().isEmpty())
        return std::nullopt;
    // Compared ignoring case; when several users share the address, the first in EmailIndex order
    // is taken.
    const auto found = TableStore(db, tables::Users)
                           .select(Filter::equalsNoCase(fields::Users::EMail, address.trimmed()),
                                   QStringLiteral("EmailIndex"), 1);
    if (found.empty())
        return std::nullopt;
    return found.front().integer(fields::Users::UserNum);
}

QString IssueLookups::reporterText(const Database& db, const Record& issue) {
    const int userNum = issue.integer(fields::Users::UserNum);
    // A number of zero or less means no customer, so the name and address stored on the issue are
    // shown.
    if (userNum <= 0)
        return withAddress(issue.text(fields::Registrations::UserName), issue.text(fields::Bugs::Email));
    const auto found =
        TableStore(db, tables::Users).select(Filter::equals(fields::Users::UserNum, userNum), {}, 1);
    if (found.empty())
        return {};
    const Record& user = found.front();
    // First name, then last; the trim in withAddress drops the space when the first name is empty.
    return withAddress(user.text(fields::Users::FirstName) + QLatin1Char(' ') +
                           user.text(fields::Users::LastName),
                       user.text(fields::Users::EMail));
}

} // namespace tv
