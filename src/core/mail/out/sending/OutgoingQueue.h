#pragma once

#include "data/TableStore.h"

#include <optional>
#include <vector>

namespace tv {

// One queued mail of EmailsToSend.
struct QueuedMail {
    int num = 0;
    QString account; // SMTPDescription
    QString senderName;
    QString senderAddress;
    QString subject;
    QString toName;
    QString toAddress;
    QString text; // rich text, signature included
    QStringList attachments;
    qint64 storedSize = 0; // characters of the stored text
};

// The outgoing queue: mails waiting in EmailsToSend for a send run.
class OutgoingQueue {
  public:
    explicit OutgoingQueue(const Database& db);

    // Stores a mail; returns its number.
    int add(const QueuedMail& mail) const;
    // Every queued mail, those of one account together (the order of the SMTPDescription index).
    std::vector<QueuedMail> all() const;
    std::optional<QueuedMail> find(int num) const;
    void remove(int num) const;
    qint64 count() const { return m_store.count(); }

  private:
    QueuedMail fromRecord(const Record& record) const;

    TableStore m_store;
};

} // namespace tv
