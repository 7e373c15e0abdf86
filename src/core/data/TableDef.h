#pragma once

#include "core/base/SettingKey.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <map>
#include <vector>

namespace tv {

enum class FieldType {
    String,
    Integer,
    AutoInc,
    Boolean,
    Float,
    Money,
    Date,
    DateTime,
    Memo,
    FormattedMemo,
    Blob
};

// What a field of a new record starts with: nothing, a fixed value, a setting's value or today.
struct FieldDefault {
    enum class Kind { None, Value, Setting, Today };
    Kind kind = Kind::None;
    QVariant value;
    SettingKey setting{};
};

// How grids and inspectors show a field's value beyond what its type says.
enum class Shown {
    ByType,                // dates, flags, numbers and text as they are; money in the default currency
    MoneyInRecordCurrency, // the amount in the currency of the record's Currency field
    Percent,
    MemoMark, // a mark when there is text
    Priority,
    BugStatus,
    BugProblemType,
    BugOS,
    RequestStatus,
    RequestType,
    Version, // a Versions row's text
    YesNoUpgrades,
    ParserRules,
    ParserText,
    CopyDirection,
    ServerPolicy,
    AttachmentKind,
    NewMark,
};

struct FieldDef {
    QString name;
    FieldType type = FieldType::String;
    int size = 0;  // characters, for String only
    QString label; // column caption; empty means the field name is shown
    QString caption;       // caption in a record form, where it differs from the column's
    bool required = false; // a record form refuses to save it empty
    bool noMerge = false;
    FieldDefault initial;
    Shown shown = Shown::ByType;

    QString displayLabel() const { return label.isEmpty() ? name : label; }
    QString formCaption() const { return caption.isEmpty() ? displayLabel() : caption; }
};

struct IndexDef {
    QString name;
    QStringList fields;
    bool primary = false;
    bool unique = false;
    bool caseInsensitive = false; // every field compares without case
    QStringList noCaseFields;     // these fields only
    bool descending = false;

    bool comparesWithoutCase(const QString& field) const {
        return caseInsensitive || noCaseFields.contains(field);
    }
};

// A field shown with the record but not stored: the resultField of the record in
// table whose tableKey equals this record's keyField.
struct LookupFieldDef {
    QString name;
    QString label;
    QString keyField;
    QString table;
    QString tableKey;
    QString resultField;
};

// A table as data: everything SQL about it is generated from this.
struct TableDef {
    QString name;        // logical name, also the SQL table name: "Users"
    QString handle;      // cursor handle name: "UserTable"
    int version = 0;     // current schema version
    QString activeIndex; // index a main cursor opens on; empty = the primary index
    std::vector<FieldDef> fields;
    std::vector<IndexDef> indexes;
    QStringList mergeOrder; // fields offered as merge fields, in order
    // Field lists of older schema versions, needed to upgrade tables written by them.
    std::map<int, std::vector<FieldDef>> olderFields;
    std::vector<LookupFieldDef> lookupFields; // shown with the record, not stored

    QString fileName() const { return name + QStringLiteral(".DAT"); }
    const FieldDef* field(const QString& fieldName) const;
    int fieldIndex(const QString& fieldName) const; // -1 when unknown
    const IndexDef* index(const QString& indexName) const;
    const IndexDef& primaryIndex() const;
    const IndexDef& defaultIndex() const; // the active index of a main cursor
    const FieldDef* autoIncField() const; // at most one per table
    const LookupFieldDef* lookupField(const QString& fieldName) const;
    const std::vector<FieldDef>& fieldsAt(int schemaVersion) const;
};

} // namespace tv
