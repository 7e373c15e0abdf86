// Opens the bugs window on 100 and on 100,000 bugs of 50 products and switches its filter and
// product, beside raw SQLite counting and reading the first page of the same rows, both back to
// back and once right after each step. Each step is
// also split into the time its SQL took and the rest (building widgets, painting, the model).
// "--statements" lists the statements of one opening at 100,000 bugs with their times.
#include "BenchTiming.h"
#include "core/base/HomeDirectory.h"
#include "core/base/Settings.h"
#include "core/data/DataModule.h"
#include "core/data/GridModel.h"
#include "core/data/TableSetup.h"
#include "gui/app/MainWindow.h"
#include "gui/issues/IssueList.h"
#include "gui/issues/TBugForm.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>
#include <map>
#include <vector>

using namespace tv;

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
        products.bindAll(
            {QStringLiteral("P%1").arg(p), QStringLiteral("Product %1").arg(p, 2, 10, QChar('0'))});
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

// What the bugs list shows of a product with the given filter, for the plain C API: its count,
// the requests' count for the caption, and the first page in the list's order.
QStringList rawQueries(int product, const QString& where = {}) {
    const QString scope =
        QStringLiteral("ProductIndex = %1%2").arg(product).arg(where.isEmpty() ? QString() : " AND " + where);
    return {QStringLiteral("SELECT COUNT(*) FROM Bugs WHERE %1").arg(scope),
            QStringLiteral("SELECT COUNT(*) FROM Requests WHERE ProductIndex = %1").arg(product),
            QStringLiteral(
                "SELECT rowid, * FROM Bugs WHERE %1 ORDER BY ProductIndex DESC, IssueNum DESC LIMIT %2")
                .arg(scope)
                .arg(GridModel::kPageSize)};
}

// The time the program spends in SQL statements, from a statement's first step until it is
// reset or finalized (reading its rows into records counts, preparing it does not), and how
// many statements ran.
class SqlClock {
  public:
    explicit SqlClock(sqlite3* db) : m_db(db) {
        m_clock.start();
        sqlite3_trace_v2(m_db, SQLITE_TRACE_STMT | SQLITE_TRACE_PROFILE, &SqlClock::trace, this);
    }
    ~SqlClock() { sqlite3_trace_v2(m_db, 0, nullptr, nullptr); }
    SqlClock(const SqlClock&) = delete;
    SqlClock& operator=(const SqlClock&) = delete;

    void reset() { m_ns = 0, m_statements = 0; }
    // With a listing on, each finished statement is printed with its time.
    void setListing(bool on) { m_listing = on; }
    double ms() const { return m_ns / 1e6; }
    int statements() const { return m_statements; }

  private:
    static int trace(unsigned type, void* self, void* statement, void*) {
        auto* clock = static_cast<SqlClock*>(self);
        const qint64 now = clock->m_clock.nsecsElapsed();
        if (type == SQLITE_TRACE_STMT) {
            clock->m_started.emplace(statement, now); // a trigger's own lines keep the first start
        } else if (auto it = clock->m_started.find(statement); it != clock->m_started.end()) {
            clock->m_ns += now - it->second;
            ++clock->m_statements;
            if (clock->m_listing)
                std::printf("  %8.3f ms  %s\n", (now - it->second) / 1e6,
                            sqlite3_sql(static_cast<sqlite3_stmt*>(statement)));
            clock->m_started.erase(it);
        }
        return 0;
    }

    sqlite3* m_db;
    QElapsedTimer m_clock;
    std::map<void*, qint64> m_started;
    qint64 m_ns = 0;
    int m_statements = 0;
    bool m_listing = false;
};

// One measured step: all of it, the part of it spent in SQL, and the raw queries of the same
// rows run once right after each repeat, when the caches hold what the window left there (the
// window's SQL, too, runs between building and painting widgets); medians over the repeats.
struct Split {
    double all = 0, sql = 0, rest = 0, rawAfter = 0;
    int statements = 0;
};

// Each repeat runs the work, which does the step `steps` times, and then the raw queries of
// those steps.
template <typename F> Split measureSplit(SqlClock& clock, bench::RawQueries& raw, int steps, F&& work) {
    std::vector<double> all, sql, rest, rawAfter;
    int statements = 0;
    for (int i = 0; i < kRepeats; ++i) {
        clock.reset();
        QElapsedTimer timer;
        timer.start();
        work();
        const double ms = timer.nsecsElapsed() / 1e6 / steps;
        all.push_back(ms);
        sql.push_back(clock.ms() / steps);
        rest.push_back(ms - clock.ms() / steps);
        statements = clock.statements() / steps;
        rawAfter.push_back(raw.runMs() / steps);
    }
    auto median = [](std::vector<double>& v) {
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    return {median(all), median(sql), median(rest), median(rawAfter), statements};
}

struct Times {
    Split open, hideDone, product;
    double raw = 0, rawHideDone = 0;
};

// The window over a fresh home with that many bugs: opened and closed, its hide box switched,
// its product switched; and the raw queries of the same rows.
Times measure(int count, bool listStatements) {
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
    data.lookupCursor(Lookup::Products).findKey({QStringLiteral("P%1").arg(kProduct)});
    const QString file = databaseFile(home.dataDir());

    Times t;
    SqlClock clock(data.database().handle());
    bench::RawQueries rawOpen(file, rawQueries(kProduct));
    t.open = measureSplit(clock, rawOpen, 1, [&] {
        main.openTableWindow(QStringLiteral("TBugForm"));
        QApplication::processEvents();
        main.closeTableWindow(QStringLiteral("TBugForm"));
        QApplication::processEvents();
    });
    if (listStatements) {
        std::printf("statements of one opening at %d bugs:\n", count);
        clock.setListing(true);
    }
    auto* form = dynamic_cast<TBugForm*>(main.openTableWindow(QStringLiteral("TBugForm")));
    QApplication::processEvents();
    clock.setListing(false);
    IssueList& bugs = form->bugs();
    // Ticking "Do Not Show Fixed Items" applies the filter at once and the grid repaints.
    bench::RawQueries rawHideDone(file, rawQueries(kProduct, QStringLiteral("FixedVersion IS NULL")) +
                                            rawQueries(kProduct));
    t.hideDone = measureSplit(clock, rawHideDone, 2, [&] {
        bugs.hideDoneBox().click();
        QApplication::processEvents();
        bugs.hideDoneBox().click();
        QApplication::processEvents();
    });
    // Another product: both lists are restricted anew.
    bench::RawQueries rawProduct(file, rawQueries(kProduct + 1) + rawQueries(kProduct));
    t.product = measureSplit(clock, rawProduct, 2, [&] {
        form->chooseProduct(kProduct + 1);
        QApplication::processEvents();
        form->chooseProduct(kProduct);
        QApplication::processEvents();
    });
    main.closeTableWindow(QStringLiteral("TBugForm"));
    QApplication::processEvents();
    t.raw = bench::rawQueriesMs(file, rawQueries(kProduct), kRepeats);
    const double rawHidden =
        bench::rawQueriesMs(file, rawQueries(kProduct, QStringLiteral("FixedVersion IS NULL")), kRepeats);
    t.rawHideDone = (rawHidden + t.raw) / 2;
    return t;
}

void row(const QString& what, double small, double large, double raw = 0, double rawAfter = 0) {
    std::printf("%-46s %9.2f %9.2f %7.2f", qPrintable(what), small, large, large / small);
    if (raw > 0)
        std::printf(" %8.2f %7.2f", raw, large / raw);
    if (rawAfter > 0)
        std::printf(" %8.2f %7.2f", rawAfter, large / rawAfter);
    std::printf("\n");
}

void rows(const char* what, const Split& small, const Split& large, double raw) {
    row(QString::fromLatin1(what), small.all, large.all, raw, large.rawAfter);
    row(QStringLiteral("  its SQL (%1 statements)").arg(large.statements), small.sql, large.sql, raw,
        large.rawAfter);
    row(QStringLiteral("  widgets, painting, the rest"), small.rest, large.rest);
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const bool listStatements = app.arguments().contains(QStringLiteral("--statements"));
    const Times small = measure(100, false);
    const Times large = measure(100'000, listStatements);
    std::printf("\n%-46s %9s %9s %7s %8s %7s %8s %7s\n", "", "100 ms", "100k ms", "ratio", "raw ms", "vs raw",
                "after", "vs it");
    rows("Bugs window: open, paint, close", small.open, large.open, large.raw);
    rows("Switch \"Do Not Show Fixed Items\"", small.hideDone, large.hideDone, large.rawHideDone);
    rows("Switch product", small.product, large.product, large.raw);
    std::printf("\n\"raw\" runs the raw queries back to back; \"after\" runs them once after each step,\n"
                "on the caches the step left. The opening also builds its widgets, and a product\n"
                "switch paints a grid of other rows (at 100 bugs a product has 2): fixed costs the raw\n"
                "queries do not have. Their SQL is what grows with the data.\n\nGoals at 100,000 bugs:\n");
    bench::printGoal("open as fast as at 100 bugs (100k / 100, at most 1.2 for noise)",
                     large.open.all / small.open.all, 1.2);
    bench::printGoal("opening's SQL at most 2 times the raw queries after it",
                     large.open.sql / large.open.rawAfter, 2);
    bench::printGoal("filter switch at most 2 times the raw queries back to back",
                     large.hideDone.all / large.rawHideDone, 2);
    bench::printGoal("product switch's SQL at most 2 times the raw queries after it",
                     large.product.sql / large.product.rawAfter, 2);
    return 0;
}
