/*
 * Maps QueuedMail to and from EmailsToSend rows through one TableStore. add() writes a row and
 * returns its Num, and find() and all() read rows back through fromRecord(). numbers() fetches
 * only the Num column, and remove() and removeAll() delete by Num. Attachment paths are stored as
 * one text joined by line breaks and split again when read.
 */
#include "core/mail/out/sending/OutgoingQueue.h"

#include "core/data/FieldNames.h"
#include "core/data/IndexOrder.h"
#include "core/data/Schema.h"
#include "core/data/SqlNames.h"

namespace tv {

namespace {
const QString NumField = fields::EmailsToSend::Num;
} // namespace

OutgoingQueue::OutgoingQueue(const Database& db) : m_store(db, schema::table(tables::EmailsToSend)) {}

int OutgoingQueue::add(const QueuedMail& mail) const {
    Record record = m_store.newRecord();
    record.setValue(fields::EmailsToSend::SMTPDescription, mail.account);
    record.setValue(fields::EmailsToSend::SenderName, mail.senderName);
    record.setValue(fields::EmailsToSend::SenderAddress, mail.senderAddress);
    record.setValue(fields::EmailsToSend::Subject, mail.subject);
    record.setValue(fields::EmailsToSend::ToName, mail.toName);
    record.setValue(fields::EmailsToSend::ToAddress, mail.toAddress);
    record.setValue(fields::EmailsToSend::Text, mail.text);
    // Paths are joined with '\n', so fromRecord() can split them apart again on that same
    // character.
    record.setValue(fields::EmailsToSend::Attached, mail.attachments.join(QLatin1Char('\n')));
    m_store.insert(record);
    // Num is not set here; it is read from the record after the insert, and that number is what
    // find() and remove() take.
    return record.integer(NumField);
}

QueuedMail OutgoingQueue::fromRecord(const Record& record) const {
    QueuedMail mail;
    mail.num = record.integer(NumField);
    mail.account = record.text(fields::EmailsToSend::SMTPDescription);
    mail.senderName = record.text(fields::EmailsToSend::SenderName);
    mail.senderAddress = record.text(fields::EmailsToSend::SenderAddress);
    mail.subject = record.text(fields::EmailsToSend::Subject);
    mail.toName = record.text(fields::EmailsToSend::ToName);
    mail.toAddress = record.text(fields::EmailsToSend::ToAddress);
    mail.text = record.text(fields::EmailsToSend::Text);
    // Counts the UTF-16 characters of the stored text, not its bytes.
    mail.storedSize = mail.text.size();
    const QString attached = record.text(fields::EmailsToSend::Attached);
    // Empty and whitespace-only pieces are dropped and the rest are trimmed, so the stored text
    // "a\n \n b " gives the two paths "a" and "b".
    for (const QString& path : attached.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        if (!path.trimmed().isEmpty())
            mail.attachments << path.trimmed();
    }
    return mail;
}

std::vector<QueuedMail> OutgoingQueue::all() const {
    std::vector<QueuedMail> mails;
    for (const Record& record : m_store.select({}, QString::fromLatin1(kOrder)))
        mails.push_back(fromRecord(record));
    return mails;
}

std::vector<int> OutgoingQueue::numbers() const {
    const TableDef& def = m_store.def();
    // ORDER BY is built from the table's index named kOrder, so the numbers come in queue order.
    // Fetching only Num keeps the bodies of a large queue out of memory.
    const IndexOrder order(def, *def.index(QString::fromLatin1(kOrder)));
    Statement st = m_store.database().prepare(QStringLiteral("SELECT %1 FROM %2 ORDER BY %3")
                                                  .arg(sql::quoted(NumField), sql::quoted(def.name), order.orderBy()));
    std::vector<int> nums;
    while (st.step())
        nums.push_back(int(st.columnInt(0)));
    return nums;
}

std::optional<QueuedMail> OutgoingQueue::find(int num) const {
    // At most one row is read, and a number that is not queued gives nullopt.
    const std::vector<Record> found = m_store.select(Filter::equals(NumField, num), {}, 1);
    if (found.empty())
        return std::nullopt;
    return fromRecord(found.front());
}

void OutgoingQueue::remove(int num) const {
    for (const Record& record : m_store.select(Filter::equals(NumField, num), {}, 1))
        m_store.remove(record.rowId());
}

// Every remove runs inside one transaction, which is committed only after the last one. A number
// that is not queued removes nothing.
void OutgoingQueue::removeAll(Database& db, const std::vector<int>& nums) {
    const OutgoingQueue queue(db);
    Transaction transaction(db);
    for (int num : nums)
        queue.remove(num);
    transaction.commit();
}

} // namespace tv
