/*
 * Tests "import-users" on comma-separated files: the count printed, a bad line naming its number
 * and importing nothing, and the usage error without a file.
 */
#include "core/data/Database.h"
#include "core/data/TableSetup.h"
#include "support/CliRun.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tv::test;

namespace {

class ImportUsersCommand : public testing::Test {
  protected:
    // Writes the content to import.txt in the home, replacing an earlier one, and imports that
    // file.
    CliResult import(const QByteArray& content) {
        const QString path = m_home.filePath(QStringLiteral("import.txt"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(content);
        file.close();
        return runCli({QStringLiteral("--home"), m_home.path(), QStringLiteral("import-users"), path});
    }
    qint64 customers() {
        tv::Database db(tv::databaseFile(QDir(m_home.path()).filePath(QStringLiteral("Data"))));
        return db.count(QStringLiteral("Users"));
    }

    QTemporaryDir m_home;
};

TEST_F(ImportUsersCommand, PrintsHowManyCustomersWereImported) {
    // The quoted "Baker, Jr." stays one field despite its comma; lines end in CR LF.
    const CliResult result = import("LastName,FirstName\r\nAdams,Ann\r\n\"Baker, Jr.\",Bob\r\n");
    EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
    EXPECT_EQ(result.out, QStringLiteral("2 customers imported\n"));
    EXPECT_EQ(customers(), 2);
}

TEST_F(ImportUsersCommand, BadLineFailsWithItsNumberAndImportsNothing) {
    const CliResult result = import("LastName\r\nAdams\r\nBaker,extra\r\n");
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_TRUE(result.err.startsWith(QStringLiteral("Line 3 of import.txt:"))) << result.err.toStdString();
    EXPECT_EQ(customers(), 0);
}

TEST_F(ImportUsersCommand, WithoutAFileItShowsTheUsage) {
    EXPECT_EQ(runCli({QStringLiteral("--home"), m_home.path(), QStringLiteral("import-users")}).exitCode, 2);
}

} // namespace
