#pragma once

#include "core/data/Statement.h"
#include "core/data/TableDef.h"

#include <optional>

namespace tv::codec {

// Field value -> value bound into SQL. Empty text is stored as null; text is never cut.
QVariant toSql(const FieldDef& field, const QVariant& value);

// The message naming the field when a text is longer than its field; nothing when it fits.
std::optional<QString> tooLong(const FieldDef& field, const QVariant& value);
// Nothing is cut silently: text longer than its field is refused with a DbError of that message.
void requireFits(const FieldDef& field, const QVariant& value);
// The text cut to the field's size, for callers that make a summary of a longer text on purpose.
QString fitted(const FieldDef& field, const QString& text);

// Stored value -> field value: int, bool, double, QString, QDate, QDateTime or QByteArray; null stays null.
QVariant fromSql(const FieldDef& field, const QVariant& stored);

// The same, read straight from a result column: grids read thousands of values a page.
QVariant fromColumn(const FieldDef& field, const Statement& st, int column);

} // namespace tv::codec
