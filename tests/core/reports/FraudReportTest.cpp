/*
 * Checks the fraud report, which lists fraudulent product codes grouped by product, with a total
 * line per group and an "All Totals" line, both as printed cells and as CSV rows. The fixture's
 * addCode stores a code and ties it to a registration, an upgrade, both or neither, and their
 * purchase dates decide whether the code falls in the period. Each test seeds products and codes,
 * builds the report through fraudReport over a context period, and compares every line.
 */
#include "core/reports/FraudReport.h"

#include "ReportFixture.h"

namespace tv::test {
namespace {

// Adds a helper that seeds one code together with the sale rows that hold it.
class FraudReportTest : public ReportFixture {
  protected:
    // A code of a product; its holder is a registration or an upgrade bought on a date.
    enum class Holder { None, Registration, Upgrade, Both };
    // Stores the code in ProductIDs and keeps its ProductIDNum. A registration row is added in
    // every case, because an upgrade needs a RegNum to belong to. For None and Upgrade that
    // registration does not hold the code and is dated 2024-01-01, so it never brings the code
    // into the period on its own.
    void addCode(const char* product, const char* code, bool fraud, Holder holder, const char* date,
                 const char* upgradeDate = "") {
        const qint64 number =
            addRow("ProductIDs", {{"ProductNum", product}, {"RegistrationID", code}, {"Fraud", fraud}})
                .integer("ProductIDNum");
        // Every branch below assigns this, since both branches add a registration.
        qint64 regNum = 0;
        // Only Registration and Both make the registration hold the code and carry the given date.
        if (holder == Holder::Registration || holder == Holder::Both)
            regNum = addRow("Registrations", {{"ProductID", product},
                                              {"ProductIDNum", number},
                                              {"DateBought", QDate::fromString(date, Qt::ISODate)}})
                         .integer("RegNum");
        else
            regNum = addRow("Registrations", {{"ProductID", product}, {"DateBought", QDate(2024, 1, 1)}})
                         .integer("RegNum");
        // The upgrade holds the code too, dated upgradeDate when it is non-empty and date
        // otherwise.
        if (holder == Holder::Upgrade || holder == Holder::Both)
            addRow("Upgrades",
                   {{"RegNum", regNum},
                    {"ProductIDNum", number},
                    {"DateBought", QDate::fromString(*upgradeDate ? upgradeDate : date, Qt::ISODate)}});
    }
};

// In the expected output, AAA-3 is listed under its upgrade's date. AAA-4 is listed because its
// registration falls in the period, although its upgrade does not. AAA-5 is dropped for the
// opposite reason. AAA-4 is stored under "p1" yet counts under Alpha. ZZZ-1 forms a group with an
// empty product name.
TEST_F(FraudReportTest, ListsFraudulentCodesWhoseHolderWasBoughtInThePeriod) {
    addProduct("P2", "Beta");
    addProduct("P1", "Alpha");
    addCode("P2", "BBB-1", true, Holder::Registration, "2024-01-05");
    addCode("P1", "AAA-1", true, Holder::Registration, "2024-03-02");
    addCode("P1", "AAA-2", true, Holder::Registration, "2023-12-01");       // bought before
    addCode("P1", "AAA-3", true, Holder::Upgrade, "2024-02-10");            // held by an upgrade only
    addCode("p1", "AAA-4", true, Holder::Both, "2024-02-11", "2023-01-01"); // the registration decides
    addCode("P1", "AAA-5", true, Holder::Both, "2023-02-11", "2024-02-01"); // the registration decides
    addCode("P2", "BBB-2", true, Holder::None, "");                         // held by nothing
    addCode("P2", "BBB-3", false, Holder::Registration, "2024-01-06");      // not fraudulent
    addCode("ZZ", "ZZZ-1", true, Holder::Registration, "2024-03-31");       // product gone

    // The period is 2024-01-01 to 2024-03-31, both ends included (ZZZ-1 is dated 2024-03-31 and is
    // listed).
    const Report report = fraudReport(context(QDate(2024, 1, 1), QDate(2024, 3, 31)));
    std::vector<QStringList> printed;
    for (const ReportLine& line : report.lines)
        printed.push_back(line.cells);
    // Printed lines show the product name only on a group's first code and dates as MM/dd/yyyy. P1
    // comes before P2 although P2 was added first. Counts add up as 3 + 1 + 1 = 5.
    const std::vector<QStringList> want = {
        {"03/02/2024", "Alpha", "AAA-1"}, {"02/10/2024", "", "AAA-3"},
        {"02/11/2024", "", "AAA-4"},      {"", "Total", "3"},
        {"01/05/2024", "Beta", "BBB-1"},  {"", "Total", "1"},
        {"03/31/2024", "", "ZZZ-1"},      {"", "Total", "1"},
        {"", "All Totals", "5"},
    };
    EXPECT_EQ(printed, want);
    // The grand total line is drawn with a rule above it.
    EXPECT_TRUE(report.lines.back().ruleAbove);

    // CSV rows repeat the product in every row, write ISO dates and tag each row with its kind
    // ("code", "total", "all").
    const std::vector<QStringList> csv = {
        {"code", "2024-03-02", "Alpha", "AAA-1", ""},
        {"code", "2024-02-10", "Alpha", "AAA-3", ""},
        {"code", "2024-02-11", "Alpha", "AAA-4", ""},
        {"total", "", "Alpha", "", "3"},
        {"code", "2024-01-05", "Beta", "BBB-1", ""},
        {"total", "", "Beta", "", "1"},
        {"code", "2024-03-31", "", "ZZZ-1", ""},
        {"total", "", "", "", "1"},
        {"all", "", "", "", "5"},
    };
    EXPECT_EQ(csvRows(report), csv);
}

// Clearing Fraud on every row must leave only a zero grand total, whatever the period.
TEST_F(FraudReportTest, ReleasedCodesAndEmptyPeriodsListNothing) {
    addProduct("P1", "Alpha");
    addCode("P1", "AAA-1", true, Holder::Registration, "2024-03-02");
    // Releasing a code clears its fraud mark.
    m_home.data().database().exec("UPDATE ProductIDs SET Fraud = 0");
    // A default DateRange has no bounds, and the second range is open at its end, starting after
    // every stored date.
    for (const DateRange& period : {DateRange{}, DateRange{QDate(2025, 1, 1), {}}}) {
        const Report report = fraudReport(context(period.from, period.to));
        ASSERT_EQ(report.lines.size(), 1u);
        EXPECT_EQ(report.lines[0].cells, QStringList({"", "All Totals", "0"}));
    }
}

} // namespace
} // namespace tv::test
