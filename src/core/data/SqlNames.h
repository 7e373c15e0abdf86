#pragma once

#include "core/data/TableDef.h"

namespace tv::sql {

// A quoted identifier. Names come from the table definitions only.
QString quoted(const QString& name);

// Column declaration type of a field.
QString columnType(FieldType type);

// CREATE TABLE and CREATE INDEX statements for a table at a schema version.
QString createTable(const std::vector<FieldDef>& fields, const QString& tableName);
struct IndexStatement {
    QString name; // as the engine knows it
    QString sql;  // in the form the engine keeps in its schema, so a stored one can be compared
};
std::vector<IndexStatement> createIndexes(const TableDef& def, const std::vector<FieldDef>& fields,
                                          const QString& tableName);

// The quoted SQL name of a table's index.
QString indexName(const QString& tableName, const QString& indexName);

// The column expression used wherever an index field is compared or ordered. Only text
// compares without case: a number column under a text collation could not serve a plain
// equality test from the index.
QString indexColumn(const TableDef& def, const IndexDef& index, const QString& field);

} // namespace tv::sql
