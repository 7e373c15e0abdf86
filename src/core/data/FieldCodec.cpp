#include "data/FieldCodec.h"

#include <QDate>
#include <QDateTime>

namespace tv::codec {

namespace {
const QString kDate = QStringLiteral("yyyy-MM-dd");
const QString kDateTime = QStringLiteral("yyyy-MM-ddTHH:mm:ss");
} // namespace

QVariant toSql(const FieldDef& field, const QVariant& value) {
    if (value.isNull() || !value.isValid())
        return {};
    switch (field.type) {
    case FieldType::String: {
        const QString text = value.toString();
        if (text.isEmpty())
            return {};
        return field.size > 0 ? text.left(field.size) : text;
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

QVariant fromSql(const FieldDef& field, const QVariant& stored) {
    if (stored.isNull() || !stored.isValid())
        return {};
    switch (field.type) {
    case FieldType::Integer:
    case FieldType::AutoInc:
        return int(stored.toLongLong());
    case FieldType::Boolean:
        return stored.toLongLong() != 0;
    case FieldType::Float:
    case FieldType::Money:
        return stored.toDouble();
    case FieldType::Date:
        return QDate::fromString(stored.toString(), Qt::ISODate);
    case FieldType::DateTime:
        return QDateTime::fromString(stored.toString(), Qt::ISODate);
    case FieldType::Blob:
        return stored.toByteArray();
    default:
        return stored.toString();
    }
}

} // namespace tv::codec
