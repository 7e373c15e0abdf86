#pragma once

#include "core/base/Choice.h"

#include <optional>

namespace tv {

class Database;

// The pick-lists of the registrations, code pool and reply template windows: what each entry
// shows and the number it stands for.
namespace RegistrationChoices {

Choices customers(const Database& db);                            // "last, first, number", by name
Choices products(const Database& db);                             // "name, number", by name
Choices currencies(const Database& db);                           // "name, symbol"
Choices currencyNames(const Database& db);                        // "name", for the default currency
Choices feeSchedules(const Database& db);                         // "description, number", by description
Choices freeCodes(const Database& db, const QString& productNum); // "code text, number"
// The versions of the product of that ProductIndex; none for a null index.
Choices versions(const Database& db, const QVariant& productIndex);
// The version of the product typed as its text (letter case counts, as for version rows).
std::optional<QVariant> versionNamed(const Database& db, const QVariant& productIndex, const QString& text);

// The lists of the code pool and reply template windows: "name (number)" for products,
// "last, first (number)" for customers.
Choices productsWithNumber(const Database& db);
Choices customersWithNumber(const Database& db);

// The text a list shows for a stored number: the `shown` field of the table's row whose
// `key` holds the value; empty for a null value or no such row.
QString shownText(const Database& db, const QString& table, const QString& key, const QVariant& value,
                  const QString& shown);
// Whether the table has no row: a pick-list then offers to add the first one.
bool isEmpty(const Database& db, const QString& table);

} // namespace RegistrationChoices

} // namespace tv
