#include "ReportFixture.h"
#include "core/reports/MonthlySalesReport.h"
#include "core/reports/RegistrationsReport.h"
#include "core/reports/TaxFeesReport.h"

namespace tv::test {
namespace {

// Sales in currency 7, which the list never had, and in euros, which were removed from it:
// the reports show them under their stored numbers instead of dropping them.
class UnlistedCurrencyTest : public ReportFixture {
  protected:
    UnlistedCurrencyTest() {
        addProduct("P1", "Alpha");
        addFee("PayBridge");
        addSales({
            {"P1", "2024-01-10", Usd, 1, 10.00, false, 1, 1.00, 0.50},
            {"P1", "2024-01-11", 7, 2, 40.00, false, 1, 2.00, 1.00},
            {"P1", "2024-02-01", 7, 1, 5.00, false, 1, 0.25, 0.00, 0}, // upgrade of the dollar sale
            {"P1", "2024-02-02", Eur, 1, 8.00, false, 1, 0.40, 0.00},
        });
        m_home.data().database().exec("DELETE FROM Currency WHERE CurrencyNum = ?1", {int(Eur)});
    }

    // The rows that name a currency, cut to the columns this test is about.
    static std::vector<QStringList> rowsFor(const Report& report, const QString& currency, int columns) {
        std::vector<QStringList> found;
        for (const QStringList& row : csvRows(report))
            if (row.contains(currency))
                found.push_back(row.mid(0, columns));
        return found;
    }
};

TEST_F(UnlistedCurrencyTest, RegistrationsReportListsThemUnderTheirNumbers) {
    const Report report = registrationsReport(context());
    EXPECT_EQ(rowsFor(report, "Currency 7 (not in the list)", 7),
              (std::vector<QStringList>{
                  {"currency", "Alpha", "Currency 7 (not in the list)", "2", "40.00", "1", "5.00"},
                  {"totals", "", "Currency 7 (not in the list)", "2", "40.00", "1", "5.00"}}));
    EXPECT_EQ(rowsFor(report, "Currency 5 (not in the list)", 7),
              (std::vector<QStringList>{
                  {"currency", "Alpha", "Currency 5 (not in the list)", "1", "8.00", "0", "0.00"},
                  {"totals", "", "Currency 5 (not in the list)", "1", "8.00", "0", "0.00"}}));
    // Printed without a symbol: which currency it was is not known any more.
    const auto line = std::find_if(report.lines.begin(), report.lines.end(), [](const ReportLine& l) {
        return l.csv.value(2) == "Currency 7 (not in the list)";
    });
    ASSERT_NE(line, report.lines.end());
    EXPECT_EQ(line->cells.mid(1, 2), QStringList({"Currency 7 (not in the list)   2", "40.00"}));
    // The default currency's own figures are untouched.
    EXPECT_EQ(csvRows(report).front().mid(0, 7),
              QStringList({"product", "Alpha", "U.S. Dollar", "1", "10.00", "0", "0.00"}));
}

TEST_F(UnlistedCurrencyTest, TaxAndFeesReportListsThemUnderTheirNumbers) {
    const Report report = taxFeesReport(context());
    EXPECT_EQ(rowsFor(report, "Currency 7 (not in the list)", 7),
              (std::vector<QStringList>{
                  {"currency", "Alpha", "PayBridge", "Currency 7 (not in the list)", "3", "2.25", "1.00"},
                  {"totals", "", "", "Currency 7 (not in the list)", "3", "2.25", "1.00"}}));
    EXPECT_EQ(rowsFor(report, "Currency 5 (not in the list)", 7).size(), 2u);
}

TEST_F(UnlistedCurrencyTest, MonthlyReportCountsThemMarkedAsConverted) {
    const Report report = monthlySalesReport(context());
    std::vector<QStringList> products;
    for (const QStringList& row : csvRows(report))
        if (row.value(0) == "product")
            products.push_back(row.mid(0, 5));
    // With no rate known, an unlisted amount counts as it stands and carries the conversion mark.
    EXPECT_EQ(products, (std::vector<QStringList>{{"product", "2024-01", "Alpha", "50.00", "yes"},
                                                  {"product", "2024-02", "Alpha", "13.00", "yes"}}));
}

} // namespace
} // namespace tv::test
