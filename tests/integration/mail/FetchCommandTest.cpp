/*
 * Exercises the command-line account and fetch commands against local mail servers. A POP3 account
 * over TLS is added with its password on standard input and fetched from twice. A second account
 * is then added whose CA file does not match the server's certificate. Exit code 0 marks success,
 * 1 a failed fetch and 2 a usage error.
 */
#include "support/CliRun.h"
#include "support/MailServers.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tv;
using namespace tv::test;

namespace {

// The password is not among these arguments but read from standard input, and the security mode is
// passed as the enum's integer value.
QStringList addPop3(const QString& home, const QString& description, const MailEndpoint& server,
                    const QString& caFile) {
    return {"--home",
            home,
            "account",
            "add-pop3",
            "--description",
            description,
            "--server",
            QStringLiteral("%1:%2").arg(server.host).arg(server.port),
            "--user",
            server.user,
            "--password-stdin",
            "--security",
            QString::number(int(server.security)),
            "--ca-file",
            caFile};
}

TEST(FetchCommandTest, AddsAccountsAndFetchesOverThem) {
    MailServers servers;
    // HTML is turned into formatted text on the way in, also without a window system.
    servers.deliver(
        "From: orders@shop.example\r\nSubject: Order 9\r\nDate: Tue, 05 Jan 2004 12:34:56 -0500\r\n"
        "Content-Type: text/html\r\n\r\n<p>Hi <b>there</b></p>\r\n");
    QTemporaryDir home;
    const MailEndpoint tls = servers.pop3(MailSecurity::Tls);
    // The trailing newline ends the password line read from standard input.
    const QByteArray password = MailServers::Password.toUtf8() + '\n';

    CliResult added = runCli(addPop3(home.path(), "Shop", tls, servers.caFile()), password);
    ASSERT_EQ(added.exitCode, 0) << added.err.toStdString();
    CliResult fetched = runCli({"--home", home.path(), "fetch"});
    EXPECT_EQ(fetched.exitCode, 0) << fetched.err.toStdString();
    // The one delivered mail is new and stored on the first fetch; the second fetch does not take
    // it again.
    EXPECT_EQ(fetched.out, "Shop: 1 new, 1 stored\n");
    fetched = runCli({"--home", home.path(), "fetch"});
    EXPECT_EQ(fetched.out, "Shop: 0 new, 0 stored\n");

    // A server whose certificate no trusted CA signed ends the run with exit 1.
    added = runCli(addPop3(home.path(), "Trap", tls, servers.otherCaFile()), password);
    ASSERT_EQ(added.exitCode, 0) << added.err.toStdString();
    fetched = runCli({"--home", home.path(), "fetch"});
    EXPECT_EQ(fetched.exitCode, 1);
    // Both accounts are still reported, and the failing one's error text follows "Trap => ".
    EXPECT_TRUE(fetched.out.startsWith("Shop: 0 new, 0 stored\nTrap: 0 new, 0 stored\nTrap => "))
        << fetched.out.toStdString();

    // Missing or bad options are usage errors.
    EXPECT_EQ(runCli({"--home", home.path(), "account", "add-pop3", "--description", "X"}).exitCode, 2);
    QStringList badPolicy = addPop3(home.path(), "Y", tls, servers.caFile());
    badPolicy << "--policy"
              << "7";
    EXPECT_EQ(runCli(badPolicy, password).exitCode, 2);
    // Adding the account succeeds with exit 0 even though the port given is the POP3S one.
    const CliResult smtp =
        runCli({"--home", home.path(), "account", "add-smtp", "--description", "Out", "--server",
                "127.0.0.1:" + QString::number(servers.pop3sPort()), "--user", "u", "--password-stdin",
                "--address", "me@example.com", "--max-per-login", "20"},
               password);
    EXPECT_EQ(smtp.exitCode, 0) << smtp.err.toStdString();
}

} // namespace
