#include "support/RefundMails.h"

#include "mail/in/ParserImport.h"
#include "support/TestDatabase.h"

namespace tv::test {

QString RefundMail::body() const {
    QString text = QStringLiteral("SOFTMART REFUND %1\n-------------------\n").arg(orderNumber);
    if (!product.isEmpty())
        text += QStringLiteral("Item: %1\n").arg(product);
    if (!email.isEmpty())
        text += QStringLiteral("Customer: <%1>\n").arg(email);
    if (!code.isEmpty())
        text += QStringLiteral("Key: %1\n").arg(code);
    return text;
}

void addSoftMartRefundParser(Database& db) {
    importParserFiles(db, {QStringLiteral(TALLYVANE_TEST_DATA "/parsers/SoftMartRefund.EMP")});
}

QString storeRefundMail(const Database& db, const RefundMail& mail) {
    const QString uniqueId = QStringLiteral("refund-%1").arg(mail.orderNumber);
    addRecord(db, "EMails",
              {{"Deleted", false},
               {"UniqueID", uniqueId},
               {"Date", mail.date},
               {"Sender", "SoftMart Store"},
               {"SenderAddress", "noreply@softmart.example"},
               {"Subject", QStringLiteral("SoftMart Refund: Widget Studio 3.1 (order %1)").arg(mail.orderNumber)},
               {"Body", mail.body()},
               {"ContentType", "text/plain"},
               {"New", true},
               {"MailBox", 2},
               {"PopNum", 1}});
    return uniqueId;
}

} // namespace tv::test
