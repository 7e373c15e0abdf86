#pragma once

#include "core/base/Choice.h"

#include <optional>

namespace tv {

class Database;

// The entries of the order review's pick-lists: a text per row and the number it stands for.
namespace ReviewChoices {

Choices customers(const Database& db);                           // "number  last, first", by name
std::optional<Choice> customer(const Database& db, int userNum); // one of them
Choices products(const Database& db);                            // "number  name"
// What choosing a product shows: its name, the versions to pick from and its current version.
struct Product {
    QString name;
    QVariant productIndex;
    QVariant versionNum;
};
std::optional<Product> product(const Database& db, const QString& productNum);
Choices versions(const Database& db, const QVariant& productIndex);
Choices currencies(const Database& db);   // "name  symbol"
Choices feeSchedules(const Database& db); // "number  description"
// The product's codes: the free ones and/or the ones the customer holds, by code text.
Choices codes(const Database& db, const QString& productNum, bool free, int heldBy);
Choice code(int productIdNum, const QString& text); // "number  code text"

} // namespace ReviewChoices

} // namespace tv
