#pragma once

#include "core/data/TableStore.h"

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

// The outgoing queue: mails waiting in EmailsToSend for a send run. A list mailing queued
// while offline holds a body for every customer, so runs and windows read one mail at a time.
class OutgoingQueue {
  public:
    // The queue order: those of one account together.
    static constexpr const char* kOrder = "SMTPDescription";

    explicit OutgoingQueue(const Database& db);

    // Stores a mail; returns its number.
    int add(const QueuedMail& mail) const;
    // Every queued mail, in queue order.
    std::vector<QueuedMail> all() const;
    // The numbers of every queued mail, in queue order.
    std::vector<int> numbers() const;
    std::optional<QueuedMail> find(int num) const;
    void remove(int num) const;
    // Removes the mails of these numbers: all of them or, on an error, none.
    static void removeAll(Database& db, const std::vector<int>& nums);
    qint64 count() const { return m_store.count(); }

  private:
    QueuedMail fromRecord(const Record& record) const;

    TableStore m_store;
};

} // namespace tv
