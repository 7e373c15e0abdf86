// `orders --reply` storing 10,000 recognised order mails into a data set that already holds a
// million registrations, each order's reply queued with it, then the replies sent to a local
// SMTP server; beside it, msmtp sending the same replies one process each. And the peak
// memory of `orders` over an In mailbox of 10,000 mails, 400 of them unrelated 1 MB mails.
// Goals: at least 1,000 orders stored and queued per second; replies sent at least 10 times
// faster than msmtp; the peak under 100 MB. And 10,000 sales of a product that takes signed keys
// stored in one transaction, as an import stores them, each making its key: at least 5,000 keys
// per second, beside the same sales taking pool codes.
#include "BenchTiming.h"
#include "LargeDataSet.h"
#include "MsmtpBaseline.h"
#include "core/base/HomeDirectory.h"
#include "core/data/Database.h"
#include "core/data/TableSetup.h"
#include "core/mail/MailMessage.h"
#include "core/mail/in/RawMail.h"
#include "core/orders/OrderStore.h"
#include "support/MailServers.h"
#include "support/OrderMails.h"
#include "support/SignedKeyShop.h"
#include "support/TestDatabase.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>
#include <sys/resource.h>

using namespace tv;

namespace {

constexpr int kOrders = 10'000;
constexpr int kBigMails = 400;
constexpr int kMsmtpMails = 300; // a sample: msmtp takes a process per mail
constexpr int kKeys = 10'000;

void fail(const QString& what) {
    std::fprintf(stderr, "%s\n", qPrintable(what));
    std::exit(1);
}

QString buyer(int i) {
    return QStringLiteral("buyer%1@example.net").arg(i);
}

void addOrderMails(Database& db, int count) {
    Transaction transaction(db);
    for (int i = 1; i <= count; ++i) {
        test::OrderMail mail;
        mail.firstName = QStringLiteral("F%1").arg(i);
        mail.lastName = QStringLiteral("Buyer%1").arg(i);
        mail.email = buyer(i);
        mail.orderNumber = i;
        mail.date = mail.date.addSecs(i);
        test::storeOrderMail(db, mail);
    }
    transaction.commit();
}

// A home with the shop, its reply template and an SMTP account; `orders` is run on it.
QString makeHome(const QTemporaryDir& dir, bool largeDataSet) {
    HomeDirectory home(dir.path());
    home.ensureFolders();
    if (largeDataSet)
        bench::generateLargeDataSet(home.dataDir());
    Database db(databaseFile(home.dataDir()));
    prepareTables(db);
    test::addSoftMartShop(db, kOrders + 10);
    test::addRecord(db, "RegistrationReplys",
                    {{"ProductNum", "SW-100"},
                     {"Description", "Thanks"},
                     {"EMailSubject", "Your Widget Studio key"},
                     {"Text", "<p>Dear [FirstName] [LastName],</p><p>your key is <b>[RegistrationID]</b>.</p>"}});
    return dir.path();
}

QProcess* startCli(const QString& home, const QStringList& args, QProcess& process) {
    process.start(QStringLiteral(TALLYVANE_CLI), QStringList{QStringLiteral("--home"), home} + args);
    if (!process.waitForStarted())
        fail(QStringLiteral("tallyvane-cli did not start"));
    return &process;
}

// Peak memory of `orders` over the big In mailbox, in MB; measured before any other child
// process ends, as the figure is the largest of the children waited for.
double ordersPeakMb() {
    QTemporaryDir dir;
    const QString home = makeHome(dir, false);
    {
        Database db(databaseFile(HomeDirectory(home).dataDir()));
        addOrderMails(db, kOrders - kBigMails);
        QByteArray big = "From: news@elsewhere.example\r\nSubject: Monthly digest\r\nMessage-ID: <big@x>\r\n\r\n";
        QRandomGenerator random(7);
        while (big.size() < 1024 * 1024)
            big += QByteArray::number(random.generate64(), 36) + (big.size() % 70 < 14 ? "\r\n" : " ");
        Transaction transaction(db);
        for (int i = 0; i < kBigMails; ++i)
            test::addRecord(db, "EMails",
                            {{"Deleted", false}, {"UniqueID", QStringLiteral("big-%1").arg(i)},
                             {"Date", QDateTime(QDate(2004, 1, 1), QTime(9, 0)).addSecs(i)},
                             {"SenderAddress", "news@elsewhere.example"}, {"Subject", "Monthly digest"},
                             {"Body", QString::fromLatin1(big)}, {"ContentType", "text/plain"}, {"MailBox", 2},
                             {"Size", int(big.size())}, {"RawMail", packRawMail(big)}});
        transaction.commit();
    }
    QProcess orders;
    startCli(home, {QStringLiteral("orders")}, orders);
    orders.waitForFinished(-1);
    if (orders.exitCode() != 0)
        fail(QStringLiteral("orders failed: %1").arg(QString::fromUtf8(orders.readAllStandardError())));
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    return double(usage.ru_maxrss) / 1024;
}

struct ReplyRun {
    double storeMs = 0; // until the last order was stored and its reply queued
    double sendMs = 0;  // the replies sent
    int stored = 0;
    int sent = 0;
};

ReplyRun ordersWithReplies(const QString& home) {
    QProcess orders;
    ReplyRun run;
    QElapsedTimer timer;
    timer.start();
    startCli(home, {QStringLiteral("orders"), QStringLiteral("--reply")}, orders);
    QByteArray pending;
    while (orders.state() != QProcess::NotRunning || orders.bytesAvailable() > 0) {
        if (orders.bytesAvailable() == 0)
            orders.waitForReadyRead(1000);
        pending += orders.readAllStandardOutput();
        qsizetype end = 0;
        while ((end = pending.indexOf('\n')) >= 0) {
            const QByteArray line = pending.left(end);
            pending.remove(0, end + 1);
            // Each order's line is printed as it is stored; the reply lines come once they
            // have all been sent, so the last order's line ends the store.
            if (line.startsWith("stored ")) {
                ++run.stored;
                run.storeMs = double(timer.nsecsElapsed()) / 1e6;
            }
            run.sent += line.startsWith("reply ") && line.endsWith(" sent") ? 1 : 0;
        }
    }
    orders.waitForFinished(-1);
    run.sendMs = double(timer.nsecsElapsed()) / 1e6 - run.storeMs;
    if (orders.exitCode() != 0)
        fail(QStringLiteral("orders --reply ended with %1: %2")
                 .arg(orders.exitCode())
                 .arg(QString::fromUtf8(orders.readAllStandardError())));
    return run;
}

void addSmtpAccount(const QString& home, const MailEndpoint& server) {
    QProcess add;
    startCli(home,
             {QStringLiteral("account"), QStringLiteral("add-smtp"), QStringLiteral("--description"),
              QStringLiteral("Shop"), QStringLiteral("--server"),
              QStringLiteral("%1:%2").arg(server.host).arg(server.port), QStringLiteral("--user"), server.user,
              QStringLiteral("--password-stdin"), QStringLiteral("--address"), QStringLiteral("sales@example.com"),
              QStringLiteral("--max-per-login"), QStringLiteral("100"), QStringLiteral("--security"),
              QStringLiteral("0")},
             add);
    add.write(server.password.toUtf8() + '\n');
    add.closeWriteChannel();
    add.waitForFinished(-1);
    if (add.exitCode() != 0)
        fail(QStringLiteral("account add-smtp failed"));
}

// The same kind of reply as a MIME file, sent by msmtp one process each.
double msmtpMsPerMail(const MailEndpoint& server, const QTemporaryDir& dir) {
    std::vector<bench::MsmtpMail> mails;
    for (int n = 1; n <= kMsmtpMails; ++n) {
        bench::MsmtpMail mail{{}, buyer(n)};
        mail.message.setSender(QString(), QStringLiteral("sales@example.com"));
        mail.message.addRecipient(QStringLiteral("F%1 Buyer%1").arg(n), buyer(n));
        mail.message.setSubject(QStringLiteral("Your Widget Studio key"));
        mail.message.setBodyLines(
            {QStringLiteral("<p>Dear F%1 Buyer%1,</p><p>your key is <b>WS3-%1</b>.</p>").arg(n)});
        mail.message.setContentType(QStringLiteral("text/html"));
        mails.push_back(std::move(mail));
    }
    return bench::msmtpSendMs(server, dir, mails) / kMsmtpMails;
}

// Milliseconds to store kKeys sales in one transaction: each making its signed key, or each
// taking the pool code of its number.
double storeSalesMs(bool signedKeys) {
    test::TestDatabase shop;
    test::addSoftMartShop(shop.db(), signedKeys ? 0 : kKeys);
    const Record product = signedKeys ? test::useSignedKeys(shop.db(), shop.folder(), QStringLiteral("SW-100"))
                                      : shop.store(QStringLiteral("Products")).select().front();
    OrderDraft draft;
    draft.productId = QStringLiteral("SW-100");
    draft.versionBoughtNum = product.value(QStringLiteral("VersionNum"));
    draft.currVersionNum = draft.versionBoughtNum;
    draft.dateBought = QDate(2026, 12, 16);
    QElapsedTimer timer;
    timer.start();
    Transaction transaction(shop.db());
    for (int i = 1; i <= kKeys; ++i) {
        draft.customer = QStringList{QStringLiteral("Buyer%1").arg(i), QStringLiteral("F%1").arg(i), {}, {}, {},
                                     {}, {}, {}, {}, {}, buyer(i)};
        draft.orderNumber = QString::number(i);
        draft.codeNum = signedKeys ? QVariant() : QVariant(i);
        if (OrderStore::store(shop.db(), draft).codeText.isEmpty())
            fail(QStringLiteral("sale %1 stored without a code").arg(i));
    }
    transaction.commit();
    return double(timer.nsecsElapsed()) / 1e6;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const double poolMs = storeSalesMs(false);
    const double keysMs = storeSalesMs(true);
    const double keysPerSecond = kKeys * 1000.0 / keysMs;
    std::printf("%d sales stored in one transaction: with signed keys made %.0f ms (%.0f keys/s, goal >= 5000); "
                "with pool codes %.0f ms (%.0f/s); ratio %.2f\n",
                kKeys, keysMs, keysPerSecond, poolMs, kKeys * 1000.0 / poolMs, keysMs / poolMs);

    const double peakMb = ordersPeakMb();

    QTemporaryDir dir;
    const QString home = makeHome(dir, true);
    {
        Database db(databaseFile(HomeDirectory(home).dataDir()));
        addOrderMails(db, kOrders);
    }
    test::MailServers servers(true);
    const MailEndpoint smtp = servers.smtp(MailSecurity::Plain);
    addSmtpAccount(home, smtp);
    const ReplyRun run = ordersWithReplies(home);
    if (run.stored != kOrders || run.sent != kOrders)
        fail(QStringLiteral("orders --reply stored %1 and sent %2 of %3").arg(run.stored).arg(run.sent).arg(kOrders));
    servers.clearMailbox();
    QTemporaryDir msmtpDir;
    const double msmtpPerMail = msmtpMsPerMail(smtp, msmtpDir);

    const double ordersPerSecond = kOrders * 1000.0 / run.storeMs;
    const double sendPerMail = run.sendMs / kOrders;
    std::printf("orders --reply: %d orders stored with their replies queued in %.0f ms: %.0f orders/s "
                "(goal >= 1000)\n",
                kOrders, run.storeMs, ordersPerSecond);
    std::printf("replies sent in %.0f ms: %.2f ms each; msmtp, one process per mail: %.2f ms each\n", run.sendMs,
                sendPerMail, msmtpPerMail);
    std::printf("ratio msmtp/orders --reply per reply = %.1f (goal >= 10)\n", msmtpPerMail / sendPerMail);
    std::printf("peak memory of orders over %d mails, %d of them 1 MB: %.1f MB (goal < 100)\n", kOrders, kBigMails,
                peakMb);
    bench::printGoal("seconds per 1,000 orders stored and queued (limit 1)", 1000.0 / ordersPerSecond, 1.0);
    bench::printGoal("reply send time / msmtp's (limit 0.1)", sendPerMail / msmtpPerMail, 0.1);
    bench::printGoal("peak memory of orders in MB / 100 (limit 1)", peakMb / 100, 1.0);
    bench::printGoal("seconds per 5,000 signed keys made and stored (limit 1)", 5000.0 / keysPerSecond, 1.0);
    return 0;
}
