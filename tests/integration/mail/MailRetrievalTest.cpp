/*
 * Drives MailRetrieval against test POP3 servers and checks what ends up in the EMails table, on
 * disk and on the server. The fixture registers POP3 accounts in a test home. fetch builds a
 * RetrievalSetup from that home, lets a test hook into the job before it runs, and returns its
 * RetrievalOutcome. mails reads stored rows back, split by their Deleted flag, and markDeleted
 * sets that flag the way a local delete would, so later fetches show how each account policy
 * reacts. Tests that need two separate servers start their own FakeMailServer instances instead of
 * using the shared mailbox.
 */
#include "core/mail/in/MailRetrieval.h"

#include "core/data/Schema.h"
#include "core/data/TableStore.h"
#include "support/FakeMailServer.h"
#include "support/MailServers.h"
#include "support/Pop3Account.h"
#include "support/TestHome.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace tv;
using tv::test::MailServers;
using tv::test::MailServerSuite;

namespace {

// Builds a plain-text order mail with CRLF line ends. The date defaults to a well-formed RFC 2822
// value with a -0500 zone, and one test passes an unreadable date to reach the date error path.
QByteArray plainMail(const QString& subject, const QString& date = "Tue, 05 Jan 2004 12:34:56 -0500") {
    return QStringLiteral("From: \"Order Desk\" <orders@shop.example>\r\nTo: seller@example.com\r\n"
                          "Subject: %1\r\nDate: %2\r\n\r\nLast Name: Smith\r\nFirst Name: Ann\r\n")
        .arg(subject, date)
        .toUtf8();
}

// HTML text, an attached HTML page, and a file whose name tries to leave the attachments folder.
const QByteArray MixedMail =
    "From: buyer@example.org\r\nSubject: Files\r\nDate: 5 Jan 04 9:05:07 +0000\r\n"
    "MIME-Version: 1.0\r\nContent-Type: multipart/mixed; boundary=\"b1\"\r\n\r\n"
    "--b1\r\nContent-Type: text/html; charset=utf-8\r\n\r\n<p>Hello <b>seller</b></p>\r\n"
    "--b1\r\nContent-Type: text/html\r\nContent-Disposition: attachment; filename=\"extra.htm\"\r\n\r\n"
    "<p>Attached page</p>\r\n"
    "--b1\r\nContent-Type: application/octet-stream\r\n"
    "Content-Disposition: attachment; filename=\"../../evil.txt\"\r\n"
    "Content-Transfer-Encoding: base64\r\n\r\naGVsbG8=\r\n--b1--\r\n";

// The only per-test state is the test home and the attachment switch; the mail servers come from
// MailServerSuite.
class MailRetrievalTest : public MailServerSuite<> {
  protected:
    void SetUp() override {
        // The suite's mailbox is shared, so it is emptied before each test; otherwise mail
        // delivered by an earlier test would be counted as new.
        servers().clearMailbox();
        m_home.data();
    }

    // Registers a POP3 account on the shared server with the given security and returns its
    // PopNum. The tests use policy 0 to keep mail on the server, 1 to delete it once retrieved and
    // 2 to delete it when it is deleted locally, as the policy test shows. An empty caFile keeps
    // the endpoint's own.
    int addAccount(const QString& description, int policy, MailSecurity security = MailSecurity::Plain,
                   bool parsersOnly = false, const QString& caFile = {}) {
        MailEndpoint server = servers().pop3(security);
        if (!caFile.isEmpty())
            server.caFile = caFile;
        return test::addPop3Account(m_home.data(), description, server, policy, parsersOnly);
    }

    // A new MailRetrieval is built for each call, so each fetch is a separate run. prepare runs
    // after construction and before run, which is where a test can connect to the job's signals,
    // as the abort test does.
    RetrievalOutcome fetch(const std::function<void(MailRetrieval&)>& prepare = {}) {
        RetrievalSetup setup = RetrievalSetup::forHome(m_home.home(), m_home.settings());
        setup.saveAttachments = m_saveAttachments;
        MailRetrieval job(setup, m_home.data().passwords());
        if (prepare)
            prepare(job);
        return job.run();
    }

    // Returns live mails when deleted is false, or the Deleted markers left by local deletes when
    // it is true, in EMailsTableIndex1 order.
    std::vector<Record> mails(bool deleted = false) {
        return TableStore(m_home.data().database(), schema::table("EMails"))
            .select(Filter::equals("Deleted", deleted), "EMailsTableIndex1");
    }
    // Writes a copy of the row back with Deleted set, so the row stays as a marker that later
    // fetches keep or drop according to the account's policy.
    void markDeleted(const Record& mail) {
        Record marker = mail;
        marker.setValue("Deleted", true);
        TableStore(m_home.data().database(), schema::table("EMails")).update(marker);
    }

    test::TestHome m_home;
    bool m_saveAttachments = false;
};

TEST_F(MailRetrievalTest, StoresNewMailOnceAndNeverTwice) {
    servers().deliver(plainMail("Order 1"));
    servers().deliver(MixedMail);
    const int popNum = addAccount("Shop", 0);
    // The switch is read when fetch builds the setup, so it must be set before the first fetch.
    m_saveAttachments = true;
    // Creating evil.txt in the attachments folder beforehand forces a name clash. The attachment
    // named ../../evil.txt must be reduced to evil.txt inside the folder and then saved as
    // evil1.txt, not over this file.
    QDir(m_home.home().attachmentsDir()).mkpath(".");
    QFile taken(QDir(m_home.home().attachmentsDir()).filePath("evil.txt"));
    ASSERT_TRUE(taken.open(QIODevice::WriteOnly));
    taken.close();

    const RetrievalOutcome first = fetch();
    EXPECT_TRUE(first.errors.isEmpty()) << first.errors.join('\n').toStdString();
    ASSERT_EQ(first.accounts.size(), 1u);
    EXPECT_EQ(first.accounts[0].newMessages, 2);
    EXPECT_EQ(first.accounts[0].stored, 2);

    // The POP3 transcript must show the second message being retrieved, and it must never contain
    // the account password.
    QFile log(QDir(m_home.home().logsDir()).filePath("POP3EmailLog.txt"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QByteArray transcript = log.readAll();
    EXPECT_TRUE(transcript.contains("C: RETR 2"));
    EXPECT_FALSE(transcript.contains(MailServers::Password.toUtf8()));

    std::vector<Record> stored = mails();
    ASSERT_EQ(stored.size(), 2u);
    // Sorting by subject puts Files before Order 1, which fixes which index holds which mail
    // whatever order they were retrieved in.
    std::sort(stored.begin(), stored.end(),
              [](const Record& a, const Record& b) { return a.text("Subject") < b.text("Subject"); });
    const Record& files = stored[0];
    const Record& order = stored[1];
    EXPECT_EQ(order.text("Subject"), "Order 1");
    EXPECT_EQ(order.text("Sender"), "Order Desk");
    EXPECT_EQ(order.text("SenderAddress"), "orders@shop.example");
    // The -0500 zone is not applied: Date holds the clock time as written, and DateString keeps
    // the header text unchanged.
    EXPECT_EQ(order.value("Date").toDateTime(), QDateTime(QDate(2004, 1, 5), QTime(12, 34, 56)));
    EXPECT_EQ(order.text("DateString"), "Tue, 05 Jan 2004 12:34:56 -0500");
    // CRLF line ends become LF, and the final line end is dropped.
    EXPECT_EQ(order.text("Body"), "Last Name: Smith\nFirst Name: Ann");
    EXPECT_EQ(order.integer("MailBox"), 2);
    EXPECT_TRUE(order.flag("New"));
    EXPECT_EQ(order.value("OnServerAsOf").toDate(), QDate::currentDate());
    EXPECT_EQ(order.integer("PopNum"), popNum);
    EXPECT_EQ(order.text("ContentType"), "text/plain");
    EXPECT_FALSE(order.text("UniqueID").isEmpty());
    EXPECT_GT(order.integer("Size"), 0);

    EXPECT_EQ(files.text("Sender"), "buyer@example.org");
    EXPECT_EQ(files.text("ContentType"), "multipart/mixed");
    EXPECT_TRUE(files.text("Body").contains("<!DOCTYPE")); // formatted text
    EXPECT_TRUE(files.text("Body").contains("seller"));
    EXPECT_TRUE(files.text("Body").contains("Attached page"));
    EXPECT_EQ(files.text("Attachments"), "evil1.txt"); // inside the folder, next to the file already there
    // The saved file holds the decoded part content, and nothing was written in the home folder,
    // where ../../ would otherwise have led.
    QFile saved(QDir(m_home.home().attachmentsDir()).filePath("evil1.txt"));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), "hello");
    EXPECT_FALSE(QFile::exists(QDir(m_home.path()).filePath("evil.txt")));

    // Policy 0 leaves both messages on the server, so the second fetch lists them again; the zero
    // counts show they are recognised as already stored and not imported twice.
    const RetrievalOutcome second = fetch();
    EXPECT_EQ(second.accounts[0].newMessages, 0);
    EXPECT_EQ(second.accounts[0].stored, 0);
    EXPECT_EQ(mails().size(), 2u);
    EXPECT_EQ(servers().messagesOnServer(), 2);
}

TEST_F(MailRetrievalTest, EachServerPolicyDeletesWhenItSays) {
    struct Case {
        int policy;
        int leftAfterRetrieval;
        int leftAfterLocalDelete;
        bool markerKept;
    };
    // Each case gives the policy, the messages left on the server after the first fetch, the
    // messages left after one mail is marked deleted and fetched again, and whether its Deleted
    // marker survives that second fetch. Only policy 2 removes the message from the server on a
    // local delete, and it then drops the marker.
    for (const Case& c : {Case{0, 2, 2, true}, Case{1, 0, 0, false}, Case{2, 2, 1, false}}) {
        SCOPED_TRACE(c.policy);
        // The mailbox, the stored mails and the accounts are reset on each pass, so no case sees
        // another case's messages or accounts.
        servers().clearMailbox();
        m_home.data().database().exec("DELETE FROM EMails");
        m_home.data().database().exec("DELETE FROM Pop3");
        servers().deliver(plainMail("First"));
        servers().deliver(plainMail("Second"));
        addAccount("Shop", c.policy);

        fetch();
        EXPECT_EQ(servers().messagesOnServer(), c.leftAfterRetrieval);
        ASSERT_EQ(mails().size(), 2u);
        if (c.policy == 1) // deleted outright: nothing to remember
            continue;
        markDeleted(mails()[0]);
        const RetrievalOutcome again = fetch();
        EXPECT_TRUE(again.errors.isEmpty()) << again.errors.join('\n').toStdString();
        EXPECT_EQ(again.accounts[0].newMessages, 0);
        EXPECT_EQ(servers().messagesOnServer(), c.leftAfterLocalDelete);
        EXPECT_EQ(mails(true).size(), c.markerKept ? 1u : 0u);
        EXPECT_EQ(mails().size(), 1u);
    }
}

// Unique ids are the servers' own: two servers may hand out the same ones for other messages.
// Both accounts deliver, each knows only its own mails, and a deletion here reaches only the
// server of the mail deleted.
TEST_F(MailRetrievalTest, TwoAccountsWhoseServersGiveTheSameIdsBothDeliver) {
    test::FakeMailServer shop({plainMail("Shop 1"), plainMail("Shop 2")});
    test::FakeMailServer store({plainMail("Store 1"), plainMail("Store 2")});
    // Policy 2 makes the local delete of Store 1 reach the store server on the next fetch.
    const int shopNum = test::addPop3Account(m_home.data(), "Shop", shop.pop3(), 2);
    const int storeNum = test::addPop3Account(m_home.data(), "Store", store.pop3(), 2);

    const RetrievalOutcome first = fetch();
    EXPECT_TRUE(first.errors.isEmpty()) << first.errors.join('\n').toStdString();
    ASSERT_EQ(mails().size(), 4u);
    QStringList fetched;
    for (const Record& mail : mails()) {
        fetched << mail.text("Subject");
        EXPECT_EQ(mail.integer("PopNum"), mail.text("Subject").startsWith("Shop") ? shopNum : storeNum);
    }
    fetched.sort();
    EXPECT_EQ(fetched, QStringList({"Shop 1", "Shop 2", "Store 1", "Store 2"}));

    for (const Record& mail : mails()) {
        if (mail.text("Subject") == "Store 1")
            markDeleted(mail);
    }
    const RetrievalOutcome second = fetch();
    EXPECT_TRUE(second.errors.isEmpty()) << second.errors.join('\n').toStdString();
    // Neither account reports new mail on the second run: each one matches ids only against its
    // own stored mails.
    EXPECT_EQ(second.accounts.at(0).newMessages + second.accounts.at(1).newMessages, 0);
    EXPECT_EQ(mails().size(), 3u);
    EXPECT_EQ(shop.mailsOnServer().size(), 2);
    // Only the store server lost a message; the one left is the mail the fake server names with
    // index 1.
    EXPECT_EQ(store.mailsOnServer(), QStringList{test::FakeMailServer::mailName(1)});
    EXPECT_TRUE(mails(true).empty());
}

TEST_F(MailRetrievalTest, MarkersArePrunedOnlyAfterACompleteRun) {
    servers().deliver(plainMail("On the server"));
    const int popNum = addAccount("A shop", 0);
    fetch();
    // A marker whose message has left the server, and one of the message still there.
    TableStore store(m_home.data().database(), schema::table("EMails"));
    // A hand-made marker for a message no longer on the server, dated three days back. A complete
    // run must drop it, while the marker of the message still listed must stay, with OnServerAsOf
    // moved to today.
    Record gone = store.newRecord();
    gone.setValue("Deleted", true);
    gone.setValue("UniqueID", "gone-from-server");
    gone.setValue("PopNum", popNum);
    gone.setValue("OnServerAsOf", QDate::currentDate().addDays(-3));
    store.insert(gone);
    markDeleted(mails()[0]);

    // Aborted while listing.
    const RetrievalOutcome aborted = fetch([](MailRetrieval& job) {
        // Aborting on the first status that starts with Found stops the run in the middle of
        // listing. Both markers must survive because the run never completed a full listing.
        QObject::connect(&job, &MailRetrieval::statusChanged, &job, [&job](const QString& text) {
            if (text.startsWith("Found"))
                job.abort();
        });
    });
    EXPECT_TRUE(aborted.aborted);
    EXPECT_EQ(mails(true).size(), 2u);

    // Ended by a connection failure: a later account whose server shows an unknown certificate.
    addAccount("B shop", 0, MailSecurity::Tls, false, servers().otherCaFile());
    const RetrievalOutcome failed = fetch();
    EXPECT_TRUE(failed.connectionFailed);
    ASSERT_EQ(failed.errors.size(), 1);
    EXPECT_TRUE(failed.errors[0].startsWith("B shop => ")) << failed.errors[0].toStdString();
    EXPECT_EQ(mails(true).size(), 2u);

    // Removing the failing account lets the next run complete, and this complete run is the one
    // expected to prune the markers.
    m_home.data().database().exec("DELETE FROM Pop3 WHERE Description = 'B shop'");
    const RetrievalOutcome complete = fetch();
    EXPECT_FALSE(complete.aborted || complete.connectionFailed);
    const std::vector<Record> markers = mails(true);
    ASSERT_EQ(markers.size(), 1u);
    EXPECT_NE(markers[0].text("UniqueID"), "gone-from-server");
    EXPECT_EQ(markers[0].value("OnServerAsOf").toDate(), QDate::currentDate());
}

TEST_F(MailRetrievalTest, AccountsThatWantParserMatchesOnly) {
    servers().deliver(plainMail("Your order 17 at Shop"));
    servers().deliver(plainMail("Newsletter"));
    // parsersOnly limits this account to mails that match an EMailParsers row; with no parsers
    // defined, the run reports it and stores nothing.
    addAccount("Orders", 0, MailSecurity::StartTls, true);

    const RetrievalOutcome noParsers = fetch();
    EXPECT_EQ(
        noParsers.errors,
        QStringList("No Parsers Defined & Orders is set only to retrieve Emails matching an Email Parser."));
    EXPECT_TRUE(mails().empty());

    TableStore parsers(m_home.data().database(), schema::table("EMailParsers"));
    Record parser = parsers.newRecord();
    parser.setValue("Description", "Shop");
    // The mixed-case subject fragment and sender address still match, so the match ignores case
    // and takes the subject in part. Both mails come from the same sender, so only the subject
    // separates the order mail from the newsletter.
    parser.setValue("Subject", "your ORDER");
    parser.setValue("PartialMatch", true);
    parser.setValue("FromEmail", "Orders@Shop.example");
    parsers.insert(parser);
    const RetrievalOutcome matched = fetch();
    EXPECT_TRUE(matched.errors.isEmpty()) << matched.errors.join('\n').toStdString();
    ASSERT_EQ(mails().size(), 1u);
    EXPECT_EQ(mails()[0].text("Subject"), "Your order 17 at Shop");
}

TEST_F(MailRetrievalTest, AnUnreadableDateIsReportedAndTheMailStillStored) {
    servers().deliver(plainMail("Odd date", "sometime last week"));
    addAccount("Shop", 0);
    // The stored Date must be no older than the start of the fetch, less one second for rounding:
    // the mail is kept with a date from the time of the fetch instead of being dropped.
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    const RetrievalOutcome outcome = fetch();
    EXPECT_EQ(outcome.errors,
              QStringList("The Email Date format is not supported, please send the following date "
                          "information to us so that we can support this format\nsometime last week"));
    ASSERT_EQ(mails().size(), 1u);
    EXPECT_GE(mails()[0].value("Date").toDateTime(), before);
}

} // namespace
