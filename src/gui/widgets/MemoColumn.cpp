/*
 * Watches a grid's viewport for mouse moves and double clicks over one column, changing the
 * pointer and calling the open callback.
 */
#include "gui/widgets/MemoColumn.h"

#include <QMouseEvent>
#include <QTableView>

namespace tv {

MemoColumn::MemoColumn(QTableView& grid, int column, std::function<void()> open)
    : QObject(&grid), m_grid(grid), m_column(column), m_open(std::move(open)) {
    // Tracking makes the viewport send move events with no button held, so the hand appears on
    // hover.
    grid.viewport()->setMouseTracking(true);
    grid.viewport()->installEventFilter(this);
}

bool MemoColumn::eventFilter(QObject* watched, QEvent* event) {
    if (watched != m_grid.viewport())
        return false;
    if (event->type() == QEvent::MouseMove) {
        const QModelIndex at = m_grid.indexAt(static_cast<QMouseEvent*>(event)->position().toPoint());
        if (at.isValid() && at.column() == m_column)
            m_grid.viewport()->setCursor(Qt::PointingHandCursor);
        else
            m_grid.viewport()->unsetCursor();
    } else if (event->type() == QEvent::MouseButtonDblClick) {
        const QModelIndex at = m_grid.indexAt(static_cast<QMouseEvent*>(event)->position().toPoint());
        if (at.isValid() && at.column() == m_column) {
            m_grid.setCurrentIndex(at); // the window follows to the row unless it is editing
            m_open();
            // Consuming the double click keeps the view from starting its own editing of the cell.
            return true;
        }
    }
    return false;
}

} // namespace tv
