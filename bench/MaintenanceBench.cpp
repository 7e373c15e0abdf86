// Backup and restore of a million registrations beside zip and unzip of the same database file,
// measured in the same run. Goal: at most 1.5 times their time for the backup and for restoring
// the backup into the home that made it. The restore of the same archive into another home,
// whose database is checked in full, is shown beside it. "--repeats N" (default 3) sets how many
// runs each median is taken over; each restore's last run shows where its time went.
#include "BenchTiming.h"
#include "LargeDataSet.h"
#include "core/base/HomeDirectory.h"
#include "core/base/PasswordCipher.h"
#include "core/maintenance/BackupJob.h"
#include "core/maintenance/RestoreJob.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>
#include <cstring>

using namespace tv;
using tv::bench::medianMs;

namespace {

int repeatsFrom(int argc, char** argv) {
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--repeats") == 0)
            return std::max(1, std::atoi(argv[i + 1]));
    }
    return 3;
}

// The time from each status the job shows to the next, in the order shown.
struct StepTimes {
    QElapsedTimer timer;
    std::vector<std::pair<QString, qint64>> steps;
    MaintenanceObserver observer() {
        timer.start();
        steps.clear();
        MaintenanceObserver observer;
        observer.status = [this](const QString& text) { steps.emplace_back(text, timer.elapsed()); };
        return observer;
    }
    void print(qint64 totalMs) const {
        for (std::size_t i = 0; i < steps.size(); ++i) {
            const qint64 end = i + 1 < steps.size() ? steps[i + 1].second : totalMs;
            std::printf("  %-40s %8lld ms\n", qPrintable(steps[i].first.left(40)), end - steps[i].second);
        }
    }
};

void runTool(const QString& program, const QStringList& args, const QString& folder) {
    QProcess process;
    process.setWorkingDirectory(folder);
    process.start(program, args);
    if (!process.waitForFinished(-1) || process.exitCode() != 0)
        std::fprintf(stderr, "%s failed\n", qPrintable(program));
}

void printRow(const char* what, double ours, double tool, bool goal = true) {
    std::printf("%-8s %10.0f ms %10.0f ms %8.2f%s\n", what, ours, tool, ours / tool, goal ? " (goal <= 1.5)" : "");
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int kRepeats = repeatsFrom(argc, argv);
    QTemporaryDir dir;
    const HomeDirectory home(dir.filePath("home"));
    home.ensureFolders();
    bench::generateLargeDataSet(home.dataDir());
    PasswordCipher key(home.keyFile()); // made when the program first opens a home
    const qint64 bytes = QFileInfo(databaseFile(home.dataDir())).size();
    std::printf("database of %d registrations: %.0f MB\n", bench::kRegistrations, bytes / 1e6);

    const QString archive = dir.filePath("Data.zip");
    const double ours = medianMs(kRepeats, [&] { BackupJob(home, archive, true).run({}); });
    const QString toolArchive = dir.filePath("tool.zip");
    const double zip = medianMs(kRepeats, [&] {
        QFile::remove(toolArchive);
        runTool("zip", {"-q", toolArchive, "Tallyvane.db"}, home.dataDir());
    });
    std::printf("%-8s %13s %13s %8s\n", "", "ours", "zip/unzip", "ratio");
    printRow("backup", ours, zip);
    std::printf("archive sizes: ours %.0f MB, zip %.0f MB\n", QFileInfo(archive).size() / 1e6,
                QFileInfo(toolArchive).size() / 1e6);

    StepTimes ownSteps;
    qint64 lastOwn = 0;
    const double own = medianMs(kRepeats, [&] {
        QElapsedTimer timer;
        timer.start();
        RestoreJob(home, archive).run(ownSteps.observer());
        lastOwn = timer.elapsed();
    });
    int round = 0;
    StepTimes foreignSteps;
    qint64 lastForeign = 0;
    const double foreign = medianMs(kRepeats, [&] {
        const HomeDirectory target(dir.filePath(QStringLiteral("restored%1").arg(round++)));
        QElapsedTimer timer;
        timer.start();
        RestoreJob(target, archive).run(foreignSteps.observer());
        lastForeign = timer.elapsed();
        QDir(target.path()).removeRecursively();
    });
    const QString out = dir.filePath("unzipped");
    const double unzip = medianMs(kRepeats, [&] {
        QDir(out).removeRecursively();
        runTool("unzip", {"-q", "-o", toolArchive, "-d", out}, dir.path());
    });
    printRow("restore", own, unzip);
    printRow("foreign", foreign, unzip, false);
    std::printf("restore steps (last run):\n");
    ownSteps.print(lastOwn);
    std::printf("foreign archive restore steps, checked in full (last run):\n");
    foreignSteps.print(lastForeign);
    return 0;
}
