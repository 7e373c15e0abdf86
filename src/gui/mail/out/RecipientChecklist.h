#pragma once

#include "core/mail/MailMessage.h"

#include <QAbstractListModel>
#include <vector>

namespace tv {

// The Send To window's result: recipients, each with a tick, all ticked when set. A model
// rather than a list of items, so a mailing to every customer lists a million of them at once.
class RecipientChecklist : public QAbstractListModel {
  public:
    using QAbstractListModel::QAbstractListModel;

    void setRecipients(std::vector<MailAddress> recipients);
    std::vector<MailAddress> ticked() const; // in list order
    int tickedCount() const { return m_tickedCount; }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

  private:
    std::vector<MailAddress> m_recipients;
    std::vector<bool> m_ticked;
    int m_tickedCount = 0;
};

} // namespace tv
