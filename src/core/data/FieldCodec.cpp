/*
 * Converts field values between the QVariant form the program works with and the form stored in
 * SQLite, choosing the conversion by the field's FieldType. toSql prepares a value for writing,
 * while fromSql and fromColumn turn a stored value back, the latter reading straight from a
 * Statement's column. Dates and date-times are kept as text in fixed ISO-style formats. Length
 * checks and trimming of string fields count characters rather than UTF-16 units.
 */
#include "core/data/FieldCodec.h"

#include "core/base/DbError.h"
#include "core/base/StringRes.h"

#include <QDate>
#include <QDateTime>

namespace tv::codec {

namespace {
const QString kDate = QStringLiteral("yyyy-MM-dd");
const QString kDateTime = QStringLiteral("yyyy-MM-ddTHH:mm:ss");
} // namespace

// Null and invalid values become SQL NULL for every type.
QVariant toSql(const FieldDef& field, const QVariant& value) {
    if (value.isNull() || !value.isValid())
        return {};
    switch (field.type) {
    case FieldType::String: {
        const QString text = value.toString();
        // Empty text is stored as NULL, so reading it back gives a null value rather than an empty
        // string.
        if (text.isEmpty())
            return {};
        return text;
    }
    case FieldType::Integer:
    case FieldType::AutoInc:
        return value.toLongLong();
    case FieldType::Boolean:
        return value.toBool() ? 1 : 0;
    case FieldType::Float:
    case FieldType::Money:
        return value.toDouble();
    case FieldType::Date: {
        const QDate date =
            value.typeId() == QMetaType::QDateTime ? value.toDateTime().date() : value.toDate();
        return date.isValid() ? QVariant(date.toString(kDate)) : QVariant();
    }
    case FieldType::DateTime: {
        const QDateTime dt = value.toDateTime();
        return dt.isValid() ? QVariant(dt.toString(kDateTime)) : QVariant();
    }
    case FieldType::Blob:
        return value.toByteArray();
    case FieldType::Memo:
    case FieldType::FormattedMemo:
        return value.toString();
    }
    return {};
}

namespace {
qsizetype characters(const QString& text) {
    // Counted as a reader counts them: a character outside the basic plane is one, not two.
    qsizetype count = 0;
    // For example, "a", an emoji and "b" are four UTF-16 units but count as three.
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (!text[i].isLowSurrogate())
            ++count;
    }
    return count;
}
} // namespace

std::optional<QString> tooLong(const FieldDef& field, const QVariant& value) {
    if (field.type != FieldType::String || field.size <= 0 || value.isNull())
        return std::nullopt;
    const QString text = value.toString();
    // The UTF-16 length is never below the character count, so a text that fits by units fits by
    // characters and needs no counting.
    if (text.size() <= field.size)
        return std::nullopt;
    const qsizetype length = characters(text);
    if (length <= field.size)
        return std::nullopt;
    // The message gets the field's label, its size and the text's character count, in that order.
    return QString(StringRes::FieldTooLong).arg(field.displayLabel()).arg(field.size).arg(length);
}

void requireFits(const FieldDef& field, const QVariant& value) {
    if (const std::optional<QString> refusal = tooLong(field, value))
        throw DbError(DbError::Kind::Engine, *refusal);
}

// Cuts the text to field.size characters without splitting a surrogate pair; a size of zero or
// less means no limit.
QString fitted(const FieldDef& field, const QString& text) {
    if (field.size <= 0 || characters(text) <= field.size)
        return text;
    QString cut;
    for (qsizetype i = 0, count = 0; i < text.size(); ++i) {
        // A low surrogate is never counted, so it always follows its high surrogate; with size 2,
        // "a", an emoji and "b" keeps "a" and the whole emoji and stops at "b".
        if (!text[i].isLowSurrogate() && ++count > field.size)
            break;
        cut += text[i];
    }
    return cut;
}

// "yyyy-MM-dd" as stored; anything else goes through the general reader.
QDate storedDate(const QString& text) {
    // Text of the stored shape is read at its fixed positions, which is quicker than the general
    // parser.
    if (text.size() != 10 || text[4] != QLatin1Char('-') || text[7] != QLatin1Char('-'))
        return QDate::fromString(text, Qt::ISODate);
    auto number = [&](int from, int count) {
        int n = 0;
        for (int i = from; i < from + count; ++i)
            n = n * 10 + text[i].digitValue();
        return n;
    };
    return QDate(number(0, 4), number(5, 2), number(8, 2));
}

QVariant fromSql(const FieldDef& field, const QVariant& stored) {
    if (stored.isNull() || !stored.isValid())
        return {};
    switch (field.type) {
    case FieldType::Integer:
    case FieldType::AutoInc:
        // Integer and AutoInc values are narrowed to int.
        return int(stored.toLongLong());
    case FieldType::Boolean:
        return stored.toLongLong() != 0;
    case FieldType::Float:
    case FieldType::Money:
        return stored.toDouble();
    case FieldType::Date:
        return storedDate(stored.toString());
    case FieldType::DateTime:
        return QDateTime::fromString(stored.toString(), Qt::ISODate);
    case FieldType::Blob:
        return stored.toByteArray();
    default:
        return stored.toString();
    }
}

QVariant fromColumn(const FieldDef& field, const Statement& st, int column) {
    if (st.columnIsNull(column))
        return {};
    switch (field.type) {
    case FieldType::Integer:
    case FieldType::AutoInc:
        return int(st.columnInt(column));
    case FieldType::Boolean:
        return st.columnInt(column) != 0;
    case FieldType::Float:
    case FieldType::Money:
        return st.columnDouble(column);
    case FieldType::Date:
        return storedDate(st.columnText(column));
    case FieldType::String:
    case FieldType::Memo:
    case FieldType::FormattedMemo:
        return st.columnText(column);
    default:
        // DateTime and Blob columns are read through fromSql.
        return fromSql(field, st.column(column));
    }
}

} // namespace tv::codec
