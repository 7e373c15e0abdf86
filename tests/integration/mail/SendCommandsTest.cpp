#include "support/CliRun.h"
#include "support/FakeMailServer.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tv;
using namespace tv::test;

namespace {

// queue stores mails for a script, refusing one that still holds merge tokens unless told;
// send-queue sends them all, one line per mail, and says by its exit code whether all went.
TEST(SendCommandsTest, QueueThenSendTheQueue) {
    FakeMailServer server;
    QTemporaryDir home;
    const MailEndpoint smtp = server.smtp();
    ASSERT_EQ(runCli({"--home", home.path(), "account", "add-smtp", "--description", "Shop", "--server",
                      QStringLiteral("%1:%2").arg(smtp.host).arg(smtp.port), "--user", smtp.user,
                      "--password-stdin", "--address", "sales@example.com", "--security", "0"},
                     smtp.password.toUtf8() + '\n')
                  .exitCode,
              0);
    // The first account becomes the one mail runs use.
    QFile settings(home.filePath("Tallyvane.INI"));
    ASSERT_TRUE(settings.open(QIODevice::ReadOnly));
    EXPECT_TRUE(settings.readAll().contains("SMTPDescription=Shop"));
    const QString body = home.filePath("body.html");
    QFile file(body);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<p>Dear [FirstName], thank you.</p>");
    file.close();
    const QStringList queue{"--home", home.path(), "queue", "--account", "shop", "--to", "buyer@example.org",
                            "--subject", "Thanks", "--body-file", body};

    const CliResult refused = runCli(queue);
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_TRUE(refused.err.contains("This mail still holds unmerged fields: [FirstName]")) << refused.err.toStdString();
    EXPECT_EQ(runCli(queue + QStringList{"--send-anyway"}).exitCode, 0);
    EXPECT_EQ(runCli(queue + QStringList{"--send-anyway", "--attach", home.filePath("missing.pdf")}).exitCode, 1);
    EXPECT_EQ(runCli(queue + QStringList{"--send-anyway"}).exitCode, 0);

    const CliResult sent = runCli({"--home", home.path(), "send-queue"});
    EXPECT_EQ(sent.exitCode, 0) << sent.out.toStdString() << sent.err.toStdString();
    EXPECT_EQ(sent.out, "sent 1\nsent 2\n");
    EXPECT_EQ(server.log().filter(QRegularExpression("^SMTP \\d+ DATA ")).size(), 2);

    const CliResult empty = runCli({"--home", home.path(), "send-queue"});
    EXPECT_EQ(empty.exitCode, 1);
    EXPECT_EQ(empty.out, "No Records Match Criteria\n");
}

} // namespace
