#include "core/mail/in/DownloadQueue.h"

#include <chrono>
#include <gtest/gtest.h>
#include <numeric>
#include <thread>

namespace tv {
namespace {

// Sides are woken only now and then: whatever the sizes, every mail must arrive, in order, and
// neither side may wait for good (the test would hang). Small and large mails mix, and one is
// bigger than the whole queue may hold.
TEST(DownloadQueue, EveryMailArrivesInOrderWhateverTheSizes) {
    constexpr int Mails = 400;
    constexpr qint64 MaxBytes = 1000;
    const auto sizeOf = [](int n) { return n == 200 ? 5 * MaxBytes : n % 7 == 0 ? 300 : 10 + n % 13; };
    DownloadQueue queue(8, MaxBytes);
    std::vector<int> received;
    std::thread storing([&] {
        while (std::optional<DownloadedMail> mail = queue.pop()) {
            EXPECT_EQ(mail->raw.size(), sizeOf(mail->index));
            received.push_back(mail->index);
            queue.markStored(mail->index);
        }
    });
    for (int n = 0; n < Mails; ++n)
        ASSERT_TRUE(queue.push({n, QString::number(n), sizeOf(n), QByteArray(sizeOf(n), 'x')}));
    queue.finish();
    storing.join();
    std::vector<int> expected(Mails);
    std::iota(expected.begin(), expected.end(), 0);
    EXPECT_EQ(received, expected);
    EXPECT_EQ(queue.storedCount(), Mails);
}

// The storing side sleeps on an empty queue and is not woken for one small mail; a mail that
// does not fit beside it must wake it rather than wait for room for good.
TEST(DownloadQueue, AMailThatDoesNotFitWakesTheStoringSide) {
    DownloadQueue queue(8, 1000);
    std::vector<int> received;
    std::thread storing([&] {
        while (std::optional<DownloadedMail> mail = queue.pop())
            received.push_back(mail->index);
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(50)); // storing is asleep by now
    ASSERT_TRUE(queue.push({0, "0", 10, QByteArray(10, 'x')}));
    ASSERT_TRUE(queue.push({1, "1", 995, QByteArray(995, 'x')}));
    queue.finish();
    storing.join();
    EXPECT_EQ(received, (std::vector<int>{0, 1}));
}

// A failed store stops the queue: the downloading side is told at once, also while it waits
// for room.
TEST(DownloadQueue, StoppingReleasesAWaitingDownload) {
    DownloadQueue queue(2, 1000);
    ASSERT_TRUE(queue.push({0, "0", 1, "a"}));
    ASSERT_TRUE(queue.push({1, "1", 1, "b"}));
    std::thread storing([&] { queue.stop(); });
    EXPECT_FALSE(queue.push({2, "2", 1, "c"})); // full until stopped
    storing.join();
    EXPECT_FALSE(queue.pop().has_value());
}

} // namespace
} // namespace tv
