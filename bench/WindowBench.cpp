// Opens the customers window, a registrations-sized grid and the Send To window over a million
// rows each, beside raw SQLite counting the rows and reading the same rows in the same process.
#include "BenchTiming.h"
#include "core/base/HomeDirectory.h"
#include "core/base/Settings.h"
#include "core/data/DataModule.h"
#include "core/data/FieldNames.h"
#include "core/data/GridModel.h"
#include "core/data/TableSetup.h"
#include "gui/app/MainWindow.h"
#include "gui/framework/TableWindow.h"
#include "gui/mail/out/TGetSendEmailListForm.h"
#include "gui/widgets/TableGrid.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>

using namespace tv;
using tv::bench::medianMs;

namespace {

constexpr int kRows = 1'000'000;
constexpr int kRepeats = 9;

void generate(const QString& dataDir) {
    Database db(databaseFile(dataDir));
    prepareTables(db);
    const QStringList names = {"Smith", "Jones",  "Miller", "Brown", "Garcia",
                               "Davis", "Wilson", "Moore",  "Clark", "Young"};
    Transaction tx(db);
    auto users = db.prepare("INSERT INTO Users (LastName, FirstName, Country, Fraud, ValidEmail, NoSolicit, EMail) "
                            "VALUES (?1, ?2, 'U.S.A.', ?3, 1, 0, ?4)");
    auto regs = db.prepare(
        "INSERT INTO Registrations (UserNum, ProductID, Quantity, Price, DateBought, Fraud, "
        "NumUpgrades, UserName, ProductName, Currency) VALUES (?1, 'P1', 1, 19.99, '2020-01-01', 0, "
        "0, ?2, 'Product 1', 1)");
    for (int i = 0; i < kRows; ++i) {
        const QString last = names[i % names.size()] + QString::number(i % 7919);
        users.bindAll({last, QStringLiteral("F%1").arg(i), i % 97 == 0, QStringLiteral("u%1@example.org").arg(i)});
        users.run();
        users.reset();
        regs.bindAll({1 + i, last});
        regs.run();
        regs.reset();
    }
    tx.commit();
    db.exec("PRAGMA wal_checkpoint(TRUNCATE)");
}

// The first page of the cursor's rows and their count with the plain C API: the baseline.
double rawFirstPage(const QString& file, const Cursor& cursor) {
    QVariantList params;
    const QString where = cursor.scopeSql(params);
    const QString table = cursor.def().name;
    const QString page = QStringLiteral("SELECT rowid, * FROM %1 WHERE %2 ORDER BY %3 LIMIT %4")
                             .arg(table, where, cursor.order().orderBy())
                             .arg(GridModel::kPageSize);
    const QString count = QStringLiteral("SELECT COUNT(*) FROM %1").arg(table);
    return bench::rawQueriesMs(file, {count, page}, kRepeats);
}

void report(const char* what, double windowMs, double rawMs) {
    std::printf("%-34s %10.2f %10.2f %8.2f\n", what, windowMs, rawMs, windowMs / rawMs);
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    HomeDirectory home(dir.path());
    home.ensureFolders();
    QElapsedTimer timer;
    timer.start();
    generate(home.dataDir());
    std::printf("generated %d users and %d registrations in %.1f s\n", kRows, kRows,
                timer.elapsed() / 1000.0);

    Settings settings(home);
    settings.load(QLocale(QLocale::English, QLocale::UnitedStates));
    DataModule data(home, settings);
    MainWindow main(data, settings);
    main.resize(1000, 800);
    main.show();
    QApplication::processEvents();
    const QString file = databaseFile(home.dataDir());

    std::printf("%-34s %10s %10s %8s\n", "", "window ms", "raw ms", "ratio");
    // The whole customers window: created, placed, shown and painted, then closed again.
    const double usersMs = medianMs(kRepeats, [&] {
        main.openTableWindow(QStringLiteral("TUsersForm"));
        QApplication::processEvents();
        main.closeTableWindow(QStringLiteral("TUsersForm"));
        QApplication::processEvents();
    });
    report("Users window (open, paint, close)", usersMs, rawFirstPage(file, data.mainCursor(tables::Users)));

    // A registrations-sized grid: the paged model and the grid view painting its first rows.
    Cursor& registrations = data.mainCursor(tables::Registrations);
    const double gridMs = medianMs(kRepeats, [&] {
        GridModel model(registrations);
        model.setColumns({"RegNum", "NumUpgrades", "UserName", "ProductName", "DateBought"});
        model.setDisplayText([&](const Record& r, const FieldDef& f) { return data.displayText(r, f); });
        TableGrid grid;
        grid.setModel(&model);
        grid.resize(800, 600);
        grid.show();
        QApplication::processEvents();
    });
    const double rawMs = rawFirstPage(file, registrations);
    report("Registrations grid (model + view)", gridMs, rawMs);
    // Most of an open is counting the rows, which the grid needs for its scroll bar.
    report("  of which the row count", medianMs(kRepeats, [&] { registrations.recordCount(); }), rawMs);

    // Every page of the customers in name order, one after the other, as scrolling to the end
    // or a selection of every row reads them; most have no middle initial.
    Cursor& users = data.mainCursor(tables::Users);
    report("Customers grid: every row in turn", medianMs(1, [&] {
               GridModel model(users);
               for (int row = 0; row < model.rowCount(); ++row)
                   model.rowIdAt(row);
           }),
           bench::rawQueriesMs(file,
                               {QStringLiteral("SELECT rowid, * FROM Users ORDER BY %1").arg(users.order().orderBy())},
                               1));

    // Send To: the customers who may be picked, a page of them shown; then every one of them
    // listed as recipients; then frauds let in, the current customer kept.
    const QString pickable =
        QStringLiteral("FROM Users WHERE ValidEmail = 1 AND EMail IS NOT NULL AND (Fraud <> 1 OR Fraud IS NULL) "
                       "AND (NoSolicit <> 1 OR NoSolicit IS NULL)");
    const QString byName = QStringLiteral("ORDER BY LastName COLLATE NOCASE, FirstName COLLATE NOCASE, "
                                          "MI COLLATE NOCASE, rowid");
    std::unique_ptr<TGetSendEmailListForm> sendTo;
    report("Send To window (open, paint)", medianMs(3, [&] {
               sendTo = std::make_unique<TGetSendEmailListForm>(main);
               sendTo->show();
               QApplication::processEvents();
           }),
           bench::rawQueriesMs(file,
                               {QStringLiteral("SELECT COUNT(*) %1").arg(pickable),
                                QStringLiteral("SELECT * %1 %2 LIMIT %3").arg(pickable, byName).arg(GridModel::kPageSize)},
                               kRepeats));
    report("  All Users as recipients", medianMs(3, [&] {
               sendTo->setMode(PickMode::PickUsers);
               sendTo->setMode(PickMode::AllUsers);
               QApplication::processEvents();
           }),
           bench::rawQueriesMs(file, {QStringLiteral("SELECT * %1 %2").arg(pickable, byName)}, 3));
    sendTo->setMode(PickMode::PickUsers);
    report("  every customer picked (Ctrl+A)", medianMs(1, [&] {
               sendTo->selectAllRows(true);
               QApplication::processEvents();
           }),
           bench::rawQueriesMs(file, {QStringLiteral("SELECT * %1 %2").arg(pickable, byName)}, 1));
    sendTo->selectAllRows(false);
    report("  Send to Frauds switched", medianMs(3, [&] {
               sendTo->fraudsBox()->click();
               QApplication::processEvents();
           }),
           bench::rawQueriesMs(file, {QStringLiteral("SELECT COUNT(*) %1").arg(pickable)}, 3));
    return 0;
}
