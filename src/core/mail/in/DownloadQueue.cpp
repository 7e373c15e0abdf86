/*
 * Passes mails between two threads through one mutex-guarded deque, which keeps a running byte
 * total. push waits on room and pop waits on mails. Each side wakes the other only when isFilled
 * or hasRoom holds, or when it must to avoid a standstill. finish lets pop drain what is held and
 * then return nothing; stop makes both sides return at once. The stored-index list is separate
 * from the queue.
 */
#include "core/mail/in/DownloadQueue.h"

#include <algorithm>

namespace tv {

bool DownloadQueue::isFilled() const {
    // With depth 16 and 64 MB: 4 mails, or 16 MB held. max keeps a depth under 4 at one mail.
    return m_mails.size() >= std::max<size_t>(1, m_depth / 4) || m_bytes >= m_maxBytes / 4;
}

bool DownloadQueue::hasRoom() const {
    // With depth 16 and 64 MB: at most 12 mails and 48 MB held.
    return m_mails.size() <= m_depth - m_depth / 4 && m_bytes <= m_maxBytes - m_maxBytes / 4;
}

bool DownloadQueue::push(DownloadedMail mail) {
    std::unique_lock lock(m_mutex);
    const qint64 bytes = mail.raw.size();
    const auto mayPush = [&] {
        // An empty queue always admits a mail, which lets a mail bigger than maxBytes through on
        // its own.
        return m_stopped || m_mails.empty() || (m_mails.size() < m_depth && m_bytes + bytes <= m_maxBytes);
    };
    // Mails too few to wake the storing side for may still block a large one: they go now.
    if (!mayPush())
        m_mailsAdded.notify_one();
    m_roomFreed.wait(lock, mayPush);
    // stop wins even when room was freed at the same time.
    if (m_stopped)
        return false;
    m_bytes += bytes;
    m_mails.push_back(std::move(mail));
    if (isFilled())
        m_mailsAdded.notify_one();
    return true;
}

std::optional<DownloadedMail> DownloadQueue::pop() {
    std::unique_lock lock(m_mutex);
    m_mailsAdded.wait(lock, [this] { return m_stopped || m_finished || !m_mails.empty(); });
    // After finish, held mails are still handed out until none are left; after stop, they are
    // given up.
    if (m_stopped || m_mails.empty())
        return std::nullopt;
    DownloadedMail mail = std::move(m_mails.front());
    m_mails.pop_front();
    m_bytes -= mail.raw.size();
    if (hasRoom()) // an empty queue always has: a mail bigger than the room may come then
        m_roomFreed.notify_one();
    return mail;
}

void DownloadQueue::finish() {
    std::lock_guard lock(m_mutex);
    m_finished = true;
    m_mailsAdded.notify_all();
}

void DownloadQueue::stop() {
    std::lock_guard lock(m_mutex);
    m_stopped = true;
    m_mailsAdded.notify_all();
    m_roomFreed.notify_all();
}

void DownloadQueue::markStored(int index) {
    std::lock_guard lock(m_mutex);
    m_stored.push_back(index);
}

std::vector<int> DownloadQueue::stored() const {
    std::lock_guard lock(m_mutex);
    return m_stored;
}

int DownloadQueue::storedCount() const {
    std::lock_guard lock(m_mutex);
    return int(m_stored.size());
}

} // namespace tv
