#include "core/reports/ReportCsv.h"

#include <gtest/gtest.h>

namespace tv::test {
namespace {

// A cell a spreadsheet would run as a formula gets a leading apostrophe; figures, negative
// ones included, stay numbers.
TEST(ReportCsv, FormulaCellsAreGuardedAndNumbersStayNumbers) {
    const struct {
        QString cell;
        QString written;
    } cases[] = {
        {"=HYPERLINK(\"http://evil.example\")", "\"'=HYPERLINK(\"\"http://evil.example\"\")\""},
        {"+cmd|' /C calc'!A0", "'+cmd|' /C calc'!A0"},
        {"-2+3", "'-2+3"},
        {"-", "'-"},
        {"@SUM(A1)", "'@SUM(A1)"},
        {"\tTab", "'\tTab"},
        {"\rReturn", "\"'\rReturn\""},
        {"-12.50", "-12.50"},
        {"-3", "-3"},
        {"12.50", "12.50"},
        {"Alpha = Beta", "Alpha = Beta"},
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cell.toStdString());
        Report report;
        report.csvHeader = {"Cell"};
        report.add(ReportLine::Band::Detail, {}, {c.cell});
        EXPECT_EQ(QString::fromUtf8(ReportCsv::text(report)), "Cell\n" + c.written + "\n");
    }
}

} // namespace
} // namespace tv::test
