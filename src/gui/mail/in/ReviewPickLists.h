#pragma once

#include <QString>
#include <QVariant>
#include <optional>
#include <vector>

namespace tv {

class Database;

// The entries of the order review's pick-lists: a text per row and the number it stands for.
namespace ReviewPickLists {

struct Entry {
    QString text;
    QVariant value;
};
using Entries = std::vector<Entry>;

Entries customers(const Database& db);                          // "number  last, first", by name
std::optional<Entry> customer(const Database& db, int userNum); // one of them
Entries products(const Database& db);                           // "number  name"
Entries versions(const Database& db, const QVariant& productIndex);
Entries currencies(const Database& db);                         // "name  symbol"
Entries feeSchedules(const Database& db);                       // "number  description"
// The product's codes: the free ones and/or the ones the customer holds, by code text.
Entries codes(const Database& db, const QString& productNum, bool free, int heldBy);
Entry code(int productIdNum, const QString& text); // "number  code text"

} // namespace ReviewPickLists

} // namespace tv
