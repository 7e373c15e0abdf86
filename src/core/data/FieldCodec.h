#pragma once

#include "data/Statement.h"
#include "data/TableDef.h"

namespace tv::codec {

// Field value -> value bound into SQL. Empty text is stored as null; text is cut to the field's size.
QVariant toSql(const FieldDef& field, const QVariant& value);

// Stored value -> field value: int, bool, double, QString, QDate, QDateTime or QByteArray; null stays null.
QVariant fromSql(const FieldDef& field, const QVariant& stored);

// The same, read straight from a result column: grids read thousands of values a page.
QVariant fromColumn(const FieldDef& field, const Statement& st, int column);

} // namespace tv::codec
