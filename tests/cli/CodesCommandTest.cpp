/*
 * Checks that "codes revoked" lists the revoked codes of every product or of one product, and how
 * it fails on an unknown product or subcommand.
 */
#include "core/data/TableSetup.h"
#include "support/CliRun.h"
#include "support/OrderMails.h"
#include "support/TestDatabase.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace tv {
namespace {

using test::runCli;

TEST(CodesCommandTest, RevokedListsTheBlockedCodesOfAllOrOneProduct) {
    QTemporaryDir home;
    QDir(home.path()).mkpath("Data");
    // Runs info on the new home before its database is opened directly below.
    ASSERT_EQ(runCli({"--home", home.path(), "info"}).exitCode, 0);
    {
        Database db(databaseFile(home.filePath("Data")));
        test::addSoftMartShop(db, 3);
        test::addRecord(db, "Products", {{"ProductNum", "GZ-2"}, {"ProductName", "Gizmo"}});
        test::addRecord(db, "ProductIDs", {{"ProductNum", "GZ-2"}, {"RegistrationID", "GZ-A"}, {"Revoked", true}});
        // Revokes two of the shop's codes in SQL; the expected output has WS3-0001 first although
        // it is named second here.
        db.exec("UPDATE ProductIDs SET Revoked = 1 WHERE RegistrationID IN ('WS3-0003', 'WS3-0001')");
    }
    struct Case {
        QStringList args;
        int exitCode;
        QString out;
        QString err;
    };
    // A product is found by its number in any case ("sw-100") or by its name; an unknown one exits
    // with 1 and a message on stderr.
    const Case cases[] = {
        {{}, 0, "GZ-A\nWS3-0001\nWS3-0003\n", ""},
        {{"--product", "sw-100"}, 0, "WS3-0001\nWS3-0003\n", ""},
        {{"--product", "Gizmo"}, 0, "GZ-A\n", ""},
        {{"--product", "Nothing"}, 1, "", "There is no product named Nothing\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        const test::CliResult result = runCli(QStringList{"--home", home.path(), "codes", "revoked"} + c.args);
        EXPECT_EQ(result.exitCode, c.exitCode);
        EXPECT_EQ(result.out, c.out);
        EXPECT_EQ(result.err, c.err);
    }
    // An unknown subcommand is a usage error, exit code 2.
    EXPECT_EQ(runCli({"--home", home.path(), "codes", "free"}).exitCode, 2);
}

} // namespace
} // namespace tv
