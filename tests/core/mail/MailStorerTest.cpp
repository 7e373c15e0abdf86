/*
 * Runs MailStorer against a test database. Each mail is parsed with MailMessage, stored into the
 * EMails table under a unique id, then found again by that id and checked field by field: type,
 * body, sender, subject, attachment names, and the packed original read back with rawMailOf.
 * Problems the storer reports arrive through the callback given to its constructor and collect in
 * m_reports, which tests check at the end. The cases cover charsets and MIME shapes, a mail packed
 * to over a megabyte, rows with no original or a damaged one, and an attachment folder that cannot
 * be created.
 */
#include "core/mail/in/MailStorer.h"

#include "core/base/StringRes.h"
#include "core/mail/MailMessage.h"
#include "core/mail/in/RawMail.h"
#include "core/parsing/MailText.h"
#include "support/QStringPrinter.h"
#include "support/TestDatabase.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <gtest/gtest.h>

using namespace tv;

namespace {

// A fixture that will not open fails the current test and yields empty bytes.
QByteArray fixture(const QString& name) {
    QFile file(QStringLiteral(TALLYVANE_TEST_DATA "/mail/") + name);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
    return file.readAll();
}

// Stores mails through the real storer into a real database and reads them back.
class MailStorerTest : public testing::Test {
  protected:
    // Saved attachments go into an Attachments folder inside the database's folder. The tests read
    // files from it, and one test blocks it by putting a plain file at this path.
    QString attachmentsDir() const { return QDir(m_db.folder()).filePath(QStringLiteral("Attachments")); }

    // Builds a new storer for every call, with a fixed date and a callback that appends each
    // reported line to m_reports. It parses the raw bytes, stores them, and expects exactly one
    // row with that UniqueID. If none is found, a blank record is returned, so the caller's field
    // checks fail instead of front() being called on an empty result.
    Record store(const QByteArray& raw, const QString& uniqueId, bool saveAttachments = true) {
        const TableStore emails = m_db.store(QStringLiteral("EMails"));
        const MailStorer storer(emails, attachmentsDir(), saveAttachments, QDate(2024, 3, 1),
                                [this](const QString& line) { m_reports << line; });
        MailMessage message;
        message.parse(raw);
        EXPECT_TRUE(storer.store(message, raw, uniqueId, raw.size(), 1));
        // The lookup is by UniqueID, so each call in a test passes a different id: the file name,
        // "first", "second" or "big".
        const auto found = emails.select(Filter::equals(QStringLiteral("UniqueID"), uniqueId));
        EXPECT_EQ(found.size(), 1u);
        return found.empty() ? emails.newRecord() : found.front();
    }

    // One database for the whole test. Files saved earlier in a test stay in its folder, so a
    // later attachment with the same name is expected under a numbered name such as invoice1.pdf.
    test::TestDatabase m_db;
    QStringList m_reports;
};

// What a stored mail must read as: its type, whether the body is formatted text, the text
// the mail window and the parser see, sender and subject, and the saved attachments.
struct MailCase {
    const char* file;
    const char* contentType;
    bool formatted;
    QString shownText;
    QString sender;
    QString subject;
    QString attachments;
};

TEST_F(MailStorerTest, CharsetsAndMimeStructuresAreStoredAsTheMailMeansThem) {
    const std::vector<MailCase> cases{
        {"undeclared-utf8.eml", "text/plain", false, "Name: Jörg Müller\nStraße: Hauptstraße 5", "Jörg",
         "Bestellung für Jörg", ""},
        {"undeclared-latin1.eml", "text/plain", false, "Nom: René François\nPrix: 25 € “net”",
         "René François", "Commande de René", ""},
        {"unknown-charset.eml", "text/plain", false, "Straße: Müllerweg 3", "Shop", "StraßeMüller 3",
         ""}, // neighbouring encoded words join
        {"declared-koi8r.eml", "text/plain", false, "Привет", "Shop", "Declared charset", ""},
        {"latin1-html-attachment.eml", "multipart/mixed", true, "Order 7\nStraße: Hauptstraße 5", "Shop",
         "Order with page", ""},
        {"missing-boundary.eml", "multipart/mixed", true, "Last Name: Smith\nFirst Name: Ann", "Shop",
         "No boundary", ""},
        {"two-inline-parts.eml", "multipart/mixed", true,
         "Last Name: Smith\nFirst Name: Ann\nProduct: Widget", "Shop", "Two inline parts", "invoice.pdf"},
        {"markup-first-line.eml", "text/plain", false, "<b>Order</b> 42\nName:   <Ann>  &amp; Bob", "Shop",
         "Looks like markup", ""},
        {"order-mixed.eml", "multipart/mixed", true, "Name: Jörg Müller\nProduct: Widget Pro", "Jörg Shop",
         "Bestellung für Widget", "invoice1.pdf"}, // the name is taken by the mail before
    };
    for (const MailCase& c : cases) {
        SCOPED_TRACE(c.file);
        const QByteArray raw = fixture(QString::fromLatin1(c.file));
        const Record stored = store(raw, QString::fromLatin1(c.file));
        const QString body = stored.text(QStringLiteral("Body"));
        const QString type = stored.text(QStringLiteral("ContentType"));
        EXPECT_EQ(type, QString::fromLatin1(c.contentType));
        // A formatted body is stored as an HTML document and is recognised here by its DOCTYPE. A
        // plain body must contain none.
        EXPECT_EQ(body.contains(QLatin1String("<!DOCTYPE")), c.formatted);
        // Only plain bodies can be compared with the expected text directly. Formatted ones are
        // checked only through MailText on the next line.
        if (!c.formatted) {
            EXPECT_EQ(body, c.shownText); // plain mails keep their lines as they are
        }
        // fromStoredBody must give the same text from the stored body and type that fromMessage
        // gives from the parsed mail below. The mail window and the parser then agree.
        EXPECT_EQ(MailText::fromStoredBody(body, type).text(), c.shownText);
        EXPECT_EQ(stored.text(QStringLiteral("Sender")), c.sender);
        EXPECT_EQ(stored.text(QStringLiteral("Subject")), c.subject);
        EXPECT_EQ(stored.text(QStringLiteral("Attachments")), c.attachments);
        // rawMailOf unpacks the stored original. Comparing it with the fixture bytes shows that
        // packing loses nothing.
        EXPECT_EQ(rawMailOf(stored), raw); // byte for byte

        // The parser reads the stored mail as it reads the mail file.
        MailMessage message;
        message.parse(raw);
        EXPECT_EQ(MailText::fromMessage(message).text(), c.shownText);
    }
    // None of the cases should produce a report. If any do, the joined lines are printed to show
    // which mail and why.
    EXPECT_TRUE(m_reports.isEmpty()) << m_reports.join('\n').toStdString();
}

// A large mail is written into its row in place and its attachment straight into its file:
// both must come back byte for byte.
TEST_F(MailStorerTest, ALargeMailKeepsItsOriginalAndItsAttachmentWhole) {
    // Qt::Uninitialized skips zero-filling, since every byte is overwritten on the next lines. The
    // fixed seed makes the data the same on every run.
    QByteArray binary(3 * 1024 * 1024, Qt::Uninitialized);
    QRandomGenerator noise(7); // does not shrink
    // 3 MiB is a multiple of 4, so size/4 quint32 words fill every byte: 786432 words of 4 bytes.
    noise.fillRange(reinterpret_cast<quint32*>(binary.data()), binary.size() / 4);
    QByteArray raw = "From: a@b.example\r\nSubject: big\r\nMIME-Version: 1.0\r\n"
                     "Content-Type: multipart/mixed; boundary=\"b\"\r\n\r\n--b\r\n"
                     "Content-Type: text/plain\r\n\r\nAttached.\r\n--b\r\n"
                     "Content-Type: application/octet-stream\r\n"
                     "Content-Disposition: attachment; filename=\"big.bin\"\r\n"
                     "Content-Transfer-Encoding: base64\r\n\r\n";
    // 57 bytes encode to exactly 76 base64 characters per line. 3145728 bytes make 55188 full
    // lines and a last one from the remaining 12 bytes, which encodes to 16 characters.
    for (qsizetype at = 0; at < binary.size(); at += 57)
        raw += binary.mid(at, 57).toBase64() + "\r\n";
    raw += "--b--\r\n";
    // Guards the test's premise. If the packed original were not over 1 MiB, the test would not
    // exercise a large mail.
    ASSERT_GT(packRawMail(raw).size(), 1024 * 1024);

    const Record stored = store(raw, QStringLiteral("big"));
    EXPECT_EQ(rawMailOf(stored), raw);
    QFile saved(QDir(attachmentsDir()).filePath(QStringLiteral("big.bin")));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    // EXPECT_TRUE on == instead of EXPECT_EQ keeps a failure from printing 3 MiB of bytes.
    EXPECT_TRUE(saved.readAll() == binary);
}

TEST_F(MailStorerTest, MailsStoredWithoutTheirOriginalReadAsNone) {
    // A row added without a RawMail value must read as no original at all, not as an empty mail.
    Record old = m_db.add(QStringLiteral("EMails"), {{"Deleted", false}, {"UniqueID", "old"}});
    EXPECT_FALSE(rawMailOf(old).has_value());

    Record damaged = m_db.store(QStringLiteral("EMails")).newRecord();
    // The explicit length 11 keeps the leading NULs. Bytes that do not unpack must throw
    // runtime_error rather than return a wrong mail.
    damaged.setValue(QStringLiteral("RawMail"), QByteArray("\x00\x00\x01\x00garbage", 11));
    EXPECT_THROW(rawMailOf(damaged), std::runtime_error);

    // A packed empty mail reads back as empty bytes, which callers can tell apart from the missing
    // original above.
    damaged.setValue(QStringLiteral("RawMail"), packRawMail({}));
    EXPECT_EQ(rawMailOf(damaged), QByteArray());
}

TEST_F(MailStorerTest, AnAttachmentThatCannotBeSavedIsReportedAndTheMailsAreStoredWithoutIt) {
    // Something else already holds the folder's name: no attachment can be written.
    QFile blocker(attachmentsDir());
    // Creating a file at the folder's path means the folder itself cannot be created.
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    const QByteArray raw = fixture(QStringLiteral("two-inline-parts.eml"));
    // store() still expects a row, so each mail must be stored even though its attachment is not.
    // The Attachments field is then left empty.
    const Record first = store(raw, QStringLiteral("first"));
    const Record second = store(fixture(QStringLiteral("order-mixed.eml")), QStringLiteral("second"));
    EXPECT_EQ(first.text(QStringLiteral("Attachments")), "");
    EXPECT_EQ(second.text(QStringLiteral("Attachments")), "");
    EXPECT_EQ(rawMailOf(first), raw); // the attachment is still in the kept original
    // Exactly one line per mail whose attachment was lost. Nothing else, such as a line per failed
    // folder creation, is expected.
    ASSERT_EQ(m_reports.size(), 2);
    // The expected text is built from the same string resources with the file name, the unique id
    // and the folder reason, so a change of wording there does not break the test.
    EXPECT_EQ(m_reports[0],
              QString(StringRes::AttachmentNotSaved)
                  .arg("invoice.pdf", "first", QString(StringRes::CannotCreateFolder).arg(attachmentsDir())));
    // Only the mail's identification is checked in the second line, as UniqueID=second.
    EXPECT_TRUE(m_reports[1].contains("UniqueID=second"));
}

} // namespace
