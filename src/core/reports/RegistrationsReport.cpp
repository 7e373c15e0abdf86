/*
 * Builds the registrations report. A SalesQuery grouped by currency gives per row a sold quantity,
 * net income and refunded quantity, with kind and product taken from SalesQuery's columns.
 * figuresByProduct sorts these into product, then a Figures entry per currency position, splitting
 * registrations from upgrades. The report walks products in product order and prints each
 * product's default-currency line, even when it is all zero, plus a line for each other currency
 * with figures, adding everything into per-currency totals. Totals for the other currencies
 * follow, and the default-currency total comes last.
 */
#include "core/reports/RegistrationsReport.h"

#include "core/base/StringRes.h"
#include "core/data/Statement.h"
#include "core/reports/ReportContext.h"
#include "core/reports/ReportCsv.h"
#include "core/reports/SalesQuery.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace tv {

namespace {

// One product's or total's figures in one currency; any() decides whether a line for a non-default
// currency is printed at all.
struct Figures {
    qint64 registered = 0;
    double regIncome = 0;
    qint64 upgraded = 0;
    double upgIncome = 0;
    qint64 refunded = 0; // refunded sales count here instead of above

    bool any() const {
        return registered != 0 || regIncome != 0 || upgraded != 0 || upgIncome != 0 || refunded != 0;
    }
    Figures& operator+=(const Figures& other) {
        registered += other.registered;
        regIncome += other.regIncome;
        upgraded += other.upgraded;
        upgIncome += other.upgIncome;
        refunded += other.refunded;
        return *this;
    }
};

using PerCurrency = std::vector<Figures>;

// The aggregates are the quantity and net income of rows not meeting the %2 condition, and the
// quantity of rows that do meet it, which counts as refunded.
SalesQuery figuresQuery() {
    return SalesQuery({QStringLiteral("%1.Currency")},
                      {QStringLiteral("TOTAL(CASE WHEN %2 THEN 0 ELSE %1.Quantity END)"),
                       QStringLiteral("TOTAL(CASE WHEN %2 THEN 0 ELSE %1.NetIncome END)"),
                       QStringLiteral("TOTAL(CASE WHEN %2 THEN %1.Quantity ELSE 0 END)")});
}

std::map<qint64, PerCurrency> figuresByProduct(const ReportContext& context) {
    std::map<qint64, PerCurrency> figures;
    figuresQuery().run(context, [&](const Statement& row) {
        const size_t currency = context.currencyPosition(row.columnInt(SalesQuery::FirstKeyColumn));
        PerCurrency& product = figures[row.columnInt(SalesQuery::ProductColumn)];
        // The vector grows only as far as the highest currency position this product has met so
        // far; the loop below evens out every product's vector.
        product.resize(std::max(product.size(), currency + 1));
        Figures& cell = product[currency];
        const qint64 count = std::llround(row.columnDouble(SalesQuery::FirstKeyColumn + 1));
        const double income = row.columnDouble(SalesQuery::FirstKeyColumn + 2);
        cell.refunded += std::llround(row.columnDouble(SalesQuery::FirstKeyColumn + 3));
        // Kind 0 rows count as registrations; every other kind counts as upgrades.
        if (row.columnInt(SalesQuery::KindColumn) == 0) {
            cell.registered += count;
            cell.regIncome += income;
        } else {
            cell.upgraded += count;
            cell.upgIncome += income;
        }
    });
    // An unlisted currency met late widens what every product holds.
    for (auto& [product, perCurrency] : figures)
        perCurrency.resize(context.currencies.size());
    return figures;
}

QStringList figureCells(const Figures& f, const MoneyFormat& money) {
    return {QString::number(f.registered), money.text(f.regIncome, true), QString::number(f.upgraded),
            money.text(f.upgIncome, true), QString::number(f.refunded)};
}

QStringList figureCsv(const Figures& f) {
    return {ReportCsv::count(f.registered), ReportCsv::amount(f.regIncome), ReportCsv::count(f.upgraded),
            ReportCsv::amount(f.upgIncome), ReportCsv::count(f.refunded)};
}

} // namespace

QString registrationsReportSql(const ReportContext& context) {
    return figuresQuery().sql(context);
}

Report registrationsReport(const ReportContext& context) {
    Report report;
    report.company = context.company;
    report.title = StringRes::RegistrationsTitle;
    report.subtitle = context.subtitle();
    report.columns = {{StringRes::ProductNameColumn, 4, false},
                      {StringRes::RegisteredColumn, 2, true},
                      {StringRes::RegIncomeColumn, 2, true},
                      {StringRes::UpgradedColumn, 2, true},
                      {StringRes::UpgIncomeColumn, 2, true},
                      {StringRes::RefundedColumn, 2, true}};
    report.csvHeader = {"Line",     "Product",    "Currency", "Registered", "Reg Income",
                        "Upgraded", "Upg Income", "Refunded"};
    if (context.currencies.empty())
        return report;

    const std::map<qint64, PerCurrency> figures = figuresByProduct(context);
    const size_t main = context.defaultCurrency;
    const ReportCurrency& mainCurrency = context.currencies[main];
    // These are sized after figuresByProduct has run, so they include currencies added late; every
    // product vector has that same size, so own[c] is valid for every c.
    PerCurrency totals(context.currencies.size());
    const PerCurrency nothing(context.currencies.size());
    for (const ReportProduct& product : context.products()) {
        const auto found = figures.find(product.index);
        // A product without sales uses the all-zero entry, so it still gets its default-currency
        // line.
        const PerCurrency& own = found != figures.end() ? found->second : nothing;
        for (size_t c = 0; c < totals.size(); ++c)
            totals[c] += own[c];
        report.add(ReportLine::Band::Detail,
                   QStringList{product.name} + figureCells(own[main], mainCurrency.format),
                   QStringList{"product", product.name, mainCurrency.name} + figureCsv(own[main]));
        for (size_t c = 0; c < own.size(); ++c) {
            if (c == main || !own[c].any())
                continue;
            const ReportCurrency& currency = context.currencies[c];
            QStringList cells = QStringList{QString()} + figureCells(own[c], currency.format);
            // The product column is blank on these lines, so the currency name goes in front of
            // the first figure cell, e.g. "EUR   3".
            cells[1] = currency.name + QLatin1String("   ") + cells[1];
            report.add(ReportLine::Band::Detail, cells,
                       QStringList{"currency", product.name, currency.name} + figureCsv(own[c]));
        }
    }
    bool otherTotals = false;
    for (size_t c = 0; c < totals.size(); ++c) {
        if (c == main || !totals[c].any())
            continue;
        const ReportCurrency& currency = context.currencies[c];
        ReportLine& line = report.add(ReportLine::Band::Summary,
                                      QStringList{QString(StringRes::CurrencyTotals).arg(currency.name)} +
                                          figureCells(totals[c], currency.format),
                                      QStringList{"totals", QString(), currency.name} + figureCsv(totals[c]));
        // Only the first totals line drawn gets a rule above it, which separates the totals block
        // from the product lines.
        line.ruleAbove = !otherTotals;
        otherTotals = true;
    }
    ReportLine& summary =
        report.add(ReportLine::Band::Summary,
                   QStringList{QString(StringRes::CurrencyTotals).arg(mainCurrency.name)} +
                       figureCells(totals[main], mainCurrency.format),
                   QStringList{"totals", QString(), mainCurrency.name} + figureCsv(totals[main]));
    // The default-currency total carries the rule only when no other currency's totals came before
    // it.
    summary.ruleAbove = !otherTotals;
    return report;
}

} // namespace tv
