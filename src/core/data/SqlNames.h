#pragma once

#include "data/TableDef.h"

namespace tv::sql {

// A quoted identifier. Names come from the table definitions only.
QString quoted(const QString& name);

// Column declaration type of a field.
QString columnType(FieldType type);

// CREATE TABLE and CREATE INDEX statements for a table at a schema version.
QString createTable(const std::vector<FieldDef>& fields, const QString& tableName);
QStringList createIndexes(const TableDef& def, const std::vector<FieldDef>& fields, const QString& tableName);

// The quoted SQL name of a table's index.
QString indexName(const QString& tableName, const QString& indexName);

// The column expression used wherever an index field is compared or ordered.
QString indexColumn(const IndexDef& index, const QString& field);

} // namespace tv::sql
