#include "data/Database.h"
#include "data/TableSetup.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct CliRun {
    int exitCode;
    QString out;
    QString err;
};

class ImportUsersCommand : public testing::Test {
protected:
    CliRun run(const QStringList& args) {
        QProcess cli;
        cli.start(QStringLiteral(TALLYVANE_CLI), QStringList{QStringLiteral("--home"), m_home.path()} + args);
        EXPECT_TRUE(cli.waitForFinished(60000));
        return {cli.exitCode(), QString::fromUtf8(cli.readAllStandardOutput()),
                QString::fromUtf8(cli.readAllStandardError())};
    }
    QString writeFile(const QByteArray& content) {
        const QString path = m_home.filePath(QStringLiteral("import.txt"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(content);
        return path;
    }
    qint64 customers() {
        tv::Database db(tv::databaseFile(QDir(m_home.path()).filePath(QStringLiteral("Data"))));
        return db.count(QStringLiteral("Users"));
    }

    QTemporaryDir m_home;
};

TEST_F(ImportUsersCommand, PrintsHowManyCustomersWereImported) {
    const CliRun result = run({QStringLiteral("import-users"),
                               writeFile("LastName,FirstName\r\nAdams,Ann\r\n\"Baker, Jr.\",Bob\r\n")});
    EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
    EXPECT_EQ(result.out, QStringLiteral("2 customers imported\n"));
    EXPECT_EQ(customers(), 2);
}

TEST_F(ImportUsersCommand, BadLineFailsWithItsNumberAndImportsNothing) {
    const CliRun result = run({QStringLiteral("import-users"), writeFile("LastName\r\nAdams\r\nBaker,extra\r\n")});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_TRUE(result.err.startsWith(QStringLiteral("Line 3 of import.txt:"))) << result.err.toStdString();
    EXPECT_EQ(customers(), 0);
}

TEST_F(ImportUsersCommand, WithoutAFileItShowsTheUsage) {
    EXPECT_EQ(run({QStringLiteral("import-users")}).exitCode, 2);
}

} // namespace
