/*
 * Exercises BackupJob and RestoreJob on temporary homes. It covers a full round trip, a repeated
 * backup to the same path and a backup taken while another connection writes. It also covers
 * archives a restore must refuse, the seal that may spare the integrity check, and a file of one
 * repeated byte. Backups and restores killed in a forked child, cancellation, and full disks
 * mounted through SmallDisk are covered too. Homes are compared with folderFingerprint before and
 * after, and customers with userNames. PasswordKeyTest adds encrypted mail passwords to see what a
 * restore does when the archive brings no key.
 */
#include "CraftedZip.h"
#include "MaintenanceTestSupport.h"
#include "core/base/PasswordCipher.h"
#include "core/data/TableSetup.h"
#include "core/maintenance/BackupJob.h"
#include "core/maintenance/BackupLayout.h"
#include "core/maintenance/BackupManifest.h"
#include "core/maintenance/DatabaseSeal.h"
#include "core/maintenance/FileSwap.h"
#include "core/maintenance/HomeClaim.h"
#include "core/maintenance/MaintenanceTables.h"
#include "core/maintenance/RestoreJob.h"
#include "core/maintenance/ZipReader.h"
#include "core/maintenance/ZipWriter.h"
#include "support/DatabaseDamage.h"
#include "support/SmallDisk.h"

#include <QRandomGenerator>
#include <QTemporaryDir>
#include <atomic>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using namespace tv;
using namespace tv::test;

namespace {

// Every LastName in Users, in UserNum order, so a comparison checks both the rows and the order
// they were added in.
QStringList userNames(DataModule& data) {
    QStringList names;
    auto st = data.database().prepare(QStringLiteral("SELECT LastName FROM Users ORDER BY UserNum"));
    while (st.step())
        names << st.columnText(0);
    return names;
}

// Backs up with no observer; the key is included unless includeKey is false.
MaintenanceResult backUp(TestHome& home, const QString& archive, bool includeKey = true) {
    return BackupJob(home.home(), archive, includeKey).run({});
}

MaintenanceResult restore(TestHome& home, const QString& archive, const MaintenanceObserver& observer = {}) {
    return RestoreJob(home.home(), archive).run(observer);
}

// Appends base-36 text of random 64-bit numbers until at least bytes characters exist; the result
// may run up to 13 characters over. Random text barely compresses, so the archive grows with the
// data.
QByteArray incompressible(int bytes) {
    QByteArray text;
    while (text.size() < bytes)
        text += QByteArray::number(QRandomGenerator::global()->generate64(), 36);
    return text;
}

// m_folder holds archives and crafted zips outside any home. m_source is the home being backed up.
class BackupRestoreTest : public testing::Test {
  protected:
    QString archive() const { return m_folder.filePath(QStringLiteral("Data.zip")); }

    QTemporaryDir m_folder;
    TestHome m_source;
};

TEST_F(BackupRestoreTest, RestoreIntoAFreshHomeBringsBackEverything) {
    addUser(m_source.data(), QStringLiteral("Adams"));
    addUser(m_source.data(), QStringLiteral("Baker"));
    m_source.settings().setText(SettingKey::Company, QStringLiteral("Acme"));
    ASSERT_NO_THROW(m_source.settings().save());
    writeFile(m_source.home().attachmentsDir() + "/order/invoice.pdf", "%PDF-1.4 invoice");
    writeFile(m_source.path() + "/Work.INI", "[TUsersForm]\nLeft=5\n");
    writeFile(m_source.home().dataDir() + "/Old.zip", "an older archive");

    // Taken while the data module holds the database open.
    RecordingObserver watch;
    const MaintenanceResult made = BackupJob(m_source.home(), archive(), true).run(watch.observer());
    ASSERT_TRUE(made.completed) << made.errors.join('\n').toStdString();
    EXPECT_TRUE(made.errors.isEmpty());
    // One table notice per maintenance table; progress never falls and ends at 100.
    EXPECT_EQ(watch.tables.size(), maintenanceTables().size());
    EXPECT_EQ(watch.progress.back(), 100);
    EXPECT_TRUE(std::is_sorted(watch.progress.begin(), watch.progress.end()));
    // Holding the key, the archive is for its owner only; archives in Data/ are never taken.
    EXPECT_EQ(QFile::permissions(archive()) & 0x0077, 0);
    EXPECT_FALSE(ZipReader(archive()).contains("Data/Old.zip"));

    TestHome target;
    const MaintenanceResult back = restore(target, archive());
    ASSERT_TRUE(back.completed) << back.errors.join('\n').toStdString();
    EXPECT_TRUE(back.notes.isEmpty());
    EXPECT_EQ(userNames(target.data()), (QStringList{"Adams", "Baker"}));
    EXPECT_EQ(readFile(target.home().attachmentsDir() + "/order/invoice.pdf"), "%PDF-1.4 invoice");
    EXPECT_EQ(readFile(target.path() + "/Work.INI"), "[TUsersForm]\nLeft=5\n");
    EXPECT_EQ(readFile(target.home().settingsFile()), readFile(m_source.home().settingsFile()));
    EXPECT_EQ(readFile(target.home().keyFile()), readFile(m_source.home().keyFile()));
    EXPECT_EQ(QFile::permissions(target.home().keyFile()) & 0x0077, 0);
    // No .restore-* work entry is left in the target home.
    EXPECT_TRUE(QDir(target.path()).entryList({".restore-*"}, QDir::AllEntries | QDir::Hidden).isEmpty());
}

TEST_F(BackupRestoreTest, SecondBackupReplacesTheArchive) {
    addUser(m_source.data(), QStringLiteral("First"));
    ASSERT_TRUE(backUp(m_source, archive()).completed);
    m_source.data().database().exec(QStringLiteral("DELETE FROM Users"));
    addUser(m_source.data(), QStringLiteral("Second"));
    ASSERT_TRUE(backUp(m_source, archive()).completed);

    const ZipReader zip(archive());
    QStringList names;
    for (const ZipReader::Entry& entry : zip.entries())
        names << entry.name;
    // The archive holds the database once, not once per backup.
    EXPECT_EQ(names.count("Data/Tallyvane.db"), 1);
    // Only Data.zip remains, with no temporary file left beside it.
    EXPECT_TRUE(QDir(m_folder.path()).entryList(QDir::Files | QDir::Hidden) == QStringList{"Data.zip"});
    TestHome target;
    ASSERT_TRUE(restore(target, archive()).completed);
    EXPECT_EQ(userNames(target.data()), QStringList{"Second"});
}

// 4000 rows of 2000 characters, added in one transaction.
TEST_F(BackupRestoreTest, BackupTakenWhileAnotherConnectionWritesIsConsistent) {
    // Big enough that the copy takes many steps, each of which lets the writer in.
    {
        Transaction tx(m_source.data().database());
        for (int i = 0; i < 4000; ++i)
            addUser(m_source.data(), QStringLiteral("Seed%1").arg(i), QString(2000, QLatin1Char('x')));
        tx.commit();
    }
    std::atomic<bool> stop = false;
    std::atomic<int> pairs = 0;
    // The writer opens its own connection to the same database file.
    std::thread writer([&] {
        Database db(databaseFile(m_source.home().dataDir()));
        while (!stop) {
            // Every transaction adds a customer and a sale of that customer: a consistent state
            // always has as many new customers as sales.
            Transaction tx(db);
            db.exec(QStringLiteral("INSERT INTO Users (LastName) VALUES ('Writer')"));
            db.exec(QStringLiteral("INSERT INTO Registrations (UserNum, ProductID) VALUES (?1, 'P')"),
                    {db.lastInsertRowId()});
            tx.commit();
            ++pairs;
        }
    });
    MaintenanceObserver slow;
    // Sleeping 3 ms per progress report stretches the backup over many writer transactions.
    slow.progress = [](int) { std::this_thread::sleep_for(std::chrono::milliseconds(3)); };
    const MaintenanceResult made = BackupJob(m_source.home(), archive(), true).run(slow);
    stop = true;
    writer.join();
    ASSERT_TRUE(made.completed) << made.errors.join('\n').toStdString();
    EXPECT_GT(pairs, 0);

    TestHome target;
    ASSERT_TRUE(restore(target, archive()).completed);
    Database& db = target.data().database();
    // The counts match only if the copy never split one of the writer's transactions.
    EXPECT_EQ(db.count("Users", "LastName='Writer'", {}), db.count("Registrations"));
    EXPECT_EQ(db.count("Users", "LastName LIKE 'Seed%'", {}), 4000);
}

// Archives a restore must refuse, each with the current data left exactly as they were.
TEST_F(BackupRestoreTest, RefusedArchivesChangeNothing) {
    addUser(m_source.data(), QStringLiteral("Kept"));
    ASSERT_TRUE(backUp(m_source, archive()).completed);
    const QByteArray good = readFile(archive());
    // The manifest is copied into the crafted zips only when sound archives carry one, so the
    // crafted archives differ from a real backup only in what each case tests.
    const QByteArray manifest =
        ZipReader(archive()).contains("Tallyvane.backup") ? "Tallyvane backup 1\n" : "";

    // Writes a zip with exactly the given entries into m_folder and returns its path.
    const auto zipOf = [this](const QString& name,
                              const std::vector<std::pair<QString, QByteArray>>& entries) {
        const QString path = m_folder.filePath(name);
        ZipWriter zip(path);
        for (const auto& [entry, data] : entries)
            zip.addData(entry, data);
        zip.close({}, {});
        return path;
    };
    QByteArray flipped = good;
    // Inverts every bit of the byte a third of the way into the archive.
    flipped[flipped.size() / 3] = char(~flipped[flipped.size() / 3]);
    writeFile(m_folder.filePath("flipped.zip"), flipped);
    writeFile(m_folder.filePath("truncated.zip"), good.left(good.size() / 2));
    writeFile(m_folder.filePath("text.zip"), "this is not a zip archive at all");
    // Starts like an SQLite file but is followed only by filler.
    const QByteArray sqliteHeader = QByteArray("SQLite format 3") + '\0' + QByteArray(4080, 'z');
    // A backup whose pages are all sound but whose index no longer matches its table.
    TestHome damaged;
    for (const char* name : {"Before", "Zzyzxmarker", "After"})
        addUser(damaged.data(), QString::fromLatin1(name));
    damaged.close();
    // The index is damaged after the home is closed, so the database file is on disk and not held
    // open.
    damageIndexEntry(databaseFile(damaged.home().dataDir()), QStringLiteral("Users.NameIndex"), "Zzyzxmarker");
    const QString damagedIndex = m_folder.filePath("index.zip");
    const MaintenanceResult damagedBackup = backUp(damaged, damagedIndex);
    ASSERT_TRUE(damagedBackup.completed);
    // The damaged source still backs up, but the backup notes the failed check.
    EXPECT_TRUE(damagedBackup.notes.join('\n').contains("fails the integrity check"));
    // The sound backup's manifest says its database was checked; with another database
    // beside it, that database is checked all the same.
    const QString unpacked = m_folder.filePath("manifest");
    const ZipReader sound(archive());
    const auto& entries = sound.entries();
    const auto manifestAt = std::find_if(entries.begin(), entries.end(),
                                         [](const ZipReader::Entry& e) { return e.name == "Tallyvane.backup"; });
    ASSERT_NE(manifestAt, entries.end());
    // Unpacks the sound manifest to reuse its text beside another database.
    sound.extract(int(manifestAt - entries.begin()), unpacked, {});
    const QByteArray checkedManifest = readFile(unpacked);
    ASSERT_TRUE(checkedManifest.contains("CheckedDatabase="));
    const QByteArray damagedDatabase = readFile(databaseFile(damaged.home().dataDir()));
    // Each crafted zip holds an empty manifest, an empty database and the one given entry.
    const auto craftedOf = [this](const QString& name, const CraftedEntry& entry) {
        const QString path = m_folder.filePath(name);
        writeFile(path, craftedZip({deflatedRun("Tallyvane.backup", 0), deflatedRun("Data/Tallyvane.db", 0), entry}));
        return path;
    };
    CraftedEntry understated = deflatedRun("Attachments/long.bin", 200000, 'a');
    // Declares 1000 bytes for an entry that unpacks to 200000.
    understated.declared = 1000;

    // An empty message matches any error text, since every string contains the empty string.
    const struct {
        const char* what;
        QString path;
        const char* message;
    } cases[] = {
        {"missing", m_folder.filePath("none.zip"), "none.zip not found"},
        {"not a zip", m_folder.filePath("text.zip"), "cannot be read as a zip archive"},
        {"truncated", m_folder.filePath("truncated.zip"), "cannot be read as a zip archive"},
        {"damaged data", m_folder.filePath("flipped.zip"), ""},
        {"foreign zip", zipOf("foreign.zip", {{"readme.txt", "hello"}}), "is not a Tallyvane backup"},
        {"climbs out",
         zipOf("climb.zip", {{"Tallyvane.backup", manifest},
                             {"Data/Tallyvane.db", "x"},
                             {"Attachments/../../escaped.txt", "x"}}),
         "has no place in a Tallyvane backup"},
        {"absolute",
         zipOf("absolute.zip",
               {{"Tallyvane.backup", manifest}, {"Data/Tallyvane.db", "x"}, {"/tmp/escaped.txt", "x"}}),
         "has no place in a Tallyvane backup"},
        {"program file",
         zipOf("program.zip",
               {{"Tallyvane.backup", manifest}, {"Data/Tallyvane.db", "x"}, {"tallyvane-cli", "x"}}),
         "has no place in a Tallyvane backup"},
        {"damaged database",
         zipOf("baddb.zip", {{"Tallyvane.backup", manifest}, {"Data/Tallyvane.db", sqliteHeader}}),
         "fails the integrity check"},
        {"damaged index", damagedIndex, "fails the integrity check"},
        {"checked manifest, other database",
         zipOf("swapped.zip", {{"Tallyvane.backup", checkedManifest}, {"Data/Tallyvane.db", damagedDatabase}}),
         "fails the integrity check"},
        {"bad manifest", zipOf("manifest.zip", {{"Tallyvane.backup", "v9"}, {"Data/Tallyvane.db", "x"}}),
         "is not a Tallyvane backup"},
        // 1 GB packed into about 1 MB.
        {"zip bomb", craftedOf("bomb.zip", deflatedRun("Attachments/zeros.bin", 1ull << 30)),
         "would unpack to far more than any backup holds"},
        {"longer than declared", craftedOf("long.zip", understated), "long.bin"},
        {"huge settings", craftedOf("settings.zip", deflatedRun("Work.INI", 2 << 20, ';')),
         "Work.INI is larger than any settings file"},
    };

    // The target has data of its own and is closed so that its fingerprint stays stable.
    TestHome target;
    addUser(target.data(), QStringLiteral("Current"));
    writeFile(target.home().attachmentsDir() + "/mine.txt", "mine");
    target.close();
    const auto before = folderFingerprint(target.path());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const MaintenanceResult result = restore(target, c.path);
        EXPECT_FALSE(result.completed);
        ASSERT_FALSE(result.errors.isEmpty());
        EXPECT_TRUE(result.errors.join('\n').contains(QLatin1String(c.message)))
            << result.errors.join('\n').toStdString();
        // Each refusal must leave every file of the target as it was.
        EXPECT_EQ(folderFingerprint(target.path()), before);
    }
    // Neither the climbing nor the absolute entry was written anywhere.
    EXPECT_FALSE(QFileInfo::exists(m_folder.filePath("escaped.txt")));
    EXPECT_TRUE(QDir(target.path()).entryList({".restore-*"}, QDir::AllEntries | QDir::Hidden).isEmpty());
    EXPECT_FALSE(QFileInfo::exists("/tmp/escaped.txt"));
    EXPECT_EQ(userNames(target.data()), QStringList{"Current"});
}

// A manifest may spare the check only with a seal made by this home's own key: an archive from
// elsewhere, even one that brings a key and a seal of its own, is checked in full.
TEST_F(BackupRestoreTest, OnlyThisHomesSealSparesTheIntegrityCheck) {
    // The forger damages its index, then seals the damaged file with its own key and ships that
    // key in the archive.
    TestHome forger;
    for (const char* name : {"Before", "Zzyzxmarker", "After"})
        addUser(forger.data(), QString::fromLatin1(name));
    forger.close();
    const QString database = databaseFile(forger.home().dataDir());
    damageIndexEntry(database, QStringLiteral("Users.NameIndex"), "Zzyzxmarker");
    BackupManifest manifest;
    manifest.keyIncluded = true;
    manifest.checkedDatabaseSeal = DatabaseSeal(forger.home()).ofFile(database);
    ASSERT_FALSE(manifest.checkedDatabaseSeal.isEmpty());
    {
        ZipWriter zip(archive());
        zip.addData("Tallyvane.backup", manifest.text());
        zip.addFile("Data/Tallyvane.db", database);
        zip.addFile("Tallyvane.key", forger.home().keyFile());
        zip.close({}, {});
    }

    TestHome target;
    addUser(target.data(), QStringLiteral("Current"));
    target.close();
    const auto before = folderFingerprint(target.path());
    // The target has its own key, so the forger's seal does not spare the check.
    const MaintenanceResult refused = restore(target, archive());
    EXPECT_FALSE(refused.completed);
    EXPECT_TRUE(refused.errors.join('\n').contains("fails the integrity check")) << refused.errors.join('\n').toStdString();
    EXPECT_EQ(folderFingerprint(target.path()), before);

    // In the home whose key made the seal, the seal is proof enough: the check is spared.
    EXPECT_TRUE(restore(forger, archive()).completed);
}

// A file that compresses beyond what a restore accepts is stored as it is: every backup the
// program writes can be restored.
TEST_F(BackupRestoreTest, BackupOfAFileOfOneRepeatedByteRestores) {
    addUser(m_source.data(), QStringLiteral("Adams"));
    // 40 MiB of zero bytes.
    writeFile(m_source.home().attachmentsDir() + "/zeros.bin", QByteArray(40 << 20, '\0'));
    const MaintenanceResult made = backUp(m_source, archive());
    ASSERT_TRUE(made.completed) << made.errors.join('\n').toStdString();
    TestHome target;
    const MaintenanceResult back = restore(target, archive());
    ASSERT_TRUE(back.completed) << back.errors.join('\n').toStdString();
    EXPECT_EQ(QFileInfo(target.home().attachmentsDir() + "/zeros.bin").size(), 40 << 20);
}

// Killed before each step of the swap in turn (a forked child ends itself there), a restore
// leaves the old or the new data whole once the home is next claimed.
TEST_F(BackupRestoreTest, RestoreKilledAtAnyStepLeavesOldOrNewDataWhole) {
    addUser(m_source.data(), QStringLiteral("FromBackup"));
    writeFile(m_source.home().attachmentsDir() + "/order/invoice.pdf", "%PDF-1.4 new");
    ASSERT_NO_THROW(m_source.settings().save());
    ASSERT_TRUE(backUp(m_source, archive()).completed);

    TestHome pristine;
    addUser(pristine.data(), QStringLiteral("Current"));
    writeFile(pristine.home().attachmentsDir() + "/order/invoice.pdf", "%PDF-1.4 old");
    pristine.close();
    // Copies every file of the closed pristine home, hidden ones too, creating subfolders as
    // needed.
    const auto copyOfPristine = [&pristine](const QString& to) {
        QDirIterator it(pristine.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString from = it.next();
            const QString target = to + "/" + QDir(pristine.path()).relativeFilePath(from);
            QDir().mkpath(QFileInfo(target).absolutePath());
            QFile::copy(from, target);
        }
    };
    // What a claim leaves of a home, besides the lock file.
    const auto claimed = [](const QString& path) {
        // The fingerprint is taken while the claim is held, after whatever the claim does to
        // leftovers.
        const HomeClaim claim{HomeDirectory(path), HomeClaim::Use::Work};
        auto files = folderFingerprint(path);
        files.remove("Tallyvane.lock");
        return files;
    };
    const auto old = claimed(pristine.path());
    QTemporaryDir reference;
    copyOfPristine(reference.path());
    // A restore left to finish gives the "new" state; the next check makes sure old and new can be
    // told apart.
    ASSERT_TRUE(RestoreJob(HomeDirectory(reference.path()), archive()).run({}).completed);
    const auto restored = claimed(reference.path());
    ASSERT_NE(old, restored);

    int olds = 0, news = 0;
    // killAt counts swap steps. The child exits with 0 when it dies at a step, with 1 when the
    // restore finishes before reaching killAt, and with 2 when the restore fails. The loop ends at
    // the first 1.
    for (int killAt = 0;; ++killAt) {
        SCOPED_TRACE(killAt);
        QTemporaryDir work;
        copyOfPristine(work.path());
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The hook is set only in the child, so the parent's FileSwap keeps none.
            FileSwap::setStepHook([killAt](int step) {
                if (step == killAt)
                    _exit(0);
            });
            // _exit skips atexit handlers and stack unwinding, so the child never removes the
            // temporary folders the parent still uses.
            _exit(RestoreJob(HomeDirectory(work.path()), archive()).run({}).completed ? 1 : 2);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        const int ended = WEXITSTATUS(status);
        ASSERT_NE(ended, 2) << "the restore failed on its own";
        const auto after = claimed(work.path());
        EXPECT_TRUE(after == old || after == restored);
        (after == old ? olds : news)++;
        if (ended == 1) // no step left to die at
            break;
    }
    // More than two kill points must leave the old data, and at least one the new.
    EXPECT_GT(olds, 2);
    EXPECT_GT(news, 0);
}

// A backup killed while it writes leaves its database copy and its partial archive; the next
// claim of the home removes them.
TEST_F(BackupRestoreTest, LeftoversOfAKilledBackupGoAtTheNextStart) {
    {
        Transaction tx(m_source.data().database());
        // About 4 MB of random text, so writing the archive passes many progress reports.
        for (int i = 0; i < 200; ++i)
            addUser(m_source.data(), QStringLiteral("Big%1").arg(i), QString::fromLatin1(incompressible(20000)));
        tx.commit();
    }
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        MaintenanceObserver observer;
        // Ends itself half way through writing the archive.
        observer.progress = [](int percent) {
            // Exits once progress passes 70 percent, with the archive half written.
            if (percent > 70)
                _exit(0);
        };
        BackupJob(m_source.home(), archive(), true).run(observer);
        // Reached only if the backup finished without passing 70; the parent then sees status 1
        // and fails.
        _exit(1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_EQ(WEXITSTATUS(status), 0);
    // Files in the archive folder, including the partial archive, plus the backup work copies in
    // the home.
    const auto leftovers = [this] {
        return QDir(m_folder.path()).entryList(QDir::Files | QDir::Hidden) +
               QDir(m_source.path()).entryList({".backup-work-*"}, QDir::Files | QDir::Hidden);
    };
    EXPECT_GE(leftovers().size(), 2) << leftovers().join(' ').toStdString();
    // The home is closed so that a fresh claim can be taken.
    m_source.close();
    { const HomeClaim claim(m_source.home(), HomeClaim::Use::Work); }
    EXPECT_EQ(leftovers(), QStringList());
}

TEST_F(BackupRestoreTest, CancelledRestoreChangesNothing) {
    addUser(m_source.data(), QStringLiteral("FromBackup"));
    ASSERT_TRUE(backUp(m_source, archive()).completed);
    TestHome target;
    addUser(target.data(), QStringLiteral("Current"));
    target.close();
    const auto before = folderFingerprint(target.path());

    // Once while unpacking, once while checking the unpacked database.
    for (const QString& step : {QString(StringRes::ReadingArchive).arg("Data.zip"), QString(StringRes::CheckingDatabase)}) {
        SCOPED_TRACE(step.toStdString());
        // Cancellation is asked for once the status shows the chosen step.
        RecordingObserver watch;
        MaintenanceObserver observer = watch.observer();
        QString shown;
        observer.status = [&shown](const QString& text) { shown = text; };
        watch.cancel = [&] { return shown == step; };
        const MaintenanceResult result = restore(target, archive(), observer);
        EXPECT_TRUE(result.cancelled);
        EXPECT_FALSE(result.completed);
        EXPECT_EQ(folderFingerprint(target.path()), before);
    }
}

TEST_F(BackupRestoreTest, FullDiskStopsARestoreWithoutChangingTheData) {
    // Skips when the host cannot mount the small disk.
    SmallDisk disk(1536);
    if (!disk.available())
        GTEST_SKIP() << "cannot mount a small disk here";
    {
        Transaction tx(m_source.data().database());
        for (int i = 0; i < 100; ++i)
            addUser(m_source.data(), QStringLiteral("Big%1").arg(i),
                    QString::fromLatin1(incompressible(20000)));
        tx.commit();
    }
    ASSERT_TRUE(backUp(m_source, archive()).completed);

    TestHome fresh;
    // The home lives on the small disk. Settings and data go out of scope before the fingerprint,
    // so nothing holds the files open.
    const HomeDirectory home(disk.path() + "/home");
    {
        Settings settings(home);
        settings.load(QLocale(QLocale::English, QLocale::UnitedStates));
        DataModule data(home, settings);
        addUser(data, QStringLiteral("Current"));
    }
    const auto before = folderFingerprint(home.path());
    const MaintenanceResult result = RestoreJob(home, archive()).run({});
    EXPECT_FALSE(result.completed);
    ASSERT_FALSE(result.errors.isEmpty());
    EXPECT_EQ(folderFingerprint(home.path()), before);
}

TEST_F(BackupRestoreTest, FullDiskStopsABackupAndKeepsTheOlderArchive) {
    SmallDisk disk(1024);
    if (!disk.available())
        GTEST_SKIP() << "cannot mount a small disk here";
    const QString onDisk = disk.path() + "/Data.zip";
    addUser(m_source.data(), QStringLiteral("Small"));
    const MaintenanceResult first = BackupJob(m_source.home(), onDisk, true).run({});
    ASSERT_TRUE(first.completed) << first.errors.join('\n').toStdString();
    const QByteArray older = readFile(onDisk);
    {
        Transaction tx(m_source.data().database());
        for (int i = 0; i < 100; ++i)
            addUser(m_source.data(), QStringLiteral("Big%1").arg(i),
                    QString::fromLatin1(incompressible(20000)));
        tx.commit();
    }
    const MaintenanceResult result = BackupJob(m_source.home(), onDisk, true).run({});
    EXPECT_FALSE(result.completed);
    EXPECT_FALSE(result.errors.isEmpty());
    EXPECT_EQ(readFile(onDisk), older);
    // The failed backup leaves no partial file beside the older archive.
    EXPECT_EQ(QDir(disk.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"Data.zip"});
}

// SetUp stores one POP3 and one SMTP password encrypted with the source home's cipher.
class PasswordKeyTest : public BackupRestoreTest {
  protected:
    void SetUp() override {
        const PasswordCipher& cipher = m_source.data().passwords();
        m_source.data().database().exec(
            QStringLiteral("INSERT INTO Pop3 (Description, Password) VALUES ('Orders', ?1)"),
            {cipher.encrypt("pop-secret")});
        m_source.data().database().exec(
            QStringLiteral("INSERT INTO SMTP (Description, Password) VALUES ('Replies', ?1)"),
            {cipher.encrypt("smtp-secret")});
    }
    // Reads the Password of the first row of the table.
    QString storedPassword(TestHome& home, const char* table) {
        auto st = home.data().database().prepare(QStringLiteral("SELECT Password FROM %1").arg(table));
        st.step();
        return st.columnText(0);
    }
};

TEST_F(PasswordKeyTest, RestoreWithAnotherMachinesKeyAsksForThePasswordsAgain) {
    const MaintenanceResult made = backUp(m_source, archive(), false);
    ASSERT_TRUE(made.completed);
    EXPECT_FALSE(ZipReader(archive()).contains("Tallyvane.key"));
    EXPECT_FALSE(made.notes.isEmpty()); // the backup says the key is not in it

    TestHome other;
    other.data(); // has a key of its own
    other.close();
    const QByteArray otherKey = readFile(other.home().keyFile());
    const MaintenanceResult back = restore(other, archive());
    ASSERT_TRUE(back.completed) << back.errors.join('\n').toStdString();
    // A single note names the accounts whose passwords must be entered again.
    ASSERT_EQ(back.notes.size(), 1);
    EXPECT_TRUE(back.notes.first().contains("POP3 Orders")) << back.notes.first().toStdString();
    EXPECT_TRUE(back.notes.first().contains("SMTP Replies"));
    // The restore keeps the target's own key.
    EXPECT_EQ(readFile(other.home().keyFile()), otherKey);
    for (const char* table : {"Pop3", "SMTP"}) {
        const QString stored = storedPassword(other, table);
        // A marked password is stored instead, and decrypting it throws with the re-entry message.
        EXPECT_EQ(stored, PasswordCipher::reentryMarker());
        try {
            other.data().passwords().decrypt(stored);
            ADD_FAILURE() << "a marked password must not decrypt";
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(QString::fromUtf8(e.what()), QString(StringRes::PasswordMustBeReentered));
        }
    }
}

TEST_F(PasswordKeyTest, RestoreWithTheMatchingKeyKeepsThePasswords) {
    // Without the key but back on the machine that made it: the key here still matches.
    ASSERT_TRUE(backUp(m_source, archive(), false).completed);
    // The home is closed before it is restored into.
    m_source.close();
    MaintenanceResult back = restore(m_source, archive());
    ASSERT_TRUE(back.completed);
    EXPECT_TRUE(back.notes.isEmpty());
    EXPECT_EQ(m_source.data().passwords().decrypt(storedPassword(m_source, "Pop3")), "pop-secret");

    // With the key, on another machine.
    ASSERT_TRUE(backUp(m_source, archive(), true).completed);
    TestHome other;
    other.data();
    other.close();
    back = restore(other, archive());
    ASSERT_TRUE(back.completed);
    EXPECT_TRUE(back.notes.isEmpty());
    // With the key restored, the other home decrypts the password made on the source.
    EXPECT_EQ(other.data().passwords().decrypt(storedPassword(other, "SMTP")), "smtp-secret");
}

} // namespace
