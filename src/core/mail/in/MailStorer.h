#pragma once

#include "mail/in/AttachmentFolder.h"

#include <QDate>
#include <functional>

namespace tv {

class MailMessage;
class TableStore;

// Stores retrieved mails in mailbox "In": the date read from the date text (an unreadable
// one is reported and replaced by the current time), the body as text lines or, when HTML
// is involved, as formatted text with attached HTML pages appended, and the other
// attachments saved into the attachments folder when that is wanted.
class MailStorer {
  public:
    MailStorer(const TableStore& emails, const QString& attachmentsDir, bool saveAttachments, QDate today,
               std::function<void(const QString&)> report);

    // False when a mail with this id is already stored (reported as a duplicate);
    // throws DbError for any other storage failure, std::runtime_error when a file cannot be saved.
    bool store(const MailMessage& message, const QString& uniqueId, qint64 size, int popNum) const;

  private:
    const TableStore& m_emails;
    AttachmentFolder m_folder;
    bool m_saveAttachments;
    QDate m_today;
    std::function<void(const QString&)> m_report;
};

} // namespace tv
