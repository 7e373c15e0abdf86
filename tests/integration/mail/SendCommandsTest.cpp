/*
 * Drives the built command-line program end to end against a fake mail server and a throwaway home
 * folder, and checks the queue and send-queue commands by their exit codes, their printed text and
 * what ends up in the database or the server log. The first test adds an SMTP account, queues
 * mails and sends them. The second checks which input is refused and how an accepted address is
 * split into its parts. Each command runs as its own process, so one step passes state to the next
 * only through files under the home folder.
 */
#include "core/data/Database.h"
#include "core/mail/out/sending/OutgoingQueue.h"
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
    // The server argument is built as host:port from the fake server's endpoint. The password goes
    // in on standard input, ending in a newline, because --password-stdin is given.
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

    // The body still holds [FirstName], so this run without --send-anyway must fail. The two sent
    // mails counted later show that it stored nothing.
    const CliResult refused = runCli(queue);
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_TRUE(refused.err.contains("This mail still holds unmerged fields: [FirstName]")) << refused.err.toStdString();
    EXPECT_EQ(runCli(queue + QStringList{"--send-anyway"}).exitCode, 0);
    // A missing attachment fails the whole command. Of the four queue runs, only those at 44 and
    // 46 store a mail, which is why send-queue later reports exactly two.
    EXPECT_EQ(runCli(queue + QStringList{"--send-anyway", "--attach", home.filePath("missing.pdf")}).exitCode, 1);
    EXPECT_EQ(runCli(queue + QStringList{"--send-anyway"}).exitCode, 0);

    const CliResult sent = runCli({"--home", home.path(), "send-queue"});
    EXPECT_EQ(sent.exitCode, 0) << sent.out.toStdString() << sent.err.toStdString();
    EXPECT_EQ(sent.out, "sent 1\nsent 2\n");
    // The fake server logs one DATA line for each mail it takes, so a count of 2 shows that no
    // mail went out twice.
    EXPECT_EQ(server.log().filter(QRegularExpression("^SMTP \\d+ DATA ")).size(), 2);

    // The run above emptied the queue, so this one has nothing to send and still exits with 0.
    const CliResult empty = runCli({"--home", home.path(), "send-queue"});
    EXPECT_EQ(empty.exitCode, 0);
    EXPECT_EQ(empty.out, "Nothing is queued\n");
}

// queue takes a plain address or a name with its address and stores the two parts; a line
// break in a header value or a body that is not UTF-8 is refused before anything is queued.
TEST(SendCommandsTest, QueueChecksWhatItIsGiven) {
    QTemporaryDir home;
    // This test only queues and never sends, so the account's server address is never contacted.
    ASSERT_EQ(runCli({"--home", home.path(), "account", "add-smtp", "--description", "Shop", "--server",
                      "127.0.0.1:1", "--user", "shop", "--password-stdin", "--address", "sales@example.com"},
                     "secret\n")
                  .exitCode,
              0);
    // Writes the raw bytes to a file in the home folder and returns its path. The file is closed
    // when the QFile is destroyed on return.
    const auto bodyFile = [&](const char* name, const QByteArray& bytes) {
        QFile file(home.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    };
    const QString utf8 = bodyFile("utf8.txt", "Gr\xc3\xbc\xc3\x9f Gott");
    // Holds the same words as the UTF-8 file but in Latin-1 bytes. The byte at index 2 is the
    // first one that is not valid UTF-8, which gives the "(byte 2)" in the expected message.
    const QString latin1 = bodyFile("latin1.txt", "Gr\xfc\xdf Gott");
    const auto queue = [&](const QString& to, const QString& subject, const QString& body,
                           const QStringList& more = {}) {
        return runCli(QStringList{"--home", home.path(), "queue", "--to", to, "--subject", subject,
                                  "--body-file", body} +
                      more);
    };
    struct Refusal {
        const char* what;
        CliResult result;
        QString message;
    };
    // Each command runs while this vector is built, so all five have finished before the loop
    // checks them. Each expected message is matched as a substring of standard error.
    const std::vector<Refusal> refusals{
        {"to with a line break", queue("a@example.org\r\nBcc: x@evil.example", "Hi", utf8),
         "--to holds a line break"},
        {"subject with a line break", queue("a@example.org", "Hi\nBcc: x@evil.example", utf8),
         "--subject holds a line break"},
        {"no address", queue("Jane Doe", "Hi", utf8),
         "--to is neither an address nor Name <address>: Jane Doe"},
        {"not UTF-8", queue("a@example.org", "Hi", latin1), latin1 + " is not UTF-8 (byte 2)"},
        {"unknown charset", queue("a@example.org", "Hi", latin1, {"--charset", "no-such-charset"}),
         "Unknown charset no-such-charset"},
    };
    for (const Refusal& r : refusals) {
        SCOPED_TRACE(r.what);
        EXPECT_EQ(r.result.exitCode, 1);
        EXPECT_TRUE(r.result.err.contains(r.message)) << r.result.err.toStdString();
    }

    // The quoted display name holds a comma, and it must be kept whole rather than split at that
    // comma.
    EXPECT_EQ(queue("\"Doe, Jane\" <jane@example.com>", "One", utf8).exitCode, 0);
    // With --charset ISO-8859-1 the Latin-1 file is accepted and decoded, so its stored text
    // matches the UTF-8 one, as checked at 113.
    EXPECT_EQ(queue("bob@example.com", "Two", latin1, {"--charset", "ISO-8859-1"}).exitCode, 0);
    // The refusals above stored nothing, so only the two accepted mails are expected, in the order
    // they were queued.
    const Database db(home.filePath("Data/Tallyvane.db"));
    const std::vector<QueuedMail> queued = OutgoingQueue(db).all();
    ASSERT_EQ(queued.size(), 2u);
    EXPECT_EQ(queued[0].toName, "Doe, Jane");
    EXPECT_EQ(queued[0].toAddress, "jane@example.com");
    EXPECT_TRUE(queued[0].text.contains(QString::fromUtf8("Grüß Gott")));
    // A plain address is stored with an empty name.
    EXPECT_EQ(queued[1].toName, "");
    EXPECT_EQ(queued[1].toAddress, "bob@example.com");
    EXPECT_TRUE(queued[1].text.contains(QString::fromUtf8("Grüß Gott")));
}

} // namespace
