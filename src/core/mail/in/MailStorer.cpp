/*
 * Turns one downloaded mail into a row of the EMails table and, when wanted, into files for its
 * attachments. store() reads the date text and saves the attachments first, so their names can go
 * into the row. It then fills every field and inserts the row. The packed raw bytes go either into
 * the inserted record or, past a size limit, into the row afterwards. When writing the row throws,
 * the attachment files just saved are removed again, so no files stay behind for a mail that was
 * not stored.
 */
#include "core/mail/in/MailStorer.h"

#include "core/base/DbError.h"
#include "core/base/StringRes.h"
#include "core/data/FieldNames.h"
#include "core/data/TableStore.h"
#include "core/mail/MailMessage.h"
#include "core/mail/StoredBody.h"
#include "core/mail/in/MailDate.h"
#include "core/mail/in/RawMail.h"
#include "core/mail/in/RetrievedMail.h"

namespace tv {

namespace {

constexpr int InMailBox = 2;
// Packed originals larger than this (1 MiB) are written after the insert instead of being carried
// in the record.
constexpr qsizetype InPlaceRawMailBytes = 1024 * 1024;

} // namespace

MailStorer::MailStorer(const TableStore& emails, const QString& attachmentsDir, bool saveAttachments,
                       QDate today, std::function<void(const QString&)> report)
    : m_emails(emails), m_folder(attachmentsDir), m_saveAttachments(saveAttachments), m_today(today),
      m_report(std::move(report)) {}

bool MailStorer::store(const MailMessage& message, const QByteArray& raw, const QString& uniqueId,
                       qint64 size, int popNum) const {
    const QString rawDate = mailDateText(message);
    std::optional<QDateTime> date = parseMailDate(rawDate);
    if (!date) {
        m_report(QString(StringRes::UnsupportedEmailDate).arg(rawDate));
        // An unreadable date text is still stored as DateString, while Date takes the current
        // time.
        date = QDateTime::currentDateTime();
    }

    const QStringList saved = saveAttachments(message, uniqueId);
    try {
        Record record = m_emails.newRecord();
        record.setValue(fields::EMails::Deleted, false);
        record.setValue(fields::EMails::UniqueID, uniqueId);
        record.setValue(fields::EMails::Size, size);
        record.setValue(fields::EMails::Date, *date);
        record.setValue(fields::EMails::DateString, rawDate);
        record.setValue(fields::EMails::Sender, mailSenderText(message));
        record.setValue(fields::EMails::SenderAddress, message.senderAddress());
        record.setValue(fields::EMails::Subject, message.subject());
        record.setValue(fields::EMails::Body, StoredBody(message).text());
        record.setValue(fields::EMails::New, true);
        record.setValue(fields::EMails::OnServerAsOf, m_today);
        record.setValue(fields::EMails::PopNum, popNum);
        record.setValue(fields::EMails::MailBox, InMailBox);
        record.setValue(fields::EMails::ContentType, message.contentType());
        record.setValue(fields::EMails::Attachments, saved.join(QLatin1Char('\n')));
        const QByteArray packed = packRawMail(raw);
        // A large mail is written into its row in place; for a small one that costs more
        // than the copy it saves.
        const bool inPlace = packed.size() > InPlaceRawMailBytes;
        if (!inPlace)
            record.setValue(fields::EMails::RawMail, packed);
        m_emails.insert(record);
        // writeBlob needs the row id, which exists only once the insert has run, so this step must
        // follow it.
        if (inPlace)
            m_emails.writeBlob(record.rowId(), fields::EMails::RawMail, packed);
    } catch (const DbError& e) {
        for (const QString& name : saved)
            m_folder.remove(name);
        // Only a key violation means the mail is already stored; any other database failure goes
        // on to the caller after the files are cleaned up.
        if (!e.isKeyViolation())
            throw;
        m_report(QString(StringRes::DuplicateEmail).arg(uniqueId));
        return false;
    } catch (...) {
        for (const QString& name : saved)
            m_folder.remove(name);
        throw;
    }
    return true;
}

QStringList MailStorer::saveAttachments(const MailMessage& message, const QString& uniqueId) const {
    QStringList saved;
    if (!m_saveAttachments)
        return saved;
    for (const MailAttachment& part : message.attachments()) {
        // HTML page parts are never saved as files here.
        if (StoredBody::isHtmlPage(part))
            continue;
        try {
            saved << m_folder.save(part);
        } catch (const std::runtime_error& e) {
            m_report(QString(StringRes::AttachmentNotSaved)
                         .arg(AttachmentFolder::safeName(part.fileName), uniqueId,
                              QString::fromStdString(e.what())));
        }
    }
    return saved;
}

} // namespace tv
