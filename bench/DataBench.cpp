// Opens a large data set and reads the first page of the registrations grid in every
// sort order, beside raw SQLite running the same queries in the same process.
#include "BenchTiming.h"
#include "LargeDataSet.h"
#include "core/base/HomeDirectory.h"
#include "core/base/Settings.h"
#include "core/data/DataModule.h"
#include "core/data/FieldNames.h"
#include "core/data/GridModel.h"
#include "core/data/Schema.h"
#include "core/data/TableSetup.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>

using namespace tv;
using tv::bench::medianMs;

namespace {

// An odd count: medianMs sorts the 15 times and returns times[7], the true middle.
constexpr int kRepeats = 15;

// The same page query done with the plain C API: the baseline.
double rawFirstPage(const QString& file, const Cursor& cursor, const QString& columns) {
    QVariantList params;
    // The three-argument arg fills %1 to %3 with columns, scope and order, and the second arg puts
    // the page size into %4.
    const QString sql = QStringLiteral("SELECT %1 FROM Registrations WHERE %2 ORDER BY %3 LIMIT %4")
                            .arg(columns, cursor.scopeSql(params), cursor.order().orderBy())
                            .arg(GridModel::kPageSize);
    // Runs on a read-only connection of its own, outside the DataModule's connection.
    return bench::rawQueriesMs(file, {sql}, kRepeats);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    HomeDirectory home(dir.path());
    home.ensureFolders();
    QElapsedTimer timer;
    timer.start();
    bench::generateLargeDataSet(home.dataDir());
    std::printf("generated %d registrations, %d upgrades, %d users in %.1f s\n", bench::kRegistrations,
                bench::kUpgrades, bench::kUsers, timer.elapsed() / 1000.0);

    Settings settings(home);
    settings.load(QLocale(QLocale::English, QLocale::UnitedStates));
    std::unique_ptr<DataModule> data;
    // Each run destroys the previous module before building the next, so only one is open at a
    // time. The last one built stays in data for the grid loop below.
    const double openMs = medianMs(kRepeats, [&] {
        data.reset();
        data = std::make_unique<DataModule>(home, settings);
    });
    // The goal is printed for reading, not checked.
    std::printf("open-all: %.1f ms (goal < 300 ms)\n", openMs);

    Cursor& registrations = data->mainCursor(tables::Registrations);
    std::printf("%-26s %10s %10s %8s %10s\n", "sort order", "grid ms", "raw ms", "ratio", "count ms");
    // Every index of the Registrations schema becomes the cursor's order in turn. rawFirstPage
    // reads that order from the cursor after setIndex.
    for (const IndexDef& index : schema::table("Registrations").indexes) {
        registrations.setIndex(index.name);
        GridModel model(registrations);
        model.setColumns({"RegNum", "NumUpgrades", "UserName", "ProductName", "DateBought", "EMail"});
        model.setAlsoRead({"Currency"});
        model.setDisplayText([&](const Record& r, const FieldDef& f) { return data->displayText(r, f); });
        // Shown in the "count ms" column.
        const double countMs = medianMs(kRepeats, [&] { model.reload(); });
        // Each run sets the display function again and then reads cell (0, 0), and both are timed
        // together.
        const double gridMs = medianMs(kRepeats, [&] {
            model.setDisplayText([&](const Record& r, const FieldDef& f) { return data->displayText(r, f); });
            model.data(model.index(0, 0));
        });
        // The baseline reads the same columns the grid reads.
        const QString columns =
            QStringLiteral("rowid, RegNum, NumUpgrades, UserName, ProductName, DateBought, EMail, "
                           "Currency, UserNum, ProductID, ProductIDNum, FeeNum");
        // Uses the scope and order the cursor has for this index, so both sides sort alike.
        const double rawMs = rawFirstPage(databaseFile(home.dataDir()), registrations, columns);
        // Ratio is grid over raw: 3.00 ms against 1.50 ms prints 2.00.
        std::printf("%-26s %10.2f %10.2f %8.2f %10.2f\n", qPrintable(index.name), gridMs, rawMs,
                    gridMs / rawMs, countMs);
    }
    return 0;
}
