#pragma once

#include "gui/framework/TableWindow.h"

namespace tv {

// The versions of one product, as the versions dialog shows them: the Versions cursor limited
// to the product for the view's life. Versions are added and edited here, never deleted.
class VersionsView : public TableWindow {
    Q_OBJECT
  public:
    VersionsView(const TableWindowContext& context, const QVariant& productIndex, QWidget* parent = nullptr);
    ~VersionsView() override;

  protected:
    QString captionText(qint64 count) const override;
    void addStarted() override;
    bool storeRecord() override;
    void deleteCurrent() override {}

  private:
    QVariant m_productIndex;
};

} // namespace tv
