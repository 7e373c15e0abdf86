/*
 * Fills empty value tables with starting rows, and later gives supplied currency rows their ISO
 * codes. seed leaves alone any table that already has a record; otherwise it builds each record
 * from a field-to-value map and inserts it. valueList flattens grouped texts into type/description
 * rows. currency builds one currency row, taking its ISO code from kSuppliedCurrencies, the same
 * list fillSuppliedCurrencyCodes walks.
 */
#include "core/data/SeedData.h"

#include "core/base/DbError.h"
#include "core/data/CodeTexts.h"
#include "core/data/FieldNames.h"
#include "core/data/Schema.h"
#include "core/data/TableStore.h"

namespace tv {

namespace {

using Row = QVariantMap;

void seed(Database& db, const QString& table, const std::vector<Row>& rows) {
    // Even one existing record skips the whole table, so a second run adds nothing and edited rows
    // are kept.
    TableStore store(db, schema::table(table));
    if (store.count() > 0)
        return;
    // Rows are inserted in vector order, so they are numbered in that order.
    for (const Row& row : rows) {
        Record record = store.newRecord();
        for (auto it = row.begin(); it != row.end(); ++it)
            record.setValue(it.key(), it.value());
        // Only DbError is caught; any other exception still leaves the function.
        try {
            store.insert(record);
        } catch (const DbError&) {
            // A record that cannot be stored is left out; seeding goes on.
        }
    }
}

// Groups and texts keep their order: {{1,{"A","B"}},{2,{"C"}}} gives (1,A), (1,B), (2,C). A group
// with no texts adds nothing.
std::vector<Row> valueList(const std::vector<std::pair<int, QStringList>>& groups) {
    std::vector<Row> rows;
    for (const auto& [type, texts] : groups) {
        for (const QString& text : texts)
            rows.push_back({{fields::TrackCustom::Type, type}, {fields::TrackCustom::Description, text}});
    }
    return rows;
}

// Each name must equal the one passed to currency() byte for byte, because isoCodeOf compares with
// case.
struct SuppliedCurrency {
    const char* name;
    const char* isoCode;
};
constexpr SuppliedCurrency kSuppliedCurrencies[] = {{"U.S. Dollar", "USD"},
                                                    {"Canadian Dollar", "CAD"},
                                                    {"Australian Dollar", "AUD"},
                                                    {"English Pound", "GBP"},
                                                    {"Euro", "EUR"}};

// An unknown name returns an empty QString, so that row is stored with an empty ISO code.
QString isoCodeOf(const char* name) {
    for (const SuppliedCurrency& currency : kSuppliedCurrencies)
        if (qstrcmp(currency.name, name) == 0)
            return QLatin1String(currency.isoCode);
    return {};
}

// Each row starts at conversion rate 1.0 and with the supplied permission, which
// fillSuppliedCurrencyCodes requires before it writes a code.
Row currency(const char* name, const QString& symbol, const char* decimal, const char* grouping) {
    return {{fields::Currency::Name, name},
            {fields::Currency::IsoCode, isoCodeOf(name)},
            {fields::Currency::Symbol, symbol},
            {fields::Currency::ConvertRate, 1.0},
            {fields::Currency::DecimalSymbol, decimal},
            {fields::Currency::GroupingSymbol, grouping},
            {fields::Currency::Permission, codes::suppliedPermission}};
}

} // namespace

void seedEmptyTables(Database& db) {
    // Used as type 2 in both the bug and the request value lists.
    const QStringList issueKinds = {"Program", "Setup", "Install", "Documentation"};
    seed(db, tables::MailBoxes,
         {{{fields::MailBoxes::Description, "Out"},
           {fields::MailBoxes::MailBoxNum, codes::outMailBox},
           {fields::MailBoxes::Permission, codes::suppliedPermission}},
          {{fields::MailBoxes::Description, "In"},
           {fields::MailBoxes::MailBoxNum, codes::inMailBox},
           {fields::MailBoxes::Permission, codes::suppliedPermission}}});
    // 4 + 4 + 7 = 15 rows, with types 1, 2 and 3.
    seed(db, tables::BugTrackCustom,
         valueList({{1, {"Logged", "Working", "Testing", "Fixed"}},
                    {2, issueKinds},
                    {3,
                     {"Win95 or greater", "Windows 95", "Windows 98", "Windows ME", "Windows 2000",
                      "Windows NT", "Windows XP"}}}));
    // 4 + 4 = 8 rows.
    seed(db, tables::RequestTrackCustom,
         valueList({{1, {"Logged", "Working", "Testing", "Implemented"}}, {2, issueKinds}}));
    // The Euro row swaps the decimal and grouping symbols: "," and ".".
    seed(db, tables::Currency,
         {currency("U.S. Dollar", "$", ".", ","), currency("Canadian Dollar", "$", ".", ","),
          currency("Australian Dollar", "$", ".", ","),
          currency("English Pound", QStringLiteral("\u00a3"), ".", ","),
          currency("Euro", QStringLiteral("\u20ac"), ",", ".")});
}

void fillSuppliedCurrencyCodes(Database& db) {
    const TableStore store(db, schema::table(tables::Currency));
    for (const SuppliedCurrency& supplied : kSuppliedCurrencies) {
        // Names match here without case, unlike isoCodeOf. A row that already has a code, or lacks
        // the supplied permission, is skipped.
        for (Record currency : store.select(Filter::equalsNoCase(fields::Currency::Name, supplied.name))) {
            if (!currency.text(fields::Currency::IsoCode).isEmpty() ||
                currency.integer(fields::Currency::Permission) != codes::suppliedPermission)
                continue;
            currency.setValue(fields::Currency::IsoCode, QLatin1String(supplied.isoCode));
            // Only the IsoCode column is written back.
            store.update(currency, {fields::Currency::IsoCode});
        }
    }
}

} // namespace tv
