#pragma once

#include "gui/framework/TableWindow.h"

namespace tv {

// The customers: the table window over Users with the masks chosen by country, the rules that
// keep ValidEmail honest, the last-name copy into registrations, the delete that takes the
// customer's registrations and frees their codes, and the import from a text file.
class TUsersForm : public TableWindow {
    Q_OBJECT
  public:
    explicit TUsersForm(const TableWindowContext& context, QWidget* parent = nullptr);

    void importUsers();
    QAction* importAction() const { return m_import; }

  protected:
    QString captionText(qint64 count) const override;
    bool isFraud(const Record& record) const override;
    void editStarting() override;
    void editStarted() override;
    void addStarted() override;
    bool storeRecord() override;
    void recordStored(bool wasNew) override;
    void deleteCurrent() override;
    void updateOwnCommands() override;

  private:
    void applyMasks();
    void fieldEdited(const QString& field);

    QAction* m_import = nullptr;
    QString m_oldLastName;
};

} // namespace tv
