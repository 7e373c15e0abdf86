/*
 * Writes one EMails row for each sent copy through a TableStore bound to that table at
 * construction. keep() gives each row a UniqueID built from a millisecond stamp that stays unique
 * within this OutMailbox. It fills the rest from the SentCopy and fixed values, and swallows a
 * DbError from the insert.
 */
#include "core/mail/out/sending/OutMailbox.h"

#include "core/base/DbError.h"
#include "core/base/StringRes.h"
#include "core/data/FieldNames.h"
#include "core/data/Schema.h"

namespace tv {

OutMailbox::OutMailbox(const Database& db) : m_store(db, schema::table(tables::EMails)) {}

void OutMailbox::keep(const SentCopy& copy) {
    // Stamps must differ. When the clock shows the same or an earlier millisecond than the last
    // copy, the stamp becomes one past the last one. For example, two copies made at 10:00:00.500
    // get .500 and .501, and a third in that millisecond gets .502.
    QDateTime stamp = QDateTime::currentDateTime();
    if (m_lastStamp.isValid() && stamp <= m_lastStamp)
        stamp = m_lastStamp.addMSecs(1);
    m_lastStamp = stamp;

    Record record = m_store.newRecord();
    record.setValue(fields::EMails::Deleted, false);
    record.setValue(
        fields::EMails::UniqueID,
        QString(StringRes::SentMailId).arg(stamp.toString(QStringLiteral("MM/dd/yyyy hh:mm:ss:zzz"))));
    record.setValue(fields::EMails::Date, copy.date);
    // Mail header texts are kept whole.
    record.setValue(fields::EMails::Sender, copy.senderName);
    record.setValue(fields::EMails::SenderAddress, copy.senderAddress);
    record.setValue(fields::EMails::SendToAddress, copy.toAddress);
    record.setValue(fields::EMails::Subject, copy.subject);
    record.setValue(fields::EMails::Body, copy.body);
    record.setValue(fields::EMails::Size, copy.size);
    record.setValue(fields::EMails::DateString, QString());
    record.setValue(fields::EMails::New, false);
    record.setValue(fields::EMails::OnServerAsOf, QDate(1899, 12, 29));
    record.setValue(fields::EMails::PopNum, 0);
    record.setValue(fields::EMails::MailBox, OutMailBoxNum);
    record.setValue(fields::EMails::ContentType, QStringLiteral("text/html"));
    try {
        m_store.insert(record);
    } catch (const DbError&) {
        // dropped, as a refused copy is
    }
}

} // namespace tv
