// Opens the queued-mails window over 100 and over 100,000 queued mails of a list mailing (each
// with a 3 KB body) and measures the time to open and paint it, beside raw SQLite counting the
// queue and reading its first page, and the memory the window holds while open against the
// size of the queued bodies.
// Goals: opening at 100,000 at most 3 times as long as at 100 (counting the queue and the grid
// header's size for every row grow with it; reading every mail, as the window once did, took a
// thousand times as long); the window holds at most a tenth of the bodies' size.
#include "BenchTiming.h"
#include "core/base/HomeDirectory.h"
#include "core/base/Settings.h"
#include "core/data/DataModule.h"
#include "core/data/GridModel.h"
#include "core/data/TableSetup.h"
#include "gui/app/MainWindow.h"
#include "gui/mail/out/TQueuedEmailsForm.h"

#include <QApplication>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>

using namespace tv;

namespace {

constexpr int kRepeats = 9;

QString body() {
    QString text = QStringLiteral("<p>Dear customer,</p>");
    while (text.size() < 3000)
        text += QStringLiteral("<p>Version 2.0 of our product is out, with many improvements.</p>");
    return text;
}

// Returns the bytes of the queued bodies.
qint64 generate(const QString& dataDir, int count) {
    Database db(databaseFile(dataDir));
    prepareTables(db);
    Transaction tx(db);
    auto mails = db.prepare("INSERT INTO EmailsToSend (SMTPDescription, SenderName, SenderAddress, Subject, "
                            "ToName, ToAddress, Text) VALUES ('Shop', 'Sales', 'sales@example.com', "
                            "'Version 2.0 is out', ?1, ?2, ?3)");
    const QString text = body();
    for (int i = 0; i < count; ++i) {
        mails.bindAll({QStringLiteral("Customer %1").arg(i), QStringLiteral("c%1@example.org").arg(i), text});
        mails.run();
        mails.reset();
    }
    tx.commit();
    db.exec("PRAGMA wal_checkpoint(TRUNCATE)");
    return qint64(count) * text.toUtf8().size();
}

struct Measured {
    double openMs = 0, rawMs = 0;
    qint64 heldKb = 0, bodiesKb = 0;
};

Measured measure(int count) {
    QTemporaryDir dir;
    HomeDirectory home(dir.path());
    home.ensureFolders();
    Measured m;
    m.bodiesKb = generate(home.dataDir(), count) / 1024;
    Settings settings(home);
    settings.load(QLocale(QLocale::English, QLocale::UnitedStates));
    settings.setBool(SettingKey::WizardRan, true);
    settings.setBool(SettingKey::ShowTips, false);
    DataModule data(home, settings);
    MainWindow main(data, settings);
    main.show();
    QApplication::processEvents();

    const qint64 before = bench::processKb("VmRSS");
    auto window = std::make_unique<TQueuedEmailsForm>(main, &main);
    window->show();
    QApplication::processEvents();
    m.heldKb = bench::processKb("VmRSS") - before;
    window.reset();
    QApplication::processEvents();

    m.openMs = bench::medianMs(kRepeats, [&] {
        TQueuedEmailsForm opened(main, &main);
        opened.show();
        QApplication::processEvents();
    });
    m.rawMs = bench::rawQueriesMs(
        databaseFile(home.dataDir()),
        {QStringLiteral("SELECT COUNT(*) FROM EmailsToSend"),
         QStringLiteral("SELECT rowid, ToName, ToAddress, Subject, SMTPDescription FROM EmailsToSend "
                        "ORDER BY SMTPDescription, rowid LIMIT %1")
             .arg(GridModel::kPageSize)},
        kRepeats);
    return m;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const Measured small = measure(100);
    const Measured large = measure(100'000);
    std::printf("%-16s %10s %10s %10s %12s\n", "queued mails", "open ms", "raw ms", "held MB", "bodies MB");
    for (const auto& [count, m] : {std::pair{100, small}, std::pair{100'000, large}})
        std::printf("%-16d %10.2f %10.2f %10.1f %12.1f\n", count, m.openMs, m.rawMs, m.heldKb / 1024.0,
                    m.bodiesKb / 1024.0);
    std::printf("\nGoals at 100,000 queued mails:\n");
    bench::printGoal("open at 100k / open at 100 (at most 3)", large.openMs / small.openMs, 3);
    bench::printGoal("memory held while open / the queued bodies (at most 0.1)",
                     double(large.heldKb) / large.bodiesKb, 0.1);
    return 0;
}
