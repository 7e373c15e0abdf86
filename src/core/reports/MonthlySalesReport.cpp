/*
 * Builds the monthly sales report. A SalesQuery grouped by currency and by purchase month yields
 * net income and refunded quantity, and incomeByMonth folds these into month, then product, then
 * Income, converting amounts into the default currency. The report walks the months in key order,
 * which is chronological because keys are "yyyy-MM". Within a month it walks products in the order
 * of context.products(), emitting detail lines, a month total, a grand total, an optional note on
 * conversion and a bar chart of the month totals. currencyPosition may add unlisted currencies to
 * the context while the query runs.
 */
#include "core/reports/MonthlySalesReport.h"

#include "core/base/StringRes.h"
#include "core/data/Statement.h"
#include "core/reports/ReportContext.h"
#include "core/reports/ReportCsv.h"
#include "core/reports/SalesQuery.h"

#include <QLocale>
#include <cmath>
#include <map>

namespace tv {

namespace {

// The figures for one cell. converted records whether any non-zero amount in the cell came from
// another currency, and += carries that mark up into the month and grand totals.
struct Income {
    double amount = 0;
    bool converted = false;
    qint64 refunded = 0; // copies sold in the month and refunded since; their income is left out

    Income& operator+=(const Income& other) {
        amount += other.amount;
        converted = converted || other.converted;
        refunded += other.refunded;
        return *this;
    }
};

// "yyyy-MM" -> product index -> net income in the default currency.
using Months = std::map<QString, std::map<qint64, Income>>;

// The keys are the currency and the first seven characters of DateBought ("yyyy-MM"). Following
// the refunded field's comment, rows meeting the %2 condition add their quantity to the refunded
// figure and nothing to income. The third argument keeps rows without a purchase date out of the
// query.
SalesQuery incomeQuery() {
    return SalesQuery({QStringLiteral("%1.Currency"), QStringLiteral("substr(%1.DateBought, 1, 7)")},
                      {QStringLiteral("TOTAL(CASE WHEN %2 THEN 0 ELSE %1.NetIncome END)"),
                       QStringLiteral("TOTAL(CASE WHEN %2 THEN %1.Quantity ELSE 0 END)")},
                      QStringLiteral("%1.DateBought IS NOT NULL"));
}

Months incomeByMonth(const ReportContext& context) {
    Months months;
    // A rate, not a reference: an unlisted currency met on the way grows the list.
    const double mainRate = context.currencies[context.defaultCurrency].rate;
    incomeQuery().run(context, [&](const Statement& row) {
        const int key = SalesQuery::FirstKeyColumn;
        // Column layout after FirstKeyColumn: currency, month, net income, refunded quantity,
        // matching the order of the keys and aggregates above.
        const size_t position = context.currencyPosition(row.columnInt(key));
        const bool converted = position != context.defaultCurrency;
        const double amount = row.columnDouble(key + 2);
        // The rate is units of a currency per one default unit. For example, 150 in a currency
        // with rate 1.5, under a default rate of 1.0, becomes 150 * 1.0 / 1.5 = 100. A zero amount
        // never sets converted, so a currency with only refunds leaves no mark. TOTAL yields a
        // float, hence the llround on the count.
        months[row.columnText(key + 1)][row.columnInt(SalesQuery::ProductColumn)] +=
            Income{converted ? amount * mainRate / context.currencies[position].rate : amount, converted && amount != 0,
                   std::llround(row.columnDouble(key + 3))};
    });
    return months;
}

QString withMark(const QString& text, const Income& income) {
    return income.converted ? text + StringRes::ConvertedMark : text;
}

QString yesNo(bool value) {
    return value ? QStringLiteral("yes") : QStringLiteral("no");
}

} // namespace

QString monthlySalesReportSql(const ReportContext& context) {
    return incomeQuery().sql(context);
}

Report monthlySalesReport(const ReportContext& context) {
    Report report;
    report.company = context.company;
    report.title = StringRes::MonthlyTitle;
    report.subtitle = context.subtitle();
    report.columns = {{StringRes::MonthColumn, 3, false},
                      {StringRes::ProductColumn, 5, false},
                      {StringRes::NetIncomeColumn, 3, true},
                      {StringRes::RefundedColumn, 2, true}};
    report.csvHeader = {"Line", "Month", "Product", "Net Income", "Converted", "Refunded"};
    // Without currencies there is no default currency to index, so only the headings come back.
    if (context.currencies.empty())
        return report;

    const Months months = incomeByMonth(context);
    const ReportCurrency& main = context.currencies[context.defaultCurrency];
    const std::vector<ReportProduct> products = context.products();
    auto chart = std::make_shared<BarChart>();
    chart->caption = QString(StringRes::MonthlyChartCaption).arg(main.name);
    Income all;
    for (const auto& [month, byProduct] : months) {
        // Appending "-01" turns the month key into a date, so the heading can show the locale's
        // month name.
        const QDate first = QDate::fromString(month + QStringLiteral("-01"), Qt::ISODate);
        report.add(ReportLine::Band::Group, {QLocale().toString(first, QStringLiteral("MMMM yyyy"))});
        Income monthTotal;
        for (const ReportProduct& product : products) {
            const auto found = byProduct.find(product.index);
            // Only products that context.products() lists are shown and added into the month
            // total; a month's product with no sales gets no line.
            if (found == byProduct.end())
                continue;
            const Income& income = found->second;
            report.add(
                ReportLine::Band::Detail,
                {QString(), product.name, withMark(main.format.text(income.amount, true), income),
                 QString::number(income.refunded)},
                {"product", month, product.name, ReportCsv::amount(income.amount), yesNo(income.converted),
                 ReportCsv::count(income.refunded)});
            monthTotal += income;
        }
        report.add(
            ReportLine::Band::Group,
            {QString(), StringRes::MonthTotal, withMark(main.format.text(monthTotal.amount, true), monthTotal),
             QString::number(monthTotal.refunded)},
            {"month", month, QString(), ReportCsv::amount(monthTotal.amount), yesNo(monthTotal.converted),
             ReportCsv::count(monthTotal.refunded)});
        all += monthTotal;
        // One bar per month, labelled with its "yyyy-MM" key; the text above the bar is the total
        // rounded to whole units.
        chart->labels << month;
        chart->values.push_back(monthTotal.amount);
        chart->valueTexts << QString::number(qRound64(monthTotal.amount));
    }
    report
        .add(ReportLine::Band::Summary,
             {QString(), QString(StringRes::CurrencyTotals).arg(main.name),
              withMark(main.format.text(all.amount, true), all), QString::number(all.refunded)},
             {"total", QString(), QString(), ReportCsv::amount(all.amount), yesNo(all.converted),
              ReportCsv::count(all.refunded)})
        .ruleAbove = true;
    // The note spans all columns and appears only when some amount anywhere was converted.
    if (all.converted)
        report.add(ReportLine::Band::Detail, {StringRes::ConvertedNote}).span = true;
    // A period with no months adds no chart band.
    if (!chart->values.empty()) {
        ReportLine& line = report.add(ReportLine::Band::Chart, {});
        line.chart = chart;
    }
    return report;
}

} // namespace tv
