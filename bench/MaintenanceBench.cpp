// Backup and restore of a million registrations beside zip and unzip of the same database file,
// measured in the same run. Goal: at most 1.5 times their time.
#include "BenchTiming.h"
#include "LargeDataSet.h"
#include "base/HomeDirectory.h"
#include "maintenance/BackupJob.h"
#include "maintenance/RestoreJob.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>

using namespace tv;
using tv::bench::medianMs;

namespace {

constexpr int kRepeats = 3;

void runTool(const QString& program, const QStringList& args, const QString& folder) {
    QProcess process;
    process.setWorkingDirectory(folder);
    process.start(program, args);
    if (!process.waitForFinished(-1) || process.exitCode() != 0)
        std::fprintf(stderr, "%s failed\n", qPrintable(program));
}

void printRow(const char* what, double ours, double tool) {
    std::printf("%-8s %10.0f ms %10.0f ms %8.2f (goal <= 1.5)\n", what, ours, tool, ours / tool);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const HomeDirectory home(dir.filePath("home"));
    home.ensureFolders();
    bench::generateLargeDataSet(home.dataDir());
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

    int round = 0;
    const double restored = medianMs(kRepeats, [&] {
        const HomeDirectory target(dir.filePath(QStringLiteral("restored%1").arg(round++)));
        RestoreJob(target, archive).run({});
    });
    const QString out = dir.filePath("unzipped");
    const double unzip = medianMs(kRepeats, [&] {
        QDir(out).removeRecursively();
        runTool("unzip", {"-q", "-o", toolArchive, "-d", out}, dir.path());
    });
    printRow("restore", restored, unzip);
    return 0;
}
