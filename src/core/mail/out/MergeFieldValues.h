#pragma once

#include "core/data/Record.h"

#include <QChar>
#include <map>
#include <optional>

namespace tv {

class Database;
class DateFormats;

// The values a reply merges: the customer, the registration and the registration code. A field
// name is looked up, letter case ignored, in the customers' fields, then the registrations'
// (with their version texts), then the codes'; the first table that has the name gives the value,
// even when that table has no record here (a registration without a code merges its code
// fields as empty text, never another code's).
class MergeFieldValues {
  public:
    struct Sources {
        std::optional<Record> user;
        std::optional<Record> registration;
        std::optional<Record> code;
        std::map<QString, QString> versionTexts; // "CurrVersion", "VersionBought" -> version text
    };

    MergeFieldValues(Sources sources, const DateFormats& dates, QChar decimal);

    // The records a reply about a registration (or one of its upgrades) merges: the customer
    // and code of the upgrade when one is given, everything else from the registration.
    // nullopt when the registration (or that upgrade of it) does not exist.
    static std::optional<Sources> load(const Database& db, int regNum, std::optional<int> upgradeNum);

    // The value text of a field; nullopt when no table has a field of that name.
    std::optional<QString> valueText(const QString& fieldName) const;
    // The value text of the registration's product number, for choosing its templates.
    QString productNum() const;

  private:
    std::optional<QString> fieldText(const std::optional<Record>& record, const TableDef& def,
                                     const QString& fieldName) const;

    Sources m_sources;
    const DateFormats& m_dates;
    QChar m_decimal;
};

} // namespace tv
