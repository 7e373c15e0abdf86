#pragma once

#include "core/mail/AttachmentFolder.h"

#include <QDate>
#include <functional>

namespace tv {

class MailMessage;
class TableStore;

// Stores retrieved mails in mailbox "In": the date read from the date text (an unreadable
// one is reported and replaced by the current time), the body in the form its MIME type
// gives it (see StoredBody), the mail's original bytes, and the other attachments saved into
// the attachments folder when that is wanted. An attachment that cannot be saved is reported
// and left out; the mail is stored all the same, and its original still holds it.
class MailStorer {
  public:
    MailStorer(const TableStore& emails, const QString& attachmentsDir, bool saveAttachments, QDate today,
               std::function<void(const QString&)> report);

    // False when a mail with this id is already stored (reported as a duplicate);
    // throws DbError for any other storage failure.
    bool store(const MailMessage& message, const QByteArray& raw, const QString& uniqueId, qint64 size,
               int popNum) const;

  private:
    QStringList saveAttachments(const MailMessage& message, const QString& uniqueId) const;

    const TableStore& m_emails;
    AttachmentFolder m_folder;
    bool m_saveAttachments;
    QDate m_today;
    std::function<void(const QString&)> m_report;
};

} // namespace tv
