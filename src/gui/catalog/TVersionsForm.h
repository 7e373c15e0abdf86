#pragma once

#include "gui/framework/TableWindowRegistry.h"

#include <QDialog>

namespace tv {

class VersionsView;

// The modal versions dialog of one product: its name as a heading over the versions view.
// It changes nothing on the product itself.
class TVersionsForm : public QDialog {
    Q_OBJECT
  public:
    TVersionsForm(const TableWindowContext& context, const QVariant& productIndex, const QString& productName,
                  QWidget* parent = nullptr);
    ~TVersionsForm() override;

    VersionsView& view() const { return *m_view; }

    void done(int result) override; // through the view's close query

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    VersionsView* m_view;
    bool m_openInspector;
};

} // namespace tv
