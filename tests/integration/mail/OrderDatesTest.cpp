/*
 * Checks that a parser set to read dates month first reads each mail's date that way and skips a
 * mail whose date cannot be read so. The test creates a home through the command line, adds the
 * SoftMart shop, sets its parser's DateOrder, and adds a rule that takes DateBought from the text
 * after "Ordered: ". It then stores three order mails, runs `orders`, and checks both the printed
 * lines and the stored registrations.
 */
#include "core/data/Database.h"
#include "core/data/Schema.h"
#include "core/data/TableSetup.h"
#include "core/data/TableStore.h"
#include "support/CliRun.h"
#include "support/OrderMails.h"
#include "support/TestDatabase.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tv;
using namespace tv::test;

namespace {

// A shop whose mails write their dates month first, read by a parser that says so: every date
// is read month first, whatever the short date format says, and one that cannot be is not
// stored on a guess.
TEST(OrderDatesTest, AMonthFirstParserReadsEveryDateMonthFirstAndRefusesOneThatIsNot) {
    QTemporaryDir home;
    // The `info` run creates the home and its Data database, so the setup below has a file to
    // write to.
    ASSERT_EQ(runCli({"--home", home.path(), "info"}).exitCode, 0);
    {
        // The braces close this connection before `orders` opens the same file in its own process.
        Database db(databaseFile(QDir(home.path()).filePath("Data")));
        addSoftMartShop(db, 5);
        const TableStore parsers(db, schema::table("EMailParsers"));
        // The first EMailParsers row is the parser whose date order is changed here.
        Record parser = parsers.select().front();
        parser.setValue("DateOrder", 2); // month-day-year
        parsers.update(parser);
        addRecord(db, "EMailParserItems", {{"ParserNum", parser.value("ParserNum")},
                                           {"Positioning", 1},
                                           {"DataRules", 2},
                                           {"Match", 1},
                                           {"Token", "Ordered: "},
                                           {"DataItem", "DateBought"},
                                           {"DataItemTable", 1},
                                           {"MatchCaseSensitive", true}});
        // Read month first, "12/01/2026" is 1 December and "11/20/2026" is 20 November.
        // "13/01/2026" has month 13, so it fits only day first and must be refused.
        for (const auto& [number, date] : {std::pair{1, "12/01/2026"}, {2, "13/01/2026"}, {3, "11/20/2026"}}) {
            OrderMail mail;
            mail.orderNumber = number;
            mail.email = QStringLiteral("buyer%1@example.org").arg(number);
            // The dates are one, two and three seconds on, so the mails keep their order numbers'
            // order, which the expected output lines follow.
            mail.date = mail.date.addSecs(number);
            mail.orderDate = date;
            storeOrderMail(db, mail);
        }
    }
    // The command is given empty input on stdin.
    const CliResult run = runCli({"--home", home.path(), "orders"}, {});
    const QStringList lines = run.out.split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 3) << run.out.toStdString() << run.err.toStdString();
    // Registration numbers count only stored sales, so after the second mail is skipped the third
    // mail's sale is REG=2.
    EXPECT_TRUE(lines[0].startsWith("stored REG=1")) << lines[0].toStdString();
    EXPECT_EQ(lines[1], "skipped order-2: the date bought \"13/01/2026\" is not a date in the order the parser "
                        "reads its mails' dates in");
    EXPECT_TRUE(lines[2].startsWith("stored REG=2")) << lines[2].toStdString();

    Database db(databaseFile(QDir(home.path()).filePath("Data")));
    const auto sales = TableStore(db, schema::table("Registrations")).select({}, "RegistrationTableIndex1");
    ASSERT_EQ(sales.size(), 2u);
    // Only the date part of DateBought is compared.
    EXPECT_EQ(sales[0].value("DateBought").toDate(), QDate(2026, 12, 1));
    EXPECT_EQ(sales[1].value("DateBought").toDate(), QDate(2026, 11, 20));
    // The refused one stays for review.
    EXPECT_EQ(TableStore(db, schema::table("EMails")).count(Filter::equals("Deleted", false)), 1);
}

} // namespace
