/*
 * Runs MailRetrieval against a FakeMailServer that is scripted to misbehave, holding four mails of
 * known subject and size. After each run it checks that no mail is lost, doubled, cut short, or
 * removed from the server against its account's policy. The fixture builds a fresh RetrievalSetup
 * from the test home for each fetch, with an optional time-out, database file and a thread that
 * aborts after a delay. The tests cover a table of server faults under each deletion policy with
 * and without pipelining, deletion markers when sign-off fails, an abort during a stall, and a
 * full disk.
 */
#include "core/data/Schema.h"
#include "core/data/TableStore.h"
#include "core/mail/MailMessage.h"
#include "core/mail/in/MailRetrieval.h"
#include "core/mail/in/RetrievedMail.h"
#include "support/FakeMailServer.h"
#include "support/Pop3Account.h"
#include "support/TestHome.h"

#include <QDir>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QThread>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <thread>

using namespace tv;
using tv::test::FakeMailServer;

namespace {

// The number of mails that every fake server is given.
constexpr int Mails = 4;

// Index 0 is "Mail 1"; the subject is how stored records are matched back to their mail.
QString subjectOf(int index) {
    return QStringLiteral("Mail %1").arg(index + 1);
}

// A dot-stuffed line and a last line that shows whether the mail arrived whole.
QByteArray mail(int index, int bodyLines = 40) {
    QByteArray text = "From: \"Order Desk\" <orders@shop.example>\r\nTo: seller@example.com\r\nSubject: " +
                      subjectOf(index).toUtf8() + "\r\nDate: Tue, 05 Jan 2004 12:34:56 -0500\r\n\r\n";
    for (int line = 0; line < bodyLines; ++line)
        text += "Item " + QByteArray::number(line) + ": licence, quantity 1, price 29.95\r\n";
    // "End of mail" comes last, so a body cut short anywhere fails the endsWith check.
    text += ".a line that starts with a dot\r\nEnd of mail\r\n";
    return text;
}

std::vector<QByteArray> mails(int bodyLines = 40) {
    std::vector<QByteArray> result;
    for (int i = 0; i < Mails; ++i)
        result.push_back(mail(i, bodyLines));
    return result;
}

class RetrievalFaultTest : public ::testing::Test {
  protected:
    // The one-second default keeps the stall faults from holding a run for long.
    RetrievalOutcome fetch(int timeoutSeconds = 1, const QString& databaseFile = {}) {
        RetrievalSetup setup = RetrievalSetup::forHome(m_home.home(), m_home.settings());
        setup.timeoutSeconds = timeoutSeconds;
        if (!databaseFile.isEmpty())
            setup.databaseFile = databaseFile;
        MailRetrieval job(setup, m_home.data().passwords());
        // The aborter thread sleeps and then calls abort while run() blocks this thread. It is
        // joined before returning, because its lambda refers to the local job.
        if (m_abortAfterMs > 0) {
            std::thread aborter([&] {
                std::this_thread::sleep_for(std::chrono::milliseconds(m_abortAfterMs));
                job.abort();
            });
            const RetrievalOutcome outcome = job.run();
            aborter.join();
            return outcome;
        }
        return job.run();
    }

    // Given a database file, a separate connection is opened on that file; otherwise the home's
    // own database is read.
    std::vector<Record> stored(bool deleted, const QString& databaseFile = {}) {
        if (!databaseFile.isEmpty()) {
            Database db(databaseFile);
            return TableStore(db, schema::table("EMails")).select(Filter::equals("Deleted", deleted), {});
        }
        return TableStore(m_home.data().database(), schema::table("EMails"))
            .select(Filter::equals("Deleted", deleted), {});
    }

    // Every mail is stored at most once and whole, or still on the server, or both; a mail
    // leaves the server only through its account's policy.
    void expectNothingLostOrDoubled(const FakeMailServer& server, int policy,
                                    const QString& databaseFile = {}) {
        const QStringList onServer = server.mailsOnServer();
        const std::vector<Record> live = stored(false, databaseFile);
        for (int i = 0; i < Mails; ++i) {
            SCOPED_TRACE(subjectOf(i).toStdString());
            int copies = 0;
            for (const Record& r : live) {
                if (r.text("Subject") == subjectOf(i)) {
                    ++copies;
                    EXPECT_TRUE(r.text("Body").endsWith("End of mail")) << "cut short";
                    // The stored size must equal the mail as generated with m_bodyLines, so that
                    // field must match what the server was given.
                    EXPECT_EQ(r.integer("Size"), mail(i, m_bodyLines).size());
                }
            }
            EXPECT_LE(copies, 1);
            const bool there = onServer.contains(FakeMailServer::mailName(i));
            // A mail that is neither stored nor still on the server counts as lost.
            EXPECT_TRUE(copies == 1 || there) << "lost";
            if (!there) {
                // Only policy 1 may leave a mail gone from the server in this check.
                EXPECT_EQ(policy, 1) << "deleted against the policy";
            }
        }
        QFile transcript(QDir(m_home.home().logsDir()).filePath("POP3EmailLog.txt"));
        ASSERT_TRUE(transcript.open(QIODevice::ReadOnly)) << "no transcript";
        const QByteArray text = transcript.readAll();
        // The transcript must show the USER command and must never contain the text "secret".
        EXPECT_TRUE(text.contains("C: USER buyer"));
        EXPECT_FALSE(text.contains("secret"));
        // Removed, so the next check reads only the next run's transcript.
        transcript.remove();
    }

    test::TestHome m_home;
    int m_abortAfterMs = 0;
    int m_bodyLines = 40;
};

// Each misbehaviour hits the first session only: the run that meets it may store less, but
// loses nothing and stores nothing twice, and the next run picks up where it stopped; also
// when the RETRs run ahead of their replies.
TEST_F(RetrievalFaultTest, AMisbehavingServerNeverCostsAMail) {
    struct Case {
        const char* fault;
        int message; // the message it hits
        bool always;
        int storedFirst; // by the run that meets the fault
    };
    const std::vector<Case> cases{
        {"", 0, false, Mails},
        {"close-mid-retr", 2, false, 1},
        {"reset-mid-retr", 2, false, 1},
        {"stall-mid-retr", 2, false, 1},
        {"uidl-refused", 0, true, Mails}, // the substitute id serves instead
        {"list-refused", 0, false, Mails},
        {"dele-refused", 0, false, Mails},
        {"quit-refused", 0, false, Mails},
        // A mail that arrived whole is stored whatever size the server listed.
        {"wrong-list-size", 3, false, Mails},
        {"short-list-size", 3, false, Mails},
    };
    // Policies 0, 1 and 2 without pipelining, then 1 and 2 with RETRs sent ahead of their replies.
    const std::pair<int, bool> runs[] = {{0, false}, {1, false}, {2, false}, {1, true}, {2, true}};
    for (const Case& c : cases) {
        for (const auto& [policy, pipelining] : runs) {
            SCOPED_TRACE(std::string(c.fault) + ", policy " + std::to_string(policy) +
                         (pipelining ? ", pipelined" : ""));
            // Both tables are emptied so each combination starts with no stored mail and no
            // account; the account is added again below.
            m_home.data().database().exec("DELETE FROM EMails");
            m_home.data().database().exec("DELETE FROM Pop3");
            FakeMailServer::Script script;
            script.fault = c.fault;
            script.faultMessage = c.message;
            script.faultAlways = c.always;
            script.pop3Pipelining = pipelining;
            FakeMailServer server(mails(), script);
            test::addPop3Account(m_home.data(), "Shop", server.pop3(), policy);

            const RetrievalOutcome first = fetch();
            EXPECT_EQ(first.accounts.at(0).stored, c.storedFirst);
            // With no fault, "RETR 1" directly followed by "RETR 2" in the transcript shows that
            // the commands were sent ahead, which must happen only when pipelining.
            if (QLatin1String(c.fault).isEmpty()) {
                QFile transcript(QDir(m_home.home().logsDir()).filePath("POP3EmailLog.txt"));
                ASSERT_TRUE(transcript.open(QIODevice::ReadOnly));
                EXPECT_EQ(transcript.readAll().contains("C: RETR 1\nC: RETR 2\n"), pipelining) << "sent ahead";
            }
            const bool sizeOff = QLatin1String(c.fault).endsWith(QLatin1String("list-size"));
            // An error is expected when the first run stored fewer than four mails, when a listed
            // size was off, or when DELE was refused under policy 1.
            const bool reported =
                c.storedFirst < Mails || sizeOff || (QLatin1String(c.fault) == "dele-refused" && policy == 1);
            if (sizeOff) {
                EXPECT_TRUE(first.errors.join('\n').contains("Message 3 arrived whole")) << first.errors.join('\n').toStdString();
            }
            EXPECT_EQ(first.errors.isEmpty(), !reported) << first.errors.join('\n').toStdString();
            expectNothingLostOrDoubled(server, policy);
            // "POP3 1" is the first session in the server log. Without its QUIT, or with QUIT
            // refused, nothing may have been deleted.
            const bool signedOff = server.log().contains("POP3 1 C: QUIT");
            if (!signedOff || QLatin1String(c.fault) == "quit-refused") {
                EXPECT_TRUE(server.deleted().isEmpty());
            }

            // The second run must meet no fault, end with all four mails stored, and leave the
            // server empty under policy 1 and whole otherwise.
            const RetrievalOutcome second = fetch();
            EXPECT_TRUE(second.errors.isEmpty()) << second.errors.join('\n').toStdString();
            expectNothingLostOrDoubled(server, policy);
            EXPECT_EQ(stored(false).size(), size_t(Mails));
            EXPECT_EQ(server.mailsOnServer().size(), policy == 1 ? 0 : Mails);
        }
    }
}

// A message the user deleted here goes from the server only with policy 2, and its marker
// only once the server has signed off.
TEST_F(RetrievalFaultTest, DeletionMarkersOutliveAFailedSignOff) {
    // The empty fault is the control, in which deletion and sign-off both succeed.
    for (const char* fault : {"dele-refused", "quit-refused", ""}) {
        SCOPED_TRACE(fault);
        m_home.data().database().exec("DELETE FROM EMails");
        m_home.data().database().exec("DELETE FROM Pop3");
        FakeMailServer::Script script;
        script.fault = fault;
        FakeMailServer server(mails(), script);
        const int popNum = test::addPop3Account(m_home.data(), "Shop", server.pop3(), 2);
        TableStore emails(m_home.data().database(), schema::table("EMails"));
        // A marker for mail 0 of this account, as left when the user deletes a stored mail. The
        // account uses policy 2, so the mail should go from the server on the next run.
        Record marker = emails.newRecord();
        marker.setValue("Deleted", true);
        marker.setValue("UniqueID", FakeMailServer::mailName(0));
        marker.setValue("PopNum", popNum);
        emails.insert(marker);

        fetch();
        const bool failed = QLatin1String(fault) != "";
        // If DELE or QUIT fails, mail 0 stays on the server and its marker stays. If both succeed,
        // both are gone. The other three mails are stored either way.
        EXPECT_EQ(server.mailsOnServer().contains(FakeMailServer::mailName(0)), failed);
        EXPECT_EQ(stored(true).size(), failed ? 1u : 0u);
        EXPECT_EQ(stored(false).size(), size_t(Mails - 1));
    }
}

// Abort ends a run that waits for a silent server at once, not after the time-out.
TEST_F(RetrievalFaultTest, AbortEndsAStalledTransferAtOnce) {
    FakeMailServer::Script script;
    script.fault = "stall-mid-retr";
    FakeMailServer server(mails(), script);
    test::addPop3Account(m_home.data(), "Shop", server.pop3(), 1);
    // The abort comes after 500 ms, while the time-out is 60 s. Ending within 5 s therefore shows
    // that the abort, not the time-out, stopped the run.
    m_abortAfterMs = 500;
    QElapsedTimer timer;
    timer.start();
    const RetrievalOutcome outcome = fetch(60);
    EXPECT_LT(timer.elapsed(), 5000);
    EXPECT_TRUE(outcome.aborted);
    EXPECT_TRUE(outcome.errors.isEmpty()) << outcome.errors.join('\n').toStdString();
    // The server notes the close once it has noticed it.
    QDeadlineTimer noticed(5000);
    // Polls every 50 ms for up to 5 s until the server has logged the dropped connection.
    while (!server.log().contains("POP3 1 closed without QUIT") && !noticed.hasExpired())
        QThread::msleep(50);
    EXPECT_TRUE(server.log().contains("POP3 1 closed without QUIT"));
    EXPECT_EQ(server.mailsOnServer().size(), size_t(Mails));
    expectNothingLostOrDoubled(server, 1);
}

// A tmpfs too small for the mails; umounted lazily when the test ends.
class SmallDisk {
  public:
    // Mounting needs privileges. If it fails, `mounted` stays false and the test uses its
    // fallback.
    explicit SmallDisk(qint64 bytes) {
        const QByteArray options = "size=" + QByteArray::number(bytes);
        m_mounted =
            ::mount("tmpfs", m_dir.path().toLocal8Bit().constData(), "tmpfs", 0, options.constData()) == 0;
    }
    ~SmallDisk() {
        if (m_mounted)
            ::umount2(m_dir.path().toLocal8Bit().constData(), MNT_DETACH);
    }
    bool mounted() const { return m_mounted; }
    QString filePath(const QString& name) const { return m_dir.filePath(name); }
    // A remount with a larger size keeps the files already on the tmpfs.
    bool grow(qint64 bytes) {
        const QByteArray options = "size=" + QByteArray::number(bytes);
        return ::mount("tmpfs", m_dir.path().toLocal8Bit().constData(), "tmpfs", MS_REMOUNT,
                       options.constData()) == 0;
    }

  private:
    QTemporaryDir m_dir;
    bool m_mounted = false;
};

// The database's disk fills up while the mails are stored: nothing is stored, the mailbox on
// the server stays whole, and once there is room the next run stores every mail once.
TEST_F(RetrievalFaultTest, AFullDiskLeavesTheMailboxUntouched) {
    for (int policy : {0, 1, 2}) {
        SCOPED_TRACE(policy);
        m_home.data().database().exec("DELETE FROM EMails");
        m_home.data().database().exec("DELETE FROM Pop3");
        // 4000 lines of about 45 bytes make each mail about 180 KB, far more than the 64 KiB of
        // room left for the four mails.
        m_bodyLines = 4000;
        FakeMailServer server(mails(m_bodyLines));
        test::addPop3Account(m_home.data(), "Shop", server.pop3(), policy);

        QString databaseFile;
        std::unique_ptr<SmallDisk> disk;
        const QString copy = QDir(m_home.path()).filePath("copy.db");
        QFile::remove(copy);
        // VACUUM INTO writes a compact copy of the current database, account included, whose size
        // sets the tmpfs size. The old copy is removed first because SQLite refuses an existing
        // non-empty target.
        m_home.data().database().exec("VACUUM INTO ?1", {copy});
        disk = std::make_unique<SmallDisk>(QFileInfo(copy).size() + 64 * 1024);
        if (disk->mounted()) {
            databaseFile = disk->filePath("Tallyvane.db");
            ASSERT_TRUE(QFile::copy(copy, databaseFile));
        } else {
            // No tmpfs to be had: a failing insert stands in for the full disk.
            m_home.data().database().exec("CREATE TRIGGER full BEFORE INSERT ON EMails "
                                          "BEGIN SELECT RAISE(ABORT, 'database or disk is full'); END");
        }

        // The full-disk run must report the error, delete nothing from the server, and lose
        // nothing.
        const RetrievalOutcome full = fetch(1, databaseFile);
        EXPECT_TRUE(full.errors.join('\n').contains("disk is full")) << full.errors.join('\n').toStdString();
        EXPECT_EQ(server.mailsOnServer().size(), size_t(Mails));
        EXPECT_TRUE(server.deleted().isEmpty());
        expectNothingLostOrDoubled(server, policy, databaseFile);

        // Growing the tmpfs to 64 MiB, or dropping the trigger, gives the next run room to store
        // all four mails once.
        if (disk->mounted())
            ASSERT_TRUE(disk->grow(64 * 1024 * 1024));
        else
            m_home.data().database().exec("DROP TRIGGER full");
        const RetrievalOutcome roomy = fetch(1, databaseFile);
        EXPECT_TRUE(roomy.errors.isEmpty()) << roomy.errors.join('\n').toStdString();
        expectNothingLostOrDoubled(server, policy, databaseFile);
        EXPECT_EQ(stored(false, databaseFile).size(), size_t(Mails));
        EXPECT_EQ(server.mailsOnServer().size(), policy == 1 ? 0 : Mails);
    }
}

} // namespace
