// Stores 10,000 recognised order mails, one transaction each, into a data set that already
// holds a million registrations; beside it, plain SQLite doing the same rows per order
// (customer, registration, code, mail marker) in its own transactions in the same file.
#include "BenchTiming.h"
#include "LargeDataSet.h"
#include "base/HomeDirectory.h"
#include "data/Database.h"
#include "data/TableSetup.h"
#include "orders/AutomaticOrders.h"
#include "support/OrderMails.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>

using namespace tv;

namespace {

constexpr int kOrders = 10'000;

void addOrderMails(Database& db, int first, int count) {
    Transaction transaction(db);
    for (int i = first; i < first + count; ++i) {
        test::OrderMail mail;
        mail.orderNumber = i;
        mail.firstName = QStringLiteral("F%1").arg(i);
        mail.lastName = QStringLiteral("Buyer%1").arg(i);
        mail.email = QStringLiteral("buyer%1@example.net").arg(i);
        mail.date = mail.date.addSecs(i);
        test::storeOrderMail(db, mail);
    }
    transaction.commit();
}

// The rows an order writes, through the C API with statements prepared once.
double rawOrdersMs(const QString& file, int count) {
    sqlite3* db = nullptr;
    sqlite3_open(file.toUtf8().constData(), &db);
    sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;", nullptr, nullptr, nullptr);
    const char* sql[] = {
        "INSERT INTO Users (LastName, FirstName, EMail, Country, Fraud, ValidEmail, NoSolicit) "
        "VALUES ('Raw', 'R', 'raw@example.net', 'Germany', 0, 1, 0)",
        "INSERT INTO Registrations (UserNum, ProductID, Quantity, Price, DateBought, ProductIDNum, Fraud, "
        "NumUpgrades, UserName, ProductName, Currency, NetIncome) VALUES (last_insert_rowid(), 'SW-100', 1, "
        "24.5, '2004-12-25', NULL, 0, 0, 'Raw', 'Widget Studio', 1, 24.5)",
        "UPDATE ProductIDs SET UserNum = 1 WHERE rowid = (SELECT rowid FROM ProductIDs WHERE UserNum IS NULL "
        "AND ProductNum = 'SW-100' COLLATE NOCASE ORDER BY RegistrationID COLLATE NOCASE LIMIT 1)",
        "UPDATE EMails SET Deleted = 1 WHERE rowid = (SELECT rowid FROM EMails WHERE Deleted = 0 LIMIT 1)",
    };
    std::vector<sqlite3_stmt*> statements;
    for (const char* text : sql) {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, text, -1, &st, nullptr);
        statements.push_back(st);
    }
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < count; ++i) {
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        for (sqlite3_stmt* st : statements) {
            sqlite3_step(st);
            sqlite3_reset(st);
        }
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    }
    const double ms = timer.nsecsElapsed() / 1e6;
    for (sqlite3_stmt* st : statements)
        sqlite3_finalize(st);
    sqlite3_close(db);
    return ms;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    HomeDirectory home(dir.path());
    home.ensureFolders();
    bench::generateLargeDataSet(home.dataDir());
    const QString file = databaseFile(home.dataDir());
    {
        Database db(file);
        test::addSoftMartShop(db, 2 * kOrders);
        addOrderMails(db, 1, kOrders);
    }

    Database db(file);
    OrderSetup setup;
    setup.currency = 1;
    int stored = 0;
    QElapsedTimer timer;
    timer.start();
    AutomaticOrders::storeRecognised(db, setup, [&](const AutomaticOrders::Outcome& outcome) {
        stored += outcome.stored ? 1 : 0;
    });
    const double ordersMs = timer.nsecsElapsed() / 1e6;

    addOrderMails(db, kOrders + 1, kOrders); // the baseline marks these
    const double rawMs = rawOrdersMs(file, kOrders);

    std::printf("orders stored: %d of %d in %.0f ms: %.0f orders/s (goal >= 1000)\n", stored, kOrders, ordersMs,
                stored * 1000.0 / ordersMs);
    std::printf("raw SQLite, same rows per order: %.0f ms: %.0f orders/s; ratio %.2f\n", rawMs,
                kOrders * 1000.0 / rawMs, ordersMs / rawMs);
    return stored == kOrders ? 0 : 1;
}
