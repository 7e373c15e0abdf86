/*
 * Tests "issues list" over two products with three bugs and one request: the listing order and
 * columns, the filters by product, status and kind, and the refusals.
 */
#include "core/data/TableSetup.h"
#include "support/CliRun.h"
#include "support/TestDatabase.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace tv {
namespace {

using test::runCli;

class IssuesCommandTest : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(m_home.isValid());
        QDir(m_home.path()).mkpath("Data");
        ASSERT_EQ(runCli({"--home", m_home.path(), "info"}).exitCode, 0);
        Database db(databaseFile(m_home.filePath("Data")));
        const int pad = test::addRecord(db, "Products", {{"ProductNum", "SP"}, {"ProductName", "Sketch Pad"}})
                            .integer("ProductIndex");
        const int tiles = test::addRecord(db, "Products", {{"ProductNum", "TM"}, {"ProductName", "Tile Mill"}})
                              .integer("ProductIndex");
        // Bug status 1 "Logged", 4 "Fixed"; request status 4 "Implemented".
        test::addRecord(db, "Bugs", {{"ProductIndex", pad}, {"Priority", 3}, {"Status", 1}, {"Description", "Crash\ton start"}});
        test::addRecord(db, "Bugs", {{"ProductIndex", tiles}, {"Priority", 1}, {"Status", 4}, {"Description", "Typo"}});
        // Status 99 has no name, so its status column prints empty.
        test::addRecord(db, "Bugs", {{"ProductIndex", pad}, {"Priority", 2}, {"Status", 99}, {"Description", "Odd"}});
        test::addRecord(db, "Requests", {{"ProductIndex", pad}, {"Priority", 2}, {"Status", 4}, {"Description", "Dark mode"}});
    }
    test::CliResult issues(const QStringList& extra) {
        return runCli(QStringList{"--home", m_home.path(), "issues", "list"} + extra);
    }

    QTemporaryDir m_home;
};

TEST_F(IssuesCommandTest, ListsByProductKindAndStatus) {
    struct Case {
        QStringList args;
        QString out;
    };
    // Each line is number, priority, status and description; priority 3 prints as High, 2 as
    // Medium, 1 as Low, and the tab inside "Crash\ton start" becomes a space so the columns stay
    // apart; requests are numbered on their own from 1.
    const std::vector<Case> cases = {
        {{}, "1\tHigh\tLogged\tCrash on start\n3\tMedium\t\tOdd\n2\tLow\tFixed\tTypo\n"}, // by product
        {{"--product", "sketch pad"}, "1\tHigh\tLogged\tCrash on start\n3\tMedium\t\tOdd\n"},
        {{"--product", "TM"}, "2\tLow\tFixed\tTypo\n"},
        {{"--status", "fixed"}, "2\tLow\tFixed\tTypo\n"},
        {{"--status", "Nonsense"}, ""},
        {{"--requests"}, "1\tMedium\tImplemented\tDark mode\n"},
        {{"--requests", "--product", "Tile Mill"}, ""},
    };
    // Every case exits with 0, including an unknown status or a product without requests, which
    // just list nothing; products match by name in any case ("sketch pad") or by number, statuses
    // by name in any case.
    for (const Case& c : cases) {
        const auto result = issues(c.args);
        EXPECT_EQ(result.exitCode, 0) << c.args.join(' ').toStdString() << result.err.toStdString();
        EXPECT_EQ(result.out.toStdString(), c.out.toStdString()) << c.args.join(' ').toStdString();
    }
}

TEST_F(IssuesCommandTest, RefusesUnknownProductsAndArguments) {
    // An unknown product is exit 1 with a message; an unknown option, or "issues" without a
    // subcommand, is a usage error, 2.
    auto result = issues({"--product", "Nope"});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.err, "There is no product named Nope\n");
    EXPECT_EQ(issues({"--bogus"}).exitCode, 2);
    EXPECT_EQ(runCli({"--home", m_home.path(), "issues"}).exitCode, 2);
}

} // namespace
} // namespace tv
