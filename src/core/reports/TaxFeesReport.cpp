/*
 * Builds the fees and taxes report from one grouped sales query, whose sums are gathered per
 * product in maps keyed by fee-schedule position and currency position. feeSchedules reads the fee
 * table in number order; cellsByProduct turns each query row into one of those cells;
 * taxFeesReport walks the products in the context's order and writes a group line, then one detail
 * line for each cell with fees or taxes. Every cell also adds into a total for its currency, and
 * these totals become the summary lines at the end. Registrations and upgrades with the same
 * product, schedule and currency add into one cell.
 */
#include "core/reports/TaxFeesReport.h"

#include "core/base/StringRes.h"
#include "core/data/Database.h"
#include "core/reports/ReportContext.h"
#include "core/reports/ReportCsv.h"
#include "core/reports/SalesQuery.h"

#include <cmath>
#include <map>

namespace tv {

namespace {

struct Cell {
    qint64 transactions = 0;
    double fees = 0;
    double taxes = 0;

    // A cell counts as data only when its fees or its taxes are positive, so a count of
    // transactions alone never makes a line.
    bool hasData() const { return fees > 0 || taxes > 0; }
    Cell& operator+=(const Cell& other) {
        transactions += other.transactions;
        fees += other.fees;
        taxes += other.taxes;
        return *this;
    }
};

// A schedule's position in the vector from feeSchedules, not its number, is what indexes the
// cells.
struct Schedule {
    qint64 number = 0;
    QString description;
};

// (schedule position, currency position) -> figures of one product.
using ProductCells = std::map<std::pair<size_t, size_t>, Cell>;

std::vector<Schedule> feeSchedules(const Database& db) {
    std::vector<Schedule> all;
    // Ordered by FeeIDNum, so schedule positions follow the schedule numbers, and so does the
    // order of each product's detail lines.
    Statement st = db.prepare(QStringLiteral("SELECT FeeIDNum, Description FROM Fees ORDER BY FeeIDNum"));
    while (st.step())
        all.push_back({st.columnInt(0), st.columnText(1)});
    return all;
}

SalesQuery cellsQuery() {
    // Row layout: currency at column 2, FeeNum at 3, then quantity, fee and tax totals at 4 to 6.
    // The condition drops sales with no schedule (FeeNum below 1) and sales with neither a
    // positive fee nor a positive tax.
    return SalesQuery({QStringLiteral("%1.Currency"), QStringLiteral("%1.FeeNum")},
                      {QStringLiteral("TOTAL(%1.Quantity)"), QStringLiteral("TOTAL(%1.FeeAmount)"),
                       QStringLiteral("TOTAL(%1.TaxAmount)")},
                      QStringLiteral("%1.FeeNum >= 1 AND (%1.FeeAmount > 0 OR %1.TaxAmount > 0)"));
}

std::map<qint64, ProductCells> cellsByProduct(const ReportContext& context,
                                              const std::vector<Schedule>& schedules) {
    // For example, schedules numbered 3 and 7 get positions 0 and 1.
    std::map<qint64, size_t> schedulePosition;
    for (size_t i = 0; i < schedules.size(); ++i)
        schedulePosition[schedules[i].number] = i;
    std::map<qint64, ProductCells> cells;
    cellsQuery().run(context, [&](const Statement& row) {
        const int key = SalesQuery::FirstKeyColumn;
        const auto schedule = schedulePosition.find(row.columnInt(key + 1));
        // A FeeNum that has no row in Fees has no position, so its sales appear in no line and in
        // no total.
        if (schedule == schedulePosition.end())
            return;
        const size_t currency = context.currencyPosition(row.columnInt(key));
        // A row for schedule 7 in the third currency adds into key {1, 2}. The quantity total is
        // rounded to a whole count, so 2.6 becomes 3.
        cells[row.columnInt(SalesQuery::ProductColumn)][{schedule->second, currency}] += Cell{
            std::llround(row.columnDouble(key + 2)), row.columnDouble(key + 3), row.columnDouble(key + 4)};
    });
    return cells;
}

QStringList figureCells(const Cell& cell, const MoneyFormat& money) {
    return {QString::number(cell.transactions), money.text(cell.fees, true), money.text(cell.taxes, true)};
}

QStringList figureCsv(const Cell& cell) {
    return {ReportCsv::count(cell.transactions), ReportCsv::amount(cell.fees), ReportCsv::amount(cell.taxes)};
}

} // namespace

QString taxFeesReportSql(const ReportContext& context) {
    return cellsQuery().sql(context);
}

Report taxFeesReport(const ReportContext& context) {
    Report report;
    report.company = context.company;
    report.title = StringRes::TaxFeesTitle;
    report.subtitle = context.subtitle();
    report.columns = {{StringRes::ProductColumn, 4, false},  {StringRes::FeeDescriptionColumn, 4, false},
                      {StringRes::CurrencyColumn, 3, false}, {StringRes::TransactionsColumn, 3, true},
                      {StringRes::FeesColumn, 2, true},      {StringRes::TaxesColumn, 2, true}};
    report.csvHeader = {"Line", "Product", "Fee Description", "Currency", "Transactions", "Fees", "Taxes"};

    const std::vector<Schedule> schedules = feeSchedules(context.db);
    const std::map<qint64, ProductCells> cells = cellsByProduct(context, schedules);
    // One total per currency position, indexed by the same positions the cells use.
    std::vector<Cell> totals(context.currencies.size());
    bool printed = false;
    for (const ReportProduct& product : context.products()) {
        const auto found = cells.find(product.index);
        if (found == cells.end())
            continue;
        bool productLine = false;
        // Cells are ordered by schedule, then currency: the order of the lines.
        size_t currentSchedule = schedules.size();
        for (const auto& [position, cell] : found->second) {
            const auto [schedule, currency] = position;
            // The cell is added before the hasData check, so the totals also include cells that
            // print no line.
            totals[currency] += cell;
            if (!cell.hasData())
                continue;
            // The group line is written only on the first cell with data, so a product without
            // such cells gets no heading. printed records that at least one product was shown.
            if (!productLine) {
                report.add(ReportLine::Band::Group, {product.name});
                productLine = printed = true;
            }
            const ReportCurrency& money = context.currencies[currency];
            const QString& description = schedules[schedule].description;
            // The description is shown only on the first line of a schedule. The CSV row still
            // carries it in full and marks the line as "schedule" or "currency".
            const bool firstOfSchedule = schedule != currentSchedule;
            currentSchedule = schedule;
            report.add(ReportLine::Band::Detail,
                       QStringList{QString(), firstOfSchedule ? description : QString(), money.name} +
                           figureCells(cell, money.format),
                       QStringList{firstOfSchedule ? "schedule" : "currency", product.name, description,
                                   money.name} +
                           figureCsv(cell));
        }
    }
    bool firstTotal = true;
    for (size_t c = 0; c < totals.size(); ++c) {
        if (!totals[c].hasData())
            continue;
        const ReportCurrency& money = context.currencies[c];
        // One summary line per currency with data. Only the first is labelled and ruled above.
        ReportLine& line = report.add(
            ReportLine::Band::Summary,
            QStringList{firstTotal ? QString(StringRes::Totals) : QString(), QString(), money.name} +
                figureCells(totals[c], money.format),
            QStringList{"totals", QString(), QString(), money.name} + figureCsv(totals[c]));
        line.ruleAbove = firstTotal;
        firstTotal = false;
    }
    // This spanning line is added after any total lines.
    if (!printed)
        report.add(ReportLine::Band::Detail, {StringRes::NoFeesOrTaxes}).span = true;
    return report;
}

} // namespace tv
