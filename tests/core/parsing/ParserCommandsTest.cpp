/*
 * Runs the command-line tool through runCli against a temporary home folder and checks the
 * import-parsers and parse commands by their exit codes and printed lines. storeMail writes a mail
 * record straight into the EMails table of that home's Data database, so parse --stored can find
 * it by UniqueID without fetching any mail. Each parse test imports the parser files first,
 * because parse chooses among the parsers stored in that same database.
 */
#include "core/data/Database.h"
#include "core/data/Schema.h"
#include "core/data/TableSetup.h"
#include "core/data/TableStore.h"
#include "core/mail/in/RawMail.h"
#include "support/CliRun.h"
#include "support/QStringPrinter.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTextDocument>
#include <gtest/gtest.h>

namespace tv {
namespace {

using test::runCli;

// Fixture paths sit under the test data folder that the build passes in as TALLYVANE_TEST_DATA.
QString fixture(const QString& relative) {
    return QStringLiteral(TALLYVANE_TEST_DATA "/") + relative;
}

// The body is everything after the first blank line, and Latin-1 maps each byte to one character.
// If there is no blank line, indexOf gives -1 and the text from index 1 onward is returned.
QString bodyOf(const QString& mailFile) {
    QFile file(fixture(mailFile));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    const QString all = QString::fromLatin1(file.readAll());
    return all.mid(all.indexOf(QLatin1String("\n\n")) + 2);
}

class ParserCommands : public testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(m_home.isValid()); }

    // Every command gets --home ahead of its own arguments, so it works on the temporary folder.
    test::CliResult cli(QStringList args) { return runCli(QStringList{"--home", m_home.path()} + args); }

    void storeMail(const QString& uniqueId, const QString& sender, const QString& subject,
                   const QString& body, const QString& contentType, const QByteArray& raw = {}) {
        // The database is opened for this one insert and dropped when the method returns, before
        // the next command runs.
        Database db(databaseFile(m_home.filePath("Data")));
        Record mail = TableStore(db, schema::table("EMails")).newRecord();
        mail.setValue("Deleted", false);
        mail.setValue("UniqueID", uniqueId);
        mail.setValue("SenderAddress", sender);
        mail.setValue("Subject", subject);
        // This date comes back as DateBought=2004-12-25 in the parse output for the stored mails,
        // whose order text leaves the date empty.
        mail.setValue("Date", QDateTime(QDate(2004, 12, 25), QTime(10, 0)));
        mail.setValue("Body", body);
        mail.setValue("ContentType", contentType);
        // RawMail is written only when original bytes are given, so sm-1 below has none and must
        // be read from Body.
        if (!raw.isEmpty())
            mail.setValue("RawMail", packRawMail(raw));
        mail.setValue("MailBox", 2);
        TableStore(db, schema::table("EMails")).insert(mail);
    }

    QTemporaryDir m_home;
};

TEST_F(ParserCommands, ImportParsersReportsWhatCameIn) {
    const QStringList files{fixture("parsers/PayBridge.EMP"), fixture("parsers/SoftMart.EMP"),
                            fixture("parsers/Orphan.EMP")};
    const auto first = cli(QStringList{"import-parsers"} + files);
    EXPECT_EQ(first.exitCode, 0) << first.err.toStdString();
    // Three files are given, but the count says 2 because the third parser file brings no rules.
    EXPECT_EQ(first.out, "2 Email Parser(s) imported\n");

    const auto again = cli({"import-parsers", files[0]});
    // A second import of the same parser fails with exit code 1 and names the refused file.
    EXPECT_EQ(again.exitCode, 1);
    EXPECT_EQ(again.out, "duplicate Parser, can't import " + files[0] + "\n");

    // With no file arguments the command exits with 2, as parse does with no arguments.
    EXPECT_EQ(cli({"import-parsers"}).exitCode, 2);
}

TEST_F(ParserCommands, ParsePrintsTheParserAndTheFilledValuesOfAMailFileOrAStoredMail) {
    ASSERT_EQ(
        cli({"import-parsers", fixture("parsers/PayBridge.EMP"), fixture("parsers/SoftMart.EMP")}).exitCode,
        0);

    const auto pay = cli({"parse", fixture("mail/paybridge-order.eml")});
    EXPECT_EQ(pay.exitCode, 0) << pay.err.toStdString();
    EXPECT_EQ(pay.out, "Parser=PayBridge Orders\n"
                       "LastName=Smith\nFirstName=John\nAddress1=12 Main Street\nAddress2=Apt 4\n"
                       "City=Springfield\nState=IL\nZip=62704\nCountry=U.S.A.\nPhone=555-0100\n"
                       "EMail=john.smith@example.com\nDateBought=2003-12-12\nProductID=SW-100\nQuantity=1\n"
                       "Price=29.95\nRegistrationID=WS3-7HK2-99QX\n");

    const auto news = cli({"parse", fixture("mail/softmart-newsletter.eml")});
    // A mail that no parser matches gives exit code 3 and an empty Parser= line with no values
    // after it.
    EXPECT_EQ(news.exitCode, 3);
    EXPECT_EQ(news.out, "Parser=\n");

    // A stored mail of an HTML type is read as the lines its formatted text shows; one whose
    // original was kept is read from that original.
    const QString subject = "SoftMart Sale: Widget Studio 3.1 (order 5521)";
    QTextDocument formatted;
    formatted.setPlainText(bodyOf("mail/softmart-order.eml"));
    // sm-1 holds the HTML rendering of the fixture body, so parse has to recover the plain lines
    // from it.
    storeMail("sm-1", "noreply@softmart.example", subject, formatted.toHtml(), "text/html");
    QFile original(fixture("mail/softmart-order.eml"));
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    // The Body of sm-2 is unrelated text, so the matching output shows that the values come from
    // the packed original in RawMail.
    storeMail("sm-2", "noreply@softmart.example", subject, "not the mail's text", "text/plain",
              original.readAll());
    // The upper-case SM-1 still has to find sm-1, so the --stored lookup is expected to ignore
    // case.
    for (const QString id : {"SM-1", "sm-2"}) {
        const auto soft = cli({"parse", "--stored", id});
        EXPECT_EQ(soft.exitCode, 0) << soft.err.toStdString();
        EXPECT_EQ(soft.out,
                  "Parser=SoftMart\n"
                  "LastName=Keller\nFirstName=Anna\nAddress1=Hauptstrasse 5\nCity=Berlin\nState=\n"
                  "Zip=10115\nCountry=Germany\nEMail=anna.keller@example.de\nDateBought=2004-12-25\n"
                  "ProductID=SW-100\nQuantity=2\nPrice=24.50\nRegistrationID=WS3-AAAA-BBBB\n");
    }

    // An unknown id exits with 1, and a missing argument exits with 2.
    EXPECT_EQ(cli({"parse", "--stored", "missing"}).exitCode, 1);
    EXPECT_EQ(cli({"parse"}).exitCode, 2);
}

} // namespace
} // namespace tv
