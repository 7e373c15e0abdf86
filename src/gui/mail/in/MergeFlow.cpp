#include "mail/in/MergeFlow.h"

#include "base/DbError.h"
#include "base/StringRes.h"
#include "data/DataModule.h"
#include "data/Schema.h"
#include "issues/TGetBugOrRequestForm.h"
#include "mail/in/MailboxActions.h"
#include "mail/in/ParserLoader.h"
#include "mail/in/TViewMergedEMailForm.h"
#include "mail/out/TViewReplyForm.h"
#include "orders/AutomaticOrders.h"
#include "widgets/PromptService.h"

namespace tv {

MergeFlow::MergeFlow(DataModule& data, MainServices& main, QWidget* window)
    : QObject(window), m_data(data), m_main(main), m_window(window) {
    connect(this, &MergeFlow::replyWanted, this,
            [this](int regNum, int upgradeNum) { TViewReplyForm::open(m_main, regNum, upgradeNum, m_window); });
}

void MergeFlow::run(const std::vector<qint64>& mailRowIds) {
    Database& db = m_data.database();
    const std::vector<EmailParser> parsers = loadParsers(db);
    const OrderSetup setup = OrderSetup::of(m_data);
    const bool withoutReview = m_data.settings().boolValue(SettingKey::StoreOrdersWithoutReview);
    const TableStore mails(db, schema::table(QStringLiteral("EMails")));
    std::vector<qint64> filedAsIssues; // mails filed as bugs or requests that may go
    for (qint64 rowId : mailRowIds) {
        const std::optional<Record> mail = mails.read(rowId);
        if (!mail || mail->flag(QStringLiteral("Deleted")))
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
        if (withoutReview) {
            const auto draft = AutomaticOrders::draftFor(db, *mail, order.values, setup);
            if (const OrderDraft* ready = std::get_if<OrderDraft>(&draft)) {
                try {
                    const OrderStore::StoredOrder stored = OrderStore::store(db, *ready);
                    emit replyWanted(stored.regNum, stored.upgradeNum);
                    continue;
                } catch (const std::exception&) {
                    // The review shows the order; its Save reports what went wrong.
                }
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
}

} // namespace tv
