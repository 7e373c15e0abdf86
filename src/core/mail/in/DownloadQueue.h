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
// them, so that waiting for the server and storing overlap. Holds a few mails at most.
class DownloadQueue {
  public:
    explicit DownloadQueue(size_t depth) : m_depth(depth) {}

    bool push(DownloadedMail mail);      // waits while full; false once storing has stopped
    std::optional<DownloadedMail> pop(); // waits for the next; nothing once finished and drained
    void finish();                       // no more mails will come
    void stop();                         // storing failed: refuse further mails

    void markStored(int index);
    std::vector<int> takeStored(); // stored since the last call, for deletions on the server
    int storedCount() const;

  private:
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<DownloadedMail> m_mails;
    std::vector<int> m_stored;
    size_t m_depth;
    int m_storedCount = 0;
    bool m_finished = false;
    bool m_stopped = false;
};

} // namespace tv
