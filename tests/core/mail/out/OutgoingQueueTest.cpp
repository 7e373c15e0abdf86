#include "core/mail/out/sending/OutgoingQueue.h"

#include "support/TestDatabase.h"

#include <gtest/gtest.h>

namespace {

// The queued-mails window deletes its selection in one go: the chosen mails go, the rest stay.
TEST(OutgoingQueue, RemoveAllTakesTheChosenMailsOnly) {
    tv::test::TestDatabase tables;
    const tv::OutgoingQueue queue(tables.db());
    std::vector<int> nums;
    for (const char* subject : {"first", "second", "third"}) {
        tv::QueuedMail mail;
        mail.account = "Shop";
        mail.subject = subject;
        mail.toAddress = "anna@example.org";
        mail.text = "Hello";
        nums.push_back(queue.add(mail));
    }
    tv::OutgoingQueue::removeAll(tables.db(), {nums[0], nums[2]});
    EXPECT_EQ(queue.numbers(), std::vector<int>{nums[1]});
    tv::OutgoingQueue::removeAll(tables.db(), {});
    EXPECT_EQ(queue.count(), 1);
}

} // namespace
