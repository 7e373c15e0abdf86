#pragma once

#include "data/TableDef.h"

namespace tv::codec {

// Field value -> value bound into SQL. Empty text is stored as null; text is cut to the field's size.
QVariant toSql(const FieldDef& field, const QVariant& value);

// Stored value -> field value: int, bool, double, QString, QDate, QDateTime or QByteArray; null stays null.
QVariant fromSql(const FieldDef& field, const QVariant& stored);

} // namespace tv::codec
