/*
 * Checks that the selection row delegate paints rows in colours taken from settings. Selected rows
 * get the multi-select colour, and the current row gets the active-selection colour when it is
 * also selected. A row that is only current gets the active-row colour. Colours are sampled from a
 * grab of the viewport, so each check sees an actual paint.
 */
#include "core/base/SettingKey.h"
#include "core/base/Settings.h"
#include "gui/widgets/SelectionRowDelegate.h"
#include "support/TestHome.h"

#include <QHeaderView>
#include <QImage>
#include <QStandardItemModel>
#include <QTableView>
#include <gtest/gtest.h>

using namespace tv;

namespace {

// The colour a row is painted in, read from the grid's picture at the row's left end.
QColor rowColour(QTableView& grid, int row) {
    const QImage picture = grid.viewport()->grab().toImage();
    // The 2-pixel offset puts the sample inside the row rather than at its edge.
    return picture.pixelColor(2, grid.rowViewportPosition(row) + 2);
}

// Colours are stored as Windows colour numbers: 0x00BBGGRR.
int stored(int red, int green, int blue) {
    // Example: orange (255, 165, 0) gives 255 | 165 << 8 | 0 << 16 = 0x00A5FF.
    return red | green << 8 | blue << 16;
}

TEST(SelectionRowDelegateTest, SelectedAndActiveRowsTakeTheirSettingColours) {
    test::TestHome home;
    home.settings().setInt(SettingKey::GridMultiSelectColor, stored(0, 255, 0));
    home.settings().setInt(SettingKey::GridActiveSelectColor, stored(255, 165, 0));
    home.settings().setInt(SettingKey::GridActiveRowColor, stored(0, 0, 255));
    QStandardItemModel rows(4, 1);
    QTableView grid;
    grid.setModel(&rows);
    grid.setSelectionBehavior(QAbstractItemView::SelectRows);
    grid.setSelectionMode(QAbstractItemView::ExtendedSelection);
    grid.verticalHeader()->hide();
    // The delegate gets the settings and reads the colours from them when painting, which the last
    // check relies on.
    grid.setItemDelegate(new SelectionRowDelegate(grid, home.settings()));
    grid.resize(200, 200);
    grid.show();

    grid.selectionModel()->select(rows.index(0, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    // Row 1 becomes current and selected while row 0 stays selected, giving one row of each kind.
    grid.selectionModel()->setCurrentIndex(rows.index(1, 0),
                                           QItemSelectionModel::Select | QItemSelectionModel::Rows);
    EXPECT_EQ(rowColour(grid, 0), QColor(0, 255, 0));   // selected
    EXPECT_EQ(rowColour(grid, 1), QColor(255, 165, 0)); // selected and active
    // Row 3 is neither selected nor current; it is only checked against the selection colour.
    const QColor plain = rowColour(grid, 3);
    EXPECT_NE(plain, QColor(0, 255, 0));

    // NoUpdate moves the current row to 2 without touching the selection, so row 1 is left merely
    // selected.
    grid.selectionModel()->setCurrentIndex(rows.index(2, 0), QItemSelectionModel::NoUpdate);
    EXPECT_EQ(rowColour(grid, 2), QColor(0, 0, 255)); // active alone
    EXPECT_EQ(rowColour(grid, 1), QColor(0, 255, 0));

    // A changed setting shows at the next paint.
    home.settings().setInt(SettingKey::GridMultiSelectColor, stored(200, 0, 200));
    EXPECT_EQ(rowColour(grid, 0), QColor(200, 0, 200));
}

} // namespace
