/*
 * Translates between SaleValue and mapping-file keys, finds header columns by name, and reads and
 * writes SalesMapping as INI sections. Key names come from the single saleValues table, so
 * reading, writing and key lookup share one list. The alternatives for a value are one
 * "|"-separated string in the file and a list in memory.
 */
#include "core/salesimport/SalesMapping.h"

#include <algorithm>

namespace tv {

namespace {

const QLatin1String kDateFormat("DateFormat");
const QLatin1String kDecimal("DecimalSeparator");
const QLatin1String kOnlyWhereColumn("OnlyWhereColumn");
const QLatin1String kOnlyWhereValues("OnlyWhereValues");
const QLatin1String kFeeSchedule("FeeSchedule");
const QLatin1Char kAlternatives('|');

bool holds(const QStringList& header, const QString& name) {
    return headerColumn(header, name) >= 0;
}

} // namespace

// The first match wins; both sides are trimmed and compared regardless of case, so " E-Mail "
// matches "e-mail".
int headerColumn(const QStringList& header, const QString& name) {
    for (int i = 0; i < header.size(); ++i)
        if (header[i].trimmed().compare(name.trimmed(), Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// Empty and blank parts are dropped: "Email | |Mail" gives Email and Mail, and an empty text gives
// an empty list.
QStringList splitAlternatives(const QString& text) {
    QStringList out;
    for (const QString& part : text.split(kAlternatives))
        if (!part.trimmed().isEmpty())
            out << part.trimmed();
    return out;
}

QString joinAlternatives(const QStringList& alternatives) {
    return alternatives.join(kAlternatives);
}

const std::vector<SaleValueInfo>& saleValues() {
    // Built once on the first call; its order is the listing order, and keyOf and saleValueOfKey
    // search it from the front.
    static const std::vector<SaleValueInfo> values = {
        {SaleValue::FirstName, "FirstName"},     {SaleValue::LastName, "LastName"},
        {SaleValue::FullName, "FullName"},       {SaleValue::Company, "Company"},
        {SaleValue::Address1, "Address1"},       {SaleValue::Address2, "Address2"},
        {SaleValue::City, "City"},               {SaleValue::State, "State"},
        {SaleValue::Zip, "Zip"},                 {SaleValue::Country, "Country"},
        {SaleValue::Phone, "Phone"},             {SaleValue::Email, "Email"},
        {SaleValue::Date, "Date"},               {SaleValue::Product, "Product"},
        {SaleValue::Quantity, "Quantity"},       {SaleValue::Price, "Price"},
        {SaleValue::Total, "Total"},             {SaleValue::Currency, "Currency"},
        {SaleValue::Fee, "Fee"},                 {SaleValue::Tax, "Tax"},
        {SaleValue::OrderNumber, "OrderNumber"}, {SaleValue::Code, "Code"},
        {SaleValue::Refunded, "Refunded"},
    };
    return values;
}

std::optional<SaleValue> saleValueOfKey(const QString& key) {
    for (const SaleValueInfo& info : saleValues())
        if (key.compare(QLatin1String(info.key), Qt::CaseInsensitive) == 0)
            return info.value;
    return std::nullopt;
}

QString keyOf(SaleValue value) {
    for (const SaleValueInfo& info : saleValues())
        if (info.value == value)
            return QLatin1String(info.key);
    // Empty only for a value the table does not list.
    return {};
}

std::vector<SaleValue> SalesMapping::missingIn(const QStringList& header) const {
    std::vector<SaleValue> missing;
    // A value counts as missing only when none of its alternatives is in the header.
    for (const auto& [value, names] : columns)
        if (std::none_of(names.begin(), names.end(), [&](const QString& n) { return holds(header, n); }))
            missing.push_back(value);
    return missing;
}

QStringList SalesMapping::missingColumns(const QStringList& header) const {
    QStringList names;
    for (SaleValue value : missingIn(header))
        names << columns.at(value).join(QStringLiteral(" or "));
    // The filter column counts as missing too, since without it no row could be judged.
    if (!onlyWhereColumn.isEmpty() && !holds(header, onlyWhereColumn))
        names << onlyWhereColumn;
    return names;
}

namespace MappingFile {

SalesMapping read(const IniFile& file, const QString& section) {
    SalesMapping mapping;
    mapping.name = section;
    for (const SaleValueInfo& info : saleValues()) {
        const QStringList names = splitAlternatives(file.readString(section, QLatin1String(info.key)));
        // Keys left blank stay unmapped, so values that are not mapped never reach missingIn.
        if (!names.isEmpty())
            mapping.columns[info.value] = names;
    }
    const QStringList formats = splitAlternatives(file.readString(section, kDateFormat));
    // A blank DateFormat keeps the default yyyy-MM-dd.
    if (!formats.isEmpty())
        mapping.dateFormats = formats;
    const QString decimal = file.readString(section, kDecimal).trimmed();
    // Only an entry of exactly one character replaces the '.' default; an empty or longer entry is
    // ignored.
    if (decimal.size() == 1)
        mapping.decimalSeparator = decimal.front();
    mapping.onlyWhereColumn = file.readString(section, kOnlyWhereColumn).trimmed();
    mapping.onlyWhereValues = splitAlternatives(file.readString(section, kOnlyWhereValues));
    mapping.feeSchedule = file.readString(section, kFeeSchedule).trimmed();
    return mapping;
}

void write(IniFile& file, const SalesMapping& mapping) {
    // The section is erased first so that values no longer mapped leave no old keys behind.
    file.eraseSection(mapping.name);
    for (const auto& [value, names] : mapping.columns)
        file.writeString(mapping.name, keyOf(value), joinAlternatives(names));
    file.writeString(mapping.name, kDateFormat, joinAlternatives(mapping.dateFormats));
    file.writeString(mapping.name, kDecimal, QString(mapping.decimalSeparator));
    // The filter values are written only together with a filter column, and an empty fee schedule
    // is not written.
    if (!mapping.onlyWhereColumn.isEmpty()) {
        file.writeString(mapping.name, kOnlyWhereColumn, mapping.onlyWhereColumn);
        file.writeString(mapping.name, kOnlyWhereValues, joinAlternatives(mapping.onlyWhereValues));
    }
    if (!mapping.feeSchedule.isEmpty())
        file.writeString(mapping.name, kFeeSchedule, mapping.feeSchedule);
}

// Empty optional for a file without sections; every section after the first is ignored.
std::optional<SalesMapping> first(const IniFile& file) {
    const QStringList sections = file.sections();
    if (sections.isEmpty())
        return std::nullopt;
    return read(file, sections.front());
}

} // namespace MappingFile

} // namespace tv
