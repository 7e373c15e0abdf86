/*
 * Paints one grid cell. It picks the row's background by a fixed priority, draws a plus or minus
 * expand box in the first column, and draws the text elided to fit. Colours come from setColors
 * and fraud marks from the optional fraud test. The active row and the open record view come from
 * the TableGrid.
 */
#include "gui/widgets/GridDelegate.h"

#include "gui/widgets/TableGrid.h"

#include <QPainter>

namespace tv {

QColor GridDelegate::readableOn(const QColor& background) {
    // Perceived brightness: dark backgrounds (the default blue, navy) take white text.
    const int brightness =
        (299 * background.red() + 587 * background.green() + 114 * background.blue()) / 1000;
    // The weights are the common luma formula. Pure blue (0,0,255) gives 29 and takes white text;
    // light grey (200,200,200) gives 200 and takes black.
    return brightness < 140 ? QColor(Qt::white) : QColor(Qt::black);
}

void GridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                         const QModelIndex& index) const {
    QRect cell = option.rect;
    // The background fills the whole row rectangle, but the button and text stay within a plain
    // row's height, so a row stretched by the record view keeps them at its top.
    cell.setHeight(std::min(cell.height(), m_grid.plainRowHeight()));
    const bool active = m_grid.currentIndex().row() == index.row();
    const bool fraud = m_isFraud && m_isFraud(index.row());

    QColor background = index.row() % 2 ? m_colors.even : m_colors.odd;
    const bool selected = m_colors.selected.isValid() && m_grid.selectionModel() &&
                          m_grid.selectionModel()->isRowSelected(index.row(), index.parent());
    // Priority: red for a fraud record that is not active, then active and selected, then active,
    // then selected, and otherwise the odd or even colour.
    if (fraud && !active)
        background = Qt::red;
    else if (active && selected && m_colors.activeSelected.isValid())
        background = m_colors.activeSelected;
    else if (active)
        background = m_colors.active;
    else if (selected)
        background = m_colors.selected;
    if (!background.isValid()) // "none": the odd rows' colour
        background = m_colors.odd.isValid() ? m_colors.odd : option.palette.color(QPalette::Base);
    const QColor text = fraud && !active ? QColor(Qt::black) : readableOn(background);
    painter->fillRect(option.rect, background);
    if (fraud && active) // the active colour hides the red: a red rule under the row keeps the mark
        painter->fillRect(QRect(cell.left(), cell.bottom() - 2, cell.width(), 3), Qt::red);

    QRect textRect = cell.adjusted(3, 0, -3, 0);
    if (index.column() == 0) {
        const QRect button(cell.left() + 2, cell.center().y() - 4, 9, 9);
        painter->setPen(text);
        painter->drawRect(button);
        painter->drawLine(button.left() + 2, button.center().y(), button.right() - 2, button.center().y());
        // The vertical stroke turns the minus into a plus; it is left out on the row whose record
        // view is open.
        if (!(m_grid.isInspectorShown() && m_grid.inspectorRow() == index.row()))
            painter->drawLine(button.center().x(), button.top() + 2, button.center().x(),
                              button.bottom() - 2);
        textRect.setLeft(cell.left() + TableGrid::kExpandButtonWidth + 2);
    }
    painter->setPen(text);
    QString shown = index.data().toString();
    // Measuring a text costs as much as drawing it: only one that might not fit is measured.
    if (shown.size() * qsizetype(option.fontMetrics.maxWidth()) > textRect.width())
        shown = option.fontMetrics.elidedText(shown, Qt::ElideRight, textRect.width());
    painter->drawText(textRect, Qt::AlignVCenter | Qt::AlignLeft, shown);
}

} // namespace tv
