// Builds each report over a large data set, beside raw SQLite running the report's own
// aggregate query in the same process, and times the whole report laid out as a PDF.
#include "BenchTiming.h"
#include "core/base/HomeDirectory.h"
#include "core/base/Settings.h"
#include "core/data/DataModule.h"
#include "core/data/TableSetup.h"
#include "core/reports/ReportContext.h"
#include "core/reports/ReportKind.h"
#include "core/reports/ReportRenderer.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPdfWriter>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <cstdio>

using namespace tv;
using tv::bench::medianMs;

namespace {

// Sizes of the generated data set; kRepeats is the run count given both to medianMs and to the raw
// SQLite baseline.
constexpr int kRegistrations = 1'000'000;
constexpr int kUpgrades = 300'000;
constexpr int kProducts = 40;
constexpr int kFees = 6;
constexpr int kRepeats = 5;

void generate(const QString& dataDir) {
    Database db(databaseFile(dataDir));
    prepareTables(db);
    // A fixed seed makes every run generate the same rows, so timings from different runs can be
    // compared.
    QRandomGenerator random(7);
    Transaction tx(db);
    // Product numbers are zero-padded to three digits, so p = 7 gives P007; the registrations
    // below format their product the same way, so each one names a stored product.
    for (int p = 0; p < kProducts; ++p)
        db.exec("INSERT INTO Products (ProductNum, ProductName) VALUES (?1, ?2)",
                {QStringLiteral("P%1").arg(p, 3, 10, QLatin1Char('0')), QStringLiteral("Product %1").arg(p)});
    for (int f = 0; f < kFees; ++f)
        db.exec("INSERT INTO Fees (Description) VALUES (?1)", {QStringLiteral("Service %1").arg(f)});
    const QDate start(2015, 1, 1);
    // One in a hundred sales is fraudulent and its code marked so.
    auto codes = db.prepare("INSERT INTO ProductIDs (ProductNum, RegistrationID, Fraud) VALUES (?1, ?2, 1)");
    auto regs = db.prepare("INSERT INTO Registrations (ProductID, Quantity, DateBought, ProductIDNum, Fraud, "
                           "FeeNum, NetIncome, Currency, FeeAmount, TaxAmount) "
                           "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10)");
    // Counts the fraud codes in the order they are inserted: the first fraudulent sale gets 1, the
    // next 2, and that number is stored as its ProductIDNum.
    qint64 code = 0;
    for (int i = 0; i < kRegistrations; ++i) {
        const QString product = QStringLiteral("P%1").arg(random.bounded(kProducts), 3, 10, QLatin1Char('0'));
        const bool fraud = random.bounded(100) == 0;
        // Stays a null QVariant for honest sales, so their ProductIDNum is bound as NULL.
        QVariant codeNumber;
        if (fraud) {
            codes.bindAll({product, QStringLiteral("CODE-%1").arg(i)});
            codes.run();
            codes.reset();
            codeNumber = ++code;
        }
        // Quantity is 1 to 3, the day is up to 3999 days after the start, FeeNum is 0 to kFees
        // (bounded(7) gives 0 to 6), currency is 1 to 5, and about half the sales get a tax of
        // 0.8, the rest NULL.
        regs.bindAll({product, 1 + int(random.bounded(3)),
                      start.addDays(random.bounded(4000)).toString(Qt::ISODate), codeNumber, fraud ? 1 : 0,
                      int(random.bounded(kFees + 1)), 17.5, 1 + int(random.bounded(5)), 1.25,
                      random.bounded(2) ? QVariant(0.8) : QVariant()});
        regs.run();
        regs.reset();
    }
    auto ups =
        db.prepare("INSERT INTO Upgrades (RegNum, Quantity, DateBought, Fraud, FeeNum, NetIncome, Currency, "
                   "FeeAmount) VALUES (?1, 1, ?2, 0, ?3, 9.5, ?4, 0.6)");
    for (int i = 0; i < kUpgrades; ++i) {
        // Each upgrade points at a random registration number from 1 to kRegistrations.
        ups.bindAll({1 + int(random.bounded(kRegistrations)),
                     start.addDays(random.bounded(4000)).toString(Qt::ISODate),
                     int(random.bounded(kFees + 1)), 1 + int(random.bounded(5))});
        ups.run();
        ups.reset();
    }
    tx.commit();
    // Moves the write-ahead log into the database file and truncates it, so the timed reads start
    // from one settled file.
    db.exec("PRAGMA wal_checkpoint(TRUNCATE)");
}

// Renders into an in-memory buffer, so no disk writing is timed; the renderer's result is returned
// and printed as the page count.
int layOutAsPdf(const Report& report) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setResolution(300);
    return ReportRenderer(report).render(writer);
}

} // namespace

int main(int argc, char** argv) {
    // The PDF writer paints text, which needs a GUI application object.
    QGuiApplication app(argc, argv);
    QTemporaryDir dir;
    HomeDirectory home(dir.path());
    home.ensureFolders();
    QElapsedTimer timer;
    timer.start();
    generate(home.dataDir());
    std::printf("generated %d registrations, %d upgrades in %.1f s\n", kRegistrations, kUpgrades,
                timer.elapsed() / 1000.0);

    Settings settings(home);
    settings.load(QLocale(QLocale::English, QLocale::UnitedStates));
    DataModule data(home, settings);
    const ReportContext context = ReportContext::from(data, {});
    std::printf("%-14s %10s %10s %8s %12s %7s\n", "report", "data ms", "raw ms", "ratio", "whole ms",
                "pages");
    for (ReportKind kind :
         {ReportKind::Registrations, ReportKind::TaxFees, ReportKind::Fraud, ReportKind::Monthly}) {
        // The baseline is the report's own SQL, run on raw SQLite without any report building.
        const double rawMs =
            bench::rawQueriesMs(databaseFile(home.dataDir()), {reportSql(kind, context)}, kRepeats);
        const double dataMs = medianMs(kRepeats, [&] { buildReport(kind, context); });
        int pages = 0;
        // Times building and laying out together; pages keeps the value from the last run.
        const double wholeMs = medianMs(kRepeats, [&] { pages = layOutAsPdf(buildReport(kind, context)); });
        // The ratio is data time over raw time: 30 ms against 20 ms gives 1.50, the goal's limit.
        std::printf("%-14s %10.1f %10.1f %8.2f %12.1f %7d\n", qPrintable(reportKindName(kind)), dataMs, rawMs,
                    dataMs / rawMs, wholeMs, pages);
    }
    std::printf("goals: ratio <= 1.5, whole report < 2000 ms\n");
    return 0;
}
