/*
 * Loads the records a registration reply merges and turns a field name into display text. load
 * finds the registration and the optional upgrade. It then reaches the customer and code through
 * whichever of the two is the holder, and resolves each version lookup. valueText searches the
 * customer, registration, version-lookup and code definitions in that order. fieldText formats the
 * found value by its field type, using the date formats and decimal character given at
 * construction.
 */
#include "core/mail/out/MergeFieldValues.h"

#include "core/base/DateFormats.h"
#include "core/data/FieldNames.h"
#include "core/data/Schema.h"
#include "core/data/TableStore.h"

#include <QTextDocument>

namespace tv {

namespace {

// Reads only the first matching row (limit 1). A null key value skips the query, so a holder
// without a customer number gets no customer record.
std::optional<Record> firstWhere(const Database& db, const QString& table, const QString& field,
                                 const QVariant& value) {
    if (value.isNull())
        return std::nullopt;
    auto found = TableStore(db, schema::table(table)).select(Filter::equals(field, value), {}, 1);
    if (found.empty())
        return std::nullopt;
    return std::move(found.front());
}

// Returns the definition's own entry, so the record is then read by its stored spelling whatever
// case the token used.
const FieldDef* fieldNamed(const TableDef& def, const QString& name) {
    for (const FieldDef& field : def.fields)
        if (field.name.compare(name, Qt::CaseInsensitive) == 0)
            return &field;
    return nullptr;
}

// The matched entry's name is the key load stored the version text under, so the lookup does not
// depend on the token's letter case.
const LookupFieldDef* lookupNamed(const TableDef& def, const QString& name) {
    for (const LookupFieldDef& field : def.lookupFields)
        if (field.name.compare(name, Qt::CaseInsensitive) == 0)
            return &field;
    return nullptr;
}

} // namespace

// m_dates is a reference, so the DateFormats passed in must outlive this object.
MergeFieldValues::MergeFieldValues(Sources sources, const DateFormats& dates, QChar decimal)
    : m_sources(std::move(sources)), m_dates(dates), m_decimal(decimal) {}

std::optional<MergeFieldValues::Sources> MergeFieldValues::load(const Database& db, int regNum,
                                                                std::optional<int> upgradeNum) {
    Sources sources;
    sources.registration = firstWhere(db, tables::Registrations, fields::Upgrades::RegNum, regNum);
    if (!sources.registration)
        return std::nullopt;
    const Record* holder = &*sources.registration;
    std::optional<Record> upgrade;
    if (upgradeNum) {
        upgrade = firstWhere(db, tables::Upgrades, fields::Upgrades::UpgradeNum, *upgradeNum);
        // An upgrade whose registration number differs from regNum counts as missing, so a
        // mismatched pair of numbers returns nullopt.
        if (!upgrade || upgrade->integer(fields::Upgrades::RegNum) != regNum)
            return std::nullopt;
        // From here on, the customer and code come from the upgrade rather than the registration.
        holder = &*upgrade;
    }
    sources.user =
        firstWhere(db, tables::Users, fields::Upgrades::UserNum, holder->value(fields::Upgrades::UserNum));
    sources.code = firstWhere(db, tables::ProductIDs, fields::Upgrades::ProductIDNum,
                              holder->value(fields::Upgrades::ProductIDNum));
    // A lookup whose row is not found leaves no map entry; valueText then gives empty text for it.
    for (const LookupFieldDef& lookup : sources.registration->def().lookupFields) {
        const auto version =
            firstWhere(db, lookup.table, lookup.tableKey, sources.registration->value(lookup.keyField));
        if (version)
            sources.versionTexts[lookup.name] = version->text(lookup.resultField);
    }
    return sources;
}

std::optional<QString> MergeFieldValues::valueText(const QString& fieldName) const {
    if (auto text = fieldText(m_sources.user, schema::table(tables::Users), fieldName))
        return text;
    const TableDef& registrations = schema::table(tables::Registrations);
    if (auto text = fieldText(m_sources.registration, registrations, fieldName))
        return text;
    // Reached only when neither the customer nor the registration table has a plain field of this
    // name.
    if (const LookupFieldDef* lookup = lookupNamed(registrations, fieldName)) {
        const auto found = m_sources.versionTexts.find(lookup->name);
        return found == m_sources.versionTexts.end() ? QString() : found->second;
    }
    // Last resort: the code table, which yields nullopt when it too lacks the field and so stops
    // the merge.
    return fieldText(m_sources.code, schema::table(tables::ProductIDs), fieldName);
}

QString MergeFieldValues::productNum() const {
    return m_sources.registration ? m_sources.registration->text(fields::Upgrades::ProductID) : QString();
}

std::optional<QString> MergeFieldValues::fieldText(const std::optional<Record>& record, const TableDef& def,
                                                   const QString& fieldName) const {
    const FieldDef* field = fieldNamed(def, fieldName);
    if (!field)
        return std::nullopt;
    // A known field with no record or a null value merges as empty text rather than nullopt, so
    // the merge goes on.
    if (!record || record->isNull(field->name))
        return QString();
    const QVariant value = record->value(field->name);
    switch (field->type) {
    case FieldType::Money:
    case FieldType::Float:
        // Shortest form without grouping or trailing zeros: 20.00 -> "20", 19.50 -> "19.5".
        return QString::number(value.toDouble(), 'f', QLocale::FloatingPointShortest)
            .replace(QLatin1Char('.'), m_decimal);
    case FieldType::Date:
        return m_dates.shortDate(value.toDate());
    case FieldType::DateTime:
        // Only the date part is shown; the time of day is dropped.
        return m_dates.shortDate(value.toDateTime().date());
    case FieldType::Boolean:
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case FieldType::Integer:
    case FieldType::AutoInc:
        return QString::number(value.toLongLong());
    case FieldType::FormattedMemo: {
        const QString text = value.toString();
        // Plain text stays as stored. Text that looks like HTML is loaded into a document and read
        // back as plain text, so its markup is not merged.
        if (!Qt::mightBeRichText(text))
            return text;
        QTextDocument document;
        document.setHtml(text);
        return document.toPlainText();
    }
    // Other types use QVariant's own string conversion.
    default:
        return value.toString();
    }
}

} // namespace tv
