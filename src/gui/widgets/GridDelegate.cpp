#include "widgets/GridDelegate.h"

#include "widgets/TableGrid.h"

#include <QPainter>

namespace tv {

void GridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                         const QModelIndex& index) const {
    QRect cell = option.rect;
    cell.setHeight(std::min(cell.height(), m_grid.plainRowHeight()));
    const bool active = m_grid.currentIndex().row() == index.row();
    const bool fraud = m_isFraud && m_isFraud(index.row());

    QColor background = index.row() % 2 ? m_colors.even : m_colors.odd;
    QColor text = Qt::black;
    if (fraud) {
        background = active ? m_colors.active : QColor(Qt::red);
        text = active ? QColor(Qt::red) : QColor(Qt::black);
    } else if (active) {
        background = m_colors.active;
        text = Qt::white;
    }
    painter->fillRect(option.rect, background);

    QRect textRect = cell.adjusted(3, 0, -3, 0);
    if (index.column() == 0) {
        const QRect button(cell.left() + 2, cell.center().y() - 4, 9, 9);
        painter->setPen(text);
        painter->drawRect(button);
        painter->drawLine(button.left() + 2, button.center().y(), button.right() - 2, button.center().y());
        if (!(m_grid.isInspectorShown() && m_grid.inspectorRow() == index.row()))
            painter->drawLine(button.center().x(), button.top() + 2, button.center().x(),
                              button.bottom() - 2);
        textRect.setLeft(cell.left() + TableGrid::kExpandButtonWidth + 2);
    }
    painter->setPen(text);
    const QString shown = index.data().toString();
    painter->drawText(textRect, Qt::AlignVCenter | Qt::AlignLeft,
                      option.fontMetrics.elidedText(shown, Qt::ElideRight, textRect.width()));
}

} // namespace tv
