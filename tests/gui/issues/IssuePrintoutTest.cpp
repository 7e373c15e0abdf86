/*
 * Tests issue reports from TPrintIssueForm. The reports are rendered to PDF with ReportPdf and
 * read back as plain text with the pdftotext tool from poppler-utils, which must be installed.
 * printed() builds one report per row id, in the order given, and returns each report's non-blank
 * lines with their whitespace collapsed, so expected strings can be matched as they read on the
 * page. One test also checks the CSV export of the same report through ReportCsv.
 */
#include "gui/issues/TPrintIssueForm.h"

#include "IssueFixture.h"
#include "core/data/DataModule.h"
#include "core/reports/ReportCsv.h"
#include "core/reports/ReportPdf.h"

#include <QProcess>
#include <QTemporaryDir>

namespace tv::test {
namespace {

class IssuePrintoutTest : public IssueFixture {
  protected:
    // The printed text of each issue's report, its lines with runs of blanks made one.
    std::vector<QStringList> printed(IssueKind kind, const std::vector<qint64>& rowIds) {
        std::vector<QStringList> texts;
        QTemporaryDir dir;
        // The product text passed here is what the report prints for the product.
        const auto reports = TPrintIssueForm(m_home.data(), kind, "Sketch Pad (SP)").reports(rowIds);
        for (size_t i = 0; i < reports.size(); ++i) {
            // The files go into a temporary directory that is removed when printed() returns.
            const QString pdf = dir.filePath(QString("issue%1.pdf").arg(i));
            EXPECT_NO_THROW(ReportPdf::save(reports[i], pdf));
            QProcess process;
            // -layout keeps each printed row on one line, so a caption and its value, or two
            // caption-value pairs, can be matched as one string. "-" sends the text to standard
            // output.
            process.start("pdftotext", {"-layout", pdf, "-"});
            // Waits up to 30 seconds. If the tool is missing, the failure message says so.
            EXPECT_TRUE(process.waitForFinished(30000)) << "pdftotext (poppler-utils) is needed";
            QStringList lines;
            // Compatibility forms undo the ligatures ("fi") the PDF's fonts use.
            const QString text = QString::fromUtf8(process.readAllStandardOutput()).normalized(QString::NormalizationForm_KC);
            // simplified() trims each line and makes runs of blanks single spaces, and blank lines
            // are dropped, so spacing from the layout does not matter.
            for (const QString& line : text.split('\n'))
                if (!line.simplified().isEmpty())
                    lines << line.simplified();
            texts.push_back(lines);
        }
        return texts;
    }
};

TEST_F(IssuePrintoutTest, ABugPrintsItsFieldsAsTextsWithItsNotes) {
    m_home.settings().setText(SettingKey::Company, "Brackenfold Software");
    // The coded fields of the bug (priority, status, type and OS) are expected to print as their
    // list texts, not as numbers. Dates print month first.
    Record bug = addRow("Bugs", {{"ProductIndex", m_pad},   {"Priority", 3},
                                 {"Status", 2},             {"ProblemType", 6},
                                 {"OS", 12},                {"AffectedVersion", m_pad10},
                                 {"FixedVersion", m_pad11}, {"DateOpened", QDate(2026, 3, 1)},
                                 {"DateClosed", QDate(2026, 3, 9)},
                                 {"Description", "Crash when saving"},
                                 {"Text", "Open a file.\nSave it twice."},
                                 {"Notes", "Fixed in the writer."},
                                 {"UserNum", m_customer}});
    const auto texts = printed(IssueKind::Bug, {bug.rowId()});
    ASSERT_EQ(texts.size(), 1u);
    const QString all = texts.front().join('\n');
    for (const char* expected :
         {"Brackenfold Software", "Bug Report", "Issue # ", "Sketch Pad (SP)", "Description:", "Crash when saving",
          "Date Logged 03/01/2026 Status Working", "Affected Version 1.0 Bug Type Setup",
          "Date Fixed 03/09/2026 Priority High", "Fixed Version 1.1 Operating System Windows ME",
          "Reported By Ann Smith <ann@example.org>", "Open a file.", "Save it twice.", "Notes:",
          "Fixed in the writer."})
        EXPECT_TRUE(all.contains(expected)) << expected << "\n" << all.toStdString();
    // A report that fits on one page carries no page number.
    EXPECT_FALSE(all.contains("Page")) << "one page: no page number";

    // Exported, the issue is one row under the printed captions; its text keeps its lines.
    const Report report = TPrintIssueForm(m_home.data(), IssueKind::Bug, "Sketch Pad (SP)").reports({bug.rowId()}).front();
    // The CSV holds one header row of the printed captions and one row per issue. The multi-line
    // Text is quoted with its newline kept, and the issue number is taken from the stored row.
    EXPECT_EQ(QString::fromUtf8(ReportCsv::text(report)),
              QString("Issue #,Description,Date Logged,Status,Affected Version,Bug Type,Date Fixed,Priority,"
                      "Fixed Version,Operating System,Reported By,Text,Notes\n"
                      "%1,Crash when saving,03/01/2026,Working,1.0,Setup,03/09/2026,High,1.1,Windows ME,"
                      "Ann Smith <ann@example.org>,\"Open a file.\nSave it twice.\",Fixed in the writer.\n")
                  .arg(bug.integer("IssueNum")));
}

TEST_F(IssuePrintoutTest, AParagraphLongerThanAPageGoesOnOverThePages) {
    QStringList words;
    // Four-digit zero-padding keeps any word from appearing inside another, such as w0001 inside
    // w0010, so each contains() check can succeed only for its own word.
    for (int i = 1; i <= 2500; ++i)
        words << QString("w%1").arg(i, 4, 10, QChar('0'));
    // Nobody reported this bug: it has neither UserNum nor UserName.
    const Record bug = addRow("Bugs", {{"ProductIndex", m_pad}, {"Description", "Long"}, {"Text", words.join(' ')}});
    const auto texts = printed(IssueKind::Bug, {bug.rowId()});
    ASSERT_EQ(texts.size(), 1u);
    const QString all = texts.front().join(' ');
    EXPECT_TRUE(all.contains("Page 2"));
    // The paragraph starts on the first page instead of moving whole to the next one, and it
    // continues past the page break.
    EXPECT_LT(all.indexOf("w0001"), all.indexOf("Page 2")) << "the text starts on the first page";
    EXPECT_FALSE(all.contains("<>")) << "nobody reported it: no empty address";
    // Counts the words missing from the extracted text. All 2500 must be found.
    int missing = 0;
    for (const QString& word : words)
        missing += all.contains(word) ? 0 : 1;
    EXPECT_EQ(missing, 0);
}

TEST_F(IssuePrintoutTest, RequestsPrintInSelectionOrderWithoutEmptyNotes) {
    // A stranger's request keeps its name and address as text.
    const Record stranger = addRow("Requests", {{"ProductIndex", m_pad}, {"Priority", 1}, {"Status", 4},
                                                {"RequestType", 5}, {"Description", "Dark mode"},
                                                {"UserName", "Bob Stone"}, {"Email", "bob@elsewhere.net"}});
    const int gone = addRow("Users", {{"FirstName", "Cy"}, {"LastName", "Gone"}, {"EMail", "cy@x.org"}}).integer("UserNum");
    const Record orphan = addRow("Requests", {{"ProductIndex", m_pad}, {"Description", "Tabs"}, {"UserNum", gone}});
    // The customer is removed after the request was stored, so the request's UserNum names a row
    // that no longer exists.
    TableStore(m_home.data().database(), "Users").remove(rows("Users", Filter::equals("UserNum", gone)).front().rowId());

    // The orphan is passed first. The reports come back in that order, not in table order.
    const auto texts = printed(IssueKind::Request, {orphan.rowId(), stranger.rowId()});
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_TRUE(texts[0].contains("Enhancement Request Report"));
    EXPECT_TRUE(texts[0].contains("Tabs"));
    // A missing customer prints an empty Requested by line.
    EXPECT_TRUE(texts[0].contains("Requested by")) << "a deleted customer prints as nobody";
    EXPECT_TRUE(texts[1].join('\n').contains("Requested by Bob Stone <bob@elsewhere.net>"));
    EXPECT_TRUE(texts[1].join('\n').contains("Status Implemented"));
    // Neither request has notes, so neither report prints a Notes heading.
    for (const QStringList& text : texts)
        EXPECT_FALSE(text.contains("Notes:"));
}

} // namespace
} // namespace tv::test
