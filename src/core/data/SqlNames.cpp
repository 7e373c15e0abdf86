/*
 * Builds SQL text from table definitions. It quotes identifiers, maps field types to column types,
 * and writes CREATE TABLE and CREATE INDEX statements for a given field list, which can be shorter
 * than the definition's list. Index columns go through indexColumn, so case-insensitive text
 * fields get NOCASE. Indexes that name absent fields, or that repeat the row id, are not emitted.
 */
#include "core/data/SqlNames.h"

namespace tv::sql {

// Embedded quotes are doubled: a"b becomes "a""b".
QString quoted(const QString& name) {
    QString escaped = name;
    escaped.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + escaped + QLatin1Char('"');
}

// Every type not listed, String and Memo among them, becomes TEXT.
QString columnType(FieldType type) {
    switch (type) {
    case FieldType::Integer:
    case FieldType::AutoInc:
    case FieldType::Boolean:
        return QStringLiteral("INTEGER");
    case FieldType::Float:
    case FieldType::Money:
        return QStringLiteral("REAL");
    case FieldType::Blob:
        return QStringLiteral("BLOB");
    default:
        return QStringLiteral("TEXT");
    }
}

// Columns follow the order of fields. An AutoInc field Id becomes "Id" INTEGER PRIMARY KEY
// AUTOINCREMENT.
QString createTable(const std::vector<FieldDef>& fields, const QString& tableName) {
    QStringList columns;
    for (const FieldDef& f : fields) {
        QString column = quoted(f.name) + QLatin1Char(' ') + columnType(f.type);
        // The auto-increment field is the row id: numbered on insert, never reused.
        if (f.type == FieldType::AutoInc)
            column += QStringLiteral(" PRIMARY KEY AUTOINCREMENT");
        columns << column;
    }
    return QStringLiteral("CREATE TABLE %1 (%2)").arg(quoted(tableName), columns.join(QStringLiteral(", ")));
}

// The dot is inside the quotes: Users and Sales give "Users.Sales", one identifier and not a
// schema-qualified name.
QString indexName(const QString& tableName, const QString& indexName) {
    return quoted(tableName + QLatin1Char('.') + indexName);
}

namespace {
// A null field, such as a name the definition lacks, counts as not text.
bool isText(const FieldDef* field) {
    return field && (field->type == FieldType::String || field->type == FieldType::Memo ||
                     field->type == FieldType::FormattedMemo);
}
} // namespace

// Both the index flag and a text type are needed for NOCASE; anything else is the bare quoted
// name.
QString indexColumn(const TableDef& def, const IndexDef& index, const QString& field) {
    return index.comparesWithoutCase(field) && isText(def.field(field))
               ? quoted(field) + QStringLiteral(" COLLATE NOCASE")
               : quoted(field);
}

std::vector<IndexStatement> createIndexes(const TableDef& def, const std::vector<FieldDef>& fields,
                                          const QString& tableName) {
    std::vector<IndexStatement> statements;
    for (const IndexDef& index : def.indexes) {
        QStringList columns;
        // Stays true only if each index field is in the given fields, not merely in def.
        bool present = true;
        for (const QString& field : index.fields) {
            present = present && std::any_of(fields.begin(), fields.end(),
                                             [&](const FieldDef& f) { return f.name == field; });
            // DESC applies to every column of the index.
            columns << indexColumn(def, index, field) + (index.descending ? QStringLiteral(" DESC") : QString());
        }
        // An index over a field an older version lacks is made when the table is upgraded.
        if (!present)
            continue;
        // An index on the auto-increment field alone duplicates the row id.
        if (index.fields.size() == 1 && def.field(index.fields.first()) &&
            def.field(index.fields.first())->type == FieldType::AutoInc && !index.descending)
            continue;
        // A primary index becomes a UNIQUE index, not a PRIMARY KEY.
        const bool unique = index.unique || index.primary;
        // The name is stored unquoted, as table.index.
        statements.push_back({tableName + QLatin1Char('.') + index.name,
                              QStringLiteral("CREATE %1INDEX %2 ON %3 (%4)")
                                  .arg(unique ? QStringLiteral("UNIQUE ") : QString(),
                                       indexName(tableName, index.name), quoted(tableName),
                                       columns.join(QStringLiteral(", ")))});
    }
    return statements;
}

} // namespace tv::sql
