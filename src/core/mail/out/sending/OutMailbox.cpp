#include "core/mail/out/sending/OutMailbox.h"

#include "core/base/DbError.h"
#include "core/base/StringRes.h"
#include "core/data/Schema.h"

namespace tv {

OutMailbox::OutMailbox(const Database& db) : m_store(db, schema::table(QStringLiteral("EMails"))) {}

void OutMailbox::keep(const SentCopy& copy) {
    QDateTime stamp = QDateTime::currentDateTime();
    if (m_lastStamp.isValid() && stamp <= m_lastStamp)
        stamp = m_lastStamp.addMSecs(1);
    m_lastStamp = stamp;

    Record record = m_store.newRecord();
    record.setValue(QStringLiteral("Deleted"), false);
    record.setValue(QStringLiteral("UniqueID"),
                    QString(StringRes::SentMailId).arg(stamp.toString(QStringLiteral("MM/dd/yyyy hh:mm:ss:zzz"))));
    record.setValue(QStringLiteral("Date"), copy.date);
    // Mail header texts are kept whole.
    record.setValue(QStringLiteral("Sender"), copy.senderName);
    record.setValue(QStringLiteral("SenderAddress"), copy.senderAddress);
    record.setValue(QStringLiteral("SendToAddress"), copy.toAddress);
    record.setValue(QStringLiteral("Subject"), copy.subject);
    record.setValue(QStringLiteral("Body"), copy.body);
    record.setValue(QStringLiteral("Size"), copy.size);
    record.setValue(QStringLiteral("DateString"), QString());
    record.setValue(QStringLiteral("New"), false);
    record.setValue(QStringLiteral("OnServerAsOf"), QDate(1899, 12, 29));
    record.setValue(QStringLiteral("PopNum"), 0);
    record.setValue(QStringLiteral("MailBox"), OutMailBoxNum);
    record.setValue(QStringLiteral("ContentType"), QStringLiteral("text/html"));
    try {
        m_store.insert(record);
    } catch (const DbError&) {
        // dropped, as a refused copy is
    }
}

} // namespace tv
