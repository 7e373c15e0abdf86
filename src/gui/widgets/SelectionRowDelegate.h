#pragma once

#include <QStyledItemDelegate>

class QAbstractItemView;

namespace tv {

class Settings;

// Rows of a grid with multiple selection in the settings' colours: the active row that is
// also selected in "Select & Active", the active row alone in "Active Row" with white text,
// other selected rows in "Multiple Select". A colour set to "none" leaves the style's own.
// The colours are read as rows are painted, so a change in the settings shows at once.
class SelectionRowDelegate : public QStyledItemDelegate {
  public:
    // Set on a view that has its model already.
    SelectionRowDelegate(QAbstractItemView& view, const Settings& settings);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

  private:
    QAbstractItemView& m_view;
    const Settings& m_settings;
};

} // namespace tv
