#pragma once

#include "core/data/Database.h"
#include "core/data/Record.h"
#include "core/issues/IssueKind.h"

#include <optional>
#include <vector>

namespace tv {

// What the issue windows, printouts and commands look up around an issue.
namespace IssueLookups {

struct Entry {
    int number = 0; // IndexNum, VersionNum, ProductIndex
    QString text;
};

struct Product {
    int index = 0;
    QString num;
    QString name;
    QVariant currentVersion; // VersionNum of the product
};

// The value-list entries of one type, in entry order.
std::vector<Entry> values(const Database& db, IssueKind kind, int type);
// The versions of a product, in the order they were added.
std::vector<Entry> versions(const Database& db, int productIndex);
// Products by name.
std::vector<Product> products(const Database& db);
std::optional<Product> product(const Database& db, int productIndex);
// The product of that name or number (letter case ignored).
std::optional<Product> productNamed(const Database& db, const QString& nameOrNum);

// Customers by name, as "last, first" with their UserNum.
std::vector<Entry> customers(const Database& db);
// The customer's "last, first"; empty for none.
QString customerName(const Database& db, const QVariant& userNum);

// The customer whose address this is (letter case ignored); none for an empty address.
std::optional<int> customerByAddress(const Database& db, const QString& address);

// Who reported the issue, as printed: a non-customer's name and address in angle brackets,
// or the customer's first and last name and address; empty when that customer is gone.
QString reporterText(const Database& db, const Record& issue);

} // namespace IssueLookups

} // namespace tv
