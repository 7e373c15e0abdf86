#pragma once

#include "core/data/TableStore.h"

#include <QDateTime>

namespace tv {

// A sent mail as kept in the out mailbox.
struct SentCopy {
    QDateTime date; // the send time, or the send day at midnight for mails sent from the queue
    QString senderName;
    QString senderAddress;
    QString toAddress;
    QString subject;
    QString body; // rich text
    qint64 size = 0;
};

// Keeps copies of sent mail in mailbox 1 "Out" of EMails. Each copy is named "SENT " and its
// send time to the millisecond; copies made within one millisecond get the next free one.
class OutMailbox {
  public:
    static constexpr int OutMailBoxNum = 1;

    explicit OutMailbox(const Database& db);

    // A copy the table refuses is dropped: the mail went, that is what counts.
    void keep(const SentCopy& copy);

  private:
    TableStore m_store;
    QDateTime m_lastStamp;
};

} // namespace tv
