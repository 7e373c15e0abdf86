/*
 * Tests "info", which prints one line per table with its name, version and row count, and its
 * failures: usage errors, a data file that is no database, and a damaged key file.
 */
#include "support/CliRun.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tv::test;

TEST(InfoCommandTest, NewHomeShowsEveryTableWithVersionAndCount) {
    QTemporaryDir dir;
    const CliResult result = runCli({"--home", dir.path(), "info"});
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    const QStringList lines = result.out.trimmed().split('\n');
    // A new home has 23 tables, Users first and RequestTrackCustom last; some tables start with
    // rows, such as Currency with 5.
    ASSERT_EQ(lines.size(), 23);
    EXPECT_EQ(lines.first(), "Users\t2\t0");
    EXPECT_TRUE(lines.contains("MailBoxes\t1\t2"));
    EXPECT_TRUE(lines.contains("BugTrackCustom\t0\t15"));
    EXPECT_TRUE(lines.contains("RequestTrackCustom\t0\t8"));
    EXPECT_TRUE(lines.contains("Currency\t2\t5"));
    EXPECT_EQ(lines.last(), "RequestTrackCustom\t0\t8");
}

TEST(InfoCommandTest, BadArgumentsAndEngineErrors) {
    QTemporaryDir dir;
    // Extra arguments, an unknown command and no arguments at all each exit with 2.
    EXPECT_EQ(runCli({"--home", dir.path(), "info", "extra"}).exitCode, 2);
    EXPECT_EQ(runCli({"--home", dir.path(), "nosuchcommand"}).exitCode, 2);
    EXPECT_EQ(runCli({}).exitCode, 2);
    // A data file that is not a database is an engine error with the engine's message.
    QDir(dir.path()).mkpath("Data");
    QFile junk(dir.filePath("Data/Tallyvane.db"));
    junk.open(QIODevice::WriteOnly);
    // 4096 bytes of 'x' in place of the database.
    junk.write(QByteArray(4096, 'x'));
    junk.close();
    const CliResult broken = runCli({"--home", dir.path(), "info"});
    EXPECT_EQ(broken.exitCode, 1);
    EXPECT_TRUE(broken.err.contains("not a database")) << broken.err.toStdString();
}

TEST(InfoCommandTest, DamagedKeyFileIsNamedAndOnlyPasswordsAreRefused) {
    QTemporaryDir dir;
    QFile key(dir.filePath("Tallyvane.key"));
    ASSERT_TRUE(key.open(QIODevice::WriteOnly));
    key.write("damaged");
    key.close();

    // A damaged key file is only a warning naming the file: info still succeeds and reads the
    // tables.
    const CliResult info = runCli({"--home", dir.path(), "info"});
    EXPECT_EQ(info.exitCode, 0);
    EXPECT_TRUE(info.err.contains(key.fileName())) << info.err.toStdString();
    EXPECT_TRUE(info.out.contains("Currency\t2\t5"));

    // Storing a mail password needs the key, so this is refused, and the damaged key file must be
    // left as it was.
    const CliResult account = runCli({"--home", dir.path(), "account", "add-pop3", "--description", "In",
                                      "--server", "pop.example.com", "--user", "me", "--password-stdin"},
                                     "secret\n");
    EXPECT_EQ(account.exitCode, 1);
    EXPECT_TRUE(account.err.contains("stored mail passwords cannot be used")) << account.err.toStdString();
    ASSERT_TRUE(key.open(QIODevice::ReadOnly));
    EXPECT_EQ(key.readAll(), "damaged");
}
