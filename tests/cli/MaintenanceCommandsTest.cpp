/*
 * Runs the command-line program against a demo home made fresh in a temporary folder for each
 * test, and checks backup, restore and check from the outside: exit codes, standard error text and
 * the stored rows. allRows reads every table of a home in rowid order, so two homes, or one home
 * before and after a refused command, can be compared line by line. SetUp only names the archive
 * path, which each test's backup then writes. Tests build further homes or damage files beside the
 * fixture's own home.
 */
#include "core/data/Database.h"
#include "core/data/Schema.h"
#include "core/data/TableSetup.h"
#include "core/maintenance/HomeClaim.h"
#include "support/CliRun.h"
#include "support/DatabaseDamage.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tv;
using namespace tv::test;

namespace {

// Every row of every table as text, in stored order.
QStringList allRows(const QString& home) {
    Database db(databaseFile(home + "/Data"));
    QStringList rows;
    for (const TableDef& def : schema::allTables()) {
        // Ordering by rowid makes the list depend only on stored content and insertion order, so
        // equal data in two homes gives equal lists; the table name is quoted as an identifier.
        auto st = db.prepare(QStringLiteral("SELECT * FROM \"%1\" ORDER BY rowid").arg(def.name));
        while (st.step()) {
            QStringList values;
            for (int column = 0; column < st.columnCount(); ++column)
                values << st.columnText(column);
            // Each row becomes "Table: v1|v2|...", so the same values in another table do not
            // compare equal.
            rows << def.name + ": " + values.join('|');
        }
    }
    return rows;
}

// Every command gets an explicit --home, so the home never depends on the environment or the
// executable's folder.
CliResult cli(const QString& home, QStringList args) {
    return runCli(QStringList{"--home", home} + args);
}

class MaintenanceCommandsTest : public testing::Test {
  protected:
    void SetUp() override {
        m_home = m_dir.filePath("home");
        // The demo command fills the home with sample data; every test starts from it and stops at
        // once if it fails.
        ASSERT_EQ(cli(m_home, {"demo"}).exitCode, 0);
        m_archive = m_dir.filePath("backup.zip");
    }
    QTemporaryDir m_dir;
    QString m_home;
    QString m_archive;
};

TEST_F(MaintenanceCommandsTest, BackupThenRestoreIntoAFreshHomeGivesTheSameData) {
    const CliResult made = cli(m_home, {"backup", m_archive});
    ASSERT_EQ(made.exitCode, 0) << made.err.toStdString();
    const QString fresh = m_dir.filePath("fresh");
    const CliResult back = cli(fresh, {"restore", m_archive});
    ASSERT_EQ(back.exitCode, 0) << back.err.toStdString();
    // The fresh home did not exist before the restore; matching info output and matching rows show
    // the restore created and filled it.
    EXPECT_EQ(cli(fresh, {"info"}).out, cli(m_home, {"info"}).out);
    const QStringList rows = allRows(m_home);
    // Guards against passing with two nearly empty homes: the demo data must give more rows than
    // this floor.
    EXPECT_GT(rows.size(), 22);
    EXPECT_EQ(allRows(fresh), rows);
}

TEST_F(MaintenanceCommandsTest, DamagedArchiveIsRefusedWithNothingChanged) {
    ASSERT_EQ(cli(m_home, {"backup", m_archive}).exitCode, 0);
    QFile whole(m_archive);
    ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
    const QByteArray bytes = whole.readAll();
    QFile cut(m_dir.filePath("cut.zip"));
    ASSERT_TRUE(cut.open(QIODevice::WriteOnly));
    // Dropping the last 100 bytes removes the end of the archive, where the zip format keeps its
    // central directory, so the file no longer opens as a zip.
    cut.write(bytes.left(bytes.size() - 100));
    cut.close();

    const QString other = m_dir.filePath("other");
    // The refused restore targets a second demo home, so there is data to prove untouched.
    ASSERT_EQ(cli(other, {"demo"}).exitCode, 0);
    const QString infoBefore = cli(other, {"info"}).out;
    const QStringList rowsBefore = allRows(other);
    const CliResult refused = cli(other, {"restore", cut.fileName()});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_TRUE(refused.err.contains("cut.zip cannot be read as a zip archive")) << refused.err.toStdString();
    EXPECT_EQ(cli(other, {"info"}).out, infoBefore);
    EXPECT_EQ(allRows(other), rowsBefore);
    // A missing archive file is an error like an unreadable one, exit 1, while leaving out the
    // archive argument exits with 2.
    EXPECT_EQ(cli(other, {"restore", m_dir.filePath("none.zip")}).exitCode, 1);
    EXPECT_EQ(cli(other, {"restore"}).exitCode, 2);
}

TEST_F(MaintenanceCommandsTest, CheckFindsAndRepairsADamagedIndex) {
    const CliResult sound = cli(m_home, {"check"});
    EXPECT_EQ(sound.exitCode, 0) << sound.err.toStdString();
    EXPECT_TRUE(sound.err.isEmpty());

    QString lastName;
    {
        // This connection lives only in the inner block, so it is closed before the index is
        // damaged and the command opens the file.
        Database db(databaseFile(m_home + "/Data"));
        auto st = db.prepare("SELECT LastName FROM Users ORDER BY LastName LIMIT 1");
        ASSERT_TRUE(st.step());
        lastName = st.columnText(0);
    }
    // Damages the Users.NameIndex entry of the alphabetically first last name, leaving the table
    // rows themselves alone.
    damageIndexEntry(databaseFile(m_home + "/Data"), "Users.NameIndex", lastName.toUtf8());

    const CliResult found = cli(m_home, {"check"});
    // Exit 3 is expected when damage was found and repaired; the rerun at the end exiting 0 shows
    // the repair was written back.
    EXPECT_EQ(found.exitCode, 3);
    EXPECT_TRUE(found.err.contains("Users.DAT damage or corruption present in the table."))
        << found.err.toStdString();
    EXPECT_TRUE(found.out.contains("Users.DAT was repaired"));
    EXPECT_EQ(cli(m_home, {"check"}).exitCode, 0);
}

// Another process working on the home (here this test program, as the desktop program or any
// command does) holds its lock; a restore then leaves the data alone and names that process.
TEST_F(MaintenanceCommandsTest, RestoreIsRefusedWhileAnotherProcessWorksOnTheHome) {
    ASSERT_EQ(cli(m_home, {"backup", m_archive}).exitCode, 0);
    const QString other = m_dir.filePath("other");
    ASSERT_EQ(cli(other, {"demo"}).exitCode, 0);
    const QStringList before = allRows(other);
    {
        // This test process holds the claim until the block ends; releasing it lets the same
        // restore succeed afterwards.
        const HomeClaim working(HomeDirectory(other), HomeClaim::Use::Work);
        const CliResult refused = cli(other, {"restore", m_archive});
        EXPECT_EQ(refused.exitCode, 1);
        EXPECT_TRUE(refused.err.contains("close it before restoring")) << refused.err.toStdString();
        EXPECT_TRUE(refused.err.contains(QStringLiteral("(process %1)").arg(QCoreApplication::applicationPid())))
            << refused.err.toStdString();
        EXPECT_EQ(allRows(other), before);
        // Commands that work on the home share it.
        EXPECT_EQ(cli(other, {"info"}).exitCode, 0);
    }
    EXPECT_EQ(cli(other, {"restore", m_archive}).exitCode, 0);
}

// Damage that stops the repair short (a page the engine cannot read) is damage left.
TEST_F(MaintenanceCommandsTest, CheckOfAMalformedDatabaseExitsWithDamageLeft) {
    const QString database = databaseFile(m_home + "/Data");
    {
        // Filler adds 200 rows of 1000 characters, about 200 KB, so the file is long enough for
        // the overwrite below to land inside it; the TRUNCATE checkpoint first moves pages from
        // the write-ahead log into the main file.
        Database db(database);
        db.exec("CREATE TABLE Filler (Text TEXT)");
        for (int i = 0; i < 200; ++i)
            db.exec("INSERT INTO Filler VALUES (?1)", {QString(1000, QLatin1Char('f'))});
        db.exec("PRAGMA wal_checkpoint(TRUNCATE)");
    }
    QFile file(database);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    // Counting in 4096-byte pages, this fills the 20 pages that begin 40 pages before the end with
    // 0xff bytes.
    file.seek(file.size() - 40 * 4096);
    file.write(QByteArray(20 * 4096, '\xff'));
    file.close();

    const CliResult checked = cli(m_home, {"check"});
    // Exit 4 is expected when damage remains after the repair, and standard error must report it.
    EXPECT_EQ(checked.exitCode, 4) << checked.err.toStdString();
    EXPECT_FALSE(checked.err.isEmpty());
    // A home that was never created is refused with exit 1 and a message naming its path.
    const CliResult missing = cli(m_dir.filePath("empty"), {"check"});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_TRUE(missing.err.contains(m_dir.filePath("empty"))) << missing.err.toStdString();
}

} // namespace
