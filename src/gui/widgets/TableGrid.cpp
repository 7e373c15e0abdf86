#include "widgets/TableGrid.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QScrollBar>

namespace tv {

TableGrid::TableGrid(QWidget* parent) : QTableView(parent) {
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setWordWrap(false);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    // Fixed rows: the grid never measures a million rows.
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    verticalHeader()->hide();
    horizontalHeader()->setHighlightSections(false);
    connect(verticalHeader(), &QHeaderView::sectionResized, this, [this] { placeInspector(); });
}

void TableGrid::setInspector(QWidget* inspector) {
    m_inspector = inspector;
    m_inspector->setParent(viewport());
    m_inspector->hide();
}

void TableGrid::showInspector(int row, int height) {
    if (m_inspectorShown && m_inspectorRow >= 0 && m_inspectorRow != row &&
        m_inspectorRow < model()->rowCount())
        verticalHeader()->resizeSection(m_inspectorRow, plainRowHeight());
    m_inspectorShown = true;
    m_inspectorRow = row;
    m_inspectorHeight = height;
    if (row >= 0)
        verticalHeader()->resizeSection(row, plainRowHeight() + height);
    placeInspector();
    if (row >= 0)
        scrollTo(model()->index(row, 0));
    placeInspector();
}

void TableGrid::hideInspector() {
    if (m_inspectorShown && m_inspectorRow >= 0 && m_inspectorRow < model()->rowCount())
        verticalHeader()->resizeSection(m_inspectorRow, plainRowHeight());
    m_inspectorShown = false;
    m_inspectorRow = -1;
    if (m_inspector)
        m_inspector->hide();
}

void TableGrid::placeInspector() {
    if (!m_inspector || !m_inspectorShown)
        return;
    int top = 0;
    if (m_inspectorRow >= 0) {
        if (verticalHeader()->sectionSize(m_inspectorRow) != plainRowHeight() + m_inspectorHeight)
            verticalHeader()->resizeSection(m_inspectorRow, plainRowHeight() + m_inspectorHeight);
        top = rowViewportPosition(m_inspectorRow) + plainRowHeight();
    }
    m_inspector->setGeometry(0, top, viewport()->width(), m_inspectorHeight);
    m_inspector->show();
    m_inspector->raise();
}

void TableGrid::scrollContentsBy(int dx, int dy) {
    QTableView::scrollContentsBy(dx, dy);
    placeInspector();
}

void TableGrid::resizeEvent(QResizeEvent* event) {
    QTableView::resizeEvent(event);
    placeInspector();
}

bool TableGrid::viewportEvent(QEvent* event) {
    if (event->type() == QEvent::MouseButtonDblClick) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        emit dataDoubleClicked(rowAt(mouse->position().toPoint().y()));
        return true;
    }
    if (event->type() == QEvent::MouseButtonPress) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        const QPoint at = mouse->position().toPoint();
        const int row = rowAt(at.y());
        if (row >= 0 && columnAt(at.x()) == 0 && at.x() - columnViewportPosition(0) < kExpandButtonWidth &&
            at.y() - rowViewportPosition(row) < plainRowHeight()) {
            emit expandClicked(row);
            return true;
        }
    }
    return QTableView::viewportEvent(event);
}

} // namespace tv
