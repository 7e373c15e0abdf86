/*
 * Shows a window over the registrations. Under the current registration's grid row it can open a
 * sub-grid of that registration's upgrades, which has its own record view, and each side is driven
 * by its own cursor. The shared commands (add, edit, save, cancel, next, prior, view) are rerouted
 * so that they act on the upgrades cursor while the sub-grid is open and on the registrations
 * otherwise; isBrowsing, true only while neither cursor edits, gates most of them. Picks and edits
 * in either record view reach fieldChanged, which lets RegistrationRules refill the amounts.
 * Saving checks the rules, adds a typed product code when needed, stores through
 * RegistrationRules::save and then refreshes counts and rows. The chosen sort entry decides which
 * of three search editors is shown.
 */
#include "gui/customers/TRegistrationForm.h"

#include "core/base/DbError.h"
#include "core/base/StringRes.h"
#include "core/customers/RegistrationRules.h"
#include "core/data/CodeTexts.h"
#include "core/data/DataModule.h"
#include "core/data/FieldNames.h"
#include "core/data/GridModel.h"
#include "core/data/Schema.h"
#include "gui/customers/RegistrationColumns.h"
#include "gui/customers/RegistrationPickLists.h"
#include "gui/customers/UpgradesGrid.h"
#include "gui/framework/CommandGuard.h"
#include "gui/framework/GuiTexts.h"
#include "gui/framework/HelpTopics.h"
#include "gui/framework/MainServices.h"
#include "gui/framework/PromptService.h"
#include "gui/framework/RecordView.h"
#include "gui/framework/StoreThrough.h"
#include "gui/mail/out/TViewReplyForm.h"
#include "gui/richtext/RichTextEditor.h"
#include "gui/widgets/GridDelegate.h"
#include "gui/widgets/SettingColor.h"
#include "gui/widgets/ThemeIcon.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMouseEvent>
#include <QStyle>

namespace tv {

namespace {

// Double-clicks on a mail column open the mail dialog instead of starting an edit; a single click
// on kUpgradesColumn toggles the sub-grid.
constexpr int kMailColumn = 5;        // of the registrations grid
constexpr int kUpgradesColumn = 1;    // "Upgrade"
constexpr int kUpgradeMailColumn = 3; // of the upgrades grid

// Makes the window known with its menu text, shortcut, icon, help topic and its places in the menu
// and on the desktop, when the program's globals are set up.
const TableWindowRegistry::Registered<TRegistrationForm> registration({
    .className = QStringLiteral("TRegistrationForm"),
    .menuText = WindowTexts::RegistrationsMenuText,
    .shortcut = Qt::CTRL | Qt::Key_R,
    .hint = WindowTexts::RegistrationsHint,
    .icon = "x-office-spreadsheet",
    .helpTopic = HelpTopic::Registrations,
    .menuOrder = 5,
    .desktopOrder = 3,
});

// The sort list's entries, in the order of SortEntry.
const QStringList kSortIndexes = {QStringLiteral("RegistrationTableIndex1"),
                                  fields::Registrations::UserName,
                                  fields::Registrations::DateBought,
                                  fields::Registrations::ProductName,
                                  QStringLiteral("DateBoughtDesc"),
                                  fields::Registrations::ProductIDNum};
// Made when asked, so that the captions come out in the language of the moment.
QStringList sortCaptions() {
    // Caption i replaces sort list item i in the constructor, so this list must keep the order and
    // length of kSortIndexes.
    return {WindowTexts::RecNumber,   WindowTexts::SortName,         WindowTexts::SortDate,
            StringRes::ProductColumn, WindowTexts::SortDateDescending, StringRes::RegistrationNumberColumn};
}

// Grows by `step` pixels for each 17 pixels of grid height past 171, up to `largest`.
int steppedHeight(int gridHeight, int smallest, int step, int largest) {
    // Example: a height of 171 gives 0 steps and 172 gives 1; 188 gives 1 + 16/17 = 1, and 189
    // gives 1 + 17/17 = 2.
    const int steps = gridHeight <= 171 ? 0 : 1 + (gridHeight - 172) / 17;
    return std::min(smallest + step * steps, largest);
}

RecordViewField money(const QString& field) {
    return {field, RecordViewField::Editor::Money};
}

RecordViewField quantity(const char* picture) {
    RecordViewField item(fields::Registrations::Quantity);
    item.mask = InputMask(QLatin1String(picture));
    item.maskBlocksTyping = true;
    return item;
}

// With mark set, the view shows codes::yes or codes::emptyRules in place of the memo text; open
// becomes the editor's ellipsis action.
RecordViewField memo(const QString& field, std::function<void()> open, bool mark) {
    RecordViewField item(field);
    if (mark)
        item.shownText = [](const QVariant& value) {
            return value.toString().isEmpty() ? codes::emptyRules : codes::yes;
        };
    item.ellipsis = std::move(open);
    return item;
}

} // namespace

TRegistrationForm::TRegistrationForm(const TableWindowContext& context, QWidget* parent)
    : TableWindow(context, QStringLiteral("TRegistrationForm"), tables::Registrations, parent),
      m_upgradeCursor(context.data.mainCursor(tables::Upgrades)) {
    setGridColumns(RegistrationColumns::withWidths(),
                   {fields::Registrations::Fraud, fields::Registrations::Currency});
    setSortIndexes(kSortIndexes);
    {
        const QSignalBlocker block(&sortList());
        const QStringList captions = sortCaptions();
        // Captions are written over the items the base class filled, so the index names behind
        // each entry stay as set above.
        for (int i = 0; i < captions.size(); ++i)
            sortList().setItemText(i, captions.at(i));
    }
    setInspectorRowLimits(3, 12);
    setFirstRecordOnFirstOpening(int(SortEntry::DateDescending));
    setDesignedSize(QSize(760, 580));

    m_mail = new QAction(themeIcon("mail-read"), WindowTexts::MailCaption, this);
    connectGuarded(m_mail, &QAction::triggered, this, &TRegistrationForm::editMail);
    addCommandButton(m_mail);
    m_reply = new QAction(themeIcon("mail-reply-sender"), WindowTexts::ReplyCaption, this);
    connectGuarded(m_reply, &QAction::triggered, this, &TRegistrationForm::reply);
    addCommandButton(m_reply);

    // The sub-grid is created hidden; it only appears as the grid's inspector between openUpgrades
    // and closeUpgrades.
    m_upgrades = new UpgradesGrid(data(), m_upgradeCursor, this);
    m_upgrades->hide();
    // The order matters. buildInspectors reaches the upgrade view through m_upgrades, so the
    // sub-grid must exist first, and rewire replaces the command connections only after everything
    // it reroutes to exists.
    buildInspectors();
    buildSearch();
    rewire();

    connect(&cursor(), &Cursor::moved, this, &TRegistrationForm::registrationMoved);
    connect(&m_upgradeCursor, &Cursor::moved, this, &TRegistrationForm::upgradeMoved);
    // A change of scope reloads the sub-grid the same way a move does.
    connect(&m_upgradeCursor, &Cursor::scopeChanged, this, &TRegistrationForm::upgradeMoved);
    connect(&m_upgradeCursor, &Cursor::stateChanged, this, &TRegistrationForm::updateCommands);
    // Both viewports are filtered so that eventFilter sees double-clicks before the grids act on
    // them.
    grid().viewport()->installEventFilter(this);
    m_upgrades->viewport()->installEventFilter(this);
}

TRegistrationForm::~TRegistrationForm() {
    if (!data().isOpen()) // deleted after the exit closed the tables: the cursors are gone
        return;
    // Disconnected first, so that the cancel below does not call upgradeMoved or updateCommands on
    // a window being torn down.
    disconnect(&m_upgradeCursor, nullptr, this, nullptr);
    if (m_upgradeCursor.isEditing())
        m_upgradeCursor.cancel();
}

RecordView& TRegistrationForm::upgradeInspector() const {
    return m_upgrades->inspector();
}

QString TRegistrationForm::captionText(qint64 count) const {
    return QString(WindowTexts::RegistrationsCaption).arg(count);
}

bool TRegistrationForm::isFraud(const Record& record) const {
    return record.flag(fields::Registrations::Fraud);
}

bool TRegistrationForm::isBrowsing() const {
    return !cursor().isEditing() && !m_upgradeCursor.isEditing();
}

// The upgrades' current row is navy, which also shows a fraudulent upgrade's red text.
void TRegistrationForm::reapplyUserSettings() {
    TableWindow::reapplyUserSettings();
    const Settings& settings = data().settings();
    // QColor(0, 0, 128) is the navy named above; the two empty colours are left unset.
    m_upgrades->delegate().setColors({settingColor(settings.intValue(SettingKey::GridColor)),
                                      settingColor(settings.intValue(SettingKey::GridAlternateRowColor)),
                                      QColor(0, 0, 128),
                                      settingColor(settings.intValue(SettingKey::GridTitleColor)),
                                      {},
                                      {}});
    upgradeInspector().setColors(settingColor(settings.intValue(SettingKey::InspTitleColor)),
                                 settingColor(settings.intValue(SettingKey::InspDataColor)));
    m_upgrades->viewport()->update();
}

// From 308 pixels on, the sub-grid has a fixed height of 254. Below that, a grid of 205 gives 1 +
// 33/17 = 2 steps, so 104 + 34 = 138, capped at 240.
int TRegistrationForm::upgradesHeightFor(int gridHeight) {
    return gridHeight >= 308 ? 254 : steppedHeight(gridHeight, 104, 17, 240);
}

int TRegistrationForm::upgradeViewHeightFor(int gridHeight) {
    // The same steps of 17 grid pixels, but 16 each from 68: a grid of 240 gives 1 + 68/17 = 5
    // steps, 68 + 80 = 148, capped at 228.
    return steppedHeight(gridHeight, 68, 16, 228);
}

// Setting up.

void TRegistrationForm::buildInspectors() {
    // The registration view and the upgrade view each get their own pick-lists, bound to their own
    // cursor and their own view.
    m_registrationLists = std::make_unique<RegistrationPickLists>(data(), main(), cursor(), this);
    m_registrationLists->setView(&inspector());
    const RegistrationPickLists& r = *m_registrationLists;
    using Editor = RecordViewField::Editor;
    setInspectorFields({
        r.user(),
        r.product(),
        r.currency(),
        r.fees(),
        r.code(),
        quantity("#[#][#][#][#]"),
        money(fields::Registrations::Price),
        money(fields::Registrations::NetIncome),
        money(fields::Registrations::FeeAmount),
        money(fields::Registrations::TaxAmount),
        r.version(fields::Registrations::VersionBoughtNum),
        r.version(fields::Registrations::CurrVersionNum),
        {fields::Registrations::DateBought, Editor::Date},
        memo(
            fields::Registrations::EMail, [this] { editMail(); }, true),
        {fields::Registrations::Fraud, Editor::Check},
        memo(
            fields::Registrations::UserNotes, [this] { editNotes(false); }, false),
    });

    m_upgradeLists = std::make_unique<RegistrationPickLists>(data(), main(), m_upgradeCursor, this);
    m_upgradeLists->setView(&upgradeInspector());
    const RegistrationPickLists& u = *m_upgradeLists;
    upgradeInspector().setFields({
        u.currency(),
        u.fees(),
        u.code(),
        quantity("#[#]"),
        money(fields::Upgrades::Price),
        money(fields::Upgrades::NetIncome),
        money(fields::Upgrades::FeeAmount),
        money(fields::Upgrades::TaxAmount),
        u.version(fields::Upgrades::VersionBoughtNum),
        u.version(fields::Upgrades::CurrVersionNum),
        {fields::Upgrades::DateBought, Editor::Date},
        memo(
            fields::Upgrades::EMail, [this] { editUpgradeMail(); }, true),
        {fields::Upgrades::Fraud, Editor::Check},
        memo(
            fields::Upgrades::UserNotes, [this] { editNotes(true); }, false),
    });
    // Typing in the upgrade view starts an edit only through startUpgradeEditByTyping, which
    // refuses unless browsing with the view open on a row.
    upgradeInspector().setEditStarter([this] { return startUpgradeEditByTyping(); });

    for (RecordView* view : {&inspector(), &upgradeInspector()}) {
        // Both views are searched with the Registrations field names, as the code does for the
        // upgrades cursor throughout.
        Cursor& record = view == &inspector() ? cursor() : m_upgradeCursor;
        // The memo items are changed through their dialogs only.
        for (const QString& field : {fields::Registrations::EMail, fields::Registrations::UserNotes})
            if (auto* line = qobject_cast<QLineEdit*>(view->editor(field)))
                line->setReadOnly(true);
        // The price editor is watched so that eventFilter can recompute the amounts when focus
        // leaves it with a changed price.
        if (QWidget* price = view->editor(fields::Registrations::Price))
            price->installEventFilter(this);
        // A drop-down pick and a finished edit both go to fieldChanged; the last argument tells
        // them apart.
        connect(view, &RecordView::choicePicked, this,
                [this, view, &record](const QString& field) { fieldChanged(record, *view, field, true); });
        connect(view, &RecordView::fieldEdited, this,
                [this, view, &record](const QString& field) { fieldChanged(record, *view, field, false); });
    }
}

void TRegistrationForm::buildSearch() {
    m_datePicker = new QDateEdit(QDate::currentDate());
    m_datePicker->setObjectName(QStringLiteral("DatePicker"));
    m_datePicker->setCalendarPopup(true);
    m_datePicker->setDisplayFormat(data().dateFormats().shortFormat());
    m_codeSearch = new QLineEdit;
    m_codeSearch->setObjectName(QStringLiteral("CodeSearch"));
    // Beside the text search box, which only one of the three shows at a time.
    for (QObject* child : layout()->children()) {
        auto* row = qobject_cast<QHBoxLayout*>(child);
        // Only the row that holds the search box gets the two editors. Both are inserted at at +
        // 1, so the row ends up as search box, date picker, code search.
        const int at = row ? row->indexOf(&searchBox()) : -1;
        if (at >= 0) {
            row->insertWidget(at + 1, m_codeSearch, 1);
            row->insertWidget(at + 1, m_datePicker, 1);
        }
    }
    connect(m_datePicker, &QDateEdit::dateChanged, this, &TRegistrationForm::dateChosen);
    connect(m_codeSearch, &QLineEdit::textEdited, this, &TRegistrationForm::codeSearched);
    connect(&sortList(), &QComboBox::currentIndexChanged, this, &TRegistrationForm::sortEntryChosen);
    // Run once by hand so that the editor matching the sort entry already selected is the one
    // shown.
    sortEntryChosen(sortList().currentIndex());
}

// The shared commands act on the upgrades while their sub-grid is open.
void TRegistrationForm::rewire() {
    // Removes every connection from the action's triggered signal to this window, then connects
    // the guarded slot in its place.
    const auto reroute = [this](Command command, auto slot) {
        QAction* a = action(command);
        disconnect(a, &QAction::triggered, this, nullptr);
        connectGuarded(a, &QAction::triggered, this, slot);
    };
    reroute(Command::Add, &TRegistrationForm::add);
    reroute(Command::Edit, &TRegistrationForm::edit);
    reroute(Command::Save, &TRegistrationForm::save);
    reroute(Command::Cancel, &TRegistrationForm::cancel);
    reroute(Command::Next, &TRegistrationForm::next);
    reroute(Command::Prior, &TRegistrationForm::prior);
    reroute(Command::ViewRecord, &TRegistrationForm::viewRecord);

    disconnect(&grid(), &TableGrid::expandClicked, this, nullptr);
    // While browsing, clicking another row's expander just moves there. It also opens the record
    // view only when neither that view nor the sub-grid is open. Clicking the current row's
    // expander, or any expander while editing, toggles the view.
    connect(&grid(), &TableGrid::expandClicked, this, [this](int row) {
        const bool moved = isBrowsing() && row != model().currentRow();
        if (moved)
            cursor().gotoRowId(model().rowIdAt(row));
        if (!moved || (!isInspectorOpen() && !m_upgradesOpen))
            toggleRegistrationView();
    });
    // Only while browsing, so that the sub-grid is never swapped under an edit.
    connect(&grid(), &QTableView::clicked, this, [this](const QModelIndex& index) {
        if (index.column() == kUpgradesColumn && isBrowsing())
            toggleUpgrades();
    });
    // In the sub-grid, another row's expander moves the upgrades cursor while browsing; the
    // current row's expander, or any while editing, opens or closes the upgrade view.
    connect(m_upgrades, &TableGrid::expandClicked, this, [this](int row) {
        if (isBrowsing() && row != m_upgrades->rows().currentRow())
            m_upgradeCursor.gotoRowId(m_upgrades->rows().rowIdAt(row));
        else if (m_upgradeViewOpen)
            closeUpgradeView();
        else
            openUpgradeView();
    });
}

// Opening and closing the parts.

void TRegistrationForm::toggleRegistrationView() {
    if (isInspectorOpen()) {
        closeInspector();
        return;
    }
    // closeUpgrades leaves the sub-grid open when the upgrade is still editing afterwards, and the
    // record view then stays shut.
    closeUpgrades();
    if (!m_upgradesOpen)
        openInspector();
}

void TRegistrationForm::toggleUpgrades() {
    if (m_upgradesOpen)
        closeUpgrades();
    else
        openUpgrades();
}

void TRegistrationForm::openUpgrades() {
    // A refused closeInspector keeps the sub-grid shut, and so does an empty registrations cursor,
    // which has no registration to show upgrades for.
    if (m_upgradesOpen || cursor().isEmpty() || !closeInspector())
        return;
    // The sub-grid takes the grid's inspector slot until closeUpgrades gives it back to the record
    // view.
    grid().setInspector(m_upgrades);
    m_upgradesOpen = true;
    m_upgrades->reload();
    grid().showInspector(model().currentRow(),
                         m_upgrades->heightForDesigned(upgradesHeightFor(designedGridHeight())));
    m_upgrades->setFocus();
    updateCommands();
}

void TRegistrationForm::closeUpgrades() {
    if (!m_upgradesOpen)
        return;
    // closeUpgradeView may save or cancel the upgrade. If it is still editing afterwards (a save
    // that failed), the sub-grid stays open.
    closeUpgradeView();
    if (m_upgradeCursor.isEditing())
        return;
    grid().hideInspector();
    grid().setInspector(&inspector());
    m_upgradesOpen = false;
    grid().setFocus();
    updateCommands();
}

void TRegistrationForm::openUpgradeView() {
    if (!m_upgradesOpen)
        return;
    m_upgradeViewOpen = true;
    m_upgrades->openView(upgradeInspector().heightForDesigned(upgradeViewHeightFor(designedGridHeight())));
}

void TRegistrationForm::closeUpgradeView() {
    if (!m_upgradeViewOpen)
        return;
    if (m_upgradeCursor.isEditing()) {
        // Changes are saved only on a yes. A no, or an edit with no changes, is cancelled through
        // cancel(), which reloads the view and the sub-grid. A failed save returns with the view
        // still open on the edit.
        if (m_upgradeCursor.isModified() && prompt().askYesNo(this, WindowTexts::SaveChangesQuestion)) {
            if (!saveUpgrade())
                return;
        } else {
            cancel();
        }
    }
    m_upgradeViewOpen = false;
    m_upgrades->hideInspector();
    m_upgrades->setFocus();
}

void TRegistrationForm::viewRecord() {
    // With the sub-grid shut this acts on the registration view; with it open, on the upgrade
    // view.
    if (!m_upgradesOpen)
        toggleRegistrationView();
    else if (m_upgradeViewOpen)
        closeUpgradeView();
    else
        openUpgradeView();
}

// The sub-grid and the record views follow the registrations and the upgrades.

void TRegistrationForm::registrationMoved() {
    if (m_upgradesOpen) {
        // The sub-grid hangs under the current row, so after a move it is reloaded and shown again
        // at the new row, with its record view reopened if it was open.
        m_upgrades->reload();
        grid().showInspector(model().currentRow(),
                             m_upgrades->heightForDesigned(upgradesHeightFor(designedGridHeight())));
        if (m_upgradeViewOpen)
            m_upgrades->openView(
                upgradeInspector().heightForDesigned(upgradeViewHeightFor(designedGridHeight())));
    }
    updateCommands();
}

void TRegistrationForm::upgradeMoved() {
    if (!m_upgradesOpen)
        return;
    m_upgrades->reload();
    // While the upgrade is editing, the view keeps the values being typed instead of reloading the
    // stored record.
    if (m_upgradeViewOpen && !m_upgradeCursor.isEditing())
        upgradeInspector().load();
    updateCommands();
}

// Commands.

void TRegistrationForm::add() {
    if (!isBrowsing())
        return;
    // With the sub-grid shut, adding is the base class's plain registration insert.
    if (!m_upgradesOpen) {
        addRecord();
        return;
    }
    if (cursor().isEmpty())
        return;
    data().carryCode();
    // m_codeAtEditStart goes to RegistrationRules::save; an inserted upgrade starts with it empty.
    m_codeAtEditStart = {};
    m_upgradeCursor.insert();
    openUpgradeView();
    upgradeInspector().load();
    upgradeInspector().markAll();
    // Focus goes to the first field of the upgrade view, whatever setFields listed first.
    upgradeInspector().focusField(upgradeInspector().fields().front().field);
    updateCommands();
}

void TRegistrationForm::edit() {
    if (!isBrowsing())
        return;
    if (!m_upgradesOpen) {
        editRecord();
        return;
    }
    if (m_upgradeCursor.isEmpty())
        return;
    // The code before the edit is kept so that the save can hand both the old and the new code to
    // RegistrationRules.
    m_codeAtEditStart = m_upgradeCursor.value(fields::Registrations::ProductIDNum);
    m_upgradeCursor.edit();
    openUpgradeView();
    upgradeInspector().load();
    upgradeInspector().focusField(upgradeInspector().fields().front().field);
    updateCommands();
}

bool TRegistrationForm::startUpgradeEditByTyping() {
    if (!isBrowsing() || m_upgradeCursor.isEmpty() || !m_upgradeViewOpen)
        return false;
    // Same bookkeeping as edit, but without opening the view or moving focus, since the user is
    // already typing in it.
    m_codeAtEditStart = m_upgradeCursor.value(fields::Registrations::ProductIDNum);
    m_upgradeCursor.edit();
    updateCommands();
    return true;
}

void TRegistrationForm::editStarting() {
    // The registrations' counterpart to the code kept in edit and startUpgradeEditByTyping.
    m_codeAtEditStart = cursor().value(fields::Registrations::ProductIDNum);
}

void TRegistrationForm::addStarted() {
    m_codeAtEditStart = {};
}

void TRegistrationForm::next() {
    if (!isBrowsing())
        return;
    if (m_upgradesOpen)
        m_upgradeCursor.next();
    else
        cursor().next();
}

void TRegistrationForm::prior() {
    if (!isBrowsing())
        return;
    if (m_upgradesOpen)
        m_upgradeCursor.prior();
    else
        cursor().prior();
}

bool TRegistrationForm::save() {
    // An editing upgrade takes priority; otherwise the base class saves the registration, which
    // reaches storeRecord.
    return m_upgradeCursor.isEditing() ? saveUpgrade() : saveChanges();
}

void TRegistrationForm::cancel() {
    if (!m_upgradeCursor.isEditing()) {
        cancelChanges();
        return;
    }
    // After a cancel the view and the sub-grid are reloaded, so they show the stored row again.
    m_upgradeCursor.cancel();
    upgradeInspector().load();
    m_upgrades->reload();
    updateCommands();
}

// Saving.

std::optional<Refusal> TRegistrationForm::refusalOf(const Cursor& record, const RecordView& view) {
    // The table rules come first. Then comes the first editor whose text is no value, with its own
    // refusal text, or the generic required-field message when it has none.
    if (auto refusal = RegistrationRules::refusal(record.record()))
        return refusal;
    // Text in an editor that is no value (an amount that does not read, an unknown version).
    if (auto field = view.firstInvalidField()) {
        const QString own = view.refusalFor(*field);
        return Refusal{*field, own.isEmpty() ? QString(StringRes::FieldRequired) : own};
    }
    return std::nullopt;
}

std::optional<QString> TRegistrationForm::invalidField() {
    const auto refusal = refusalOf(cursor(), inspector());
    // The base class is given only the field; the message waits in m_refusal.
    m_refusal = refusal ? refusal->message : QString();
    return refusal ? std::optional<QString>(refusal->field) : std::nullopt;
}

bool TRegistrationForm::addTypedCode(Cursor& record, RecordView& view, bool forUpgrade) {
    const QString typed = view.editorText(fields::Registrations::ProductIDNum).trimmed();
    const QVariant number = record.value(fields::Registrations::ProductIDNum);
    const RegistrationPickLists& lists = forUpgrade ? *m_upgradeLists : *m_registrationLists;
    // Nothing to add when the box is empty, or when it already shows the text of the stored
    // nonzero code. For example, with 12 stored and its text typed, this returns true without
    // touching the database.
    if (typed.isEmpty() || (!number.isNull() && number.toInt() != 0 && typed == lists.codeText(number)))
        return true;
    // Otherwise the typed text becomes a new code for the row's product. A refusal focuses its
    // field, is reported, and stops the save.
    const auto refusal =
        data().addCode(typed, record.value(fields::Registrations::ProductID).toString(), forUpgrade);
    if (!refusal)
        return true;
    view.focusField(refusal->field);
    prompt().error(this, refusal->message);
    return false;
}

bool TRegistrationForm::storeRecord() {
    if (!addTypedCode(cursor(), inspector(), false))
        return false;
    // The first member is false here and true in saveUpgrade; the last is 0 here, where
    // saveUpgrade passes the registration number.
    const RegistrationRules::SavedRecord saved{false,
                                               cursor().state() == CursorState::Edit,
                                               m_codeAtEditStart,
                                               cursor().value(fields::Registrations::ProductIDNum),
                                               cursor().value(fields::Registrations::Fraud).toBool(),
                                               cursor().value(fields::Registrations::UserNum).toInt(),
                                               0};
    return storeWithEffects(cursor(), saved);
}

bool TRegistrationForm::storeWithEffects(Cursor& record, const RegistrationRules::SavedRecord& saved) {
    try {
        // storeThrough writes the record with RegistrationRules::save inside. A returned refusal
        // or a DbError is shown and makes the result false.
        const auto refusal = storeThrough(record, [this, &saved](Record& stored, bool) {
            return RegistrationRules::save(data().database(), stored, saved);
        });
        if (refusal)
            prompt().error(this, refusal->message);
        return !refusal;
    } catch (const DbError& e) {
        prompt().error(this, e.message());
        return false;
    }
}

void TRegistrationForm::recordStored(bool) {
    refreshAfterRules();
    inspector().load();
}

bool TRegistrationForm::saveUpgrade() {
    RecordView& view = upgradeInspector();
    // A refused upgrade reopens the view, marks all its fields and focuses the refused one before
    // warning.
    if (const auto refusal = refusalOf(m_upgradeCursor, view)) {
        openUpgradeView();
        view.markAll();
        view.focusField(refusal->field);
        prompt().warn(this, refusal->message);
        return false;
    }
    if (!addTypedCode(m_upgradeCursor, view, true))
        return false;
    const bool wasNew = m_upgradeCursor.state() == CursorState::Insert;
    const RegistrationRules::SavedRecord saved{true,
                                               !wasNew,
                                               m_codeAtEditStart,
                                               m_upgradeCursor.value(fields::Upgrades::ProductIDNum),
                                               m_upgradeCursor.value(fields::Upgrades::Fraud).toBool(),
                                               cursor().value(fields::Registrations::UserNum).toInt(),
                                               cursor().value(fields::Registrations::RegNum).toInt()};
    // The upgrade takes its product index from its registration before it is stored.
    m_upgradeCursor.setValue(fields::Registrations::ProductIndex, cursor().value(fields::Registrations::ProductIndex));
    if (!storeWithEffects(m_upgradeCursor, saved))
        return false;
    // The row id is kept, and the cursor goes back to it after the refreshes so that the saved
    // upgrade stays current.
    const qint64 upgrade = m_upgradeCursor.rowId();
    refreshAfterRules();
    // existing: the registration's count of upgrades
    refreshRows(); // the registration's count of upgrades
    m_upgradeCursor.gotoRowId(upgrade);
    m_upgrades->reload();
    view.load();
    updateCommands();
    return true;
}

void TRegistrationForm::refreshAfterRules() {
    data().announceChanges();
    main().resetRecordCounts();
}

// The amounts follow the product, currency, fee schedule, quantity and price.

void TRegistrationForm::fieldChanged(Cursor& record, RecordView& view, const QString& field, bool picked) {
    // A product pick counts only in the registration view; a currency pick counts in either view.
    // A fee schedule pick in either view, or a typed quantity in the registration view only,
    // recomputes the amounts. Other edits change nothing here.
    if (!record.isEditing())
        return;
    const bool isRegistration = &record == &cursor();
    if (picked && field == fields::Registrations::ProductID && isRegistration)
        RegistrationRules::productChosen(data().database(), record);
    else if (picked && field == fields::Registrations::Currency)
        RegistrationRules::currencyChosen(data().database(), record);
    else if ((picked && field == fields::Registrations::FeeNum) ||
             (!picked && field == fields::Registrations::Quantity && isRegistration))
        computeAmounts(record, view);
}

void TRegistrationForm::computeAmounts(Cursor& record, RecordView& view) {
    // The quantity as shown, which may not have reached the record.
    const int shown = view.editorText(fields::Registrations::Quantity).toInt();
    // max(1, …) counts an empty or zero quantity as one: "" gives toInt 0, which gives 1.
    RegistrationRules::computeAmounts(data().database(), record, std::max(1, shown));
}

bool TRegistrationForm::eventFilter(QObject* watched, QEvent* event) {
    // A double-click on a mail column opens that mail and, while browsing, selects its row first.
    // Any other double-click is swallowed while editing. While browsing it adds to an empty side
    // or edits the current row; on the registrations the sub-grid is closed first. Returning true
    // keeps the grids from handling it too.
    if (event->type() == QEvent::MouseButtonDblClick &&
        (watched == grid().viewport() || watched == m_upgrades->viewport())) {
        const bool ofUpgrades = watched == m_upgrades->viewport();
        QTableView& view = ofUpgrades ? static_cast<QTableView&>(*m_upgrades) : grid();
        const QModelIndex index = view.indexAt(static_cast<QMouseEvent*>(event)->position().toPoint());
        if (index.isValid() && index.column() == (ofUpgrades ? kUpgradeMailColumn : kMailColumn)) {
            if (isBrowsing())
                view.selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect |
                                                                  QItemSelectionModel::Rows);
            ofUpgrades ? editUpgradeMail() : editMail();
            return true;
        }
        if (!isBrowsing())
            return true;
        if (ofUpgrades) {
            m_upgradeCursor.isEmpty() ? add() : edit();
        } else {
            closeUpgrades();
            cursor().isEmpty() ? add() : edit();
        }
        return true;
    }
    for (RecordView* view : {&inspector(), &upgradeInspector()}) {
        if (watched != view->editor(fields::Registrations::Price))
            continue;
        Cursor& record = view == &inspector() ? cursor() : m_upgradeCursor;
        // The price at focus-in is kept so that focus-out can tell whether it changed.
        if (event->type() == QEvent::FocusIn && record.isEditing()) {
            m_priceAtFocus = record.value(fields::Registrations::Price);
        } else if (event->type() == QEvent::FocusOut && record.isEditing()) {
            // After the view has stored the finished text.
            QMetaObject::invokeMethod(
                this,
                [this, view, &record] {
                    // A refused price (still red) computes nothing.
                    if (record.isEditing() && record.value(fields::Registrations::Price) != m_priceAtFocus &&
                        !view->isMarked(fields::Registrations::Price))
                        computeAmounts(record, *view);
                },
                Qt::QueuedConnection);
        }
    }
    return TableWindow::eventFilter(watched, event);
}

// Memo dialogs.

void TRegistrationForm::editMemo(Cursor& record, const QString& field, bool formatted) {
    // An empty cursor that is not editing has nothing to show. Otherwise the dialog gets
    // record.isEditing(), and its result is stored only while editing.
    if (!record.isEditing() && record.isEmpty())
        return;
    const auto text = RichTextEditor::edit(
        this, formatted ? QString(WindowTexts::RegistrationMailTitle) : QString(WindowTexts::NotesTitle),
        record.value(field).toString(),
        formatted ? RichTextEditor::Kind::Formatted : RichTextEditor::Kind::Plain, record.isEditing());
    // An emptied text is stored as null, not as an empty string.
    if (text && record.isEditing())
        record.setValue(field, text->isEmpty() ? QVariant() : QVariant(*text));
}

void TRegistrationForm::editMail() {
    editMemo(cursor(), fields::Registrations::EMail, true);
}

void TRegistrationForm::editUpgradeMail() {
    editMemo(m_upgradeCursor, fields::Registrations::EMail, true);
}

void TRegistrationForm::editNotes(bool ofUpgrade) {
    editMemo(ofUpgrade ? m_upgradeCursor : cursor(), fields::Registrations::UserNotes, false);
}

// Deleting.

void TRegistrationForm::deleteCurrent() {
    if (refusedWhileEditing({tables::ProductIDs, tables::Upgrades}))
        return;
    const int regNum = cursor().value(fields::Upgrades::RegNum).toInt();
    // With the sub-grid open, only the current upgrade is deleted. Otherwise the registration is
    // deleted, and its question includes how many upgrades it has.
    if (m_upgradesOpen) {
        if (m_upgradeCursor.isEmpty() ||
            !prompt().askYesNo(this, RegistrationRules::deleteUpgradeQuestion(regNum)))
            return;
        RegistrationRules::deleteUpgrade(data().database(),
                                         m_upgradeCursor.value(fields::Upgrades::UpgradeNum).toInt());
    } else {
        if (!prompt().askYesNo(
                this, RegistrationRules::deleteRegistrationQuestion(regNum, m_upgradeCursor.recordCount())))
            return;
        RegistrationRules::deleteRegistration(data().database(), regNum);
    }
    // Counts and rows are refreshed after either deletion, and the sub-grid is reloaded when it is
    // open.
    refreshAfterRules();
    refreshRows();
    if (m_upgradesOpen)
        m_upgrades->reload();
}

// Enabled states.

void TRegistrationForm::updateOwnCommands() {
    if (!m_codeSearch) // still being built
        return;
    const bool registrationsBrowsing = !cursor().isEditing();
    const bool upgradesBrowsing = !m_upgradeCursor.isEditing();
    // Add needs both cursors browsing, and Save and Cancel are enabled exactly when either cursor
    // edits.
    const bool add = registrationsBrowsing && upgradesBrowsing;
    // Edit and Delete need a browsing, non-empty side: the registrations with the sub-grid shut,
    // or the upgrades with the registration view shut.
    const bool edit = (registrationsBrowsing && !cursor().isEmpty() && !m_upgradesOpen) ||
                      (upgradesBrowsing && !m_upgradeCursor.isEmpty() && !isInspectorOpen());
    action(Command::Add)->setEnabled(add);
    action(Command::Edit)->setEnabled(edit);
    action(Command::Delete)->setEnabled(edit);
    action(Command::Save)->setEnabled(!add);
    action(Command::Cancel)->setEnabled(!add);
    // Mail is enabled while the registration edits, or while both cursors browse on a row whose
    // stored mail is not empty.
    m_mail->setEnabled(
        (add && !cursor().isEmpty() && !cursor().value(fields::Registrations::EMail).toString().isEmpty()) ||
        cursor().isEditing());
    m_reply->setEnabled(edit && upgradesBrowsing);
    // The search editors and the sort list can be used only while neither cursor edits.
    for (QWidget* search : {static_cast<QWidget*>(&searchBox()), static_cast<QWidget*>(&sortList()),
                            static_cast<QWidget*>(m_datePicker), static_cast<QWidget*>(m_codeSearch)})
        search->setEnabled(add);
}

// The reply about the current upgrade while the upgrades are open, else the registration.
void TRegistrationForm::reply() {
    // Checks the state updateOwnCommands set before opening anything.
    if (!m_reply->isEnabled())
        return;
    // 0 stands for no upgrade, so the reply is about the registration itself.
    const int upgradeNum = m_upgradesOpen && !m_upgradeCursor.isEmpty()
                               ? m_upgradeCursor.value(fields::Upgrades::UpgradeNum).toInt()
                               : 0;
    TViewReplyForm::open(main(), cursor().value(fields::Upgrades::RegNum).toInt(), upgradeNum, this);
}

// Sorting and searching.

void TRegistrationForm::sortEntryChosen(int entry) {
    const auto chosen = SortEntry(entry);
    const bool byDate = chosen == SortEntry::Date || chosen == SortEntry::DateDescending;
    const bool byCode = chosen == SortEntry::Code;
    // Each switch clears both text searches and resets the date with signals blocked, so
    // dateChosen does not jump.
    searchBox().clear();
    m_codeSearch->clear();
    {
        const QSignalBlocker block(m_datePicker);
        m_datePicker->setDate(QDate::currentDate());
    }
    searchBox().setVisible(!byDate && !byCode);
    m_datePicker->setVisible(byDate);
    m_codeSearch->setVisible(byCode);
    // The cursor over the product codes exists only while the code entry is chosen, and is dropped
    // on any other entry.
    if (byCode && !m_codeTexts)
        m_codeTexts = std::make_unique<Cursor>(data().database(), schema::table(tables::ProductIDs),
                                               fields::ProductIDs::RegistrationID);
    else if (!byCode)
        m_codeTexts.reset();
}

void TRegistrationForm::dateChosen() {
    if (isBrowsing())
        cursor().findNearest({m_datePicker->date()});
}

void TRegistrationForm::codeSearched(const QString& text) {
    if (text.isEmpty() || !m_codeTexts || !isBrowsing())
        return;
    // The typed text is first found among the product codes. The registrations then move to that
    // code's number, which the code sort orders by.
    m_codeTexts->findNearest({text});
    if (!m_codeTexts->isEmpty())
        cursor().findNearest({m_codeTexts->value(fields::Registrations::ProductIDNum)});
}

// Closing.

void TRegistrationForm::closeEvent(QCloseEvent* event) {
    if (m_upgradeCursor.isEditing()) {
        // An editing upgrade is saved on a yes and cancelled otherwise. If it is still editing
        // afterwards (a failed save), the close is refused.
        if (m_upgradeCursor.isModified() && prompt().askYesNo(this, WindowTexts::SaveChangesQuestion))
            saveUpgrade();
        else
            cancel();
        if (m_upgradeCursor.isEditing()) {
            event->ignore();
            return;
        }
    }
    TableWindow::closeEvent(event);
    // The code-search cursor is dropped only after the base class has accepted the close.
    if (event->isAccepted())
        m_codeTexts.reset();
}

} // namespace tv
