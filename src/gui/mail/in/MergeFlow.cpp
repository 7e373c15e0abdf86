#include "gui/mail/in/MergeFlow.h"

#include "core/base/DbError.h"
#include "core/base/StringRes.h"
#include "core/data/CodeTexts.h"
#include "core/data/DataModule.h"
#include "core/mail/in/MailboxActions.h"
#include "core/mail/out/sending/MailSending.h"
#include "core/orders/AutomaticOrders.h"
#include "core/parsing/ParserLoader.h"
#include "gui/framework/GuiTexts.h"
#include "gui/framework/MainServices.h"
#include "gui/framework/PromptService.h"
#include "gui/issues/TGetBugOrRequestForm.h"
#include "gui/mail/in/TViewMergedEMailForm.h"
#include "gui/mail/out/TViewReplyForm.h"

#include <QEventLoop>
#include <QThread>

namespace tv {

MergeFlow::MergeFlow(DataModule& data, MainServices& main, QWidget* window)
    : QObject(window), m_data(data), m_main(main), m_window(window) {
    connect(this, &MergeFlow::replyWanted, this,
            [this](int regNum, int upgradeNum) { TViewReplyForm::open(m_main, regNum, upgradeNum, m_window); });
}

// A refund changes no more than its sale and code, so it needs no review: the user sees what
// was refunded, or why the mail stays.
void MergeFlow::applyRefund(const Record& mail, const MailOrder& order, const OrderSetup& setup) {
    const AutomaticOrders::Outcome outcome = AutomaticOrders::refundMail(m_data.database(), mail, order, setup);
    if (outcome.refunded)
        prompt().inform(m_window,
                        QString(WindowTexts::RefundDone).arg(outcome.refunded->regNum).arg(outcome.refunded->codeText));
    else
        prompt().warn(m_window, outcome.message);
}

void MergeFlow::run(const std::vector<qint64>& mailRowIds) {
    Database& db = m_data.database();
    const std::vector<EmailParser> parsers = loadParsers(db);
    const OrderSetup setup = OrderSetup::of(m_data);
    const bool withoutReview = m_data.settings().boolValue(SettingKey::StoreOrdersWithoutReview);
    const OrderReplies replies = OrderReplies::of(m_data);
    std::vector<qint64> filedAsIssues; // mails filed as bugs or requests that may go
    std::vector<int> queuedReplies;
    for (qint64 rowId : mailRowIds) {
        const std::optional<Record> mail = MailboxActions::liveMail(db, rowId);
        if (!mail)
            continue;
        const MailOrder order = readMailOrder(db, *mail, parsers, setup);
        if (order.outcome == MailOrder::Outcome::NoParser) {
            if (TGetBugOrRequestForm::mergeMail(m_data, m_main, *mail, m_window))
                filedAsIssues.push_back(rowId);
            continue;
        }
        if (order.outcome == MailOrder::Outcome::NoRules) {
            prompt().warn(m_window, QString(StringRes::NoRulesDefined).arg(order.parser->description));
            continue;
        }
        if (order.parser->refundKind != codes::noRefund) {
            applyRefund(*mail, order, setup);
            continue;
        }
        if (withoutReview) {
            // Stored with its reply queued, or, when that cannot be, left to the review, whose
            // Save reports what went wrong.
            const AutomaticOrders::Outcome outcome = AutomaticOrders::storeMail(db, *mail, order, setup, {&replies, {}});
            if (outcome.stored) {
                queuedReplies.push_back(outcome.replyNum);
                continue;
            }
        }
        TViewMergedEMailForm review(m_data, m_main, m_window);
        connect(&review, &TViewMergedEMailForm::replyWanted, this, &MergeFlow::replyWanted);
        review.fill(order.values, *mail);
        review.exec();
    }
    try {
        MailboxActions::deleteMails(db, filedAsIssues);
    } catch (const DbError& e) {
        prompt().error(m_window, e.message());
    }
    sendReplies(queuedReplies);
}

// The replies of orders stored without review leave through the queue, off the window's
// thread; what does not go stays queued for the queued-mails window.
void MergeFlow::sendReplies(const std::vector<int>& nums) {
    if (nums.empty())
        return;
    MailSending job(SendSetup::forHome(m_data.home(), m_data.settings()), m_data.passwords());
    SendOutcome outcome;
    QEventLoop wait;
    QThread* worker = QThread::create([&] { outcome = job.sendQueued(nums); });
    connect(worker, &QThread::finished, &wait, &QEventLoop::quit);
    worker->start();
    wait.exec(QEventLoop::ExcludeUserInputEvents);
    worker->wait();
    delete worker;
    const QStringList problems = outcome.errors + outcome.messages;
    if (!problems.isEmpty())
        prompt().error(m_window, problems.join(QLatin1Char('\n')));
    m_main.resetRecordCounts();
}

} // namespace tv
