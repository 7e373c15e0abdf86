/*
 * Builds the SoftMart test shop and its order mails. The shop's product, version, free codes and
 * parser go into the database. An OrderMail becomes body text, the raw bytes a server would hold,
 * or an EMails record stored as retrieval stores it. raw() and storeOrderMail() share body() and
 * the same subject text, so a stored mail and its raw original agree.
 */
#include "OrderMails.h"

#include "TestDatabase.h"
#include "core/mail/in/RawMail.h"
#include "core/parsing/ParserImport.h"

namespace tv::test {

// The product is inserted first because the version needs its ProductIndex; afterwards the product
// is updated to point at that version.
void addSoftMartShop(Database& db, int freeCodes) {
    const Record product = addRecord(db, "Products", {{"ProductNum", "SW-100"},
                                                      {"ProductName", "Widget Studio"},
                                                      {"Price", 24.5},
                                                      {"UpgradePrice", 9.5}});
    const Record version = addRecord(
        db, "Versions", {{"ProductIndex", product.value("ProductIndex")}, {"Version", "3.1"}, {"Price", 24.5}});
    Record current = product;
    current.setValue("VersionNum", version.value("VersionNum"));
    current.setValue("Version", "3.1");
    TableStore(db, product.def()).update(current);
    // All codes go in under one transaction that is committed once; codes are padded to four
    // digits, giving WS3-0001, WS3-0002 and so on, and freeCodes 0 adds none.
    Transaction transaction(db);
    for (int i = 1; i <= freeCodes; ++i)
        addRecord(db, "ProductIDs", {{"ProductNum", "SW-100"}, {"RegistrationID", QStringLiteral("WS3-%1").arg(i, 4, 10, QLatin1Char('0'))}});
    transaction.commit();
    importParserFiles(db, {QStringLiteral(TALLYVANE_TEST_DATA "/parsers/SoftMart.EMP")});
}

QString OrderMail::body() const {
    // Each one-argument arg() fills the lowest marker left, so %1 to %3 take orderNumber, product
    // and quantity, and the four-argument call fills %4 to %7; the default mail starts with
    // SOFTMART ORDER 5521.
    QString text = QStringLiteral("SOFTMART ORDER %1\n-------------------\n"
                                  "Item: %2 x %3 @ %4 EUR\n"
                                  "Customer: %5 %6 <%7>\n"
                                  "Address: Hauptstrasse 5\n         Berlin 10115\n         Germany\n")
                       .arg(orderNumber)
                       .arg(product)
                       .arg(quantity)
                       .arg(price, firstName, lastName, email);
    // The Key line comes after a blank line; the Ordered line follows it directly.
    if (!code.isEmpty())
        text += QStringLiteral("\nKey: %1\n").arg(code);
    if (!orderDate.isEmpty())
        text += QStringLiteral("Ordered: %1\n").arg(orderDate);
    return text;
}

QByteArray softMartRaw(const QString& subject, const QDateTime& date, const QString& messageId, const QString& body) {
    // Each header ends with CRLF and an empty line ends the header block; the default date is
    // written as 12/25/2004 10:00:00.
    const QString head = QStringLiteral("From: \"SoftMart Store\" <noreply@softmart.example>\r\n"
                                        "To: sales@vendor.example\r\n"
                                        "Subject: %1\r\n"
                                        "Date: %2\r\n"
                                        "Message-ID: %3\r\n"
                                        "MIME-Version: 1.0\r\n"
                                        "Content-Type: text/plain; charset=utf-8\r\n\r\n")
                             .arg(subject, date.toString(QStringLiteral("MM/dd/yyyy hh:mm:ss")), messageId);
    QString text = body;
    // Body lines must end in a plain LF, because each LF is turned into CRLF here.
    text.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    return (head + text).toUtf8();
}

QByteArray OrderMail::raw() const {
    return softMartRaw(QStringLiteral("SoftMart Sale: Widget Studio 3.1 (order %1)").arg(orderNumber), date,
                       messageId.isEmpty() ? QStringLiteral("<order-%1@softmart.example>").arg(orderNumber) : messageId,
                       body());
}

void storeSoftMartMail(const Database& db, const QString& uniqueId, const QDateTime& date, const QString& subject,
                       const QString& body, const QByteArray& raw) {
    // MailBox and PopNum are fixed numbers and are not taken from any account the test added.
    QVariantMap fields{{"Deleted", false},
                       {"UniqueID", uniqueId},
                       {"Date", date},
                       {"Sender", "SoftMart Store"},
                       {"SenderAddress", "noreply@softmart.example"},
                       {"Subject", subject},
                       {"Body", body},
                       {"ContentType", "text/plain"},
                       {"New", true},
                       {"MailBox", 2},
                       {"PopNum", 1}};
    // RawMail is set only for a non-empty raw, packed by packRawMail.
    if (!raw.isEmpty())
        fields.insert("RawMail", packRawMail(raw));
    addRecord(db, "EMails", fields);
}

QString storeOrderMail(const Database& db, const OrderMail& mail) {
    // The subject repeats the one raw() writes, so the record and its original match; the default
    // UniqueID is order-5521.
    const QString uniqueId =
        mail.uniqueId.isEmpty() ? QStringLiteral("order-%1").arg(mail.orderNumber) : mail.uniqueId;
    storeSoftMartMail(db, uniqueId, mail.date,
                      QStringLiteral("SoftMart Sale: Widget Studio 3.1 (order %1)").arg(mail.orderNumber), mail.body(),
                      mail.raw());
    return uniqueId;
}

} // namespace tv::test
