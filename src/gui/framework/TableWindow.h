#pragma once

#include "gui/framework/RecordViewField.h"
#include "gui/framework/TableWindowInterface.h"
#include "gui/framework/TableWindowRegistry.h"

#include <QWidget>
#include <map>
#include <memory>

class QAction;
class QComboBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QToolButton;

namespace tv {

class Cursor;
class DataModule;
class GridDelegate;
class GridModel;
class IniFile;
class MainServices;
class RecordView;
class Record;
class TableGrid;

// What every window that edits one table shares: the grid with its record view, the button bar,
// search box and sort list, when each command is enabled, how a record enters and leaves edit
// state (only through Save and Cancel), the close query and the saved placement. A window adds
// its fields, checks, delete rule and own commands.
class TableWindow : public QWidget, public TableWindowInterface {
    Q_OBJECT
  public:
    enum class Command { Add, Edit, Delete, Save, Cancel, Close, Help, Next, Prior, ViewRecord };

    ~TableWindow() override;

    QString windowClassName() const override { return m_className; }
    void restorePlacement() override;
    void setCaptionToRecordCount() override;
    void reapplyUserSettings() override;
    void openInspectorOnOpen() override;
    bool isBrowsing() const override;
    void startAdding() override;
    void openingFirstTime() override;
    void saveIntoDesktop(IniFile& desktop) override;

    void savePlacement(IniFile& file);
    bool belongsToDesktop() const { return m_belongsToDesktop; }

    void addRecord();
    void editRecord();
    void deleteRecord();
    bool saveChanges(); // false when a check failed or the engine refused the record
    void cancelChanges();
    void nextRecord();
    void priorRecord();
    void toggleInspector();
    void openInspector();
    bool closeInspector(); // asks "Save Changes?" when needed; false when the view stays open
    bool queryClose();     // true when the table is back in browse state

    bool isInspectorOpen() const { return m_inspectorOpen; }
    int inspectorHeight() const;
    // The view grows with the grid: 68 + 16 k pixels, k stepping every 17 pixels past 120, in the
    // designed rows of 17 (grid) and 16 (view) pixels; the real rows are as tall as the font needs.
    static int inspectorHeightFor(int gridHeight, int rowsFrom, int rowsTo);
    int designedGridHeight() const; // the grid's height counted in designed rows
    QAction* action(Command command) const { return m_actions.at(command); }
    Cursor& cursor() const { return m_cursor; }
    GridModel& model() const { return *m_model; }
    TableGrid& grid() const { return *m_grid; }
    RecordView& inspector() const { return *m_inspector; }
    QLineEdit& searchBox() const { return *m_search; }
    QComboBox& sortList() const { return *m_sort; }
    void updateCommands();

  protected:
    // A window opens on the shared cursor's record read anew, since the cursor may have been
    // left anywhere; one that has just moved the cursor into its own scope opens on it as it is.
    enum class Opening { RereadCursor, CursorSettled };
    TableWindow(const TableWindowContext& context, const QString& className, const QString& tableName,
                QWidget* parent = nullptr, Opening opening = Opening::RereadCursor);

    // Set up by the window's constructor.
    // Widths in characters; alsoRead: fields the row colours need besides the shown ones.
    void setGridColumns(const std::vector<std::pair<QString, int>>& fieldsAndWidths,
                        const QStringList& alsoRead = {});
    // Captioned by their first field's label; a window without any shows no sort list.
    void setSortIndexes(const QStringList& indexNames);
    void setInspectorFields(const std::vector<RecordViewField>& fields);
    void setInspectorRowLimits(int from, int to) { m_rowsFrom = from, m_rowsTo = to; }
    void setFixedInspectorHeight(int height) { m_fixedInspectorHeight = height; }
    void setFitInspectorToRows(bool fit) { m_fitToRows = fit; }
    void addCommandButton(QAction* action); // the window's own commands, before the shared ones
    void setHelpTopic(int topic) { m_helpTopic = topic; }
    void setDesignedSize(const QSize& size) { m_designedSize = size; }
    void setDeleteOffered(bool offered);
    // Rows can be selected besides the current one (click, shift-click); moving keeps them.
    void setMultiSelect(bool on);
    // The row of the search box and sort list, for a window's own search controls.
    QHBoxLayout& searchRow() const { return *m_searchRow; }
    // The first opening of a run starts at the first record when this sort entry is chosen.
    void setFirstRecordOnFirstOpening(int sortEntry) { m_firstRecordSortEntry = sortEntry; }

    DataModule& data() const { return m_data; }
    MainServices& main() const { return m_main; }
    // Re-reads the rows after other tables' rules changed them behind the cursor.
    void refreshRows();
    // After the window itself changed the scope: the grid has just counted the rows.
    void setCaptionToShownRows() override;
    // "Please Save or Cancel your changes first" when a cursor on one of these tables is being edited.
    bool refusedWhileEditing(const QStringList& tables);

    // Window hooks.
    virtual QString captionText(qint64 count) const = 0;
    virtual bool isFraud(const Record&) const { return false; }
    virtual void editStarting() {} // before the record enters edit state, however the edit starts
    virtual void editStarted() {}  // after Edit, or after typing started an edit
    virtual void addStarted() {}   // after Add put a new record into the view
    virtual std::optional<QString> invalidField(); // the field a Save is refused for
    virtual QString invalidFieldMessage() const;   // what is shown then, unless the text has its own
    virtual bool storeRecord();                    // posts; false (message shown) when the engine refused
    virtual void recordStored(bool wasNew) { Q_UNUSED(wasNew) }
    virtual void deleteCurrent() = 0;                // asks and deletes
    virtual bool addAllowed() const { return true; } // besides browse state
    virtual void updateOwnCommands() {}

    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    QAction* makeAction(Command command, const QString& caption, const char* icon, const QKeySequence& key);
    void dataClosing();
    void tablesChanged(const QStringList& tables);
    void closeEmptyInspector();
    void syncGridToCursor();
    void gridRowChanged(const QModelIndex& current, const QModelIndex& previous);
    void showInspectorAtCursor();
    bool beginEditByTyping();
    void search(const QString& text);
    void sortChosen(int entry);
    void gridDoubleClicked(int row);
    void expandClicked(int row);
    QWidget* placementTarget();

    DataModule& m_data;
    MainServices& m_main;
    IniFile* m_desktop; // the desktop file being loaded; released once the placement is restored
    bool m_belongsToDesktop;
    QString m_className;
    Cursor& m_cursor;
    std::unique_ptr<GridModel> m_model;
    TableGrid* m_grid;
    GridDelegate* m_delegate;
    RecordView* m_inspector;
    QLineEdit* m_search;
    QComboBox* m_sort;
    QLabel* m_sortLabel;
    QHBoxLayout* m_buttonBar;
    QHBoxLayout* m_searchRow;
    int m_ownButtons = 0;
    std::vector<QToolButton*> m_buttons;
    std::map<Command, QAction*> m_actions;
    QStringList m_sortIndexes;
    bool m_dataClosed = false;
    bool m_inspectorOpen = false;
    bool m_syncing = false;
    bool m_deleteOffered = true;
    bool m_multiSelect = false;
    bool m_fitToRows = false;
    int m_rowsFrom = 0, m_rowsTo = 9;
    int m_fixedInspectorHeight = 0;
    int m_helpTopic = 0;
    int m_firstRecordSortEntry = -1;
    QSize m_designedSize{600, 400};
};

} // namespace tv
