/*
 * Checks the registrations report, which gives units and net income of registrations and of
 * upgrades per product and currency, plus one totals line per currency. Expected figures are
 * summed straight from the fixture by expected(), over bounded, open-ended and empty periods, and
 * compared row by row with the CSV. Other tests check the printed form: other currencies in their
 * own format under the product, the rule above the first totals line, refunds in their own column,
 * and the title and subtitle.
 */
#include "core/reports/RegistrationsReport.h"

#include "ReportFixture.h"
#include "core/reports/ReportCsv.h"

namespace tv::test {
namespace {

// The four sums one expected line carries.
struct Figures {
    qint64 registered = 0;
    double regIncome = 0;
    qint64 upgraded = 0;
    double upgIncome = 0;
};

class RegistrationsReportTest : public ReportFixture {
  protected:
    // Summed straight from the fixture rows.
    static Figures expected(const QString& product, int currency, QDate from, QDate to) {
        Figures f;
        const auto& sales = salesFixture();
        for (size_t i = 0; i < sales.size(); ++i) {
            const Sale& sale = sales[i];
            if (sale.fraud || sale.currency != currency || !inPeriod(sale, from, to) ||
                (!product.isEmpty() && productOf(i) != product))
                continue;
            if (product.isEmpty() && productOf(i) == "ZZ")
                continue;
            (sale.upgradeOf < 0 ? f.registered : f.upgraded) += sale.quantity;
            (sale.upgradeOf < 0 ? f.regIncome : f.upgIncome) += sale.net.value_or(0);
        }
        return f;
    }
};

// Any currency outside the first three maps to the pound's name; the lines below use only Usd, Cad
// and Eur.
const char* currencyName(int currency) {
    switch (currency) {
    case Usd:
        return "U.S. Dollar";
    case Cad:
        return "Canadian Dollar";
    case Eur:
        return "Euro";
    default:
        return "English Pound";
    }
}

// line is the CSV row kind: "product" for a product's default-currency line, "currency" for its
// other currencies, "totals" per currency.
struct ExpectedLine {
    const char* line;
    const char* product; // "" for totals
    int currency;
};

struct PeriodCase {
    QDate from, to;
    std::vector<ExpectedLine> lines;
};

TEST_F(RegistrationsReportTest, FiguresPerProductAndCurrencyMatchTheRowsSums) {
    addStandardData();
    const std::map<QString, QString> numberOf = {{"Alpha", "P1"}, {"Beta", "P2"}, {"Gamma", "P3"}};
    // Expected order: each product's dollar line, then its other currencies. Gamma gets a dollar
    // line of zeros although it has no sales of its own. Totals come last in currency name order.
    // There is no pound line, because the only pound sale is fraudulent.
    const std::vector<ExpectedLine> busy = {{"product", "Alpha", Usd}, {"currency", "Alpha", Eur},
                                            {"product", "Beta", Usd},  {"currency", "Beta", Cad},
                                            {"product", "Gamma", Usd}, {"totals", "", Cad},
                                            {"totals", "", Eur},       {"totals", "", Usd}};
    // Through 2024-01-31 only dollar sales fall in the period. From 2025 none fall in it, yet
    // every product and the dollar totals still get a line.
    const std::vector<PeriodCase> cases = {
        {QDate(2024, 1, 1), QDate(2024, 3, 31), busy},
        {{}, {}, busy},
        {QDate(2024, 2, 1), {}, busy},
        {{},
         QDate(2024, 1, 31),
         {{"product", "Alpha", Usd},
          {"product", "Beta", Usd},
          {"product", "Gamma", Usd},
          {"totals", "", Usd}}},
        {QDate(2025, 1, 1),
         {},
         {{"product", "Alpha", Usd},
          {"product", "Beta", Usd},
          {"product", "Gamma", Usd},
          {"totals", "", Usd}}},
    };
    for (const PeriodCase& c : cases) {
        // An invalid bound prints as an empty date, so the trace reads e.g. " .. 2024-01-31".
        SCOPED_TRACE((c.from.toString(Qt::ISODate) + " .. " + c.to.toString(Qt::ISODate)).toStdString());
        std::vector<QStringList> want;
        for (const ExpectedLine& line : c.lines) {
            const QString product = QString::fromLatin1(line.product);
            const Figures f =
                expected(product.isEmpty() ? QString() : numberOf.at(product), line.currency, c.from, c.to);
            // The last column is the refunded count, always 0 in this test.
            want.push_back({line.line, product, currencyName(line.currency), ReportCsv::count(f.registered),
                            ReportCsv::amount(f.regIncome), ReportCsv::count(f.upgraded),
                            ReportCsv::amount(f.upgIncome), ReportCsv::count(0)});
        }
        EXPECT_EQ(csvRows(registrationsReport(context(c.from, c.to))), want);
    }
}

TEST_F(RegistrationsReportTest, PrintsOtherCurrenciesInTheirOwnFormatUnderTheProduct) {
    addStandardData();
    const Report report = registrationsReport(context(QDate(2024, 1, 1), QDate(2024, 3, 31)));
    ASSERT_EQ(report.lines.size(), 8u);
    // Alpha in dollars over January to March: units 1 + 5 + 1 + 2 = 9, income 17.50 + 80.00 + 0 +
    // 35.00 = 132.50. The fraudulent sale is left out.
    EXPECT_EQ(report.lines[0].cells, QStringList({"Alpha", "9", "$132.50", "0", "$0.00", "0"}));
    // The currency's name and its registration count share one cell. Euro amounts use a comma as
    // decimal separator.
    EXPECT_EQ(report.lines[1].cells, QStringList({"", "Euro   2", "€30,00", "1", "€9,00", "0"}));
    EXPECT_EQ(report.lines[4].cells, QStringList({"Gamma", "0", "$0.00", "0", "$0.00", "0"}));
    EXPECT_EQ(report.lines[5].cells.first(), "Canadian Dollar Totals");
    EXPECT_EQ(report.lines[7].cells.first(), "U.S. Dollar Totals");
    // The rule goes above the first totals line only.
    EXPECT_TRUE(report.lines[5].ruleAbove);
    EXPECT_FALSE(report.lines[6].ruleAbove);
    EXPECT_FALSE(report.lines[7].ruleAbove);
    // The company comes from the setting the fixture's constructor writes.
    EXPECT_EQ(report.title, "Total Product Registrations");
    EXPECT_EQ(report.company, "Brackenfold Software");
    EXPECT_EQ(report.subtitle, "from January 1, 2024 to March 31, 2024");
}

// Sales 1 and 2 are Alpha's dollar sale of five copies and its euro sale of two copies.
TEST_F(RegistrationsReportTest, RefundedSalesStayOutOfTheIncomeAndShowInTheirOwnColumn) {
    addStandardData();
    // Alpha's five copies of February in dollars, and its euro sale whose upgrade still counts.
    for (size_t sale : {1u, 2u})
        m_home.data().database().exec("UPDATE Registrations SET RefundKind = 1, RefundDate = '2024-03-10' "
                                      "WHERE RegNum = ?1",
                                      {m_saleNumbers[sale]});
    const Report report = registrationsReport(context(QDate(2024, 1, 1), QDate(2024, 3, 31)));
    ASSERT_EQ(report.lines.size(), 8u);
    // Taking the refunded 5 units and $80.00 away leaves 4 units and $52.50, with 5 in the
    // refunded column.
    EXPECT_EQ(report.lines[0].cells, QStringList({"Alpha", "4", "$52.50", "0", "$0.00", "5"}));
    // The euro upgrade of sale 5 keeps its 1 unit and €9,00 although its registration's row is
    // refunded.
    EXPECT_EQ(report.lines[1].cells, QStringList({"", "Euro   0", "€0,00", "1", "€9,00", "2"}));
    // The 3 upgraded units and $27.00 are Beta's upgrade stored as P3.
    EXPECT_EQ(report.lines[7].cells, QStringList({"U.S. Dollar Totals", "4", "$52.50", "3", "$27.00", "5"}));
    EXPECT_EQ(report.csvHeader.last(), "Refunded");
}

// From 2025 on, no other currency appears, so the single totals line is the last line and carries
// the rule.
TEST_F(RegistrationsReportTest, WithoutOtherCurrenciesTheSummaryCarriesTheRule) {
    addStandardData();
    const Report report = registrationsReport(context(QDate(2025, 1, 1)));
    ASSERT_FALSE(report.lines.empty());
    EXPECT_TRUE(report.lines.back().ruleAbove);
    // With no period the subtitle uses the context's fixed date, 2024-06-15.
    EXPECT_EQ(registrationsReport(context()).subtitle, "as of June 15, 2024");
}

} // namespace
} // namespace tv::test
