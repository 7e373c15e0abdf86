#pragma once

#include <QHeaderView>
#include <QTableView>
#include <set>
#include <vector>

namespace tv {

// A grid that can hold a record view inside itself, right under one row: that row grows by the
// view's height and the view sits in the space, moving with the row as the grid scrolls.
// The first column carries the expand button that opens and closes the view.
class TableGrid : public QTableView {
    Q_OBJECT
  public:
    explicit TableGrid(QWidget* parent = nullptr);

    void setModel(QAbstractItemModel* model) override;
    void setInspector(QWidget* inspector);
    // Shows the view under the row (-1: at the top, for an empty grid) with that height.
    void showInspector(int row, int height);
    void hideInspector();
    bool isInspectorShown() const { return m_inspectorShown; }
    int inspectorRow() const { return m_inspectorRow; }
    int plainRowHeight() const { return verticalHeader()->defaultSectionSize(); }

    // Column widths in characters, used while there are no rows to measure.
    void setDesignedWidths(const std::vector<int>& characters);
    // Each column as wide as its caption and the texts of the first rows, unless the user
    // has sized it.
    void fitColumnsToContents();
    // Widths the user has set (all columns once one was resized), to be saved; empty otherwise.
    QList<int> userColumnWidths() const;
    void setUserColumnWidths(const QList<int>& widths);

    static constexpr int kExpandButtonWidth = 14;
    // Heights are designed for rows of this many pixels; the real rows are as tall as the font needs.
    static constexpr int kDesignedRowHeight = 17;
    int heightForDesigned(int designed) const { return designed * plainRowHeight() / kDesignedRowHeight; }

  signals:
    void expandClicked(int row);
    // A double click inside the data area (not the title row); row -1 below the last row.
    void dataDoubleClicked(int row);

  protected:
    void scrollContentsBy(int dx, int dy) override;
    void resizeEvent(QResizeEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    bool focusNextPrevChild(bool next) override;

  private:
    void placeInspector();
    void restorePlainRows(int except); // every row the view made tall, but `except`
    int designedWidth(int column) const;
    int characterWidth() const;

    QWidget* m_inspector = nullptr;
    bool m_inspectorShown = false;
    int m_inspectorRow = -1;
    int m_inspectorHeight = 0;
    std::set<int> m_tallRows;
    std::vector<int> m_designedWidths;
    bool m_sizing = false; // our own width changes, not the user's
    bool m_userSized = false;
};

} // namespace tv
