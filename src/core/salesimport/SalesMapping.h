#pragma once

#include "core/base/IniFile.h"

#include <QStringList>
#include <map>
#include <optional>
#include <vector>

namespace tv {

// What a column of a sales file gives: the customer, the sale, and whether it was refunded.
enum class SaleValue {
    FirstName,
    LastName,
    FullName, // "First Last": split at the last blank
    Company,
    Address1,
    Address2,
    City,
    State,
    Zip,
    Country,
    Phone,
    Email,
    Date,
    Product,
    Quantity,
    Price, // one unit
    Total, // the whole row: divided by the quantity
    Currency,
    Fee,
    Tax,
    OrderNumber,
    Code,
    Refunded,
};

struct SaleValueInfo {
    SaleValue value;
    const char* key; // its key in a mapping file
};
// Every value in the order the mapping window lists them.
const std::vector<SaleValueInfo>& saleValues();
std::optional<SaleValue> saleValueOfKey(const QString& key);
QString keyOf(SaleValue value);

// How the columns of one kind of sales file become customers and sales.
struct SalesMapping {
    QString name;
    // The header names that may give each value, in the order they are tried.
    std::map<SaleValue, QStringList> columns;
    // Qt date formats tried in order on the date text up to its first blank or "T"; a time
    // after the date is not kept.
    QStringList dateFormats{QStringLiteral("yyyy-MM-dd")};
    QChar decimalSeparator = u'.';
    // When set, only rows whose column holds one of the values (letter case aside) are sales.
    QString onlyWhereColumn;
    QStringList onlyWhereValues;
    // The fee schedule (its description) that yields fee and tax when no column gives them.
    QString feeSchedule;

    bool operator==(const SalesMapping&) const = default;

    // The mapped values none of whose header names is in the header.
    std::vector<SaleValue> missingIn(const QStringList& header) const;
    // The header names of the columns missing from the header, for a refusal.
    QStringList missingColumns(const QStringList& header) const;
};

// The position of a header name in a header, blanks around it and letter case aside; -1 for none.
int headerColumn(const QStringList& header, const QString& name);

// Alternatives written in one text, separated by "|", blanks around each dropped.
QStringList splitAlternatives(const QString& text);
QString joinAlternatives(const QStringList& alternatives);

// Mappings kept as sections of an INI file ("[name]", one key per mapped value, alternative
// header names separated by "|").
namespace MappingFile {
SalesMapping read(const IniFile& file, const QString& section);
void write(IniFile& file, const SalesMapping& mapping);
// The one mapping of a file given on the command line: its first section.
std::optional<SalesMapping> first(const IniFile& file);
} // namespace MappingFile

} // namespace tv
