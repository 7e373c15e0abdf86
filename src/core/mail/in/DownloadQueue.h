#pragma once

#include <QByteArray>
#include <QString>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <vector>

namespace tv {

struct DownloadedMail {
    int index = 0; // 0-based, in server order
    QString uniqueId;
    qint64 size = 0;
    QByteArray raw;
};

// Hands downloaded mails from the thread that talks to the server to the thread that stores
// them, so that waiting for the server and storing overlap. Holds a few mails at most, and
// never more bytes than given unless one mail alone is bigger. A waiting side is woken for a
// quarter of the queue's worth of mails or of room, not for each mail: each wake-up is a
// switch between threads, which on a busy machine cost as much as the storing.
class DownloadQueue {
  public:
    DownloadQueue(size_t depth, qint64 maxBytes) : m_depth(depth), m_maxBytes(maxBytes) {}

    bool push(DownloadedMail mail);      // waits while full; false once storing has stopped
    std::optional<DownloadedMail> pop(); // waits for the next; nothing once finished and drained
    void finish();                       // no more mails will come
    void stop();                         // storing failed: refuse further mails

    void markStored(int index);
    std::vector<int> stored() const; // in the order they were stored
    int storedCount() const;

  private:
    mutable std::mutex m_mutex;
    bool isFilled() const;
    bool hasRoom() const;

    std::condition_variable m_mailsAdded;
    std::condition_variable m_roomFreed;
    std::deque<DownloadedMail> m_mails;
    std::vector<int> m_stored;
    size_t m_depth;
    qint64 m_maxBytes;
    qint64 m_bytes = 0; // of the mails held
    bool m_finished = false;
    bool m_stopped = false;
};

} // namespace tv
