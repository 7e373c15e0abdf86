/*
 * Sends mail through MailSending to a test SMTP server and checks the result three ways: by
 * reading the mailbox back over POP3, through the SMTP log, and through the EmailsToSend and
 * EMails tables. The fixture adds an SMTP account with a per-login limit and an HTML signature,
 * and job builds a fresh MailSending for each send or queue run. queueMails fills the outgoing
 * queue through sendOrQueue in QueueOnly mode, and sendQueued later empties it. Each test clears
 * the shared mailbox first, so server counts reflect only that test's own sends.
 */
#include "core/mail/out/sending/MailSending.h"

#include "core/base/DateFormats.h"
#include "core/data/Schema.h"
#include "core/mail/MailMessage.h"
#include "core/mail/in/Pop3Client.h"
#include "core/mail/out/MergeEngine.h"
#include "core/mail/out/MergeFieldValues.h"
#include "core/mail/out/ReplyTemplates.h"
#include "core/mail/out/RichText.h"
#include "core/mail/out/sending/OutgoingQueue.h"
#include "support/CliRun.h"
#include "support/MailServers.h"
#include "support/SmtpTestAccount.h"
#include "support/TestDatabase.h"
#include "support/TestHome.h"

#include <QFile>
#include <QTextDocument>
#include <gtest/gtest.h>

using namespace tv;
using tv::test::MailServers;
using tv::test::MailServerSuite;

namespace {

// The non-ASCII letter and the bold markup let tests check UTF-8 handling and that the signature
// keeps its formatting in HTML mail.
const QString Signature = QStringLiteral("<p>Åsa of <b>Widget Works</b></p>");

class MailSendingTest : public MailServerSuite<true> {
  protected:
    void SetUp() override { servers().clearMailbox(); }

    // Registers the sending account on a STARTTLS endpoint. maxPerLogin caps how many mails one
    // SMTP login carries; the batch tests pass 2.
    void addAccount(int maxPerLogin = 100, const QString& signature = Signature) {
        test::SmtpTestAccount account;
        account.maxPerLogin = maxPerLogin;
        account.signature = signature;
        test::addSmtpAccount(home.data(), servers().smtp(MailSecurity::StartTls), account);
    }
    MailSending job() {
        return MailSending(SendSetup::forHome(home.home(), home.settings()), home.data().passwords());
    }
    // Every mail on the server, read back over POP3.
    std::vector<MailMessage> received() const {
        std::vector<MailMessage> mails;
        // One MailMessage is filled by every retrieve and copied into the vector after each one,
        // so the vector keeps every mail while the client reuses a single buffer.
        MailMessage message;
        Pop3Client pop3(message);
        pop3.setEndpoint(servers().pop3(MailSecurity::Plain));
        pop3.login();
        for (int i = 0; i < pop3.messageCount(); ++i) {
            pop3.select(i);
            pop3.retrieve();
            mails.push_back(message);
        }
        pop3.logout();
        return mails;
    }
    // Logins are counted as AUTH lines in the server's SMTP log, so the difference between two
    // counts gives the logins made by one run.
    int logins() const { return int(servers().smtpLog().filter("AUTH").size()); }
    qint64 count(const QString& table, const Filter& filter = {}) const {
        return TableStore(home.data().database(), schema::table(table)).count(filter);
    }
    // Sets only the recipient name, address, subject and HTML body; the other OutgoingMail fields
    // stay default.
    OutgoingMail mailTo(const QString& address, const QString& subject) const {
        return {{}, {}, QStringLiteral("Jörg Buyer"), address, subject, QStringLiteral("<p>Hello</p>"), {}};
    }
    // Queues one mail per address with the subjects Queued 1, Queued 2 and so on, and asserts that
    // all of them were queued; the refused-mail test matches messages by these subjects.
    void queueMails(const QStringList& addresses) {
        MailSending queueing = job();
        std::vector<OutgoingMail> mails;
        for (int i = 0; i < addresses.size(); ++i)
            mails.push_back(mailTo(addresses[i], QStringLiteral("Queued %1").arg(i + 1)));
        ASSERT_EQ(queueing.sendOrQueue("Shop", mails, SendMode::QueueOnly).queued, addresses.size());
    }

    // mutable because the const helpers need home.data() to reach the database and the passwords.
    mutable test::TestHome home;
};

// A reply template merged for a real registration goes out as the settings say: From, To, the
// UTF-8 subject, the body as HTML or as plain lines, the signature and the attachment.
TEST_F(MailSendingTest, AMergedReplyArrivesAsBuilt) {
    // The demo command fills the home with demo data, which supplies registration 1 and a reply
    // template for its product.
    ASSERT_EQ(test::runCli({"--home", home.path(), "demo"}).exitCode, 0);
    addAccount();
    DataModule& data = home.data();
    // Loads the merge values of registration 1, picks the reply template for its product and
    // merges it into body; the merge must report Complete.
    const auto sources = MergeFieldValues::load(data.database(), 1, std::nullopt);
    ASSERT_TRUE(sources);
    const MergeFieldValues values(*sources, data.dateFormats(), '.');
    const auto reply = ReplyTemplates::choose(data.database(), values.productNum(), {});
    ASSERT_TRUE(reply);
    QTextDocument body;
    RichText::load(body, reply->text("Text"));
    ASSERT_EQ(mergeDocument(body, {}, [&](const QString& f) { return values.valueText(f); }).kind,
              MergeOutcome::Kind::Complete);

    QTemporaryDir dir;
    const QString file = dir.filePath("Lizenz.bin");
    QByteArray bytes;
    // 3000 bytes of i*7 mod 256. Since 7 shares no factor with 256, every run of 256 bytes covers
    // all byte values, so any text-mode handling of the attachment would change its content.
    for (int i = 0; i < 3000; ++i)
        bytes.append(char(i * 7 % 256));
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(bytes);
    out.close();

    // The mail is sent once as HTML and once as plain text, and the subject names the pass, so
    // each received mail is checked against its own settings.
    for (const bool plain : {false, true}) {
        SCOPED_TRACE(plain);
        servers().clearMailbox();
        home.settings().setBool(SettingKey::SendPlainText, plain);
        // The non-ASCII letters and symbols in the subject must survive header encoding and decode
        // back equal.
        const QString subject = QStringLiteral("Ihre Registrierung – %1 ✓").arg(plain ? "plain" : "html");
        MailSending sending = job();
        const SendOutcome outcome = sending.sendOrQueue(
            "shop", {{{}, {}, "Claire Dupré", "claire@example.org", subject, RichText::storedForm(body), {file}}});
        EXPECT_EQ(outcome.sent, 1);
        EXPECT_TRUE(outcome.errors.isEmpty()) << outcome.errors.join('\n').toStdString();

        const std::vector<MailMessage> mails = received();
        ASSERT_EQ(mails.size(), 1u);
        const MailMessage& mail = mails[0];
        // The sender name and address come from the test account, not from the mail.
        EXPECT_EQ(mail.senderName(), "Åsa Säljare");
        EXPECT_EQ(mail.senderAddress(), "sales@example.com");
        EXPECT_EQ(mail.header("To"), "Claire Dupré <claire@example.org>");
        EXPECT_EQ(mail.subject(), subject);
        ASSERT_EQ(mail.attachments().size(), 1u);
        EXPECT_EQ(mail.attachments()[0].fileName, "Lizenz.bin");
        EXPECT_EQ(mail.attachments()[0].content(), bytes);
        ASSERT_FALSE(mail.bodyParts().empty());
        EXPECT_EQ(mail.bodyParts()[0].html, !plain);
        const QString sent = mail.bodyParts()[0].text;
        // The body is turned back into text the same way it was sent, so both passes can be
        // checked for the same greeting, licence key and signature. The three line ends before the
        // signature show it follows after a gap.
        QTextDocument shown;
        if (plain)
            shown.setPlainText(sent);
        else
            shown.setHtml(sent);
        const QString text = shown.toPlainText();
        EXPECT_TRUE(text.startsWith("Dear Claire,")) << text.toStdString();
        EXPECT_TRUE(text.contains("WW2-7F3K-91QA"));
        EXPECT_TRUE(text.contains("Enjoy it!\n\n\nÅsa of Widget Works")) << text.toStdString();
        // The signature's bold appears as font-weight:700 only in HTML mail; plain text loses it.
        EXPECT_EQ(sent.contains("font-weight:700;\">Widget Works"), !plain) << sent.toStdString();
    }
    const QString transcript = QString::fromUtf8([&] {
        QFile log(home.path() + "/Logs/SMTPEmailLog.txt");
        return log.open(QIODevice::ReadOnly) ? log.readAll() : QByteArray();
    }());
    // The log records the login but neither the password nor its base64 form, which is the form
    // AUTH PLAIN and AUTH LOGIN carry.
    EXPECT_TRUE(transcript.contains("AUTH"));
    EXPECT_FALSE(transcript.contains(MailServers::Password));
    EXPECT_FALSE(transcript.contains(MailServers::Password.toUtf8().toBase64()));
}

// One login serves MaxEmailsPerLogin mails: 5 queued mails in batches of 2 take 3 logins.
TEST_F(MailSendingTest, TheQueueGoesOutInBatchesOfOneLogin) {
    addAccount(2);
    queueMails({"a@example.org", "b@example.org", "c@example.org", "d@example.org", "e@example.org"});
    // QueueOnly puts nothing on the server; the mails go only when sendQueued runs.
    EXPECT_EQ(servers().messagesOnServer(), 0);
    const int before = logins();
    MailSending sending = job();
    EXPECT_EQ(sending.sendQueued().sent, 5);
    EXPECT_EQ(logins() - before, 3);
    EXPECT_EQ(servers().messagesOnServer(), 5);
    // Each queued mail that is sent leaves the queue table.
    EXPECT_EQ(count("EmailsToSend"), 0);
}

// Chosen mails go in the order given; one deleted since it was chosen is passed over, and the
// mails not chosen stay queued.
TEST_F(MailSendingTest, ChosenQueuedMailsGoInTheirOrder) {
    addAccount();
    queueMails({"a@example.org", "b@example.org", "c@example.org", "d@example.org"});
    const OutgoingQueue queue(home.data().database());
    const std::vector<int> nums = queue.numbers();
    ASSERT_EQ(nums.size(), 4u);
    // Removing the second mail before the run stands for a mail deleted after it was chosen.
    queue.remove(nums[1]);

    MailSending sending = job();
    std::vector<int> sentNums;
    QObject::connect(&sending, &MailSending::queuedMailSent, [&](int num) { sentNums.push_back(num); });
    // nums[1] is gone, so only 2 of the 3 chosen mails go, in the order given; nums[3] was not
    // chosen and stays queued.
    EXPECT_EQ(sending.sendQueued({nums[2], nums[1], nums[0]}).sent, 2);
    EXPECT_EQ(sentNums, (std::vector<int>{nums[2], nums[0]}));
    EXPECT_EQ(queue.numbers(), std::vector<int>{nums[3]});
}

// A refused recipient, or an attachment that has gone since the mail was queued, keeps its
// mail in the queue with a line that names it; the others go.
TEST_F(MailSendingTest, ARefusedMailStaysQueuedAndIsNamed) {
    addAccount(2);
    // The refused address is third, so with 2 mails per login it falls in the second batch; the
    // mail after it is still sent.
    queueMails({"a@example.org", "b@example.org", "nobody@refused.example", "c@example.org"});
    const QString attachment = home.path() + "/licence.pdf";
    {
        QFile file(attachment);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("%PDF");
    }
    OutgoingMail withFile = mailTo("d@example.org", "With file");
    withFile.attachments << attachment;
    // The file exists when the mail is queued, so queuing succeeds; removing it afterwards means
    // the missing file is found only at send time.
    ASSERT_EQ(job().sendOrQueue("Shop", {withFile}, SendMode::QueueOnly).queued, 1);
    ASSERT_TRUE(QFile::remove(attachment));
    const std::vector<int> nums = OutgoingQueue(home.data().database()).numbers();
    ASSERT_EQ(nums.size(), 5u);

    MailSending sending = job();
    std::vector<int> sentNums;
    QObject::connect(&sending, &MailSending::queuedMailSent, [&](int num) { sentNums.push_back(num); });
    const SendOutcome outcome = sending.sendQueued();
    EXPECT_EQ(outcome.sent, 3);
    EXPECT_EQ(sentNums.size(), 3u);
    // Messages follow queue order, and each names the queue number, recipient and subject; the
    // first one carries the server's 550 reply.
    ASSERT_EQ(outcome.messages.size(), 2);
    EXPECT_TRUE(outcome.messages[0].startsWith(
        QStringLiteral("Mail %1 to nobody@refused.example \"Queued 3\" stays queued: 550").arg(nums[2])))
        << outcome.messages[0].toStdString();
    EXPECT_EQ(outcome.messages[1],
              QStringLiteral("Mail %1 to d@example.org \"With file\" stays queued: Attachment %2 not found")
                  .arg(nums[4])
                  .arg(attachment));
    EXPECT_EQ(servers().messagesOnServer(), 3);

    // Both failed mails stay queued unchanged, attachment path included, in queue order.
    const std::vector<QueuedMail> left = OutgoingQueue(home.data().database()).all();
    ASSERT_EQ(left.size(), 2u);
    EXPECT_EQ(left[0].toAddress, "nobody@refused.example");
    EXPECT_EQ(left[1].attachments, QStringList{attachment});
}

// A header value holding a line break is refused when the mail is handed over, sending or
// queueing; the run goes on with the other mails.
TEST_F(MailSendingTest, LineBreaksInHeaderValuesAreRefusedWhenHandedOver) {
    addAccount();
    // A CR LF in the subject and a bare LF in the name are both refused. The error text shows each
    // line break as a single space, as in Hi Bcc.
    OutgoingMail badSubject = mailTo("b@example.org", "Hi\r\nBcc: x@evil.example");
    OutgoingMail badName = mailTo("c@example.org", "Hi");
    badName.toName = "Eve\nBcc: x@evil.example";
    // QueueOnly and SendWhenOnline apply the same check, so each pass hands over 3 mails and only
    // the middle one goes through.
    for (const SendMode mode : {SendMode::QueueOnly, SendMode::SendWhenOnline}) {
        SCOPED_TRACE(int(mode));
        const SendOutcome outcome =
            job().sendOrQueue("Shop", {badSubject, mailTo("a@example.org", "Fine"), badName}, mode);
        EXPECT_EQ(outcome.sent + outcome.queued, 1);
        EXPECT_EQ(outcome.handled, 3);
        EXPECT_EQ(outcome.errors,
                  QStringList({"The mail was not sent: \"Hi Bcc: x@evil.example\" holds a line break",
                               "TO:Jörg Buyer b@example.org",
                               "The mail was not sent: \"Eve Bcc: x@evil.example\" holds a line break",
                               "TO:Eve Bcc: x@evil.example c@example.org"}));
    }
    // One good mail per pass: the QueueOnly one stays queued, and the SendWhenOnline one reached
    // the server.
    EXPECT_EQ(count("EmailsToSend"), 1);
    EXPECT_EQ(servers().messagesOnServer(), 1);
}

// Sent mail is copied into the out mailbox only when the setting asks for it.
TEST_F(MailSendingTest, TheOutMailboxCopyFollowsTheSetting) {
    addAccount();
    // MailBox 1 holds the copies of sent mail.
    const Filter outMailbox = Filter::equals("MailBox", 1);
    for (const bool keep : {false, true}) {
        SCOPED_TRACE(keep);
        home.settings().setBool(SettingKey::SaveToOutMailBox, keep);
        // Each pass sends 3 mails, 2 directly and 1 from the queue. The copy count rises by 3 only
        // when the setting is on, which shows both ways of sending follow it.
        const qint64 before = count("EMails", outMailbox);
        MailSending direct = job();
        EXPECT_EQ(direct.sendOrQueue("Shop", {mailTo("a@example.org", "Direct"), mailTo("b@example.org", "Two")})
                      .sent,
                  2);
        queueMails({"c@example.org"});
        MailSending queued = job();
        EXPECT_EQ(queued.sendQueued().sent, 1);
        EXPECT_EQ(count("EMails", outMailbox) - before, keep ? 3 : 0);
    }
    // Only the pass with the setting on made copies; they are read back ordered by Date.
    const std::vector<Record> copies =
        TableStore(home.data().database(), schema::table("EMails")).select(outMailbox, "Date");
    ASSERT_EQ(copies.size(), 3u);
    for (const Record& copy : copies) {
        // Copies get a UniqueID starting with SENT and the account's sender address, are not
        // marked new, and keep the signature in their body.
        EXPECT_TRUE(copy.text("UniqueID").startsWith("SENT ")) << copy.text("UniqueID").toStdString();
        EXPECT_EQ(copy.text("SenderAddress"), "sales@example.com");
        EXPECT_FALSE(copy.flag("New"));
        EXPECT_TRUE(copy.text("Body").contains("Widget Works"));
    }
}

// With the server down nothing is lost: a direct send queues its mails without a login, and a
// queue run refuses to start and leaves the queue as it was.
TEST_F(MailSendingTest, AServerThatCannotBeReachedQueuesAndLosesNothing) {
    MailEndpoint down = servers().smtp(MailSecurity::Plain);
    down.port = 1; // nothing listens there
    test::SmtpTestAccount account;
    // The default test account on a port with no listener, so the connection fails before any
    // login.
    test::addSmtpAccount(home.data(), down, account);
    const int before = logins();

    MailSending direct = job();
    const SendOutcome offline =
        direct.sendOrQueue("Shop", {mailTo("a@example.org", "One"), mailTo("b@example.org", "Two")});
    EXPECT_EQ(offline.sent, 0);
    EXPECT_EQ(offline.queued, 2);
    EXPECT_EQ(offline.messages, QStringList{"You are Offline, Email(s) Queued for future send from Email Screen."});
    // The failed direct send wrote no SMTP log file.
    EXPECT_FALSE(QFile::exists(home.path() + "/Logs/SMTPEmailLog.txt"));

    MailSending queued = job();
    // The queue run refuses at the start with its own message, and both mails stay queued.
    const SendOutcome refused = queued.sendQueued();
    EXPECT_EQ(refused.messages,
              QStringList{"Please Log onto your Internet Provider before attempting this process"});
    EXPECT_EQ(count("EmailsToSend"), 2);
    EXPECT_EQ(logins(), before);
}

// What stops a run before anything goes, and a queued mail whose account is gone.
TEST_F(MailSendingTest, RunsStopWithTheirMessages) {
    addAccount();
    MailSending sending = job();
    OutgoingMail withMissingFile = mailTo("a@example.org", "Missing");
    withMissingFile.attachments << "/no/such/file.pdf";
    // A missing attachment stops a direct send before any mail goes, and the message names its
    // path.
    EXPECT_EQ(sending.sendOrQueue("Shop", {withMissingFile}).messages,
              QStringList{"Attachment /no/such/file.pdf not found"});
    EXPECT_EQ(sending.sendOrQueue("Nobody", {mailTo("a@example.org", "x")}).messages,
              QStringList{"No SMTP Outgoing Email Server has been defined"});
    // A queue run on an empty queue reports that nothing matched.
    EXPECT_EQ(sending.sendQueued().messages, QStringList{"No Records Match Criteria"});

    queueMails({"a@example.org", "b@example.org"});
    // A queued row that names an account with no SMTP record.
    test::addRecord(home.data().database(), "EmailsToSend",
                    {{"SMTPDescription", "Gone"}, {"Subject", "Orphan"}, {"ToAddress", "c@example.org"}});
    // Queue order is by account: "Gone" comes first and stops the run.
    const SendOutcome outcome = sending.sendQueued();
    EXPECT_EQ(outcome.errors, QStringList{"Gone SMTP Record not found, can't send this email"});
    EXPECT_EQ(outcome.sent, 0);
    // The run stops at the orphan, so the two Shop mails queued behind it are not tried.
    EXPECT_EQ(count("EmailsToSend"), 3);
    EXPECT_EQ(servers().messagesOnServer(), 0);
    EXPECT_EQ(count("EMails"), 0);
}

// A wrong password: the reply is queued, and the error names the account and the server's text.
TEST_F(MailSendingTest, AFailedLoginQueuesTheMail) {
    MailEndpoint wrong = servers().smtp(MailSecurity::StartTls);
    // A wrong password makes the login fail with the server's 535 reply.
    wrong.password = "wrong";
    test::SmtpTestAccount account;
    account.signature = Signature;
    test::addSmtpAccount(home.data(), wrong, account);
    MailSending sending = job();
    const SendOutcome outcome =
        sending.sendOrQueue("Shop", {mailTo("a@example.org", "One"), mailTo("b@example.org", "Two")});
    // Both mails fall back to the queue, and the single error starts with the account description
    // and the server's reply code.
    EXPECT_EQ(outcome.queued, 2);
    ASSERT_EQ(outcome.errors.size(), 1);
    EXPECT_TRUE(outcome.errors[0].startsWith("Shop => 535")) << outcome.errors[0].toStdString();
    const std::vector<QueuedMail> queue = OutgoingQueue(home.data().database()).all();
    ASSERT_EQ(queue.size(), 2u);
    // The queued text already includes the signature, so a later queue run sends the mail as it
    // was built.
    EXPECT_TRUE(queue[0].text.contains("Widget Works")); // queued with its signature
    EXPECT_EQ(queue[0].senderAddress, "sales@example.com");
}

} // namespace
