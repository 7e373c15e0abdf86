/*
 * Builds a table window around a data cursor that other windows share: a button bar, a search and
 * sort row, a grid over a GridModel, and a RecordView that opens inside the grid. Commands are
 * QActions wired with connectGuarded, and updateCommands sets which are enabled from the cursor's
 * browse or edit state. The cursor decides the current record: its moves drive syncGridToCursor,
 * and clicks in the grid move it only while browsing. An edit must end in saveChanges or
 * cancelChanges before the cursor is moved, reread, searched or re-sorted. The flows call
 * addStarted, editStarting, editStarted, recordStored and deleteCurrent at fixed points.
 */
#include "gui/framework/TableWindow.h"

#include "core/base/DbError.h"
#include "core/base/IniFile.h"
#include "core/base/StringRes.h"
#include "core/base/WindowPlacement.h"
#include "core/data/DataModule.h"
#include "core/data/GridModel.h"
#include "gui/framework/CommandGuard.h"
#include "gui/framework/GuiTexts.h"
#include "gui/framework/MainServices.h"
#include "gui/framework/PromptService.h"
#include "gui/framework/RecordView.h"
#include "gui/widgets/CommandButton.h"
#include "gui/widgets/FramePlacement.h"
#include "gui/widgets/GridDelegate.h"
#include "gui/widgets/SettingColor.h"
#include "gui/widgets/TableGrid.h"
#include "gui/widgets/ThemeIcon.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QToolButton>
#include <QVBoxLayout>

namespace tv {

// m_belongsToDesktop is true only when a desktop file was given. m_cursor is the data module's
// main cursor for the table, held by reference and not owned.
TableWindow::TableWindow(const TableWindowContext& context, const QString& className,
                         const QString& tableName, QWidget* parent, Opening opening)
    : QWidget(parent), m_data(context.data), m_main(context.main), m_desktop(context.desktop),
      m_belongsToDesktop(context.desktop != nullptr), m_className(className),
      m_cursor(context.data.mainCursor(tableName)) {
    setObjectName(className);
    // A class with no registry entry leaves m_helpTopic as constructed.
    if (const TableWindowEntry* entry = TableWindowRegistry::instance().entry(className))
        m_helpTopic = entry->helpTopic;
    // The shared cursor may have been left anywhere, or before rows other parts added.
    if (opening == Opening::RereadCursor && !m_cursor.isEditing())
        m_cursor.refresh();
    // The model reads its rows through the cursor, but each cell's text comes from
    // m_data.displayText, not from the model.
    m_model = std::make_unique<GridModel>(m_cursor);
    m_model->setDisplayText(
        [this](const Record& record, const FieldDef& field) { return m_data.displayText(record, field); });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(2);

    m_buttonBar = new QHBoxLayout;
    m_buttonBar->setSpacing(1);
    // The stretch is the bar's first item. makeAction inserts each button just before it, so
    // standard buttons stay packed on the left in creation order. addCommandButton inserts at
    // m_ownButtons and counts it up, so its buttons keep the order they were added in.
    m_buttonBar->addStretch(1);
    layout->addLayout(m_buttonBar);

    auto* searchRow = m_searchRow = new QHBoxLayout;
    auto* searchLabel = new QLabel(WindowTexts::SearchCaption);
    m_search = new QLineEdit;
    m_search->setObjectName(QStringLiteral("SearchBox"));
    searchLabel->setBuddy(m_search);
    m_sortLabel = new QLabel(WindowTexts::SortCaption);
    QLabel* sortLabel = m_sortLabel;
    m_sort = new QComboBox;
    m_sort->setObjectName(QStringLiteral("SortList"));
    sortLabel->setBuddy(m_sort);
    searchRow->addWidget(searchLabel);
    searchRow->addWidget(m_search, 1);
    searchRow->addWidget(sortLabel);
    searchRow->addWidget(m_sort);
    layout->addLayout(searchRow);

    m_grid = new TableGrid;
    m_grid->setModel(m_model.get());
    m_delegate = new GridDelegate(*m_grid, m_grid);
    // The delegate asks, per grid row, whether to draw it as a fraud. A row for which recordAt
    // yields no record counts as not.
    m_delegate->setFraudTest([this](int row) {
        const auto record = m_model->recordAt(row);
        return record && isFraud(*record);
    });
    m_grid->setItemDelegate(m_delegate);
    layout->addWidget(m_grid, 1);

    // The edit starter sends the first change made in the view through beginEditByTyping, so
    // typing starts the same cursor edit as the Edit command.
    m_inspector = new RecordView(m_cursor, m_data);
    m_inspector->setEditStarter([this] { return beginEditByTyping(); });
    m_grid->setInspector(m_inspector);

    // Shortcuts set in makeAction act only while focus is inside this window
    // (WidgetWithChildrenShortcut), so several open windows can use the same keys.
    makeAction(Command::Add, WindowTexts::AddCaption, "document-new", QKeySequence(Qt::Key_Insert));
    makeAction(Command::Edit, WindowTexts::EditCaption, "document-edit", {});
    makeAction(Command::Delete, WindowTexts::DeleteCaption, "edit-delete", {});
    makeAction(Command::Save, WindowTexts::SaveCaption, "document-save", {});
    makeAction(Command::Cancel, WindowTexts::CancelCaption, "dialog-cancel", QKeySequence(Qt::Key_Escape));
    makeAction(Command::Prior, WindowTexts::PriorCaption, "go-up", QKeySequence(Qt::SHIFT | Qt::Key_Up));
    makeAction(Command::Next, WindowTexts::NextCaption, "go-down", QKeySequence(Qt::SHIFT | Qt::Key_Down));
    makeAction(Command::Close, WindowTexts::CloseCaption, "window-close", {});
    makeAction(Command::Help, WindowTexts::HelpCaption, "help-contents", {});
    // F11 gets no button, only an action. It is still stored in m_actions so that
    // action(Command::ViewRecord) finds it.
    auto* view = new QAction(this);
    view->setShortcut(Qt::Key_F11);
    view->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(view);
    m_actions[Command::ViewRecord] = view;

    connectGuarded(action(Command::Add), &QAction::triggered, this, &TableWindow::addRecord);
    connectGuarded(action(Command::Edit), &QAction::triggered, this, &TableWindow::editRecord);
    connectGuarded(action(Command::Delete), &QAction::triggered, this, &TableWindow::deleteRecord);
    connectGuarded(action(Command::Save), &QAction::triggered, this, &TableWindow::saveChanges);
    connectGuarded(action(Command::Cancel), &QAction::triggered, this, &TableWindow::cancelChanges);
    connectGuarded(action(Command::Next), &QAction::triggered, this, &TableWindow::nextRecord);
    connectGuarded(action(Command::Prior), &QAction::triggered, this, &TableWindow::priorRecord);
    connectGuarded(action(Command::Close), &QAction::triggered, this, [this] { placementTarget()->close(); });
    connectGuarded(action(Command::Help), &QAction::triggered, this,
                   [this] { m_main.showHelpTopic(m_helpTopic); });
    connectGuarded(view, &QAction::triggered, this, &TableWindow::toggleInspector);

    // A cursor move or a model reset resyncs the grid, and a cursor state change re-enables the
    // commands.
    connect(&m_data, &DataModule::closing, this, &TableWindow::dataClosing);
    connect(&m_data, &DataModule::tablesChanged, this, &TableWindow::tablesChanged);
    connect(&m_cursor, &Cursor::moved, this, &TableWindow::syncGridToCursor);
    connect(&m_cursor, &Cursor::stateChanged, this, &TableWindow::updateCommands);
    connect(m_model.get(), &QAbstractItemModel::modelReset, this, &TableWindow::syncGridToCursor);
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &TableWindow::gridRowChanged);
    connect(m_grid, &TableGrid::dataDoubleClicked, this, &TableWindow::gridDoubleClicked);
    connect(m_grid, &TableGrid::expandClicked, this, &TableWindow::expandClicked);
    connect(m_search, &QLineEdit::textEdited, this, &TableWindow::search);
    connect(m_sort, &QComboBox::currentIndexChanged, this, &TableWindow::sortChosen);
}

TableWindow::~TableWindow() {
    // After dataClosing the tables are closed, so the destructor leaves the cursor alone.
    if (m_dataClosed)
        return;
    // The cursor outlives the window; a record left half-edited by a forced close goes.
    disconnect(&m_cursor, nullptr, this, nullptr);
    // Disconnecting first keeps the moved and stateChanged signals of this cancel from reaching a
    // window being destroyed.
    if (m_cursor.isEditing())
        m_cursor.cancel();
}

void TableWindow::dataClosing() {
    // A closed window may be deleted only after the program has closed its tables.
    m_dataClosed = true;
    // From here on, cursor signals no longer reach this window, and tablesChanged returns at once.
    disconnect(&m_cursor, nullptr, this, nullptr);
}

QAction* TableWindow::makeAction(Command command, const QString& caption, const char* icon,
                                 const QKeySequence& key) {
    // An empty key sequence leaves the action without a shortcut. Every action made here is
    // registered in m_actions and gets its own button.
    auto* a = new QAction(themeIcon(icon), caption, this);
    if (!key.isEmpty()) {
        a->setShortcut(key);
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    }
    addAction(a);
    m_actions[command] = a;
    auto* button = new CommandButton(a);
    m_buttonBar->insertWidget(m_buttonBar->count() - 1, button);
    m_buttons.push_back(button);
    return a;
}

void TableWindow::addCommandButton(QAction* a) {
    // The action goes neither into m_actions nor into updateCommands. Its enabled state is left to
    // the caller and to updateOwnCommands.
    addAction(a);
    auto* button = new CommandButton(a);
    m_buttonBar->insertWidget(m_ownButtons++, button);
    m_buttons.push_back(button);
}

void TableWindow::setDeleteOffered(bool offered) {
    // Only the button is hidden. updateCommands and deleteRecord also read m_deleteOffered, so the
    // Delete action is disabled as well and cannot run from a shortcut.
    m_deleteOffered = offered;
    for (QToolButton* button : m_buttons)
        if (button->defaultAction() == action(Command::Delete))
            button->setVisible(offered);
}

void TableWindow::setMultiSelect(bool on) {
    // syncGridToCursor keeps the user's selection in multi-select mode, and reapplyUserSettings
    // uses the selection colours only in that mode.
    m_multiSelect = on;
    m_grid->setSelectionMode(on ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
}

void TableWindow::setGridColumns(const std::vector<std::pair<QString, int>>& fieldsAndWidths,
                                 const QStringList& alsoRead) {
    // The pairs are split into the model's column names and the grid's designed widths in the same
    // order, so column i gets width i.
    QStringList fields;
    for (const auto& [field, width] : fieldsAndWidths)
        fields << field;
    m_model->setAlsoRead(alsoRead);
    m_model->setColumns(fields);
    std::vector<int> widths;
    for (const auto& [field, width] : fieldsAndWidths)
        widths.push_back(width);
    m_grid->setDesignedWidths(widths);
}

void TableWindow::setSortIndexes(const QStringList& indexNames) {
    // The blocker stops the rebuild from firing sortChosen, which would clear the search and
    // change the cursor's index.
    const QSignalBlocker block(m_sort);
    m_sortIndexes = indexNames;
    m_sort->clear();
    for (const QString& name : indexNames) {
        const IndexDef* index = m_cursor.def().index(name);
        // Each entry is captioned with the display label of the first field of its index.
        m_sort->addItem(m_cursor.def().field(index->fields.first())->displayLabel());
    }
    // The entry for the cursor's active index becomes current. When that index is not offered,
    // entry 0 does.
    m_sort->setCurrentIndex(std::max<qsizetype>(0, m_sortIndexes.indexOf(m_cursor.index().name)));
    m_sortLabel->setVisible(!indexNames.isEmpty());
    m_sort->setVisible(!indexNames.isEmpty());
}

void TableWindow::setInspectorFields(const std::vector<RecordViewField>& fields) {
    m_inspector->setFields(fields);
}

// Enabled states.

bool TableWindow::isBrowsing() const {
    return !m_cursor.isEditing();
}

void TableWindow::updateCommands() {
    // Add needs browsing, Edit and Delete also need a record, and Save and Cancel need an edit.
    // Search and sort are off during an edit because both move the cursor.
    const bool add = isBrowsing();
    const bool edit = add && !m_cursor.isEmpty();
    action(Command::Add)->setEnabled(add && addAllowed());
    action(Command::Edit)->setEnabled(edit);
    action(Command::Delete)->setEnabled(edit && m_deleteOffered);
    action(Command::Cancel)->setEnabled(!add);
    action(Command::Save)->setEnabled(!add);
    m_search->setEnabled(add);
    m_sort->setEnabled(add);
    updateOwnCommands();
}

void TableWindow::setCaptionToRecordCount() {
    // Example: the cursor counts 12 while the grid shows 11. While browsing, both are reread
    // before the caption shows 12. While editing, only the caption changes.
    const qint64 count = m_cursor.recordCount();
    // Called after other windows' rules added or deleted rows: the grid follows.
    if (count != m_model->rowCount() && isBrowsing()) {
        m_cursor.refresh();
        m_model->reload();
    }
    setWindowTitle(captionText(count));
    updateCommands();
}

void TableWindow::refreshRows() {
    // The cursor is reread only while browsing, so an edit keeps its buffer. The model reloads
    // either way, and the empty-view check runs last so that it sees the reread rows.
    if (isBrowsing())
        m_cursor.refresh();
    m_model->reload();
    setCaptionToShownRows();
    closeEmptyInspector();
}

void TableWindow::setCaptionToShownRows() {
    setWindowTitle(captionText(m_model->rowCount()));
    updateCommands();
}

void TableWindow::tablesChanged(const QStringList& tables) {
    // An edit in progress is never disturbed; the next Save or Cancel shows the rows anew.
    if (m_dataClosed || !isBrowsing() || !tables.contains(m_cursor.def().name))
        return;
    refreshRows();
}

void TableWindow::closeEmptyInspector() {
    // The view stays open during an edit. Closing it then would ask to save.
    if (m_inspectorOpen && isBrowsing() && m_cursor.isEmpty())
        closeInspector();
}

bool TableWindow::refusedWhileEditing(const QStringList& tables) {
    // When any listed table has an edit in progress, this warns and answers true so the caller
    // stops. Otherwise it answers false without a word.
    if (!m_data.anyEditing(tables))
        return false;
    prompt().warn(this, WindowTexts::SaveOrCancelFirst);
    return true;
}

// Grid and cursor stay on the same record.

void TableWindow::syncGridToCursor() {
    // currentRow is the model's row for the cursor record, negative when there is none.
    const int row = m_model->currentRow();
    {
        // The blocker and m_syncing together keep gridRowChanged from sending the cursor back to
        // where it already stands.
        const QSignalBlocker block(m_grid->selectionModel());
        m_syncing = true;
        // With several rows selectable, the user's selection stays when the grid stands there already.
        const bool keepSelection = m_multiSelect && row >= 0 && m_grid->currentIndex().row() == row;
        if (row >= 0 && !keepSelection)
            m_grid->selectionModel()->setCurrentIndex(
                m_model->index(row, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        else if (row < 0)
            m_grid->selectionModel()->clearSelection();
        m_syncing = false;
    }
    // Scrolling happens outside the block because it does not change the current row.
    if (row >= 0)
        m_grid->scrollTo(m_model->index(row, 0));
    // An open view moves with the row. During an edit it is not reloaded, so the text in its
    // editors stays.
    if (m_inspectorOpen) {
        showInspectorAtCursor();
        if (isBrowsing())
            m_inspector->load();
    }
    m_grid->viewport()->update();
    updateCommands();
}

void TableWindow::gridRowChanged(const QModelIndex& current, const QModelIndex& previous) {
    // Only the user's moves count. Moves made by syncGridToCursor are flagged by m_syncing.
    if (m_syncing || !current.isValid())
        return;
    if (!isBrowsing()) {
        // Moving never posts or drops an edit: the grid stays on the edited record.
        const QSignalBlocker block(m_grid->selectionModel());
        // The grid is put back on the previous row, or stays on the current one when there was
        // none. The blocker stops this from re-entering.
        m_grid->selectionModel()->setCurrentIndex(previous.isValid() ? previous : current,
                                                  QItemSelectionModel::ClearAndSelect |
                                                      QItemSelectionModel::Rows);
        return;
    }
    // A row id of 0 leaves the cursor where it is. Moving only to a different id avoids a needless
    // moved signal and resync.
    const qint64 rowId = m_model->rowIdAt(current.row());
    if (rowId && rowId != m_cursor.rowId())
        m_cursor.gotoRowId(rowId);
}

// The record view.

int TableWindow::inspectorHeightFor(int gridHeight, int rowsFrom, int rowsTo) {
    // k is 0 up to 120 designed pixels, then grows by one per further 17. The result is clamped to
    // rowsFrom..rowsTo, which std::clamp requires in order. Example: grid 200 gives k = 1 + 79/17
    // = 5, and with rows 2..8 the height is 68 + 16*5 = 148.
    const int k = gridHeight <= 120 ? 0 : 1 + (gridHeight - 121) / 17;
    return 68 + 16 * std::clamp(k, rowsFrom, rowsTo);
}

int TableWindow::designedGridHeight() const {
    // Multiplying before dividing keeps precision. Example: with a designed row of 16 and plain
    // rows of 22, 440 real pixels count as 320 designed ones.
    return m_grid->height() * TableGrid::kDesignedRowHeight / m_grid->plainRowHeight();
}

int TableWindow::inspectorHeight() const {
    // A positive fixed height replaces the formula. Either way the result is scaled to real rows:
    // 148 designed with rows of 22 gives (144/16)*22 + 4 = 202.
    int height = m_fixedInspectorHeight > 0 ? m_fixedInspectorHeight
                                            : inspectorHeightFor(designedGridHeight(), m_rowsFrom, m_rowsTo);
    height = m_inspector->heightForDesigned(height);
    if (m_fitToRows) // no taller than its rows
        height = std::min(height, m_inspector->rowHeight() * int(m_inspector->fields().size()) + 4);
    return height;
}

void TableWindow::showInspectorAtCursor() {
    // During an insert the view is placed at the grid's current row instead of at the model's row
    // for the cursor.
    const int row =
        m_cursor.state() == CursorState::Insert ? m_grid->currentIndex().row() : m_model->currentRow();
    m_grid->showInspector(row, inspectorHeight());
    m_grid->viewport()->update();
}

void TableWindow::openInspector() {
    // Calling it again while open does nothing.
    if (m_inspectorOpen)
        return;
    m_inspectorOpen = true;
    showInspectorAtCursor();
    m_inspector->load();
}

bool TableWindow::closeInspector() {
    if (!m_inspectorOpen)
        return true;
    // A modified record is saved or cancelled as the user answers, and an unmodified one is
    // cancelled. Only a refused save returns false, leaving the view open.
    if (!isBrowsing()) {
        if (m_cursor.isModified()) {
            if (prompt().askYesNo(this, WindowTexts::SaveChangesQuestion)) {
                if (!saveChanges())
                    return false;
            } else {
                cancelChanges();
            }
        } else {
            cancelChanges();
        }
    }
    m_inspectorOpen = false;
    m_grid->hideInspector();
    // Focus goes back to the grid because the view's editors are now hidden.
    m_grid->setFocus();
    m_grid->viewport()->update();
    return true;
}

void TableWindow::toggleInspector() {
    if (m_inspectorOpen)
        closeInspector();
    else
        openInspector();
}

void TableWindow::openInspectorOnOpen() {
    openInspector();
}

void TableWindow::expandClicked(int row) {
    // While browsing, a click on another row's expander first selects that row, and gridRowChanged
    // moves the cursor there. An open view then follows without closing.
    if (isBrowsing() && row != m_model->currentRow()) {
        m_grid->selectionModel()->setCurrentIndex(
            m_model->index(row, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        if (m_inspectorOpen)
            return; // the view follows to the clicked row
    }
    // On the current row, or during an edit, the click toggles the view. Closing during an edit
    // goes through closeInspector's save question.
    toggleInspector();
}

// Commands.

void TableWindow::addRecord() {
    if (!isBrowsing() || !addAllowed())
        return;
    // The insert comes before placing and loading, so the view shows the new record. markAll runs
    // after addStarted, so it judges the fields as addStarted left them.
    m_cursor.insert();
    m_inspectorOpen = true;
    showInspectorAtCursor();
    m_inspector->load();
    addStarted();
    m_inspector->markAll();
    if (!m_inspector->fields().empty())
        m_inspector->focusField(m_inspector->fields().front().field);
    updateCommands();
}

void TableWindow::startAdding() {
    if (isBrowsing())
        addRecord();
}

void TableWindow::editRecord() {
    if (!isBrowsing() || m_cursor.isEmpty())
        return;
    // editStarting runs while the cursor still browses. editStarted runs after the view has loaded
    // the record in edit state.
    editStarting();
    m_cursor.edit();
    m_inspectorOpen = true;
    showInspectorAtCursor();
    m_inspector->load();
    editStarted();
    if (!m_inspector->fields().empty())
        m_inspector->focusField(m_inspector->fields().front().field);
    updateCommands();
}

bool TableWindow::beginEditByTyping() {
    // The edit starts without placing, loading or focusing the view, because the user is already
    // typing in it. A false answer tells the view to put the record's value back.
    if (!isBrowsing() || m_cursor.isEmpty())
        return false;
    editStarting();
    m_cursor.edit();
    editStarted();
    updateCommands();
    return true;
}

void TableWindow::deleteRecord() {
    // The conditions match the Delete action's enabled state in updateCommands.
    if (isBrowsing() && !m_cursor.isEmpty() && m_deleteOffered) {
        deleteCurrent();
        // Nothing is announced when the delete is not allowed.
        m_data.announceChanges(); // what the delete and its rules took shows everywhere at once
    }
}

std::optional<QString> TableWindow::invalidField() {
    return m_inspector->firstInvalidField();
}

QString TableWindow::invalidFieldMessage() const {
    return StringRes::FieldRequired;
}

bool TableWindow::storeRecord() {
    // A DbError from post is shown and answers false, so saveChanges stops before recordStored and
    // announceChanges.
    try {
        m_cursor.post();
        return true;
    } catch (const DbError& e) {
        prompt().error(this, e.message());
        return false;
    }
}

bool TableWindow::saveChanges() {
    // True when there is nothing to save, so a caller can treat it as done.
    if (isBrowsing())
        return true;
    // A failing field blocks the post. The view opens if needed, every editor is marked, the
    // failing field gets focus, and the warning uses the field's own refusal when it has one.
    if (const auto field = invalidField()) {
        if (!m_inspectorOpen)
            openInspector();
        m_inspector->markAll();
        m_inspector->focusField(*field);
        const QString own = m_inspector->refusalFor(*field);
        prompt().warn(this, own.isEmpty() ? invalidFieldMessage() : own);
        return false;
    }
    // The state is read before post, which ends the insert.
    const bool wasNew = m_cursor.state() == CursorState::Insert;
    if (!storeRecord())
        return false;
    recordStored(wasNew);
    m_data.announceChanges(); // the record and what its rules changed show everywhere at once
    // After an insert the count has changed, so this rereads the rows as well as setting the
    // caption.
    setCaptionToRecordCount();
    return true;
}

void TableWindow::cancelChanges() {
    if (isBrowsing())
        return;
    // load follows cancel so the editors show the record the cursor now stands on instead of the
    // dropped edit.
    m_cursor.cancel();
    m_inspector->load();
    syncGridToCursor();
    closeEmptyInspector(); // nothing left to show after an add was dropped
}

void TableWindow::nextRecord() {
    if (isBrowsing())
        m_cursor.next();
}

void TableWindow::priorRecord() {
    if (isBrowsing())
        m_cursor.prior();
}

// The clicked column is ignored. An empty table adds, and any other double-click edits the
// cursor's record.
void TableWindow::gridDoubleClicked(int) {
    if (!isBrowsing())
        return;
    if (m_cursor.isEmpty())
        addRecord();
    else
        editRecord();
}

// Search and sort.

void TableWindow::search(const QString& text) {
    // An empty text leaves the cursor where it is, so clearing the box does not move it.
    if (text.isEmpty() || !isBrowsing())
        return;
    // The cursor goes to the nearest key of its active index. When that key is longer than the
    // text and starts with it, the rest is appended and selected. Example: typing ab that finds
    // abcd shows abcd with cd selected (start 2, length 2).
    m_cursor.findNearest({text});
    if (m_cursor.isEmpty())
        return;
    const QString key = m_cursor.value(m_cursor.index().fields.first()).toString();
    if (key.startsWith(text, Qt::CaseInsensitive) && key.size() > text.size()) {
        // After the keystroke has finished, or the line edit puts its own cursor back.
        QMetaObject::invokeMethod(
            this,
            [this, text, key] {
                // A later keystroke may have changed the box before this runs. The completion is
                // then dropped.
                if (m_search->text() != text)
                    return;
                m_search->setText(text + key.mid(text.size()));
                m_search->setSelection(int(text.size()), int(key.size() - text.size()));
            },
            Qt::QueuedConnection);
    }
}

void TableWindow::sortChosen(int entry) {
    // Out-of-range entries and edits are ignored. Since the signal is not blocked here, the combo
    // can show an entry the cursor did not switch to.
    if (entry < 0 || entry >= m_sortIndexes.size() || !isBrowsing())
        return;
    // The search is cleared because its text belonged to the old key.
    m_search->clear();
    m_cursor.setIndex(m_sortIndexes.at(entry));
    syncGridToCursor();
}

// Settings, placement and closing.

void TableWindow::reapplyUserSettings() {
    const Settings& settings = m_data.settings();
    // The captions setting switches every button between text under icon and icon only.
    const bool captions = settings.boolValue(SettingKey::ShowBtnCaptions);
    for (QToolButton* button : m_buttons)
        button->setToolButtonStyle(captions ? Qt::ToolButtonTextUnderIcon : Qt::ToolButtonIconOnly);
    // The selection colours stay default unless multi-select sets them below.
    GridDelegate::Colors colors{settingColor(settings.intValue(SettingKey::GridColor)),
                                settingColor(settings.intValue(SettingKey::GridAlternateRowColor)),
                                settingColor(settings.intValue(SettingKey::GridActiveRowColor)),
                                settingColor(settings.intValue(SettingKey::GridTitleColor)),
                                {},
                                {}};
    if (m_multiSelect) {
        colors.selected = settingColor(settings.intValue(SettingKey::GridMultiSelectColor));
        colors.activeSelected = settingColor(settings.intValue(SettingKey::GridActiveSelectColor));
    }
    m_delegate->setColors(colors);
    QPalette header = m_grid->horizontalHeader()->palette();
    header.setColor(QPalette::Button, settingColor(settings.intValue(SettingKey::GridTitleColor)));
    m_grid->horizontalHeader()->setPalette(header);
    m_inspector->setColors(settingColor(settings.intValue(SettingKey::InspTitleColor)),
                           settingColor(settings.intValue(SettingKey::InspDataColor)));
    // Money texts follow a changed currency.
    m_model->reshowTexts();
    // During an edit the view keeps the user's text. It is reloaded only while browsing.
    if (!m_cursor.isEditing())
        m_inspector->load();
    m_grid->viewport()->update();
}

void TableWindow::openingFirstTime() {
    // The shared cursor may stand anywhere other windows left it.
    if (m_firstRecordSortEntry >= 0 && m_sort->currentIndex() == m_firstRecordSortEntry && isBrowsing())
        m_cursor.first();
}

QWidget* TableWindow::placementTarget() {
    // Inside an MDI area the frame is the QMdiSubWindow. Closing, placement and window state act
    // on it, or on this widget when it stands alone.
    auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget());
    return sub ? static_cast<QWidget*>(sub) : this;
}

void TableWindow::restorePlacement() {
    // The placement comes from the desktop file when one was given, else from the settings store,
    // with the designed size as the default.
    const IniFile& file = m_desktop ? *m_desktop : m_data.settings().store();
    const WindowPlacement placement =
        WindowPlacement::read(file, m_className, m_designedSize.width(), m_designedSize.height());
    placeFrame(*placementTarget(), placement);
    // A stored sort outside the list is ignored. Setting it fires sortChosen, which changes the
    // cursor's index.
    if (placement.sort >= 0 && placement.sort < m_sort->count())
        m_sort->setCurrentIndex(placement.sort);
    m_grid->fitColumnsToContents(); // the sort chose the first rows
    // User widths are applied after the fit, so they win over it.
    m_grid->setUserColumnWidths(placement.columnWidths);
    // Clearing m_desktop makes the desktop file serve only this first restore.
    m_desktop = nullptr;
}

void TableWindow::savePlacement(IniFile& file) {
    QWidget* target = placementTarget();
    WindowPlacement placement = framePlacement(*target);
    // The frame placement, sort entry and user column widths are written under the class name.
    placement.sort = m_sort->currentIndex();
    placement.columnWidths = m_grid->userColumnWidths();
    placement.write(file, m_className, WindowPlacement::SortList | WindowPlacement::ColumnWidths);
}

void TableWindow::saveIntoDesktop(IniFile& desktop) {
    QWidget* target = placementTarget();
    const Qt::WindowStates states = target->windowState();
    // Marking the window as belonging to a desktop stops closeEvent from also writing its
    // placement into the settings store.
    m_belongsToDesktop = true;
    savePlacement(desktop);
    target->setWindowState(states); // the placement is taken from the normal rectangle
}

bool TableWindow::queryClose() {
    if (isBrowsing())
        return true;
    // Unlike closeInspector, a refused save does not return early. The answer is read from the
    // cursor state, so a refused save, still editing, keeps the window open.
    if (m_cursor.isModified()) {
        if (prompt().askYesNo(this, WindowTexts::SaveChangesQuestion))
            saveChanges();
        else
            cancelChanges();
    } else {
        cancelChanges();
    }
    return isBrowsing();
}

void TableWindow::closeEvent(QCloseEvent* event) {
    if (!queryClose()) {
        event->ignore();
        return;
    }
    // A window outside a desktop writes its placement to the settings on each close it allows.
    if (!m_belongsToDesktop)
        savePlacement(m_data.settings().store());
    event->accept();
}

void TableWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Settings are reapplied on every show, so a change made while the window was hidden takes
    // effect.
    reapplyUserSettings();
    // Counting a large table is the slow part of opening: the model has just counted.
    if (windowTitle().isEmpty())
        setWindowTitle(captionText(m_model->rowCount()));
    // The grid is placed on the cursor's row, and the view too when it is open.
    syncGridToCursor();
}

} // namespace tv
