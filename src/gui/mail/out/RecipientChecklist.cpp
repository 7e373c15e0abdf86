/*
 * Keeps the recipients as a flat list model with one check flag per row in a parallel vector, plus
 * a running count of ticked rows. setRecipients replaces everything inside a model reset and ticks
 * every row, while setData flips single rows and keeps the count in step. Because of that count,
 * tickedCount needs no scan and ticked() can reserve its result exactly.
 */
#include "gui/mail/out/RecipientChecklist.h"

#include "core/mail/out/RecipientText.h"

namespace tv {

void RecipientChecklist::setRecipients(std::vector<MailAddress> recipients) {
    beginResetModel();
    m_recipients = std::move(recipients);
    // m_ticked must stay as long as m_recipients, because data, setData and ticked all index both
    // vectors by the same row.
    m_ticked.assign(m_recipients.size(), true);
    m_tickedCount = int(m_recipients.size());
    endResetModel();
}

std::vector<MailAddress> RecipientChecklist::ticked() const {
    std::vector<MailAddress> result;
    result.reserve(size_t(m_tickedCount));
    for (size_t row = 0; row < m_recipients.size(); ++row) {
        if (m_ticked[row])
            result.push_back(m_recipients[row]);
    }
    return result;
}

int RecipientChecklist::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_recipients.size());
}

QVariant RecipientChecklist::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || size_t(index.row()) >= m_recipients.size())
        return {};
    if (role == Qt::DisplayRole)
        return RecipientText::of(m_recipients[size_t(index.row())]);
    if (role == Qt::CheckStateRole)
        return m_ticked[size_t(index.row())] ? Qt::Checked : Qt::Unchecked;
    return {};
}

bool RecipientChecklist::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::CheckStateRole || !index.isValid() || size_t(index.row()) >= m_recipients.size())
        return false;
    const bool tick = value.toInt() == Qt::Checked;
    // Setting a row to the state it already has reports success but changes nothing, so ticking an
    // already ticked row cannot push the count past the row count.
    if (m_ticked[size_t(index.row())] == tick)
        return true;
    m_ticked[size_t(index.row())] = tick;
    m_tickedCount += tick ? 1 : -1;
    emit dataChanged(index, index, {Qt::CheckStateRole});
    return true;
}

Qt::ItemFlags RecipientChecklist::flags(const QModelIndex& index) const {
    return QAbstractListModel::flags(index) | Qt::ItemIsUserCheckable;
}

} // namespace tv
