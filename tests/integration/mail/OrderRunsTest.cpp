// `orders --reply` runs beside each other, against a slow or refusing server, and killed at
// random: each order stored once with one code, and its reply sent or waiting in the queue.
#include "core/data/Schema.h"
#include "core/data/TableSetup.h"
#include "core/data/TableStore.h"
#include "support/CliRun.h"
#include "support/FakeMailServer.h"
#include "support/MailServers.h"
#include "support/OrderMails.h"
#include "support/TestDatabase.h"

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QRandomGenerator>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <signal.h>

using namespace tv;
using namespace tv::test;

namespace {

// A home with the SoftMart shop, a reply template and an SMTP account; order mails go straight
// into its In mailbox, as a fetch would leave them.
class OrdersHome {
  public:
    explicit OrdersHome(int codes) {
        EXPECT_EQ(runCli({"--home", path(), "info"}).exitCode, 0);
        Database db(file());
        addSoftMartShop(db, codes);
        addRecord(db, "RegistrationReplys",
                  {{"ProductNum", "SW-100"},
                   {"Description", "Thanks"},
                   {"EMailSubject", "Your Widget Studio key"},
                   {"Text", "<p>Dear [FirstName], your key is [RegistrationID].</p>"}});
    }

    QString path() const { return m_dir.path(); }
    QString file() const { return databaseFile(QDir(path()).filePath("Data")); }

    void addSmtp(const MailEndpoint& smtp, const QString& password, const QString& caFile = {}) const {
        QStringList args{"--home", path(), "account", "add-smtp", "--description", "Shop", "--server",
                         QStringLiteral("%1:%2").arg(smtp.host).arg(smtp.port), "--user", smtp.user,
                         "--password-stdin", "--address", "sales@example.com", "--max-per-login", "100",
                         "--security", QString::number(int(smtp.security))};
        if (!caFile.isEmpty())
            args << "--ca-file" << caFile;
        const CliResult added = runCli(args, password.toUtf8() + '\n');
        EXPECT_EQ(added.exitCode, 0) << added.err.toStdString();
    }

    // Orders from buyer<first>@example.org on, each with its own Message-ID.
    void addOrders(int first, int count) const {
        Database db(file());
        Transaction transaction(db);
        for (int i = first; i < first + count; ++i) {
            OrderMail order;
            order.firstName = QStringLiteral("F%1").arg(i);
            order.email = buyer(i);
            order.orderNumber = i;
            order.date = order.date.addSecs(i);
            storeOrderMail(db, order);
        }
        transaction.commit();
    }

    static QString buyer(int i) { return QStringLiteral("buyer%1@example.org").arg(i); }

    std::unique_ptr<QProcess> start(const QStringList& args) const {
        auto process = std::make_unique<QProcess>();
        process->start(QStringLiteral(TALLYVANE_CLI), QStringList{"--home", path()} + args);
        process->waitForStarted();
        return process;
    }

    qint64 count(const QString& table, const Filter& filter = {}) const {
        Database db(file());
        return TableStore(db, schema::table(table)).count(filter);
    }

    // Each order once, each code with one sale and held by that sale's buyer.
    void expectEachOrderOnce(int orders) const {
        Database db(file());
        const auto sales = TableStore(db, schema::table("Registrations")).select();
        EXPECT_EQ(int(sales.size()), orders);
        QSet<QString> messageIds;
        QSet<int> codes;
        for (const Record& sale : sales) {
            messageIds.insert(sale.text("MessageID"));
            codes.insert(sale.integer("ProductIDNum"));
            const auto code = TableStore(db, schema::table("ProductIDs"))
                                  .select(Filter::equals("ProductIDNum", sale.value("ProductIDNum")));
            ASSERT_EQ(code.size(), 1u);
            EXPECT_EQ(code.front().integer("UserNum"), sale.integer("UserNum"));
        }
        EXPECT_EQ(messageIds.size(), sales.size());
        EXPECT_EQ(codes.size(), sales.size());
        EXPECT_EQ(TableStore(db, schema::table("ProductIDs")).count(Filter::notEquals("UserNum", QVariant())),
                  qint64(sales.size()));
    }

    // The buyers of the stored orders, by address.
    QStringList buyers() const {
        Database db(file());
        QStringList addresses;
        for (const Record& user : TableStore(db, schema::table("Users")).select())
            addresses << user.text("EMail");
        return addresses;
    }

    // The addresses replies wait for in the queue.
    QStringList queuedTo() const {
        Database db(file());
        QStringList addresses;
        for (const Record& mail : TableStore(db, schema::table("EmailsToSend")).select())
            addresses << mail.text("ToAddress");
        return addresses;
    }

  private:
    QTemporaryDir m_dir;
};

// The recipients the SMTP server took mails for ("DATA <recipients>" lines), with how often.
QMap<QString, int> delivered(const QStringList& smtpLog) {
    QMap<QString, int> counts;
    for (const QString& line : smtpLog)
        if (line.startsWith("DATA "))
            for (const QString& to : line.mid(5).split(QLatin1Char(' '), Qt::SkipEmptyParts))
                ++counts[to];
    return counts;
}

using OrderRunsTest = MailServerSuite<true>;

TEST_F(OrderRunsTest, ThirtyOrdersAreAnsweredThroughOneLogin) {
    OrdersHome home(40);
    home.addSmtp(servers().smtp(MailSecurity::StartTls), MailServers::Password, servers().caFile());
    home.addOrders(1, 30);
    const qsizetype loginsBefore = servers().smtpLog().filter("AUTH").size();

    const CliResult run = runCli({"--home", home.path(), "orders", "--reply"});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.out.count("stored REG="), 30);
    EXPECT_EQ(run.out.count(QRegularExpression("reply REG=\\d+ sent\n")), 30);
    EXPECT_EQ(servers().smtpLog().filter("AUTH").size() - loginsBefore, 1);
    EXPECT_EQ(home.count("EmailsToSend"), 0);
}

TEST_F(OrderRunsTest, TwoRunsAtOnceStoreAndAnswerEachOrderOnce) {
    OrdersHome home(40);
    home.addSmtp(servers().smtp(MailSecurity::StartTls), MailServers::Password, servers().caFile());
    home.addOrders(1001, 30);
    const auto before = delivered(servers().smtpLog());

    const auto first = home.start({"orders", "--reply"});
    const auto second = home.start({"orders", "--reply"});
    QString out;
    for (QProcess* run : {first.get(), second.get()}) {
        ASSERT_TRUE(run->waitForFinished(120000));
        // A run that lost a race for a mail says so and skips it (exit 5); nothing else may fail.
        EXPECT_TRUE(run->exitCode() == 0 || run->exitCode() == 5) << run->readAllStandardError().toStdString();
        out += QString::fromUtf8(run->readAllStandardOutput());
    }
    EXPECT_EQ(out.count("stored REG="), 30) << out.toStdString();
    for (const QString& line : out.split('\n').filter("skipped"))
        EXPECT_TRUE(line.contains("already stored as registration")) << line.toStdString();
    home.expectEachOrderOnce(30);

    const auto after = delivered(servers().smtpLog());
    for (int i = 1001; i <= 1030; ++i)
        EXPECT_EQ(after.value(OrdersHome::buyer(i)) - before.value(OrdersHome::buyer(i)), 1) << i;
    EXPECT_EQ(home.count("EmailsToSend"), 0);
}

// Killed at any moment: every stored order is answered or its reply waits in the queue, no
// order is stored twice, no code goes to two buyers; at most the reply in flight at a kill
// goes out twice.
TEST_F(OrderRunsTest, KilledAtRandomNoOrderIsLostDoubledOrLeftWithoutItsReply) {
    constexpr int kRuns = 24;
    constexpr int kOrdersPerRun = 4;
    OrdersHome home(kRuns * kOrdersPerRun + 10);
    home.addSmtp(servers().smtp(MailSecurity::StartTls), MailServers::Password, servers().caFile());
    const auto before = delivered(servers().smtpLog());
    QElapsedTimer clock;
    clock.start();
    int stored = 0;
    int run = 0;
    for (; run < kRuns && clock.elapsed() < 150'000; ++run) {
        home.addOrders(2001 + run * kOrdersPerRun, kOrdersPerRun);
        const auto process = home.start({"orders", "--reply"});
        if (!process->waitForFinished(QRandomGenerator::global()->bounded(0, 3000)))
            ::kill(pid_t(process->processId()), SIGKILL);
        process->waitForFinished(10000);

        const QStringList buyers = home.buyers();
        stored = int(buyers.size());
        home.expectEachOrderOnce(stored);
        const auto sent = delivered(servers().smtpLog());
        const QStringList queued = home.queuedTo();
        for (const QString& buyer : buyers)
            EXPECT_TRUE(sent.value(buyer) > before.value(buyer) || queued.contains(buyer))
                << buyer.toStdString() << " after run " << run;
    }
    EXPECT_GE(run, 20);

    // A run left alone completes the orders, and what the kills left in the queue goes with
    // the next send run.
    EXPECT_EQ(runCli({"--home", home.path(), "orders", "--reply"}).exitCode, 0);
    EXPECT_EQ(home.count("Registrations"), home.count("EMails"));
    home.expectEachOrderOnce(int(home.count("EMails")));
    if (home.count("EmailsToSend") > 0)
        EXPECT_EQ(runCli({"--home", home.path(), "send-queue"}).exitCode, 0);
    EXPECT_EQ(home.count("EmailsToSend"), 0);
    const auto sent = delivered(servers().smtpLog());
    int twice = 0;
    for (const QString& buyer : home.buyers()) {
        const int replies = sent.value(buyer) - before.value(buyer);
        EXPECT_GE(replies, 1) << buyer.toStdString();
        EXPECT_LE(replies, 2) << buyer.toStdString();
        twice += replies - 1;
    }
    EXPECT_LE(twice, kRuns); // one reply in flight per kill at most
}

// A reply the server does not take stays queued, and the command says why: "try later" (4xx)
// and a server that is away are told apart from a refusal for good (5xx).
TEST(OrderRepliesNotTakenTest, StayQueuedWithTheirReason) {
    struct Case {
        const char* name;
        QString fault;
        QString line;
        bool sentLater;
    };
    const Case cases[] = {
        {"greylisted", "greylist", "reply REG=1 queued: 451 4.7.1 greylisted, try again later", true},
        {"refused for good", "rcpt-refused", "reply REG=1 not sent: 550 5.1.1 no such user", false},
    };
    for (const Case& c : cases) {
        FakeMailServer::Script script;
        script.fault = c.fault;
        script.faultAlways = true;
        FakeMailServer server({}, script);
        OrdersHome home(5);
        home.addSmtp(server.smtp(), server.smtp().password);
        home.addOrders(1, 1);

        const CliResult run = runCli({"--home", home.path(), "orders", "--reply"});
        EXPECT_EQ(run.exitCode, 6) << c.name << run.err.toStdString();
        EXPECT_EQ(run.out, "stored REG=1 USER=1 CODE=WS3-0001\n" + c.line + "\n") << c.name;
        EXPECT_EQ(home.queuedTo(), QStringList{OrdersHome::buyer(1)}) << c.name;

        const CliResult later = runCli({"--home", home.path(), "send-queue"});
        EXPECT_EQ(home.count("EmailsToSend"), c.sentLater ? 0 : 1) << c.name << later.out.toStdString();
    }
}

TEST(OrderRepliesNotTakenTest, AServerAwayLeavesTheReplyQueued) {
    OrdersHome home(5);
    MailEndpoint nowhere;
    nowhere.host = "127.0.0.1";
    nowhere.port = 1;
    nowhere.user = "shop";
    home.addSmtp(nowhere, "secret");
    home.addOrders(1, 2);
    const CliResult run = runCli({"--home", home.path(), "orders", "--reply"});
    EXPECT_EQ(run.exitCode, 6) << run.err.toStdString();
    EXPECT_EQ(run.out.count(QRegularExpression("reply REG=\\d queued: ")), 2) << run.out.toStdString();
    EXPECT_EQ(home.count("EmailsToSend"), 2);
    EXPECT_EQ(home.count("Registrations"), 2);
}

} // namespace
