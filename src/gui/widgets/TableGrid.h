#pragma once

#include <QHeaderView>
#include <QTableView>

namespace tv {

// A grid that can hold a record view inside itself, right under one row: that row grows by the
// view's height and the view sits in the space, moving with the row as the grid scrolls.
// The first column carries the expand button that opens and closes the view.
class TableGrid : public QTableView {
    Q_OBJECT
  public:
    explicit TableGrid(QWidget* parent = nullptr);

    void setInspector(QWidget* inspector);
    // Shows the view under the row (-1: at the top, for an empty grid) with that height.
    void showInspector(int row, int height);
    void hideInspector();
    bool isInspectorShown() const { return m_inspectorShown; }
    int inspectorRow() const { return m_inspectorRow; }
    int plainRowHeight() const { return verticalHeader()->defaultSectionSize(); }

    static constexpr int kExpandButtonWidth = 14;

  signals:
    void expandClicked(int row);
    // A double click inside the data area (not the title row); row -1 below the last row.
    void dataDoubleClicked(int row);

  protected:
    void scrollContentsBy(int dx, int dy) override;
    void resizeEvent(QResizeEvent* event) override;
    bool viewportEvent(QEvent* event) override;

  private:
    void placeInspector();

    QWidget* m_inspector = nullptr;
    bool m_inspectorShown = false;
    int m_inspectorRow = -1;
    int m_inspectorHeight = 0;
};

} // namespace tv
