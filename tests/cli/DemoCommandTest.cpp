/*
 * Checks that "demo" fills a new home with sample records in each listed table, marks the setup
 * wizard as run, and leaves the data unchanged when run again.
 */
#include "core/base/IniFile.h"
#include "core/data/Database.h"
#include "support/CliRun.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tv::test;

namespace {

QString tableCounts(const QString& home) {
    return runCli({"--home", home, "info"}).out;
}

TEST(DemoCommandTest, FillsANewHomeOnceAndLeavesDataAlone) {
    QTemporaryDir dir;
    const CliResult filled = runCli({"--home", dir.path(), "demo"});
    ASSERT_EQ(filled.exitCode, 0) << filled.err.toStdString();
    const QString counts = tableCounts(dir.path());
    for (const char* table : {"Users", "Products", "Versions", "Registrations", "Upgrades", "ProductIDs",
                              "Fees", "RegistrationReplys", "EMailNotes"}) {
        const QString prefix = QLatin1String(table) + '\t';
        // Each info line is table, version and count separated by tabs; section 2 is the count.
        const QStringList line = counts.split('\n').filter(prefix);
        ASSERT_EQ(line.size(), 1) << table;
        EXPECT_GT(line.first().section('\t', 2).toInt(), 0) << table;
    }
    // Sample data: the desktop program offers to clear it.
    EXPECT_EQ(tv::Database(dir.filePath("Data/Tallyvane.db")).tableDescription("Registrations"), "Test");
    tv::IniFile settings;
    ASSERT_NO_THROW(settings.load(dir.filePath("Tallyvane.INI")));
    EXPECT_TRUE(settings.readBool("Customize", "WizardRan", false));

    // A second run still exits with 0 but adds nothing: the info output stays identical.
    const CliResult again = runCli({"--home", dir.path(), "demo"});
    EXPECT_EQ(again.exitCode, 0);
    EXPECT_EQ(tableCounts(dir.path()), counts);
}

} // namespace
