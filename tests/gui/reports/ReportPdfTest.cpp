/*
 * Saves sample reports with ReportPdf::save and reads them back as text through the pdftotext
 * tool. The tests check band order, page breaks, repeated headers and page numbers. They also
 * check that a write that cannot happen throws FileError and leaves nothing at the path.
 */
#include "core/reports/ReportPdf.h"

#include "core/base/FileError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace tv {
namespace {

// The PDF's text page by page, each line with its runs of blanks made one.
std::vector<QStringList> pdfPages(const QString& pdf) {
    // -layout keeps a report line's columns on one text line, and "-" sends the text to standard
    // output. Pages are split on form feeds, and simplified() collapses runs of blanks, so "Item
    // 001   1" compares as "Item 001 1". Blank lines and empty pages, such as the one after the
    // final form feed, are dropped.
    QProcess process;
    process.start("pdftotext", {"-layout", pdf, "-"});
    // Waits up to 30 seconds. If the tool is absent the wait fails, and the message says what to
    // install.
    EXPECT_TRUE(process.waitForFinished(30000)) << "pdftotext (poppler-utils) is needed";
    std::vector<QStringList> pages;
    for (const QString& page : QString::fromUtf8(process.readAllStandardOutput()).split('\f')) {
        QStringList lines;
        for (QString line : page.split('\n')) {
            line = line.simplified();
            if (!line.isEmpty())
                lines << line;
        }
        if (!lines.isEmpty())
            pages.push_back(lines);
    }
    return pages;
}

// The message of a save that fails.
QString failureOf(const Report& report, const QString& path) {
    // Returns the FileError's message, or an empty string when the save succeeds.
    try {
        ReportPdf::save(report, path);
    } catch (const FileError& e) {
        return e.message();
    }
    return {};
}

// Detail i shows a zero-padded name, the count and a dollar amount; for example, 12 gives "Item
// 012", "12", "$12.50". The summary's count is the number of details, and its amount is fixed.
Report sampleReport(int details) {
    Report report;
    report.company = "Brackenfold Software";
    report.title = "Sample Listing";
    report.subtitle = "as of June 15, 2024";
    report.columns = {{"Item", 3, false}, {"Count", 1, true}, {"Amount", 2, true}};
    for (int i = 1; i <= details; ++i)
        report.add(ReportLine::Band::Detail, {QString("Item %1").arg(i, 3, 10, QChar('0')),
                                              QString::number(i), QString("$%1.50").arg(i)});
    report.add(ReportLine::Band::Summary, {"U.S. Dollar Totals", QString::number(details), "$1,234.00"})
        .ruleAbove = true;
    return report;
}

TEST(ReportPdfTest, OnePageShowsTheBandsAndNoPageNumber) {
    QTemporaryDir dir;
    const QString file = dir.filePath("one.pdf");
    ASSERT_NO_THROW(ReportPdf::save(sampleReport(3), file));
    const std::vector<QStringList> pages = pdfPages(file);
    ASSERT_EQ(pages.size(), 1u);
    const QStringList want = {
        "Brackenfold Software", "Sample Listing",   "as of June 15, 2024", "Item Count Amount",
        "Item 001 1 $1.50",     "Item 002 2 $2.50", "Item 003 3 $3.50",    "U.S. Dollar Totals 3 $1,234.00"};
    EXPECT_EQ(pages[0], want);
}

TEST(ReportPdfTest, ALongReportBreaksPagesAndNumbersThemFromTheSecond) {
    QTemporaryDir dir;
    const QString file = dir.filePath("long.pdf");
    // 150 details are enough to need at least three pages.
    const int details = 150;
    ASSERT_NO_THROW(ReportPdf::save(sampleReport(details), file));
    const std::vector<QStringList> pages = pdfPages(file);
    ASSERT_GE(pages.size(), 3u);
    // next is the detail expected on the next body line across all pages. After the last detail
    // comes one summary line, so a full read ends at details + 2.
    int next = 1;
    for (size_t p = 0; p < pages.size(); ++p) {
        const QStringList& lines = pages[p];
        SCOPED_TRACE(p + 1);
        // Every page repeats the page header and the column header.
        ASSERT_GE(lines.size(), 5);
        EXPECT_EQ(lines[0], "Brackenfold Software");
        EXPECT_EQ(lines[1], "Sample Listing");
        // From the second page on, the subtitle line also carries "Page n".
        EXPECT_EQ(lines[2], p == 0 ? QString("as of June 15, 2024")
                                   : QString("as of June 15, 2024 Page %1").arg(p + 1));
        EXPECT_EQ(lines[3], "Item Count Amount");
        // The bands follow on in order, each whole on one page.
        for (qsizetype i = 4; i < lines.size(); ++i) {
            if (next <= details)
                EXPECT_EQ(lines[i], QString("Item %1 %2 $%2.50").arg(next, 3, 10, QChar('0')).arg(next));
            else
                EXPECT_EQ(lines[i], QString("U.S. Dollar Totals %1 $1,234.00").arg(details));
            ++next;
        }
    }
    EXPECT_EQ(next, details + 2);
}

TEST(ReportPdfTest, AnUnwritableFileIsAnErrorAndLeavesNothingBehind) {
    QTemporaryDir dir;
    // The folder does not exist, so the save must fail with a message that begins "Cannot write"
    // and the path, and create no file.
    const QString missing = dir.filePath("no/such/folder/report.pdf");
    EXPECT_TRUE(failureOf(sampleReport(2), missing).startsWith("Cannot write " + missing));
    EXPECT_FALSE(QFile::exists(missing));

    // A folder in the way is not replaced.
    const QString folder = dir.filePath("taken.pdf");
    ASSERT_TRUE(QDir().mkdir(folder));
    EXPECT_TRUE(failureOf(sampleReport(2), folder).startsWith("Cannot write " + folder));
    EXPECT_TRUE(QFileInfo(folder).isDir());
}

} // namespace
} // namespace tv
