/*
 * Runs UserImport on comma-separated customer files written into the test database's folder, then
 * reads the Users table back. The good-file test covers columns matched to fields by header name
 * in any letter case, quoted values holding commas and doubled quotes, and the accepted flag
 * spellings. It also covers blank lines and the setting of unset flags on earlier customers.
 * Importing the same file twice adds everything twice. Each bad file yields a message naming its
 * line and file, and the whole import is dropped: no customer is stored and the flags of earlier
 * customers stay unset.
 */
#include "core/customers/UserImport.h"

#include "support/TestDatabase.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

using tv::Filter;

class UserImportTest : public testing::Test {
  protected:
    QString writeFile(const QByteArray& content) {
        // Every test writes to the same name in its own database folder, and Truncate replaces any
        // earlier content.
        const QString path = m_tables.folder() + QStringLiteral("/customers.txt");
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(content);
        return path;
    }
    // Expects exactly one customer with that last name.
    tv::Record user(const QString& lastName) {
        const auto found = m_tables.store(QStringLiteral("Users"))
                               .select(Filter::equals(QStringLiteral("LastName"), lastName));
        EXPECT_EQ(found.size(), 1u) << lastName.toStdString();
        return found.front();
    }

    tv::test::TestDatabase m_tables;
};

TEST_F(UserImportTest, ReadsColumnsByHeaderNameWithQuotesAndFlagSpellings) {
    // An earlier customer with unset flags is fixed up by the import too.
    m_tables.add(QStringLiteral("Users"), {{QStringLiteral("LastName"), QStringLiteral("Older")}});
    // The empty CRLF line is skipped, Chan's line ends in a bare line feed and gives only a last
    // name, and the header names lastname in lower case.
    const QString path = writeFile("EMail,lastname,UserNum,FirstName,City,Fraud,ValidEmail,NoSolicit\r\n"
                                   "ann@example.com,Adams,999,Ann,\"Springfield, IL\",F,true,1\r\n"
                                   "\"bo\"\"b\"@x.org,Baker,,Bob,,T,0,false\r\n"
                                   "\r\n"
                                   ",Chan\n");
    tv::UserImport import(m_tables.db());
    const auto refusal = import.run(path);
    ASSERT_FALSE(refusal) << refusal->message.toStdString();
    // Adams, Baker and Chan are counted; the empty line counts for nothing.
    EXPECT_EQ(import.importedCount(), 3);

    const tv::Record adams = user(QStringLiteral("Adams"));
    EXPECT_EQ(adams.text(QStringLiteral("City")), QStringLiteral("Springfield, IL"));
    EXPECT_EQ(adams.text(QStringLiteral("FirstName")), QStringLiteral("Ann"));
    EXPECT_NE(adams.integer(QStringLiteral("UserNum")), 999); // numbers are never taken from the file
    // F gives false, while true and 1 give true.
    EXPECT_EQ(adams.value(QStringLiteral("Fraud")), QVariant(false));
    EXPECT_EQ(adams.value(QStringLiteral("ValidEmail")), QVariant(true));
    EXPECT_EQ(adams.value(QStringLiteral("NoSolicit")), QVariant(true));

    const tv::Record baker = user(QStringLiteral("Baker"));
    // The doubled quote inside the quoted part becomes one quote, and the text after the closing
    // quote is kept.
    EXPECT_EQ(baker.text(QStringLiteral("EMail")), QStringLiteral("bo\"b@x.org"));
    // T gives true and 0 gives false.
    EXPECT_EQ(baker.value(QStringLiteral("Fraud")), QVariant(true));
    EXPECT_EQ(baker.value(QStringLiteral("ValidEmail")), QVariant(false));

    // Missing columns and the earlier customer's unset flags all end as false.
    for (const QString& name : {QStringLiteral("Chan"), QStringLiteral("Older")})
        for (const QString& flag :
             {QStringLiteral("Fraud"), QStringLiteral("ValidEmail"), QStringLiteral("NoSolicit")})
            EXPECT_EQ(user(name).value(flag), QVariant(false))
                << name.toStdString() << " " << flag.toStdString();
}

TEST_F(UserImportTest, DuplicatesAreAddedAgain) {
    const QString path = writeFile("LastName\r\nSmith\r\nSmith\r\n");
    tv::UserImport import(m_tables.db());
    ASSERT_FALSE(import.run(path));
    ASSERT_FALSE(import.run(path));
    // Each run adds both Smith lines, and nothing matches them against customers already stored.
    EXPECT_EQ(m_tables.count(QStringLiteral("Users")), 4);
}

struct BadFile {
    std::string content;
    const char* error;
};

class UserImportBadFile : public UserImportTest, public testing::WithParamInterface<BadFile> {};

// One customer is stored first, so the test can see that nothing was added and that its flags
// stayed null.
TEST_P(UserImportBadFile, NamesTheLineAndStoresNothing) {
    m_tables.add(QStringLiteral("Users"), {{QStringLiteral("LastName"), QStringLiteral("Older")}});
    tv::UserImport import(m_tables.db());
    const auto refusal = import.run(writeFile(QByteArray::fromStdString(GetParam().content)));
    ASSERT_TRUE(refusal);
    EXPECT_EQ(refusal->message, QString::fromUtf8(GetParam().error));
    EXPECT_EQ(import.importedCount(), 0);
    EXPECT_EQ(m_tables.count(QStringLiteral("Users")), 1);
    EXPECT_TRUE(user(QStringLiteral("Older")).isNull(QStringLiteral("Fraud"))); // the fix-up did not run
}

INSTANTIATE_TEST_SUITE_P(
    Faults, UserImportBadFile,
    testing::Values(
        BadFile{"LastName,City\r\nAdams,Rome\r\nBaker,Oslo,extra\r\n",
                "Line 3 of customers.txt: the line has more values than the header names fields"},
        BadFile{"LastName\r\nAdams\r\nAVeryLongLastNameOverTwenty\r\n",
                "Line 3 of customers.txt: the value of LastName is longer than 20 characters"},
        BadFile{"LastName,Fraud\r\nAdams,yes\r\n",
                "Line 2 of customers.txt: the value of Fraud is not one of true, false, 1, 0, T, F"},
        BadFile{"LastName\r\nAdams\rBaker\r\n",
                "Line 2 of customers.txt: a carriage return without a line feed"},
        BadFile{std::string("LastName\r\nAdams\r\nBa\0ker\r\n", 25),
                "Line 3 of customers.txt: the line holds a NUL character"},
        BadFile{"LastName,City\r\nAdams,\"Rome\r\n", "Line 2 of customers.txt: a quoted value is not closed"},
        BadFile{"LastName,Shoe\r\nAdams,9\r\n", "Line 1 of customers.txt: Shoe is not a field of Users.DAT"},
        BadFile{"", "Line 1 of customers.txt: the file has no header line naming the fields"}));

} // namespace
