// Opens the bugs window on 100 and on 100,000 bugs of 50 products and switches its filter and
// product, beside raw SQLite counting and reading the first page of the same rows.
#include "BenchTiming.h"
#include "app/MainWindow.h"
#include "base/HomeDirectory.h"
#include "base/Settings.h"
#include "data/DataModule.h"
#include "data/GridModel.h"
#include "data/TableSetup.h"
#include "issues/IssueList.h"
#include "issues/TBugForm.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>

using namespace tv;
using tv::bench::medianMs;

namespace {

constexpr int kProducts = 50;
constexpr int kRepeats = 9;
constexpr int kProduct = 25; // the product the window shows

void generate(const QString& dataDir, int count) {
    Database db(databaseFile(dataDir));
    prepareTables(db);
    Transaction tx(db);
    auto products = db.prepare("INSERT INTO Products (ProductNum, ProductName, Price, UpgradePrice) "
                               "VALUES (?1, ?2, 10, 5)");
    auto versions = db.prepare("INSERT INTO Versions (ProductIndex, Version) VALUES (?1, ?2)");
    for (int p = 1; p <= kProducts; ++p) {
        products.bindAll({QStringLiteral("P%1").arg(p), QStringLiteral("Product %1").arg(p, 2, 10, QChar('0'))});
        products.run();
        products.reset();
        for (int v = 1; v <= 3; ++v) {
            versions.bindAll({p, QStringLiteral("%1.0").arg(v)});
            versions.run();
            versions.reset();
        }
    }
    auto bugs = db.prepare("INSERT INTO Bugs (ProductIndex, Priority, Status, ProblemType, OS, FixedVersion, "
                           "DateOpened, Description) VALUES (?1, ?2, ?3, ?4, ?5, ?6, '2024-01-01', ?7)");
    for (int i = 0; i < count; ++i) {
        const int product = 1 + i % kProducts;
        bugs.bindAll({product, 1 + i % 3, 1 + i % 4, 5 + i % 4, 9 + i % 7,
                      i % 5 == 0 ? QVariant((product - 1) * 3 + 2) : QVariant(),
                      QStringLiteral("Bug number %1 of product %2").arg(i).arg(product)});
        bugs.run();
        bugs.reset();
    }
    tx.commit();
    db.exec("PRAGMA wal_checkpoint(TRUNCATE)");
}

// What the bugs list shows with the given filter, with the plain C API: its count, the
// requests' count for the caption, and the first page in the list's order.
double rawQueryMs(const QString& file, const QString& where) {
    const QString scope = QStringLiteral("ProductIndex = %1%2").arg(kProduct).arg(where.isEmpty() ? QString() : " AND " + where);
    return bench::rawQueriesMs(
        file,
        {QStringLiteral("SELECT COUNT(*) FROM Bugs WHERE %1").arg(scope),
         QStringLiteral("SELECT COUNT(*) FROM Requests WHERE ProductIndex = %1").arg(kProduct),
         QStringLiteral("SELECT rowid, * FROM Bugs WHERE %1 ORDER BY ProductIndex DESC, IssueNum DESC LIMIT %2")
             .arg(scope)
             .arg(GridModel::kPageSize)},
        kRepeats);
}

struct Times {
    double open, hideDone, product, raw, rawHideDone;
};

// The window over a fresh home with that many bugs: opened and closed, its hide box switched,
// its product switched; and the raw queries of the same rows.
Times measure(int count) {
    QTemporaryDir dir;
    HomeDirectory home(dir.path());
    home.ensureFolders();
    QElapsedTimer timer;
    timer.start();
    generate(home.dataDir(), count);
    std::printf("generated %d bugs of %d products in %.1f s\n", count, kProducts, timer.elapsed() / 1000.0);
    Settings settings(home);
    settings.load(QLocale(QLocale::English, QLocale::UnitedStates));
    settings.setBool(SettingKey::WizardRan, true);
    settings.setBool(SettingKey::ShowTips, false);
    DataModule data(home, settings);
    MainWindow main(data, settings);
    main.resize(1000, 800);
    main.show();
    QApplication::processEvents();
    data.cursor(QStringLiteral("ProductLookupTable")).findKey({QStringLiteral("P%1").arg(kProduct)});
    const QString file = databaseFile(home.dataDir());

    Times t{};
    t.open = medianMs(kRepeats, [&] {
        main.openTableWindow(QStringLiteral("TBugForm"));
        QApplication::processEvents();
        main.closeTableWindow(QStringLiteral("TBugForm"));
        QApplication::processEvents();
    });
    auto* form = dynamic_cast<TBugForm*>(main.openTableWindow(QStringLiteral("TBugForm")));
    QApplication::processEvents();
    IssueList& bugs = form->bugs();
    // Ticking "Do Not Show Fixed Items" applies the filter at once and the grid repaints.
    t.hideDone = medianMs(kRepeats, [&] {
        bugs.hideDoneBox().click();
        QApplication::processEvents();
        bugs.hideDoneBox().click();
        QApplication::processEvents();
    }) / 2;
    // Another product: both lists are restricted anew.
    t.product = medianMs(kRepeats, [&] {
        form->chooseProduct(kProduct + 1);
        QApplication::processEvents();
        form->chooseProduct(kProduct);
        QApplication::processEvents();
    }) / 2;
    main.closeTableWindow(QStringLiteral("TBugForm"));
    QApplication::processEvents();
    t.raw = rawQueryMs(file, {});
    t.rawHideDone = (rawQueryMs(file, QStringLiteral("FixedVersion IS NULL")) + t.raw) / 2;
    return t;
}

void report(const char* what, double small, double large, double raw) {
    std::printf("%-34s %10.2f %10.2f %8.2f %10.2f %8.2f\n", what, small, large, large / small, raw, large / raw);
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const Times small = measure(100);
    const Times large = measure(100'000);
    std::printf("%-34s %10s %10s %8s %10s %8s\n", "", "100 ms", "100k ms", "ratio", "raw ms", "vs raw");
    report("Bugs window (open, paint, close)", small.open, large.open, large.raw);
    report("Switch \"Do Not Show Fixed Items\"", small.hideDone, large.hideDone, large.rawHideDone);
    report("Switch product", small.product, large.product, large.raw);
    return 0;
}
