/*
 * Checks the monthly sales report against sums computed straight from the fixture's sales. Each
 * amount is converted into the default currency by dividing by the ConvertRate set here. The first
 * test rebuilds every expected CSV row per month and product, with a yes/no flag for any converted
 * amount. It then checks the printed layout: the month heading, the marked euro figure, the
 * spanning note and the closing chart. The second test expects a refunded sale to keep its month's
 * line and count while earning nothing.
 */
#include "core/reports/MonthlySalesReport.h"

#include "ReportFixture.h"
#include "core/reports/ReportCsv.h"

#include <map>

namespace tv::test {
namespace {

class MonthlySalesReportTest : public ReportFixture {};

TEST_F(MonthlySalesReportTest, NetIncomePerMonthAndProductInTheDefaultCurrency) {
    addStandardData();
    // Dollars have rate 1, so their amounts pass unchanged; 9 euros at 0.8 give 9 / 0.8 = 11.25.
    const std::map<int, double> rates = {{Usd, 1.0}, {Cad, 1.25}, {Gbp, 0.5}, {Eur, 0.8}};
    for (const auto& [currency, rate] : rates)
        m_home.data().database().exec("UPDATE Currency SET ConvertRate = ?1 WHERE CurrencyNum = ?2",
                                      {rate, currency});

    // Summed straight from the fixture rows, converted at the rates above.
    const std::map<QString, QString> names = {{"P1", "Alpha"}, {"P2", "Beta"}, {"P3", "Gamma"}};
    // Keyed by the "yyyy-MM" month, then by product number, holding the net sum and whether any
    // part was converted. Both maps are ordered, so iteration runs in ascending month and product
    // order.
    std::map<QString, std::map<QString, std::pair<double, bool>>> months;
    const auto& sales = salesFixture();
    for (size_t i = 0; i < sales.size(); ++i) {
        // Fraud sales and sales counted under the vanished product ZZ are left out. An upgrade
        // counts under its registration's product, so the P3 upgrade of sale 6 lands under P2, and
        // Gamma never appears.
        if (sales[i].fraud || productOf(i) == "ZZ")
            continue;
        // The first seven characters of an ISO date are its year and month, e.g. "2024-03-03"
        // becomes "2024-03".
        auto& cell = months[QString(sales[i].date).left(7)][productOf(i)];
        // A sale with no net income adds 0 but still marks its month and product.
        cell.first += sales[i].net.value_or(0) / rates.at(sales[i].currency);
        cell.second = cell.second || sales[i].currency != Usd;
    }
    std::vector<QStringList> want;
    double all = 0;
    bool anyConverted = false;
    const auto yesNo = [](bool b) { return b ? QStringLiteral("yes") : QStringLiteral("no"); };
    for (const auto& [month, products] : months) {
        double total = 0;
        bool converted = false;
        for (const auto& [product, cell] : products) {
            // The last column is the refunded count, 0 here because nothing is refunded.
            want.push_back({"product", month, names.at(product), ReportCsv::amount(cell.first), yesNo(cell.second),
                            ReportCsv::count(0)});
            total += cell.first;
            converted = converted || cell.second;
        }
        want.push_back({"month", month, "", ReportCsv::amount(total), yesNo(converted), ReportCsv::count(0)});
        all += total;
        anyConverted = anyConverted || converted;
    }
    // The grand total row sums all months and is marked converted if any month was.
    want.push_back({"total", "", "", ReportCsv::amount(all), yesNo(anyConverted), ReportCsv::count(0)});

    const Report report = monthlySalesReport(context());
    EXPECT_EQ(csvRows(report), want);
    // A converted figure is marked, the note explains the mark, and the chart closes the report.
    ASSERT_GE(report.lines.size(), 3u);
    // The chart closes the report and has one label per month with sales.
    EXPECT_EQ(report.lines.back().band, ReportLine::Band::Chart);
    EXPECT_EQ(report.lines.back().chart->labels.size(), qsizetype(months.size()));
    // The line before the chart spans the page: the note explaining the conversion mark.
    EXPECT_TRUE(report.lines[report.lines.size() - 2].span);
    // The earliest month, December 2023, comes from Beta's sale and heads the printed report.
    EXPECT_EQ(report.lines[0].cells, QStringList{"December 2023"});
    // Beta's $45.00 in dollars is printed without a conversion mark.
    EXPECT_EQ(report.lines[1].cells, QStringList({"", "Beta", "$45.00", "0"}));
    const auto euro = std::find_if(report.lines.begin(), report.lines.end(), [](const ReportLine& line) {
        return line.csv.value(1) == "2024-03" && line.csv.value(0) == "product";
    });
    ASSERT_NE(euro, report.lines.end());
    EXPECT_EQ(euro->cells[2], "$11.25 *"); // 9 euros at 0.8
}

// m_saleNumbers[6] is the RegNum of Beta's December registration. The period ends on 2023-12-31,
// so that sale's January upgrade stays out.
TEST_F(MonthlySalesReportTest, ARefundedSaleCountsInItsMonthWithoutItsIncome) {
    addStandardData();
    // Beta's December sale: the month keeps a line for the product, with nothing earned.
    m_home.data().database().exec("UPDATE Registrations SET RefundKind = 2 WHERE RegNum = ?1", {m_saleNumbers[6]});
    // The expected rows keep the sale's 3 units in the last column while its income drops to 0.00.
    const Report report = monthlySalesReport(context({}, QDate(2023, 12, 31)));
    const std::vector<QStringList> want = {{"product", "2023-12", "Beta", "0.00", "no", "3"},
                                           {"month", "2023-12", "", "0.00", "no", "3"},
                                           {"total", "", "", "0.00", "no", "3"}};
    EXPECT_EQ(csvRows(report), want);
}

} // namespace
} // namespace tv::test
