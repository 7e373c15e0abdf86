#include "core/data/IndexOrder.h"

#include "core/data/FieldCodec.h"
#include "core/data/SqlNames.h"

namespace tv {

namespace {
QString mark(QVariantList& params, const QVariant& value) {
    params << value;
    return QStringLiteral("?%1").arg(params.size());
}
} // namespace

IndexOrder::IndexOrder(const TableDef& def, const IndexDef& index) : m_def(def), m_index(index) {
    for (const QString& field : index.fields)
        m_columns << sql::indexColumn(def, index, field);
    m_columns << QStringLiteral("rowid");
}

QString IndexOrder::orderBy(bool reversed) const {
    const bool descending = m_index.descending != reversed;
    QStringList parts;
    for (const QString& column : m_columns)
        parts << column + (descending ? QStringLiteral(" DESC") : QString());
    return parts.join(QStringLiteral(", "));
}

QVariantList IndexOrder::keyOf(const Record& record) const {
    QVariantList key;
    for (const QString& field : m_index.fields)
        key << codec::toSql(*m_def.field(field), record.value(field));
    key << record.rowId();
    return key;
}

QString IndexOrder::after(const QVariantList& key, QVariantList& params) const {
    return compare(key, params, true);
}

QString IndexOrder::before(const QVariantList& key, QVariantList& params) const {
    return compare(key, params, false);
}

// Lexicographic comparison in index order. Without nulls in the key and with the rows' order
// ascending in the direction asked, a row-value comparison does it and lets SQLite seek the index.
QString IndexOrder::compare(const QVariantList& key, QVariantList& params, bool forward) const {
    const bool greater = forward != m_index.descending; // comparing upwards in stored-value terms
    const bool noNulls = std::none_of(key.begin(), key.end(), [](const QVariant& v) { return v.isNull(); });
    if (noNulls && greater) {
        QStringList marks;
        for (const QVariant& v : key)
            marks << mark(params, v);
        return QStringLiteral("(%1) > (%2)")
            .arg(m_columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
    }
    // Nulls are the smallest values: "greater than null" is "not null", nothing is "less than null".
    QStringList alternatives;
    QStringList equalPrefix;
    for (int i = 0; i < m_columns.size(); ++i) {
        const QString& column = m_columns[i];
        const QVariant& v = key[i];
        QString beyond;
        if (greater)
            beyond = v.isNull() ? column + QStringLiteral(" IS NOT NULL")
                                : QStringLiteral("%1 > %2").arg(column, mark(params, v));
        else if (!v.isNull())
            beyond = QStringLiteral("(%1 < %2 OR %1 IS NULL)").arg(column, mark(params, v));
        if (!beyond.isEmpty())
            alternatives << (equalPrefix + QStringList{beyond}).join(QStringLiteral(" AND "));
        if (i + 1 < m_columns.size())
            equalPrefix << (v.isNull() ? column + QStringLiteral(" IS NULL")
                                       : QStringLiteral("%1 = %2").arg(column, mark(params, v)));
    }
    if (alternatives.isEmpty())
        return QStringLiteral("0");
    QString condition = QLatin1Char('(') + alternatives.join(QStringLiteral(") OR (")).prepend(QLatin1Char('(')) +
                        QStringLiteral("))");
    // SQLite cannot seek the index on the alternatives, so without a bound every page read
    // scans from the first row. Upwards, every row beyond has the leading value or a greater
    // one; the bound says so and lets it seek.
    if (greater && !key.first().isNull())
        condition = QStringLiteral("(%1 >= %2 AND %3)").arg(m_columns.first(), mark(params, key.first()), condition);
    return condition;
}

QString IndexOrder::equalsLeading(const QVariantList& values, QVariantList& params) const {
    QStringList parts;
    for (int i = 0; i < values.size() && i < m_index.fields.size(); ++i) {
        const QVariant stored = codec::toSql(*m_def.field(m_index.fields[i]), values[i]);
        parts << (stored.isNull() ? m_columns[i] + QStringLiteral(" IS NULL")
                                  : QStringLiteral("%1 = %2").arg(m_columns[i], mark(params, stored)));
    }
    return parts.isEmpty() ? QStringLiteral("1") : parts.join(QStringLiteral(" AND "));
}

QString IndexOrder::leadingAtLeast(const QVariant& value, QVariantList& params) const {
    const QString op = m_index.descending ? QStringLiteral("<=") : QStringLiteral(">=");
    return QStringLiteral("%1 %2 %3").arg(m_columns.first(), op, mark(params, value));
}

} // namespace tv
