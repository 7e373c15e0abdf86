#include "gui/widgets/TableGrid.h"

#include <QApplication>
#include <QGuiApplication>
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
    // Only a drag on the header's divider is the user's sizing.
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this] {
        if (!m_sizing && QGuiApplication::mouseButtons() != Qt::NoButton)
            m_userSized = true;
    });
}

namespace {
constexpr int kMeasuredRows = 60; // the first page's worth: measuring more costs reading more
constexpr int kWidestColumn = 40; // characters; long texts are cut rather than widen the grid
constexpr int kCellPadding = 12;
} // namespace

void TableGrid::setDesignedWidths(const std::vector<int>& characters) {
    m_designedWidths = characters;
    fitColumnsToContents();
}

// A typical character: the font's average width is far off for some fonts.
int TableGrid::characterWidth() const {
    return fontMetrics().horizontalAdvance(QLatin1Char('n'));
}

int TableGrid::designedWidth(int column) const {
    const int characters = column < int(m_designedWidths.size()) ? m_designedWidths[size_t(column)] : 10;
    return characters * characterWidth() + kCellPadding;
}

void TableGrid::fitColumnsToContents() {
    if (!model() || m_userSized)
        return;
    const QFontMetrics text = fontMetrics();
    const QFontMetrics caption = horizontalHeader()->fontMetrics();
    const int rows = std::min(model()->rowCount(), kMeasuredRows);
    m_sizing = true;
    for (int column = 0; column < model()->columnCount(); ++column) {
        int width = caption.horizontalAdvance(model()->headerData(column, Qt::Horizontal).toString()) +
                    2 * kCellPadding;
        if (rows == 0)
            width = std::max(width, designedWidth(column));
        for (int row = 0; row < rows; ++row)
            width = std::max(width, text.horizontalAdvance(model()->index(row, column).data().toString()) +
                                        kCellPadding);
        if (column == 0)
            width += kExpandButtonWidth;
        setColumnWidth(column, std::min(width, kWidestColumn * characterWidth()));
    }
    m_sizing = false;
}

QList<int> TableGrid::userColumnWidths() const {
    QList<int> widths;
    if (m_userSized && model())
        for (int column = 0; column < model()->columnCount(); ++column)
            widths << columnWidth(column);
    return widths;
}

void TableGrid::setUserColumnWidths(const QList<int>& widths) {
    if (!model() || widths.size() != model()->columnCount())
        return; // saved for other columns: sized from the content instead
    m_sizing = true;
    for (int column = 0; column < widths.size(); ++column)
        setColumnWidth(column, widths.at(column));
    m_sizing = false;
    m_userSized = true;
}

void TableGrid::setInspector(QWidget* inspector) {
    m_inspector = inspector;
    m_inspector->setParent(viewport());
    m_inspector->hide();
}

bool TableGrid::focusNextPrevChild(bool next) {
    // Tab inside the record view goes to its next editor; only the grid's own Tab moves the
    // cell cursor (it would take the key whenever there is a cell to move to).
    if (m_inspector && m_inspector->isAncestorOf(QApplication::focusWidget()))
        return QWidget::focusNextPrevChild(next);
    return QTableView::focusNextPrevChild(next);
}

void TableGrid::setModel(QAbstractItemModel* model) {
    QTableView::setModel(model);
    // The header keeps its sizes by row number through a reset, while the rows are others now.
    if (model)
        connect(model, &QAbstractItemModel::modelReset, this, [this] { restorePlainRows(-1); });
}

void TableGrid::restorePlainRows(int except) {
    std::set<int> tall;
    std::swap(tall, m_tallRows);
    for (const int row : tall) {
        if (row == except)
            m_tallRows.insert(row);
        else if (row < model()->rowCount())
            verticalHeader()->resizeSection(row, plainRowHeight());
    }
}

void TableGrid::showInspector(int row, int height) {
    // Set first: restoring a row's height comes back here through placeInspector.
    m_inspectorShown = true;
    m_inspectorRow = row;
    m_inspectorHeight = height;
    restorePlainRows(row);
    if (row >= 0) {
        m_tallRows.insert(row);
        verticalHeader()->resizeSection(row, plainRowHeight() + height);
    }
    placeInspector();
    if (row >= 0)
        scrollTo(model()->index(row, 0));
    placeInspector();
}

void TableGrid::hideInspector() {
    m_inspectorShown = false;
    m_inspectorRow = -1;
    restorePlainRows(-1);
    if (m_inspector)
        m_inspector->hide();
}

void TableGrid::placeInspector() {
    if (!m_inspector || !m_inspectorShown)
        return;
    int top = 0;
    if (m_inspectorRow >= 0) {
        if (verticalHeader()->sectionSize(m_inspectorRow) != plainRowHeight() + m_inspectorHeight) {
            m_tallRows.insert(m_inspectorRow);
            verticalHeader()->resizeSection(m_inspectorRow, plainRowHeight() + m_inspectorHeight);
        }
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
