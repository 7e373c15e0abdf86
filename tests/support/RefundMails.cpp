/*
 * Writes SoftMart refund notices in the shop's format and stores them like retrieved mail, sharing
 * softMartRaw and storeSoftMartMail with the order mails.
 */
#include "RefundMails.h"

#include "OrderMails.h"
#include "TestDatabase.h"
#include "core/parsing/ParserImport.h"

namespace tv::test {

QString RefundMail::body() const {
    // An empty product, email or code drops its line; unlike the order mail, the Key line has no
    // blank line before it.
    QString text = QStringLiteral("SOFTMART REFUND %1\n-------------------\n").arg(orderNumber);
    if (!product.isEmpty())
        text += QStringLiteral("Item: %1\n").arg(product);
    if (!email.isEmpty())
        text += QStringLiteral("Customer: <%1>\n").arg(email);
    if (!code.isEmpty())
        text += QStringLiteral("Key: %1\n").arg(code);
    return text;
}

QString RefundMail::subject() const {
    return QStringLiteral("SoftMart Refund: Widget Studio 3.1 (order %1)").arg(orderNumber);
}

QByteArray RefundMail::raw() const {
    return softMartRaw(subject(), date, QStringLiteral("<refund-%1@softmart.example>").arg(orderNumber), body());
}

void addSoftMartRefundParser(Database& db) {
    importParserFiles(db, {QStringLiteral(TALLYVANE_TEST_DATA "/parsers/SoftMartRefund.EMP")});
}

QString storeRefundMail(const Database& db, const RefundMail& mail) {
    // No raw bytes are passed, so the stored record has no RawMail; the UniqueID is always
    // refund-N.
    const QString uniqueId = QStringLiteral("refund-%1").arg(mail.orderNumber);
    storeSoftMartMail(db, uniqueId, mail.date, mail.subject(), mail.body());
    return uniqueId;
}

} // namespace tv::test
