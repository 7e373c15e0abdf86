/*
 * Provides the list window for bugs or for enhancement requests. The grid shows one product's
 * issues under a saved order and filter, with report and notes panes, an attachment list and a
 * filter panel around it. scopedTable sets the shared cursor's scope before the base window is
 * built, so the rows are counted only once. The constructor then swaps the base search and sort
 * handlers for number and priority searches. applyScope applies order, product and filter
 * together, and the panes follow the cursor, with typing into them starting an edit. A per-click
 * selection order is tracked, and sort and splitter state are saved under one section with
 * per-kind keys.
 */
#include "gui/issues/IssueList.h"

#include "core/base/DbError.h"
#include "core/base/IniFile.h"
#include "core/data/CodeTexts.h"
#include "core/data/DataModule.h"
#include "core/data/FieldNames.h"
#include "core/data/GridModel.h"
#include "core/issues/IssueSearch.h"
#include "gui/framework/CommandGuard.h"
#include "gui/framework/GuiTexts.h"
#include "gui/framework/PromptService.h"
#include "gui/framework/RecordView.h"
#include "gui/issues/IssueFilterPanel.h"
#include "gui/issues/IssuePickLists.h"
#include "gui/widgets/SplitterPosition.h"
#include "gui/widgets/TableGrid.h"
#include "gui/widgets/ThemeIcon.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QUrl>
#include <QVBoxLayout>
#include <set>

namespace tv {

namespace {

// One settings section serves both kinds. key() tells their entries apart by the kind's setting
// prefix.
const QString kClassName = QStringLiteral("TBugForm");

// The label is the pane's buddy, so its mnemonic moves focus to the pane. The pane takes all the
// spare height.
QWidget* captioned(const QString& caption, QWidget* pane) {
    auto* box = new QWidget;
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(1);
    auto* label = new QLabel(caption);
    label->setBuddy(pane);
    layout->addWidget(label);
    layout->addWidget(pane, 1);
    return box;
}

QString key(IssueKind kind, const char* name) {
    return IssueTable::of(kind).settingPrefix + QLatin1String(name);
}

// A missing key gives IssueSort::defaultEntry. A stored number outside the sort list is clamped to
// the nearest entry, so some valid sort is always chosen.
int savedSort(const IniFile& placement, IssueKind kind) {
    return std::clamp(placement.readInt(kClassName, key(kind, "Sort"), IssueSort::defaultEntry), 0,
                      int(IssueSort::indexes.size()) - 1);
}

IssueFilter savedFilter(const TableWindowContext& context, IssueKind kind) {
    // Unlike the sort and the splitters, the filter is read from the settings store, not from the
    // placement file.
    return IssueFilter::read(context.data.settings().store(), kClassName, kind, context.data.settings());
}

} // namespace

// The list opens on its product, saved order and filter already before the grid first counts
// its rows: they are read once, and nothing walks the whole table.
QString IssueList::scopedTable(const TableWindowContext& context, IssueKind kind, int product,
                               const IniFile& placement) {
    // This runs inside the base-class initialiser, before any member exists, so it works only on
    // the context. An editing shared cursor keeps its scope untouched.
    const QString& table = IssueTable::of(kind).table;
    Cursor& shared = context.data.mainCursor(table);
    if (!shared.isEditing())
        shared.setScope(IssueSort::indexes.at(savedSort(placement, kind)), productRange(product),
                        savedFilter(context, kind).filter());
    return table;
}

IssueList::IssueList(const TableWindowContext& context, IssueKind kind, int product, const IniFile& placement,
                     QWidget* parent)
    : TableWindow(context, kClassName, scopedTable(context, kind, product, placement), parent,
                  Opening::CursorSettled),
      m_kind(kind), m_filter(savedFilter(context, kind)), m_product(product) {
    // The product counts as scoped only when scopedTable could set the scope. Otherwise the next
    // setProduct applies it.
    if (isBrowsing())
        m_scopedProduct = product;
    const bool bug = kind == IssueKind::Bug;
    setObjectName(bug ? QStringLiteral("BugList") : QStringLiteral("RequestList"));
    setMultiSelect(true);
    if (bug)
        setGridColumns({{fields::Bugs::IssueNum, 8},
                        {fields::Bugs::Priority, 8},
                        {fields::Bugs::Status, 10},
                        {fields::Bugs::AffectedVersion, 9},
                        {fields::Bugs::FixedVersion, 9},
                        {fields::Bugs::DateClosed, 10},
                        {fields::Bugs::Description, 49}});
    else
        setGridColumns({{fields::Bugs::IssueNum, 8},
                        {fields::Bugs::Priority, 8},
                        {fields::Bugs::Status, 10},
                        {fields::Requests::ImplementedVersion, 10},
                        {fields::Bugs::DateClosed, 10},
                        {fields::Bugs::Description, 51}});
    setInspectorRowLimits(3, bug ? 8 : 6);

    m_filterAction = new QAction(themeIcon("view-filter"), WindowTexts::FilterCaption, this);
    m_printAction = new QAction(themeIcon("x-office-spreadsheet"), WindowTexts::PrintCaption, this);
    addCommandButton(m_filterAction);
    addCommandButton(m_printAction);
    connectGuarded(m_filterAction, &QAction::triggered, this, &IssueList::toggleFilterPanel);

    // The search panel: the sort list, and beside it the number box or the priority list.
    setSortIndexes(IssueSort::indexes);
    {
        // The blocker keeps the renaming from firing the sort handlers. Each caption replaces the
        // text setSortIndexes gave that entry.
        const QSignalBlocker block(&sortList());
        for (int i = 0; i < IssueSort::captions.size(); ++i)
            sortList().setItemText(i, IssueSort::captions.at(i));
    }
    // Removes the base window's sort and search handlers, so only the two connected below react.
    disconnect(&sortList(), &QComboBox::currentIndexChanged, this, nullptr);
    disconnect(&searchBox(), &QLineEdit::textEdited, this, nullptr);
    connect(&sortList(), &QComboBox::currentIndexChanged, this, &IssueList::chooseSort);
    connect(&searchBox(), &QLineEdit::textEdited, this, &IssueList::searchNumber);
    // Only non-negative whole numbers can be typed, which is what searchNumber's toInt expects.
    searchBox().setValidator(new QIntValidator(0, std::numeric_limits<int>::max(), &searchBox()));
    m_priority = new QComboBox;
    m_priority->setObjectName(QStringLiteral("PrioritySearch"));
    m_priority->addItems(codes::priorities);
    // -1 shows no priority chosen. activated fires only on the user's choice, so resetting the box
    // never starts a search.
    m_priority->setCurrentIndex(-1);
    m_priority->hide();
    connect(m_priority, &QComboBox::activated, this, &IssueList::searchPriority);
    searchRow().insertWidget(2, m_priority, 1);
    m_hideDone = new QCheckBox(bug ? WindowTexts::HideFixedCaption : WindowTexts::HideImplementedCaption);
    m_hideDone->setObjectName(QStringLiteral("HideDone"));
    m_hideDone->setChecked(m_filter.hideDone);
    connect(m_hideDone, &QCheckBox::toggled, this, &IssueList::setHideDone);
    searchRow().addWidget(m_hideDone);

    // The panel has no parent until the layout below takes it.
    m_panel = new IssueFilterPanel(data().database(), kind);
    m_panel->hide();
    // The grid leaves the base layout and goes into a vertical splitter above the panes, which
    // share the height 3 to 1. The filter panel sits above the splitter.
    auto* layout = static_cast<QVBoxLayout*>(this->layout());
    layout->removeWidget(&grid());
    m_top = new QSplitter(Qt::Vertical);
    m_top->setObjectName(QStringLiteral("TopSplitter"));
    m_top->addWidget(&grid());
    m_top->addWidget(buildPanes());
    m_top->setStretchFactor(0, 3);
    m_top->setStretchFactor(1, 1);
    layout->addWidget(m_panel);
    layout->addWidget(m_top, 1);

    // Selecting several issues: Ctrl+A, Ctrl+U, also in the grid's pop-up menu.
    auto* selectAllAction = new QAction(WindowTexts::SelectAllCaption, this);
    selectAllAction->setShortcut(Qt::CTRL | Qt::Key_A);
    auto* unselectAllAction = new QAction(WindowTexts::UnselectAllCaption, this);
    unselectAllAction->setShortcut(Qt::CTRL | Qt::Key_U);
    for (QAction* a : {selectAllAction, unselectAllAction}) {
        // WidgetWithChildrenShortcut keeps the keys to this window, so another open window's
        // Ctrl+A is not caught.
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        addAction(a);
    }
    connectGuarded(selectAllAction, &QAction::triggered, this, &IssueList::selectAll);
    connectGuarded(unselectAllAction, &QAction::triggered, this, &IssueList::unselectAll);
    grid().setContextMenuPolicy(Qt::CustomContextMenu);
    connect(&grid(), &QWidget::customContextMenuRequested, this,
            [this, selectAllAction, unselectAllAction](const QPoint& at) {
                QMenu menu;
                menu.addAction(selectAllAction);
                menu.addAction(unselectAllAction);
                // The viewport maps the click point to the screen, since the request gives it in
                // viewport coordinates.
                menu.exec(grid().viewport()->mapToGlobal(at));
            });
    auto* snap = new QAction(this);
    snap->setShortcut(Qt::Key_F12);
    snap->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    // F12 snaps the top splitter and restores it again (snapSplitter).
    connectGuarded(snap, &QAction::triggered, this, &IssueList::snapSplitter);
    addAction(snap);

    buildInspector();
    connect(&cursor(), &Cursor::moved, this, &IssueList::showPanes);
    connect(&cursor(), &Cursor::stateChanged, this, [this] {
        // Starting an edit keeps what the user is typing into a pane.
        if (cursor().state() != CursorState::Edit)
            showPanes();
    });
    connect(grid().selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &IssueList::selectionChanged);
    // The selection model is fetched again after each reset. UniqueConnection keeps an unchanged
    // model from being connected twice.
    connect(&model(), &QAbstractItemModel::modelReset, this, [this] {
        connect(grid().selectionModel(), &QItemSelectionModel::selectionChanged, this,
                &IssueList::selectionChanged, Qt::UniqueConnection);
    });

    // Sets the sort list without running chooseSort, so the scope scopedTable already set is not
    // applied again.
    showSortControls(savedSort(placement, kind));
    readSplitters(placement);
    showPanes();
    setCaptionToShownRows();
}

IssueList::~IssueList() = default;

void IssueList::buildInspector() {
    // The pick lists are tied to the view before the fields are made from them.
    m_lists = std::make_unique<IssuePickLists>(data(), cursor(), m_kind);
    m_lists->setView(&inspector());
    using Editor = RecordViewField::Editor;
    const IssuePickLists& l = *m_lists;
    // A bug shows problem type, OS and two versions; a request shows request type and one version.
    // The other fields are shared.
    std::vector<RecordViewField> shownFields{l.priority(), l.coded(fields::Bugs::Status)};
    if (m_kind == IssueKind::Bug) {
        shownFields.push_back(l.coded(fields::Bugs::ProblemType));
        shownFields.push_back(l.coded(fields::Bugs::OS));
    } else {
        shownFields.push_back(l.coded(fields::Requests::RequestType));
    }
    shownFields.emplace_back(fields::Bugs::DateOpened, Editor::Date);
    shownFields.emplace_back(fields::Bugs::DateClosed, Editor::Date);
    if (m_kind == IssueKind::Bug) {
        shownFields.push_back(l.version(fields::Bugs::AffectedVersion));
        shownFields.push_back(l.version(fields::Bugs::FixedVersion));
    } else {
        shownFields.push_back(l.version(fields::Requests::ImplementedVersion));
    }
    shownFields.emplace_back(fields::Bugs::Description);
    shownFields.push_back(l.customer());
    shownFields.emplace_back(fields::Bugs::UserName);
    shownFields.emplace_back(fields::Bugs::Email);
    setInspectorFields(shownFields);
}

QWidget* IssueList::buildPanes() {
    m_report = new QPlainTextEdit;
    m_report->setObjectName(QStringLiteral("ReportPane"));
    m_notes = new QPlainTextEdit;
    m_notes->setObjectName(QStringLiteral("NotesPane"));
    // textChanged also fires when showPanes loads text, which is why paneEdited checks
    // m_loadingPanes.
    connect(m_report, &QPlainTextEdit::textChanged, this,
            [this] { paneEdited(m_report, fields::Bugs::Text); });
    connect(m_notes, &QPlainTextEdit::textChanged, this,
            [this] { paneEdited(m_notes, fields::Bugs::Notes); });
    m_left = new QSplitter(Qt::Horizontal);
    m_left->setObjectName(QStringLiteral("LeftSplitter"));
    m_left->addWidget(captioned(
        m_kind == IssueKind::Bug ? WindowTexts::BugReport : WindowTexts::EnhancementRequest, m_report));
    m_left->addWidget(captioned(WindowTexts::NotesTitle, m_notes));

    m_attachments = new QListWidget;
    m_attachments->setObjectName(QStringLiteral("AttachmentList"));
    m_attachments->setFlow(QListView::LeftToRight);
    // Tall enough for two text lines plus 8 pixels of frame.
    m_attachments->setMaximumHeight(m_attachments->fontMetrics().height() * 2 + 8);
    m_attachments->setToolTip(WindowTexts::DoubleClickViewRunTip);
    connect(m_attachments, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* item) { openAttachment(item->text()); });
    auto* lower = new QWidget;
    auto* layout = new QVBoxLayout(lower);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_left, 1);
    layout->addWidget(m_attachments);
    return lower;
}

QString IssueList::captionText(qint64 count) const {
    // The count is kept in m_count. For example, 12 rows with a filter on give "12" followed by
    // the filtered mark.
    m_count = count;
    return QString::number(count) + (isFiltered() ? QString(WindowTexts::FilteredMark) : QString());
}

void IssueList::updateOwnCommands() {
    // Does nothing until the constructor has created the filter action.
    if (!m_filterAction)
        return;
    // Filtering, searching, sorting and hiding done issues are enabled exactly when Add is;
    // printing follows Edit.
    const bool add = action(Command::Add)->isEnabled();
    m_filterAction->setEnabled(add);
    m_printAction->setEnabled(action(Command::Edit)->isEnabled());
    m_hideDone->setEnabled(add);
    m_priority->setEnabled(add);
    searchBox().setEnabled(add);
    sortList().setEnabled(add);
}

// Product, filter and order.

void IssueList::setProductsExist(bool exist) {
    m_productsExist = exist;
    updateCommands();
}

void IssueList::setProduct(int productIndex) {
    m_product = productIndex;
    // The product is always remembered. It is applied only if it differs from the scoped one and
    // the table is browsing, so a change made while editing waits for the next applyScope.
    if (m_scopedProduct == productIndex || !isBrowsing())
        return;
    applyScope();
    setCaptionToShownRows();
}

// Every order starts with the product: the range holds in each of them.
QVariantList IssueList::productRange(int product) {
    // A product of 0 or below gives the range value -1.
    return {product > 0 ? product : -1};
}

// Order, product and filter together: the rows are counted once, within the product.
void IssueList::applyScope() {
    // Needs a chosen sort entry, because indexes.at throws for -1.
    cursor().setScope(IssueSort::indexes.at(sortList().currentIndex()), productRange(m_product),
                      m_filter.filter());
    m_scopedProduct = m_product;
}

bool IssueList::isFilterPanelOpen() const {
    return !m_panel->isHidden();
}

void IssueList::toggleFilterPanel() {
    if (!isBrowsing())
        return;
    // Opening refills the value lists first, then shows the current filter. Closing takes the
    // choices, with hideDone kept from m_filter, and applies them.
    if (m_panel->isHidden()) {
        m_panel->reloadEntries();
        m_panel->showChoices(m_filter);
        m_panel->show();
        return;
    }
    m_panel->hide();
    m_filter = m_panel->chosen(m_filter);
    applyFilter();
}

void IssueList::setHideDone(bool hide) {
    m_filter.hideDone = hide;
    {
        // The blocker stops toggled from calling this again. While the panel is open, the change
        // is applied when the panel closes.
        const QSignalBlocker block(m_hideDone);
        m_hideDone->setChecked(hide);
    }
    if (m_panel->isHidden())
        applyFilter();
}

void IssueList::applyFilter() {
    if (!isBrowsing())
        return;
    // The filter is saved each time it is applied.
    m_filter.write(data().settings().store(), kClassName);
    // The selection is read in click order before the filter changes the rows, and is then trimmed
    // to the rows still in scope.
    std::vector<qint64> selected = selectedInOrder();
    cursor().setFilter(m_filter.filter());
    // Rows the filter hides leave the selection.
    std::erase_if(selected, [this](qint64 rowId) { return !cursor().inScope(rowId); });
    std::erase_if(m_selectionOrder, [this](qint64 rowId) { return !cursor().inScope(rowId); });
    reselect(selected);
    setCaptionToShownRows();
}

void IssueList::removeFilter() {
    // Does nothing while editing, and the scope stays as it is.
    if (cursor().isEditing())
        return;
    // The closing list no longer follows the cursor: it would read the whole table once more.
    disconnect(&cursor(), nullptr, &model(), nullptr);
    disconnect(&cursor(), nullptr, this, nullptr);
    cursor().clearScope();
    // With no scoped product, the next setProduct scopes again.
    m_scopedProduct.reset();
}

void IssueList::chooseSort(int entry) {
    if (entry < 0 || entry >= IssueSort::indexes.size() || !isBrowsing())
        return;
    showSortControls(entry);
    // Focus goes to the control that searches under the new sort: the priority list or the number
    // box.
    if (isVisible())
        (IssueSort::byPriority(entry) ? static_cast<QWidget*>(m_priority) : &searchBox())->setFocus();
    applyScope();
}

void IssueList::showSortControls(int entry) {
    {
        // Blocked so that showing an entry does not re-enter chooseSort.
        const QSignalBlocker block(&sortList());
        sortList().setCurrentIndex(entry);
    }
    searchBox().clear();
    m_priority->setCurrentIndex(-1);
    const bool byPriority = IssueSort::byPriority(entry);
    searchBox().setVisible(!byPriority);
    m_priority->setVisible(byPriority);
}

void IssueList::searchNumber(const QString& text) {
    if (text.isEmpty() || !isBrowsing())
        return;
    // The search key leads with the product. For example, product 3 and typed "42" look for {3,
    // 42}.
    moveToFirstAtOrAfter({m_product, text.toInt()});
}

void IssueList::searchPriority(int position) {
    if (position < 0 || !isBrowsing())
        return;
    // Positions count from 0, so the third priority (position 2) searches for {product, 3}.
    moveToFirstAtOrAfter({m_product, position + 1});
}

void IssueList::moveToFirstAtOrAfter(const QVariantList& leading) {
    const qint64 rowId = IssueSearch::firstAtOrAfter(cursor(), leading);
    // A row id of 0 means no row is at or after the key, and the cursor goes to the last row.
    if (rowId)
        cursor().gotoRowId(rowId);
    else
        cursor().last();
}

// Selection.

void IssueList::selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) {
    for (const QModelIndex& index : deselected.indexes()) {
        // Only column 0 is counted, so a whole row's indexes remove or add its id once.
        // m_selectionOrder never holds an id twice.
        if (index.column() == 0)
            std::erase(m_selectionOrder, model().rowIdAt(index.row()));
    }
    for (const QModelIndex& index : selected.indexes()) {
        const qint64 rowId = index.column() == 0 ? model().rowIdAt(index.row()) : 0;
        if (rowId &&
            std::find(m_selectionOrder.begin(), m_selectionOrder.end(), rowId) == m_selectionOrder.end())
            m_selectionOrder.push_back(rowId);
    }
}

void IssueList::selectAll() {
    grid().selectAll();
}

void IssueList::unselectAll() {
    grid().clearSelection();
    // The click order is cleared here because clearing the grid's selection alone leaves it
    // behind.
    m_selectionOrder.clear();
}

void IssueList::reselect(const std::vector<qint64>& rowIds) {
    QItemSelection selection;
    for (qint64 rowId : rowIds) {
        const int row = model().rowOf(rowId);
        // Rows no longer in the model are skipped. ClearAndSelect replaces the whole selection
        // with the full-width rows.
        if (row >= 0)
            selection.select(model().index(row, 0), model().index(row, model().columnCount() - 1));
    }
    grid().selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
}

std::vector<qint64> IssueList::selectedInOrder() {
    std::set<qint64> selected;
    for (const QModelIndex& index : grid().selectionModel()->selectedRows())
        if (const qint64 rowId = model().rowIdAt(index.row()))
            selected.insert(rowId);
    std::vector<qint64> ordered;
    // Ids in click order come first, then the other selected ids by ascending row id. For example,
    // order [7, 3] and selection {3, 5, 7} give [7, 3, 5].
    for (qint64 rowId : m_selectionOrder)
        if (selected.erase(rowId))
            ordered.push_back(rowId);
    ordered.insert(ordered.end(), selected.begin(), selected.end());
    return ordered;
}

// Panes below the grid.

void IssueList::showPanes() {
    // The guard keeps the loading below from counting as typing in paneEdited.
    m_loadingPanes = true;
    // An editing cursor is read even when the table is empty, so a new record's panes are shown.
    const bool any = cursor().isEditing() || !cursor().isEmpty();
    m_report->setPlainText(any ? cursor().value(fields::Bugs::Text).toString() : QString());
    m_notes->setPlainText(any ? cursor().value(fields::Bugs::Notes).toString() : QString());
    m_attachments->clear();
    if (any)
        for (const QString& line : cursor()
                                       .value(fields::Bugs::Attachments)
                                       .toString()
                                       .split(QLatin1Char('\n'), Qt::SkipEmptyParts))
            if (!line.trimmed().isEmpty())
                m_attachments->addItem(line.trimmed());
    // Attachments are one per line, trimmed, with blank lines dropped. The list is hidden when
    // none remain.
    m_attachments->setVisible(m_attachments->count() > 0);
    m_loadingPanes = false;
}

void IssueList::paneEdited(QPlainTextEdit* pane, const QString& field) {
    if (m_loadingPanes)
        return;
    // Typing while browsing starts an edit only when Edit is enabled. Otherwise the stored text is
    // put back.
    if (isBrowsing()) {
        // Typing starts an edit exactly when Edit could.
        if (!action(Command::Edit)->isEnabled()) {
            showPanes();
            return;
        }
        cursor().edit();
        updateCommands();
    }
    const QString text = pane->toPlainText();
    // An emptied pane stores a null value, not an empty string.
    cursor().setValue(field, text.isEmpty() ? QVariant() : QVariant(text));
}

void IssueList::openAttachment(const QString& line) {
    // A name that came with a mail opens only inside the attachments folder.
    const QString name = QFileInfo(line.trimmed()).fileName();
    if (name.isEmpty() || name == QLatin1String(".."))
        return;
    QDesktopServices::openUrl(QUrl::fromLocalFile(QDir(data().home().attachmentsDir()).filePath(name)));
}

void IssueList::snapSplitter() {
    m_snap.toggle(*m_top, SplitterSnap::Filling::First);
}

// Deleting.

void IssueList::deleteCurrent() {
    // The question names the issue number. A refused delete shows the engine's message and leaves
    // the caption as it was.
    if (refusedWhileEditing({IssueTable::of(m_kind).table}))
        return;
    if (!prompt().askYesNo(
            this,
            QString(WindowTexts::DeleteIssueQuestion).arg(cursor().value(fields::Bugs::IssueNum).toInt())))
        return;
    try {
        cursor().remove();
    } catch (const DbError& e) {
        prompt().error(this, e.message());
        return;
    }
    setCaptionToRecordCount();
}

// Saved state.

namespace {

void readSplitter(const IniFile& file, const QString& section, const QString& prefix, QSplitter& splitter) {
    const int pos = file.readInt(section, prefix + QStringLiteral("Pos"), 0);
    const bool snapped = file.readBool(section, prefix + QStringLiteral("Snapped"), false);
    // A snapped splitter gives all its room to the first pane. A position of 0 keeps the default
    // sizes.
    if (snapped)
        splitter.setSizes({1, 0});
    else if (pos > 0)
        setFirstPaneSize(splitter, pos);
}

void writeSplitter(IniFile& file, const QString& section, const QString& prefix, const QSplitter& splitter,
                   int remembered) {
    const QList<int> sizes = splitter.sizes();
    // Snapped means the second of two panes has no height.
    const bool snapped = sizes.size() == 2 && sizes[0] > 0 && sizes[1] == 0;
    file.writeBool(section, prefix + QStringLiteral("Snapped"), snapped);
    // While snapped, the size from before the snap is saved when known (above 0), so it can be
    // restored later. The left splitter passes 0 and saves its current size.
    file.writeInt(section, prefix + QStringLiteral("Pos"),
                  snapped && remembered > 0 ? remembered : firstPaneSize(splitter));
}

} // namespace

void IssueList::readSplitters(const IniFile& placement) {
    readSplitter(placement, kClassName, key(m_kind, "Splitter"), *m_top);
    readSplitter(placement, kClassName, key(m_kind, "SplitterLeft"), *m_left);
}

void IssueList::writeState(IniFile& file) const {
    // The sort, like the splitters, goes under kClassName with the kind's prefix, where savedSort
    // reads it back.
    file.writeInt(kClassName, key(m_kind, "Sort"), sortList().currentIndex());
    writeSplitter(file, kClassName, key(m_kind, "Splitter"), *m_top, m_snap.firstSizeBefore());
    writeSplitter(file, kClassName, key(m_kind, "SplitterLeft"), *m_left, 0);
}

} // namespace tv
