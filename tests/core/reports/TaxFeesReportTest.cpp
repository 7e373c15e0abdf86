/*
 * Checks the tax and fees report, which gives transactions, fee and tax sums per product, fee
 * schedule and currency, plus one totals line per currency. expected() sums the fixture rows under
 * the same rules the report is held to. The CSV rows are compared with those sums, and the printed
 * lines are compared with a fixed layout. A period without fees or taxes must give one message
 * line and no CSV rows.
 */
#include "core/reports/TaxFeesReport.h"

#include "ReportFixture.h"
#include "core/reports/ReportCsv.h"

namespace tv::test {
namespace {

struct Cell {
    qint64 transactions = 0;
    double fees = 0;
    double taxes = 0;
};

// Summed straight from the fixture rows: what contributes to one product (empty: all),
// schedule (0: all) and currency.
Cell expected(const QString& product, int schedule, int currency, QDate from, QDate to) {
    // Gathers what one product (empty: all), schedule (0: all) and currency contribute.
    Cell cell;
    const auto& sales = ReportFixture::salesFixture();
    for (size_t i = 0; i < sales.size(); ++i) {
        const Sale& sale = sales[i];
        // A sale contributes only if it is not fraudulent, has a schedule (fee 0 is none), has a
        // positive fee or tax, falls in the period, and does not count under ZZ. Sale 3, with fee
        // and tax both 0, is left out this way.
        const bool contributes = !sale.fraud && sale.fee >= 1 &&
                                 (sale.feeAmount.value_or(0) > 0 || sale.taxAmount.value_or(0) > 0) &&
                                 ReportFixture::inPeriod(sale, from, to) &&
                                 ReportFixture::productOf(i) != "ZZ";
        if (!contributes || sale.currency != currency || (schedule != 0 && sale.fee != schedule) ||
            (!product.isEmpty() && ReportFixture::productOf(i) != product))
            continue;
        // Transactions count units, not rows.
        cell.transactions += sale.quantity;
        cell.fees += sale.feeAmount.value_or(0);
        cell.taxes += sale.taxAmount.value_or(0);
    }
    return cell;
}

struct ExpectedLine {
    const char* line;
    const char* product; // number, "" for totals
    int schedule;        // 0 for totals
    int currency;
};

// Gamma is absent because its only row is Beta's upgrade, which counts under P2.
const std::map<QString, QString> kProductNames = {{"P1", "Alpha"}, {"P2", "Beta"}};
// Indexed by fee number, as addStandardData stores the schedules; index 0 is the empty name totals
// lines use.
const char* kSchedules[] = {"", "PayBridge", "SoftMart", "CardCo"};
const std::map<int, QString> kCurrencyNames = {{Usd, "U.S. Dollar"}, {Cad, "Canadian Dollar"}, {Eur, "Euro"}};

class TaxFeesReportTest : public ReportFixture {};

TEST_F(TaxFeesReportTest, FiguresPerProductScheduleAndCurrencyMatchTheRowsSums) {
    addStandardData();
    const QDate from(2024, 1, 1), to(2024, 3, 31);
    // The schedule's first line is a "schedule" row whatever its currency, as for Beta's Canadian
    // line. Schedule 2 never appears. Totals come in the order U.S., Canadian, Euro.
    const std::vector<ExpectedLine> lines = {
        {"schedule", "P1", 1, Usd}, {"currency", "P1", 1, Eur}, {"schedule", "P1", 3, Usd},
        {"currency", "P1", 3, Eur}, {"schedule", "P2", 1, Cad}, {"schedule", "P2", 3, Usd},
        {"totals", "", 0, Usd},     {"totals", "", 0, Cad},     {"totals", "", 0, Eur},
    };
    std::vector<QStringList> want;
    for (const ExpectedLine& line : lines) {
        const QString product = QString::fromLatin1(line.product);
        const Cell cell = expected(product, line.schedule, line.currency, from, to);
        want.push_back({line.line, product.isEmpty() ? QString() : kProductNames.at(product),
                        kSchedules[line.schedule], kCurrencyNames.at(line.currency),
                        ReportCsv::count(cell.transactions), ReportCsv::amount(cell.fees),
                        ReportCsv::amount(cell.taxes)});
    }
    const Report report = taxFeesReport(context(from, to));
    EXPECT_EQ(csvRows(report), want);

    // Each line in its own schedule's description and its own currency's format.
    std::vector<QStringList> printed;
    for (const ReportLine& line : report.lines)
        printed.push_back(line.cells);
    // Alpha with the first schedule in dollars: sales 0 and 1 give 1 + 5 = 6 units, fees 1.50 +
    // 2.00 = 3.50, tax 1.00. Dollar totals: 6 + 2 + 3 = 11 units, fees 3.50 + 0 + 0.90 = 4.40,
    // taxes 1.00 + 2.00 + 0.30 = 3.30.
    const std::vector<QStringList> layout = {
        {"Alpha"},
        {"", "PayBridge", "U.S. Dollar", "6", "$3.50", "$1.00"},
        {"", "", "Euro", "2", "€1,10", "€0,50"},
        {"", "CardCo", "U.S. Dollar", "2", "$0.00", "$2.00"},
        {"", "", "Euro", "1", "€0,40", "€0,00"},
        {"Beta"},
        {"", "PayBridge", "Canadian Dollar", "1", "$0.60", "$0.00"},
        {"", "CardCo", "U.S. Dollar", "3", "$0.90", "$0.30"},
        {"Totals", "", "U.S. Dollar", "11", "$4.40", "$3.30"},
        {"", "", "Canadian Dollar", "1", "$0.60", "$0.00"},
        {"", "", "Euro", "3", "€1,50", "€0,50"},
    };
    EXPECT_EQ(printed, layout);
    // Only the first totals line has the rule.
    EXPECT_TRUE(report.lines[8].ruleAbove);
    EXPECT_FALSE(report.lines[9].ruleAbove);
    EXPECT_EQ(report.title, "Total Tax and Fees on Product Registrations");
}

// All fixture sales predate 2025.
TEST_F(TaxFeesReportTest, APeriodWithoutFeesOrTaxesSaysSo) {
    addStandardData();
    const Report report = taxFeesReport(context(QDate(2025, 1, 1), QDate(2025, 12, 31)));
    EXPECT_TRUE(csvRows(report).empty());
    ASSERT_EQ(report.lines.size(), 1u);
    EXPECT_EQ(report.lines[0].cells, QStringList{"No Fees or Taxes for the selected date period"});
}

} // namespace
} // namespace tv::test
