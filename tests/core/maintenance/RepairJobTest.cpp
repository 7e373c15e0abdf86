/*
 * Runs RepairJob on a test home's database, closed first, and checks what it reports. A sound file
 * ticks every maintenance table and reports no damage. A file with one damaged index entry reports
 * one error line for Users.DAT, leaves that table unticked, notes the repair, and checks clean on
 * a second run.
 */
#include "core/maintenance/RepairJob.h"

#include "MaintenanceTestSupport.h"
#include "core/data/TableSetup.h"
#include "core/maintenance/MaintenanceTables.h"
#include "support/DatabaseDamage.h"

using namespace tv;
using namespace tv::test;

namespace {

TEST(RepairJobTest, SoundTablesAreAllTicked) {
    TestHome home;
    addUser(home.data(), QStringLiteral("Sound"));
    home.close();
    RecordingObserver watch;
    RepairJob job(databaseFile(home.home().dataDir()));
    const MaintenanceResult result = job.run(watch.observer());
    EXPECT_TRUE(result.completed);
    EXPECT_TRUE(result.errors.isEmpty()) << result.errors.join('\n').toStdString();
    EXPECT_EQ(watch.tables.size(), maintenanceTables().size());
    EXPECT_FALSE(job.damageFound());
}

TEST(RepairJobTest, DamagedIndexIsFoundAndRebuilt) {
    TestHome home;
    addUser(home.data(), QStringLiteral("Before"));
    addUser(home.data(), QStringLiteral("Zzyzxmarker"));
    addUser(home.data(), QStringLiteral("After"));
    home.close();
    const QString database = databaseFile(home.home().dataDir());
    damageIndexEntry(database, QStringLiteral("Users.NameIndex"), "Zzyzxmarker");

    RecordingObserver watch;
    RepairJob job(database);
    const MaintenanceResult result = job.run(watch.observer());
    EXPECT_TRUE(result.completed);
    EXPECT_TRUE(job.damageFound());
    EXPECT_FALSE(job.damageLeft());
    EXPECT_EQ(result.errors, QStringList{"Users.DAT damage or corruption present in the table."});
    EXPECT_EQ(watch.errors, result.errors);
    // Every table but Users is ticked; with Users at index 0, no recorded tick may be 0.
    EXPECT_EQ(watch.tables.size(), maintenanceTables().size() - 1);
    EXPECT_EQ(std::count(watch.tables.begin(), watch.tables.end(), 0), 0); // Users left unticked
    ASSERT_EQ(result.notes.size(), 1);
    EXPECT_TRUE(result.notes.first().startsWith("Users.DAT was repaired"));

    RepairJob again(database);
    // A second job on the repaired file, run with a default observer, finds nothing to report.
    EXPECT_TRUE(again.run({}).errors.isEmpty());
    EXPECT_FALSE(again.damageFound());
    // The rebuilt index finds the row again.
    EXPECT_EQ(home.data().database().count("Users", "LastName='Zzyzxmarker'", {}), 1);
}

} // namespace
