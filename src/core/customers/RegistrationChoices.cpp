/*
 * Builds the pick-lists of the registration windows: each function reads the rows of one table, or
 * the code pool, and turns each row into a Choice that pairs the shown text with the stored value.
 * Most of them go through listed, which selects every row in an index's order and maps it with a
 * lambda. versions and versionNamed filter by ProductIndex, and shownText goes the other way, from
 * a stored value back to its text. None of them write to the database.
 */
#include "core/customers/RegistrationChoices.h"

#include "core/catalog/CodePool.h"
#include "core/data/FieldNames.h"
#include "core/data/TableStore.h"

#include <functional>

namespace tv::RegistrationChoices {

namespace {


// Empty parts keep their separators: {"Smith", "", "42"} shows as "Smith, , 42".
QString joined(const QStringList& parts) {
    return parts.join(QStringLiteral(", "));
}

// One entry per row of the table in the index's order.
Choices listed(const Database& db, const QString& table, const QString& index,
               const std::function<Choice(const Record&)>& entry) {
    // The empty filter puts no condition on select, so each row of the table becomes exactly one
    // entry.
    Choices choices;
    for (const Record& row : TableStore(db, table).select({}, index))
        choices.push_back(entry(row));
    return choices;
}

} // namespace

Choices customers(const Database& db) {
    // The value is the customer's UserNum as stored, so a registration's UserNum finds its entry.
    return listed(db, tables::Users, QStringLiteral("NameIndex"), [](const Record& user) {
        return Choice{joined({user.text(fields::Users::LastName), user.text(fields::Users::FirstName),
                              user.text(fields::Users::UserNum)}),
                      user.value(fields::Users::UserNum)};
    });
}

Choices products(const Database& db) {
    return listed(db, tables::Products, fields::Products::ProductName, [](const Record& product) {
        return Choice{joined({product.text(fields::Products::ProductName), product.text(fields::Products::ProductNum)}),
                      product.value(fields::Products::ProductNum)};
    });
}

Choices currencies(const Database& db) {
    return listed(db, fields::Registrations::Currency, {}, [](const Record& currency) {
        return Choice{
            joined({currency.text(fields::Currency::Name), currency.text(fields::Currency::Symbol)}),
            currency.value(fields::Currency::CurrencyNum)};
    });
}

Choices currencyNames(const Database& db) {
    return listed(db, fields::Registrations::Currency, {}, [](const Record& currency) {
        // Unlike currencies, the text is the name alone and the value is read as an integer.
        return Choice{currency.text(fields::Currency::Name), currency.integer(fields::Currency::CurrencyNum)};
    });
}

Choices feeSchedules(const Database& db) {
    return listed(db, tables::Fees, fields::Fees::Description, [](const Record& fee) {
        return Choice{joined({fee.text(fields::Fees::Description), fee.text(fields::Fees::FeeIDNum)}),
                      fee.value(fields::Fees::FeeIDNum)};
    });
}

Choices freeCodes(const Database& db, const QString& productNum) {
    Choices choices;
    // The value is the code's number; a code with text "abc" and number 7 shows as "abc, 7".
    for (const CodePool::FreeCode& code : CodePool::freeCodes(db, productNum))
        choices.push_back({joined({code.text, QString::number(code.number)}), code.number});
    return choices;
}

Choices versions(const Database& db, const QVariant& productIndex) {
    Choices choices;
    // With no product chosen, the list is empty and no query runs.
    if (productIndex.isNull())
        return choices;
    for (const Record& version :
         TableStore(db, tables::Versions).select(Filter::equals(fields::Products::ProductIndex, productIndex)))
        choices.push_back({version.text(fields::Versions::Version), version.value(fields::Products::VersionNum)});
    return choices;
}

std::optional<QVariant> versionNamed(const Database& db, const QVariant& productIndex, const QString& text) {
    if (productIndex.isNull())
        return std::nullopt;
    // Both conditions must hold, and the limit of 1 stops at the first match, so if two versions
    // share a text the first one found is returned.
    const auto found = TableStore(db, tables::Versions)
                           .select(Filter::equals(fields::Products::ProductIndex, productIndex) &&
                                       Filter::equals(fields::Versions::Version, text),
                                   {}, 1);
    if (found.empty())
        return std::nullopt;
    return found.front().value(fields::Products::VersionNum);
}

Choices productsWithNumber(const Database& db) {
    // Unlike products, no index name is passed here.
    return listed(db, tables::Products, {}, [](const Record& product) {
        return Choice{QStringLiteral("%1 (%2)").arg(product.text(fields::Products::ProductName),
                                                    product.text(fields::Products::ProductNum)),
                      product.value(fields::Products::ProductNum)};
    });
}

Choices customersWithNumber(const Database& db) {
    return listed(db, tables::Users, QStringLiteral("NameIndex"), [](const Record& user) {
        // Smith, John, number 42 shows as "Smith, John (42)".
        return Choice{QStringLiteral("%1, %2 (%3)")
                          .arg(user.text(fields::Users::LastName), user.text(fields::Users::FirstName),
                               user.text(fields::Users::UserNum)),
                      user.value(fields::Users::UserNum)};
    });
}

QString shownText(const Database& db, const QString& table, const QString& key, const QVariant& value,
                  const QString& shown) {
    // A pick-list field that is not set shows blank without a query.
    if (value.isNull())
        return {};
    const auto rows = TableStore(db, table).select(Filter::equals(key, value), {}, 1);
    return rows.empty() ? QString() : rows.front().text(shown);
}

bool isEmpty(const Database& db, const QString& table) {
    // count() with no filter counts all rows.
    return TableStore(db, table).count() == 0;
}

} // namespace tv::RegistrationChoices
