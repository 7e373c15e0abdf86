#include "core/data/TableSetup.h"
#include "core/orders/AutomaticOrders.h"
#include "support/OrderMails.h"
#include "support/TestDatabase.h"

#include <QTemporaryDir>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

namespace tv {
namespace {

constexpr int kMails = 3;

OrderSetup setup() {
    OrderSetup s;
    s.currency = 1;
    return s;
}

// Runs the automatic store in a child process that kills itself without any clean-up right
// after the n-th step of any order's store (counting from 1).
void runAndKillAfterStep(const QString& dataFolder, int n) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        Database db(databaseFile(dataFolder));
        int steps = 0;
        AutomaticOrders::storeRecognised(db, setup(), [](const AutomaticOrders::Outcome&) {},
                                         {nullptr, [&](OrderStore::Step) {
                                              if (++steps == n)
                                                  raise(SIGKILL);
                                          }});
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "step " << n;
}

// Every order is stored whole or not at all: its mail turned into a marker exactly when its
// customer, registration and code are all there, and never twice.
void expectWholeOrNothing(test::TestDatabase& db, int step) {
    const qint64 stored = db.count("EMails", Filter::equals("Deleted", true));
    EXPECT_EQ(db.count("EMails", Filter::equals("Deleted", false)), kMails - stored) << "step " << step;
    EXPECT_EQ(db.count("Users"), stored) << "step " << step;
    EXPECT_EQ(db.count("Registrations"), stored) << "step " << step;
    EXPECT_EQ(db.count("ProductIDs", Filter::notEquals("UserNum", QVariant())), stored) << "step " << step;
    for (const Record& registration : db.store("Registrations").select()) {
        const auto code = db.store("ProductIDs").select(Filter::equals("ProductIDNum", registration.value("ProductIDNum")));
        ASSERT_EQ(code.size(), 1u);
        EXPECT_EQ(code.front().integer("UserNum"), registration.integer("UserNum")) << "step " << step;
    }
}

TEST(OrderCrashTest, AKillAtAnyStepKeepsEachOrderWholeOrAbsentAndARerunCompletesIt) {
    const int stepsPerOrder = 4;
    for (int n = 1; n <= kMails * stepsPerOrder; ++n) {
        test::TestDatabase db;
        test::addSoftMartShop(db.db(), kMails);
        for (int i = 1; i <= kMails; ++i) {
            test::OrderMail mail;
            mail.orderNumber = i;
            mail.email = QStringLiteral("buyer%1@example.org").arg(i);
            mail.date = mail.date.addSecs(i);
            test::storeOrderMail(db.db(), mail);
        }
        runAndKillAfterStep(db.folder(), n);
        // Orders before the one that was cut off are complete; that one left nothing.
        EXPECT_EQ(db.count("Registrations"), (n - 1) / stepsPerOrder) << "step " << n;
        expectWholeOrNothing(db, n);

        int rerun = 0;
        AutomaticOrders::storeRecognised(db.db(), setup(), [&](const AutomaticOrders::Outcome& outcome) {
            EXPECT_TRUE(outcome.stored) << outcome.message.toStdString();
            ++rerun;
        });
        EXPECT_EQ(rerun, kMails - (n - 1) / stepsPerOrder) << "step " << n;
        expectWholeOrNothing(db, n);
        EXPECT_EQ(db.count("Registrations"), kMails);
    }
}

} // namespace
} // namespace tv
