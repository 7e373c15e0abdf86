#include "core/reports/SalesQuery.h"

#include "core/data/Database.h"
#include "core/data/FieldNames.h"
#include "core/data/Schema.h"
#include "core/data/SqlNames.h"
#include "core/reports/ReportContext.h"

namespace tv {

namespace {

// A piece of SQL written over one sale, for the sale of that alias and kind.
QString over(const QString& piece, const QString& alias, int kind) {
    const QString refunded =
        kind == 0 ? QStringLiteral("IFNULL(%1.RefundKind, 0) <> 0").arg(alias) : QStringLiteral("0");
    return QString(piece).replace(QLatin1String("%2"), refunded).arg(alias);
}

} // namespace

SalesQuery::SalesQuery(QStringList keys, QStringList sums, QString condition)
    : m_keys(std::move(keys)), m_sums(std::move(sums)), m_condition(std::move(condition)) {}

QString SalesQuery::part(const ReportContext& context, const QString& alias, const QString& from,
                         int kind) const {
    QStringList columns = {QStringLiteral("r.ProductID AS product"), QStringLiteral("%1 AS kind").arg(kind)};
    // Grouped the way the sales index orders its rows (products without case), so the
    // registrations stream out of the index without a sort.
    QStringList groups = {QStringLiteral("r.ProductID COLLATE NOCASE")};
    for (qsizetype i = 0; i < m_keys.size(); ++i) {
        columns << QStringLiteral("%1 AS k%2").arg(over(m_keys[i], alias, kind)).arg(i);
        groups << QStringLiteral("k%1").arg(i);
    }
    for (qsizetype i = 0; i < m_sums.size(); ++i)
        columns << QStringLiteral("%1 AS v%2").arg(over(m_sums[i], alias, kind)).arg(i);
    QString where = QStringLiteral("IFNULL(%1.Fraud, 0) = 0").arg(alias) + context.periodCondition(alias);
    if (!m_condition.isEmpty())
        where += QStringLiteral(" AND (%1)").arg(over(m_condition, alias, kind));
    return QStringLiteral("SELECT %1 FROM %2 WHERE %3 GROUP BY %4")
        .arg(columns.join(QStringLiteral(", ")), from, where, groups.join(QStringLiteral(", ")));
}

QString SalesQuery::sql(const ReportContext& context) const {
    QStringList columns = {QStringLiteral("p.ProductIndex"), QStringLiteral("s.kind")};
    QStringList groups = {QStringLiteral("p.ProductIndex"), QStringLiteral("s.kind")};
    for (qsizetype i = 0; i < m_keys.size(); ++i) {
        columns << QStringLiteral("s.k%1").arg(i);
        groups << QStringLiteral("s.k%1").arg(i);
    }
    for (qsizetype i = 0; i < m_sums.size(); ++i)
        columns << QStringLiteral("TOTAL(s.v%1)").arg(i);
    // Grouped per stored product number first, so the products are looked up once per
    // group rather than once per sale.
    // Named indexes and join order, since the planner would take a date index for a period
    // and then fetch each sale's whole row (several times slower for a period of years).
    const QString registrations = part(context, QStringLiteral("r"),
                                       QStringLiteral("Registrations r INDEXED BY %1")
                                           .arg(sql::indexName(tables::Registrations, schema::kSalesIndex)),
                                       0);
    const QString upgrades =
        part(context, QStringLiteral("u"),
             QStringLiteral("Upgrades u INDEXED BY %1 CROSS JOIN Registrations r ON r.RegNum = u.RegNum")
                 .arg(sql::indexName(tables::Upgrades, schema::kSalesIndex)),
             1);
    return QStringLiteral("SELECT %1 FROM (%2 UNION ALL %3) s "
                          "JOIN Products p ON p.ProductNum = s.product COLLATE NOCASE GROUP BY %4")
        .arg(columns.join(QStringLiteral(", ")), registrations, upgrades, groups.join(QStringLiteral(", ")));
}

void SalesQuery::run(const ReportContext& context, const std::function<void(const Statement&)>& row) const {
    Statement st = context.db.prepare(sql(context));
    context.bindPeriod(st);
    while (st.step())
        row(st);
}

} // namespace tv
