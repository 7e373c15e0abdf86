// Importing 100,000 sales from a payment service's export into a data set that already holds a
// million registrations: half the buyers are customers already, every row brings its code.
// Beside it, in the same run, plain SQLite writing the same customers, codes and registrations
// with prepared statements in one transaction: what the rows cost without any of the import's
// reading, matching and checks.
// Goal: at least 20,000 rows per second.
#include "BenchTiming.h"
#include "LargeDataSet.h"
#include "core/base/HomeDirectory.h"
#include "core/salesimport/SalesImport.h"
#include "support/TestDatabase.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <cstdio>

using namespace tv;

namespace {

constexpr int kRows = 100'000;

QString email(int row) {
    // Even rows are customers of the data set, odd rows new buyers.
    return row % 2 == 0 ? QStringLiteral("u%1@example.org").arg(row) : QStringLiteral("new%1@example.net").arg(row);
}

QString salesFile() {
    QString text = QStringLiteral("Order,Buyer,Mail,Day,Amount,Fee,Currency,Item,Licence\n");
    const QDate start(2020, 1, 1);
    for (int row = 0; row < kRows; ++row)
        text += QStringLiteral("ORD-%1,F%1 Buyer%1,%2,%3,29.00,1.16,USD,WS3,WS3-IMPORT-%1\n")
                    .arg(row)
                    .arg(email(row), start.addDays(row % 1500).toString(Qt::ISODate));
    return text;
}

// Ties each sale value to a column name from salesFile's header line.
SalesMapping mapping() {
    SalesMapping m;
    m.name = QStringLiteral("Bench");
    m.columns = {{SaleValue::OrderNumber, {"Order"}}, {SaleValue::FullName, {"Buyer"}}, {SaleValue::Email, {"Mail"}},
                 {SaleValue::Date, {"Day"}},          {SaleValue::Total, {"Amount"}},   {SaleValue::Fee, {"Fee"}},
                 {SaleValue::Currency, {"Currency"}}, {SaleValue::Product, {"Item"}},   {SaleValue::Code, {"Licence"}}};
    return m;
}

// Builds the large data set, then adds the product WS3 that every sale's Item names, together with
// a version 3.0 that the product row is updated to point at; returns the database file's path.
QString makeHome(const QTemporaryDir& dir) {
    HomeDirectory home(dir.path());
    home.ensureFolders();
    bench::generateLargeDataSet(home.dataDir());
    Database db(databaseFile(home.dataDir()));
    // A price of 29.0 equals each sale's Amount.
    Record product = test::addRecord(db, "Products", {{"ProductNum", "WS3"}, {"ProductName", "WidgetSuite"}, {"Price", 29.0}});
    const Record version = test::addRecord(db, "Versions", {{"ProductIndex", product.value("ProductIndex")}, {"Version", "3.0"}});
    product.setValue("VersionNum", version.value("VersionNum"));
    product.setValue("Version", "3.0");
    TableStore(db, product.def()).update(product);
    // Checkpoints so that both timed runs open a file with the log already folded in.
    db.exec("PRAGMA wal_checkpoint(TRUNCATE)");
    return databaseFile(home.dataDir());
}

// Times only SalesImport::run, since the text was read beforehand. A refusal, or any stored count
// other than kRows, ends the process with status 1, so no time is reported for a partial import.
double importMs(const QString& file, const SalesImport::SalesTable& table) {
    Database db(file);
    SalesImport::Options options;
    options.defaultCurrency = 1;
    QElapsedTimer timer;
    timer.start();
    const auto outcome = SalesImport::run(db, table, mapping(), options);
    // Converts nanoseconds to milliseconds, keeping the fractions that elapsed() would drop.
    const double ms = timer.nsecsElapsed() / 1e6;
    if (const Refusal* refusal = std::get_if<Refusal>(&outcome)) {
        std::fprintf(stderr, "import refused: %s\n", qPrintable(refusal->message));
        std::exit(1);
    }
    if (std::get<SalesImport::Outcome>(outcome).stored != kRows) {
        std::fprintf(stderr, "import stored %d rows\n", std::get<SalesImport::Outcome>(outcome).stored);
        std::exit(1);
    }
    return ms;
}

// For each row it inserts one user, one code tied to that user and one registration tied to both,
// all in one immediate transaction committed at the end.
double plainInsertsMs(const QString& file) {
    Database db(file);
    QElapsedTimer timer;
    timer.start();
    Transaction transaction(db, Database::Mode::Immediate);
    auto user = db.prepare("INSERT INTO Users (LastName, FirstName, EMail, Fraud, ValidEmail, NoSolicit) "
                           "VALUES (?1, ?2, ?3, 0, 1, 0)");
    auto code = db.prepare("INSERT INTO ProductIDs (ProductNum, RegistrationID, UserNum) VALUES ('WS3', ?1, ?2)");
    auto sale = db.prepare("INSERT INTO Registrations (UserNum, ProductID, Quantity, Price, DateBought, "
                           "ProductIDNum, Fraud, NumUpgrades, UserName, ProductName, Currency, NetIncome, FeeAmount, "
                           "TaxAmount, OrderNumber) VALUES (?1, 'WS3', 1, 29.0, ?2, ?3, 0, 0, ?4, 'WidgetSuite', 1, "
                           "27.84, 1.16, 0, ?5)");
    for (int row = 0; row < kRows; ++row) {
        user.bindAll({QStringLiteral("Plain%1").arg(row), QStringLiteral("F%1").arg(row), email(row)});
        user.run();
        user.reset();
        // Read right after the user insert, before the code insert replaces the last row id.
        const qint64 userNum = db.lastInsertRowId();
        // Codes are named WS3-PLAIN-n, so they never equal the import's WS3-IMPORT-n codes in the
        // same file.
        code.bindAll({QStringLiteral("WS3-PLAIN-%1").arg(row), userNum});
        code.run();
        code.reset();
        // At this point lastInsertRowId is the code's row, which becomes the registration's
        // ProductIDNum.
        sale.bindAll({userNum, QDate(2020, 1, 1).addDays(row % 1500).toString(Qt::ISODate), db.lastInsertRowId(),
                      QStringLiteral("Plain%1").arg(row), QStringLiteral("PLAIN-%1").arg(row)});
        sale.run();
        sale.reset();
    }
    transaction.commit();
    return timer.nsecsElapsed() / 1e6;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QString file = makeHome(dir);
    const auto read = SalesImport::readText(salesFile());
    const auto& table = std::get<SalesImport::SalesTable>(read);

    // The plain run goes first, into the same file, and commits before the import is timed.
    const double plain = plainInsertsMs(file);
    const double import = importMs(file, table);
    // For example, 4000 ms gives 100000 / 4 = 25,000 rows per second.
    const double rowsPerSecond = kRows / (import / 1000.0);
    std::printf("sales import of %d rows into %d registrations\n", kRows, bench::kRegistrations);
    std::printf("  plain SQLite inserts      %9.0f ms\n", plain);
    std::printf("  import                    %9.0f ms  (%.0f rows/s, %.2f x plain)\n", import, rowsPerSecond,
                import / plain);
    // The value is 20,000 over the measured rate: 25,000 rows/s gives 0.8, and anything at or
    // under the limit of 1.0 meets the goal.
    bench::printGoal("import time per row / the 20,000 rows/s goal (<= 1)", 20'000.0 / rowsPerSecond, 1.0);
    return 0;
}
