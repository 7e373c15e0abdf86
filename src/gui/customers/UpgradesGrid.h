#pragma once

#include "gui/widgets/TableGrid.h"

#include <memory>

namespace tv {

class Cursor;
class DataModule;
class GridDelegate;
class GridModel;
class RecordView;

// The upgrades of the current registration, shown inside the registrations grid under that
// registration's row, with the upgrade's record view inside itself under the current upgrade.
class UpgradesGrid : public TableGrid {
    Q_OBJECT
  public:
    UpgradesGrid(DataModule& data, Cursor& upgrades, QWidget* parent = nullptr);
    ~UpgradesGrid() override;

    GridModel& rows() const { return *m_model; }
    RecordView& inspector() const { return *m_inspector; }
    GridDelegate& delegate() const { return *m_delegate; }

    static QStringList columns();
    void openView(int height); // the record view under the current upgrade
    void reload();             // the upgrades changed or belong to another registration now
    void syncToCursor();       // selects the cursor's row; an open record view follows it

  private:
    void rowChanged(const QModelIndex& current, const QModelIndex& previous);

    Cursor& m_cursor;
    std::unique_ptr<GridModel> m_model;
    GridDelegate* m_delegate;
    RecordView* m_inspector;
    int m_viewHeight = 68;
    bool m_syncing = false;
};

} // namespace tv
