#pragma once

#include "gui/framework/TableWindow.h"

namespace tv {

// The catalogue: the table window over Products. Saving also writes the current version's row,
// a rename is copied into the registrations, and a delete takes the product's registrations,
// codes, reply templates and versions.
class TProductsForm : public TableWindow {
    Q_OBJECT
  public:
    explicit TProductsForm(const TableWindowContext& context, QWidget* parent = nullptr);

    void openVersions();
    // Writes the public key of a product that takes signed keys as text, and beside it as a C array.
    void exportPublicKey();
    QAction* versionsAction() const { return m_versions; }
    QAction* exportKeyAction() const { return m_exportKey; }
    void reapplyUserSettings() override; // also follows a new default currency

  protected:
    QString captionText(qint64 count) const override;
    void editStarting() override;
    bool storeRecord() override;
    void recordStored(bool wasNew) override;
    void deleteCurrent() override;
    void updateOwnCommands() override;

  private:
    void currentVersionEllipsis();
    void applyCurrency();

    QAction* m_versions = nullptr;
    QAction* m_exportKey = nullptr;
    QString m_oldName;
};

} // namespace tv
