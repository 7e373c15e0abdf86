#include "support/CliRun.h"
#include "support/MailServers.h"
#include "support/OrderMails.h"

#include "data/TableSetup.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tv;
using namespace tv::test;

namespace {

TEST(OrdersPipelineTest, FetchedOrdersAreStoredByTheCommandOnce) {
    MailServers servers;
    for (int i = 1; i <= 3; ++i) {
        OrderMail order;
        order.orderNumber = i;
        order.email = QStringLiteral("buyer%1@example.org").arg(i);
        order.date = order.date.addSecs(i);
        servers.deliver(order.raw());
    }
    QTemporaryDir home;
    ASSERT_EQ(runCli({"--home", home.path(), "info"}).exitCode, 0);
    {
        Database db(databaseFile(QDir(home.path()).filePath("Data")));
        addSoftMartShop(db, 5);
    }
    const MailEndpoint server = servers.pop3(MailSecurity::Plain);
    const CliResult added =
        runCli({"--home", home.path(), "account", "add-pop3", "--description", "Shop", "--server",
                QStringLiteral("%1:%2").arg(server.host).arg(server.port), "--user", server.user, "--password-stdin",
                "--security", QString::number(int(server.security))},
               MailServers::Password.toUtf8() + '\n');
    ASSERT_EQ(added.exitCode, 0) << added.err.toStdString();

    EXPECT_EQ(runCli({"--home", home.path(), "fetch"}).out, "Shop: 3 new, 3 stored\n");
    const CliResult stored = runCli({"--home", home.path(), "orders"});
    EXPECT_EQ(stored.exitCode, 0) << stored.err.toStdString();
    EXPECT_EQ(stored.out, "stored REG=1 USER=1 CODE=WS3-0001\nstored REG=2 USER=2 CODE=WS3-0002\n"
                          "stored REG=3 USER=3 CODE=WS3-0003\n");

    EXPECT_EQ(runCli({"--home", home.path(), "fetch"}).out, "Shop: 0 new, 0 stored\n");
    const CliResult again = runCli({"--home", home.path(), "orders"});
    EXPECT_EQ(again.exitCode, 0);
    EXPECT_EQ(again.out, "");
}

} // namespace
