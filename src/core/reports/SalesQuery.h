#pragma once

#include <QStringList>
#include <functional>

namespace tv {

class Statement;
struct ReportContext;

// The one aggregate query behind a report of sales: registrations and upgrades in the period
// and not marked fraudulent, each judged by its own fields, an upgrade counted under its
// registration's product. Rows are grouped by product, by kind (0 registration, 1 upgrade)
// and by the given keys, and joined to the products they belong to; sales of a product that
// no longer exists drop out.
//
// Keys, sums and the condition are SQL over one sale, written with %1 for its table alias
// ("%1.Currency", "TOTAL(%1.Quantity)"), and %2 for whether it was refunded (a refunded sale
// stays in the tables; only registrations are refunded). Each result row holds the product's ProductIndex,
// the kind, the keys and the sums, in that order. Keys named in the order of the sales index
// (Currency, then FeeNum) need no sorting.
class SalesQuery {
  public:
    SalesQuery(QStringList keys, QStringList sums, QString condition = {});

    QString sql(const ReportContext& context) const;
    void run(const ReportContext& context, const std::function<void(const Statement&)>& row) const;

    static constexpr int ProductColumn = 0;
    static constexpr int KindColumn = 1;
    static constexpr int FirstKeyColumn = 2;

  private:
    QString part(const ReportContext& context, const QString& alias, const QString& from, int kind) const;

    QStringList m_keys;
    QStringList m_sums;
    QString m_condition;
};

} // namespace tv
