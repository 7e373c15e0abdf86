/*
 * Checks the report command on a home with two products and three registrations. SetUp writes a
 * settings file and the data directly with SQL, and run puts --home and the command name before
 * each test's arguments. Tests compare the CSV written to standard output, the PDF and CSV files a
 * run writes, and the exit codes and messages of refused arguments.
 */
#include "core/data/Database.h"
#include "core/data/TableSetup.h"
#include "support/CliRun.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tv::test;

namespace {

class ReportCommand : public testing::Test {
  protected:
    void SetUp() override {
        const QString dataDir = QDir(m_home.path()).filePath("Data");
        ASSERT_TRUE(QDir().mkpath(dataDir));
        // Euro (5) is the default currency here, whatever the machine's locale would choose.
        QFile settings(QDir(m_home.path()).filePath("Tallyvane.INI"));
        ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
        settings.write("[Customize]\nDefaultCurrency=5\n");
        settings.close();
        tv::Database db(tv::databaseFile(dataDir));
        tv::prepareTables(db);
        // The comma in the first product name makes the CSV output quote it.
        db.exec("INSERT INTO Products (ProductNum, ProductName) VALUES ('P1', 'Alpha, the first'), ('P2', "
                "'Beta')");
        // Alpha has two sales, quantity 2 in January at 17.5 and quantity 1 in February at 1234.5;
        // Beta's only sale is marked Fraud.
        db.exec(
            "INSERT INTO Registrations (ProductID, DateBought, Quantity, Currency, NetIncome, Fraud) VALUES "
            "('P1', '2024-01-10', 2, 5, 17.5, 0), ('P1', '2024-02-10', 1, 5, 1234.5, 0), "
            "('P2', '2024-03-10', 1, 5, 5, 1)");
    }
    CliResult run(const QStringList& args) {
        return runCli(QStringList{"--home", m_home.path(), "report"} + args);
    }

    QTemporaryDir m_home;
};

TEST_F(ReportCommand, WritesTheCsvToStandardOutputForThePeriod) {
    const CliResult all = run({"registrations"});
    ASSERT_EQ(all.exitCode, 0) << all.err.toStdString();
    // Alpha counts 2 + 1 = 3 registrations and 17.50 + 1234.50 = 1252.00 income; Beta's flagged
    // sale is not counted, so the totals carry only Alpha's figures.
    EXPECT_EQ(all.out, "Line,Product,Currency,Registered,Reg Income,Upgraded,Upg Income,Refunded\n"
                       "product,\"Alpha, the first\",Euro,3,1252.00,0,0.00,0\n"
                       "product,Beta,Euro,0,0.00,0,0.00,0\n"
                       "totals,,Euro,3,1252.00,0,0.00,0\n");
    // Limiting the period to January leaves only the first sale: 2 registrations and 17.50.
    const CliResult january = run({"registrations", "--from", "2024-01-01", "--to", "2024-01-31"});
    EXPECT_TRUE(january.out.contains("product,\"Alpha, the first\",Euro,2,17.50,0,0.00,0\n"));
    const CliResult fraud = run({"fraud"});
    EXPECT_EQ(fraud.out, "Line,Date Bought,Product Name,Registration #,Count\nall,,,,0\n");
}

TEST_F(ReportCommand, WritesPdfAndCsvFiles) {
    const QString pdf = QDir(m_home.path()).filePath("monthly.pdf");
    const QString csv = QDir(m_home.path()).filePath("monthly.csv");
    const CliResult result = run({"monthly", "--pdf", pdf, "--csv", csv});
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    // With output files given, nothing is written to standard output.
    EXPECT_EQ(result.out, "");
    QFile csvFile(csv);
    ASSERT_TRUE(csvFile.open(QIODevice::ReadOnly));
    EXPECT_TRUE(csvFile.readAll().startsWith("Line,Month,Product,Net Income,Converted,Refunded\n"
                                             "product,2024-01,\"Alpha, the first\",17.50,no,0\n"));
    QProcess text;
    // pdftotext turns the PDF back into text so its title and month heading can be searched; the
    // test waits up to 30 seconds for it.
    text.start("pdftotext", {pdf, "-"});
    ASSERT_TRUE(text.waitForFinished(30000));
    const QString shown = QString::fromUtf8(text.readAllStandardOutput());
    EXPECT_TRUE(shown.contains("Sales by Month")) << shown.toStdString();
    EXPECT_TRUE(shown.contains("January 2024")) << shown.toStdString();
}

TEST_F(ReportCommand, RefusesBadArgumentsAndUnwritableFiles) {
    struct Case {
        QStringList args;
        int exitCode;
        QString error;
    };
    const QString unwritable = QDir(m_home.path()).filePath("no/folder/report.pdf");
    // Usage faults, meaning an unknown report, a month of 13 or a start after the end, exit with
    // 2; a PDF path whose folders do not exist exits with 1, and no file may appear there.
    const std::vector<Case> cases = {
        {{"sales"}, 2, "there is no report sales"},
        {{"fraud", "--from", "2024-13-01"}, 2, "--from needs a date as YYYY-MM-DD"},
        {{"fraud", "--from", "2024-03-01", "--to", "2024-02-01"}, 2, "From Date cannot be after To Date"},
        {{"tax-fees", "--pdf", unwritable}, 1, "Cannot write " + unwritable},
    };
    for (const Case& c : cases) {
        const CliResult result = run(c.args);
        EXPECT_EQ(result.exitCode, c.exitCode) << c.args.join(' ').toStdString();
        EXPECT_TRUE(result.err.contains(c.error)) << result.err.toStdString();
    }
    EXPECT_FALSE(QFile::exists(unwritable));
}

} // namespace
