/*
 * Checks MailMessage in both directions: parse turns raw mail bytes into sender, subject, headers,
 * bodies and attachments, and toMime turns values set on the object into mail bytes that parse
 * reads back. Each test uses fresh MailMessage objects, and reset is expected to return one to
 * empty fields with a text/plain type. The round trips compare what was set with what parse
 * returns, so a change to either the writer or the reader that loses a name, a charset or a line
 * ending shows as a mismatch. Attachments are checked through both content() and writeTo.
 */
#include "core/mail/MailMessage.h"

#include <QBuffer>
#include <QFile>
#include <gtest/gtest.h>

using namespace tv;

namespace {

// Opens a file in the test data's mail folder. A file that will not open fails the current test
// through EXPECT_TRUE but still returns readAll's empty result, so the caller's own checks fail
// next instead of the run stopping.
QByteArray fixture(const QString& name) {
    QFile file(QStringLiteral(TALLYVANE_TEST_DATA "/mail/") + name);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
    return file.readAll();
}

TEST(MailMessageTest, ReadsSenderSubjectBodiesAndAttachmentsOfARealMail) {
    MailMessage message;
    message.parse(fixture("order-mixed.eml"));
    EXPECT_EQ(message.senderName(), "Jörg Shop");
    EXPECT_EQ(message.senderAddress(), "Orders@Shop.Example");
    EXPECT_EQ(message.subject(), "Bestellung für Widget");
    EXPECT_EQ(message.header("date"), "Tue, 05 Jan 2004 12:34:56 -0500");
    // Received can appear more than once. Only the end of the returned value is checked, so the
    // assertion does not depend on what comes before that timestamp.
    EXPECT_TRUE(message.header("Received").endsWith("Tue, 05 Jan 2004 12:35:10 -0500"));
    EXPECT_TRUE(message.header("X-Missing").isEmpty());
    EXPECT_EQ(message.contentType(), "multipart/mixed");
    // Of the alternatives only the plain text is read.
    EXPECT_EQ(message.bodyLines(), QStringList({"Name: Jörg Müller", "Product: Widget Pro"}));
    EXPECT_TRUE(message.htmlBody().isEmpty());
    // ASSERT rather than EXPECT because attachments()[0] is indexed below, and that index would be
    // out of range if the count were zero.
    ASSERT_EQ(message.bodyParts().size(), 1u);
    ASSERT_EQ(message.attachments().size(), 1u);
    EXPECT_EQ(message.attachments()[0].fileName, "invoice.pdf");
    EXPECT_EQ(message.attachments()[0].content(), "%PDF-1.4\n");

    // After reset, the subject must be empty, the attachments gone and the content type back to
    // text/plain, not left at the multipart type parsed above.
    message.reset();
    EXPECT_TRUE(message.subject().isEmpty());
    EXPECT_TRUE(message.attachments().empty());
    EXPECT_EQ(message.contentType(), "text/plain");
}

TEST(MailMessageTest, BuildsMailWithCrlfAndUtf8) {
    MailMessage message;
    message.setSender("Åsa", "seller@example.com");
    message.addRecipient("Zoë", "buyer@example.org");
    message.setSubject("Ihr Schlüssel");
    message.setBodyLines({"<p>Schlüssel: ÄÖÜ-1234</p>"});
    message.setContentType("text/html");
    const QByteArray mime = message.toMime();
    // Every CRLF also contains a \n, so the two counts are equal only when no line ends in a bare
    // LF. For example, five \n against four \r\n would mean one line is LF-only.
    EXPECT_EQ(mime.count("\n"), mime.count("\r\n")) << mime.constData(); // every line ends in CRLF
    // The body holds non-ASCII letters, so the header must declare the charset rather than leave
    // the reader to guess it.
    EXPECT_TRUE(mime.contains("Content-Type: text/html; charset=utf-8")) << mime.constData();

    MailMessage back;
    // Parsing the built bytes must undo whatever encoding toMime applied to the non-ASCII sender
    // name, subject and HTML body.
    back.parse(mime);
    EXPECT_EQ(back.senderName(), "Åsa");
    EXPECT_EQ(back.subject(), "Ihr Schlüssel");
    EXPECT_EQ(back.contentType(), "text/html");
    EXPECT_EQ(back.htmlBody(), "<p>Schlüssel: ÄÖÜ-1234</p>");
}

// Names with specials or non-ASCII letters are quoted or encoded, so a name can never add a
// recipient or change the address; reading the mail back gives the parts as they were.
TEST(MailMessageTest, NamesAreQuotedOrEncodedAndReadBackWhole) {
    // Each name holds something with meaning in an address header: angle brackets around an
    // address, double quotes, a comma next to a non-ASCII letter, and parentheses, which header
    // syntax reads as a comment.
    const std::vector<QString> names{"Eve <attacker@evil.example> Smith", "Bob \"The Boss\" Jones",
                                     "Zoë, Ann", "O'Neil (home)"};
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        MailMessage message;
        message.setSender(name, "seller@example.com");
        message.addRecipient(name, "buyer@example.org");
        message.setSubject("Hi");
        message.setContentType("text/plain");
        const QByteArray mime = message.toMime();
        MailMessage back;
        back.parse(mime);
        EXPECT_EQ(back.senderName(), name) << mime.constData();
        // The address must stay the one passed to setSender, never the bracketed address written
        // inside the first name.
        EXPECT_EQ(back.senderAddress(), "seller@example.com") << mime.constData();
    }
}

// Attachments are decoded only when read, from the mail's own bytes; that must give the same
// bytes in every transfer encoding, whole or in pieces, after the caller's copy of the mail is gone.
TEST(MailMessageTest, AttachmentsDecodeOnReadInEveryTransferEncoding) {
    // The explicit length 14 keeps the leading NUL, where the C-string constructor would stop.
    // Repeated 30000 times this gives 420000 bytes, with 0xff, CRLF and '=' inside binary data.
    const QByteArray binary = QByteArray("\x00\x01\xff line\r\n=tail ", 14).repeated(30000);
    const struct {
        const char* encoding;
        QByteArray body;
    } cases[] = {
        {"base64", binary.toBase64()},
        {"quoted-printable", "Caf=C3=A9 =3D 1=\r\n and more\r\n"},
        {"8bit", "plain \xe4 bytes\r\n"},
    };
    // Quoted-printable: "=C3=A9" becomes the two UTF-8 bytes of é, "=3D" becomes "=", and the soft
    // break "=\r\n" is removed, which joins "1" to " and more". The 8bit body, 0xe4 included,
    // passes through unchanged.
    const QByteArray expected[] = {binary, "Caf\xc3\xa9 = 1 and more\r\n", "plain \xe4 bytes\r\n"};
    for (size_t i = 0; i < std::size(cases); ++i) {
        MailMessage message;
        {
            QByteArray mail = "From: a@b.example\r\nSubject: s\r\nMIME-Version: 1.0\r\n"
                              "Content-Type: multipart/mixed; boundary=\"b\"\r\n\r\n--b\r\n"
                              "Content-Type: text/plain\r\n\r\nSee attached.\r\n--b\r\n"
                              "Content-Type: application/octet-stream\r\n"
                              "Content-Disposition: attachment; filename=\"data.bin\"\r\n"
                              "Content-Transfer-Encoding: ";
            mail += cases[i].encoding + QByteArray("\r\n\r\n") + cases[i].body + "\r\n--b--\r\n";
            message.parse(mail);
        }
        ASSERT_EQ(message.attachments().size(), 1u) << cases[i].encoding;
        const MailAttachment& part = message.attachments()[0];
        EXPECT_EQ(part.content(), expected[i]) << cases[i].encoding;
        // writeTo must put into a device exactly the bytes that content() returns in one piece.
        QBuffer pieces;
        pieces.open(QIODevice::WriteOnly);
        EXPECT_TRUE(part.writeTo(pieces));
        EXPECT_EQ(pieces.data(), expected[i]) << cases[i].encoding;
    }
}

} // namespace
