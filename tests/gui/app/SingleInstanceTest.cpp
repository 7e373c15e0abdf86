/*
 * Checks the per-home-folder lock that lets only one program run on a home folder. A second
 * SingleInstance on the same folder, even by another path, is not primary until the first is
 * destroyed; other folders are independent. A second started program asks the first to activate
 * and ends with code 0, leaving only Tallyvane.lock.
 */
#include "gui/app/SingleInstance.h"

#include <QDir>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using tv::SingleInstance;

TEST(SingleInstanceTest, OneInstancePerHomeFolderUntilTheFirstEnds) {
    QTemporaryDir home, otherHome;
    auto first = std::make_unique<SingleInstance>(home.path());
    SingleInstance second(home.path());
    SingleInstance elsewhere(otherHome.path());
    EXPECT_TRUE(first->isPrimary());
    EXPECT_FALSE(second.isPrimary());
    EXPECT_TRUE(elsewhere.isPrimary());

    first.reset();
    SingleInstance afterFirstEnded(home.path());
    EXPECT_TRUE(afterFirstEnded.isPrimary());
}

TEST(SingleInstanceTest, TheSameFolderByAnotherPathIsTheSameHome) {
    QTemporaryDir home;
    QDir(home.path()).mkdir(QStringLiteral("sub"));
    SingleInstance first(home.path());
    // "sub/.." names the same folder, so the lock must compare folders, not path strings.
    SingleInstance second(home.path() + QStringLiteral("/sub/.."));
    EXPECT_FALSE(second.isPrimary());
}

TEST(SingleInstanceTest, SecondProgramStartRaisesTheFirstAndEndsWithoutOpeningTheData) {
    QTemporaryDir home;
    SingleInstance running(home.path());
    ASSERT_TRUE(running.isPrimary());
    QSignalSpy activated(&running, &SingleInstance::activationRequested);

    QProcess second;
    // Starts the built program on the same home folder.
    second.start(QStringLiteral(TALLYVANE_GUI), {QStringLiteral("--home"), home.path()});
    EXPECT_TRUE(activated.wait(10000));
    // It may have ended while the spy ran the event loop.
    ASSERT_TRUE(second.state() == QProcess::NotRunning || second.waitForFinished(10000));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);
    // Only the lock file of the running one.
    EXPECT_EQ(QDir(home.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList{QStringLiteral("Tallyvane.lock")})
        << "the second start created files in the home folder";
}
