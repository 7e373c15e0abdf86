#pragma once

#include <QStyledItemDelegate>
#include <functional>

namespace tv {

class Record;
class TableGrid;

// Paints grid cells in the settings' colours: odd and even rows, the active row, fraud records
// in red, and the expand button in the first column. Text is black or white, whichever reads on
// the row's colour; the active row of a fraud record keeps a red rule. Rows holding the record
// view draw their text in the row's own top part only.
class GridDelegate : public QStyledItemDelegate {
  public:
    struct Colors {
        QColor odd, even, active, title;
        QColor selected, activeSelected; // grids with several selectable rows
    };
    using FraudTest = std::function<bool(int row)>;

    GridDelegate(TableGrid& grid, QObject* parent) : QStyledItemDelegate(parent), m_grid(grid) {}

    void setColors(const Colors& colors) { m_colors = colors; }
    void setFraudTest(FraudTest test) { m_isFraud = std::move(test); }

    static QColor readableOn(const QColor& background);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

  private:
    TableGrid& m_grid;
    Colors m_colors;
    FraudTest m_isFraud;
};

} // namespace tv
