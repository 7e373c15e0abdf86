#include "mail/out/RecipientChecklist.h"

namespace tv {

void RecipientChecklist::setRecipients(QStringList recipients) {
    beginResetModel();
    m_recipients = std::move(recipients);
    m_ticked.assign(size_t(m_recipients.size()), true);
    m_tickedCount = int(m_recipients.size());
    endResetModel();
}

QStringList RecipientChecklist::ticked() const {
    QStringList result;
    result.reserve(m_tickedCount);
    for (int row = 0; row < m_recipients.size(); ++row) {
        if (m_ticked[size_t(row)])
            result << m_recipients[row];
    }
    return result;
}

int RecipientChecklist::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_recipients.size());
}

QVariant RecipientChecklist::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= m_recipients.size())
        return {};
    if (role == Qt::DisplayRole)
        return m_recipients[index.row()];
    if (role == Qt::CheckStateRole)
        return m_ticked[size_t(index.row())] ? Qt::Checked : Qt::Unchecked;
    return {};
}

bool RecipientChecklist::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::CheckStateRole || !index.isValid() || index.row() >= m_recipients.size())
        return false;
    const bool tick = value.toInt() == Qt::Checked;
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
