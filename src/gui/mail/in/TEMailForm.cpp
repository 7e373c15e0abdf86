/*
 * The mail window lists the mails of one mailbox through the shared EMails cursor. The cursor
 * feeds a GridModel, and a proxy on top turns the attachments column into a paper-clip icon. Below
 * a splitter the window shows the current mail's body and attachment names. Each button-bar action
 * runs one command method; most commands take selectedMails(), act through MailboxActions or
 * another window, then clear the selection and reread the list. applyScope sets columns, index and
 * range from m_mailBox and the sort list, and reloadList rereads the rows and keeps the current
 * mail; currentChanged fills the lower pane and starts the read countdown. updateCommands enables
 * commands from the cursor's editing state, a running retrieval and the row count, and runs again
 * after almost every change.
 */
#include "gui/mail/in/TEMailForm.h"

#include "core/base/DbError.h"
#include "core/base/IniFile.h"
#include "core/base/StringRes.h"
#include "core/base/WindowPlacement.h"
#include "core/data/CodeTexts.h"
#include "core/data/DataModule.h"
#include "core/data/FieldNames.h"
#include "core/data/GridModel.h"
#include "core/mail/StoredBody.h"
#include "core/mail/in/MailboxActions.h"
#include "core/mail/in/RetrievalOnline.h"
#include "core/parsing/ParserRecords.h"
#include "core/parsing/ParserSamples.h"
#include "gui/framework/CommandGuard.h"
#include "gui/framework/GuiTexts.h"
#include "gui/framework/HelpTopics.h"
#include "gui/framework/MainServices.h"
#include "gui/framework/PromptService.h"
#include "gui/mail/in/MergeFlow.h"
#include "gui/mail/in/RetrievalPanel.h"
#include "gui/mail/out/TQueuedEmailsForm.h"
#include "gui/mail/out/TSendEMailForm.h"
#include "gui/widgets/BusyCursor.h"
#include "gui/widgets/CommandButton.h"
#include "gui/widgets/SelectionRowDelegate.h"
#include "gui/widgets/SplitterPosition.h"
#include "gui/widgets/ThemeIcon.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPrinter>
#include <QSplitter>
#include <QStackedWidget>
#include <QTableView>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

namespace tv {

namespace {

// Used as the object name, the registered class name and the settings section for placement and
// the shown mailbox.
const QString kClassName = QStringLiteral("TEMailForm");
// A new mail that stays current for 5000 ms, five seconds, is marked read by markShownMailRead.
constexpr int kReadDelayMs = 5000;
// The fifth column, Attachments, in both column lists that applyScope sets.
constexpr int kAttachmentColumn = 4;
// Indexed by the sort list's entry: 0 Date, 1 "DateDesc", 2 Subject, 3 New. The order must match
// SortEntry and the items buildButtonBar adds to the sort list.
const QStringList kSortIndexes{fields::EMails::Date, QStringLiteral("DateDesc"), fields::EMails::Subject,
                               fields::EMails::New};

// A mail body shown as it was stored; nothing it names is ever fetched (no remote images,
// no local files a mail points at), and links are not followed.
class MailBodyView : public QTextBrowser {
  public:
    // With both turned off, clicking a link neither moves the view nor hands the link to the
    // desktop.
    MailBodyView() {
        setOpenLinks(false);
        setOpenExternalLinks(false);
    }
    // Returning an empty variant for every resource leaves images and style sheets named by the
    // body unloaded.
    QVariant loadResource(int, const QUrl&) override { return {}; }
};

} // namespace

// The mail list's columns: the paper clip shows as an icon for mails with attachments.
class MailListModel : public QIdentityProxyModel {
  public:
    using QIdentityProxyModel::QIdentityProxyModel;

    // Other columns pass through unchanged; in the attachments column the source text only decides
    // whether the icon is shown.
    QVariant data(const QModelIndex& index, int role) const override {
        if (index.column() != kAttachmentColumn)
            return QIdentityProxyModel::data(index, role);
        // The source text is the newline-separated list of file names, so any non-empty text
        // counts as having attachments.
        const bool has = !QIdentityProxyModel::data(index, Qt::DisplayRole).toString().isEmpty();
        if (role == Qt::DecorationRole)
            return has ? paperClip() : QVariant();
        // The display text is blanked so the file names don't appear next to the icon; every other
        // role still comes from the source.
        return role == Qt::DisplayRole ? QVariant(QString()) : QIdentityProxyModel::data(index, role);
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        // The column header shows the same icon in place of a caption.
        if (orientation == Qt::Horizontal && section == kAttachmentColumn) {
            if (role == Qt::DecorationRole)
                return paperClip();
            if (role == Qt::DisplayRole)
                return QString();
        }
        return QIdentityProxyModel::headerData(section, orientation, role);
    }

  private:
    static QIcon paperClip() { return themeIcon("mail-attachment"); }
};

// m_cursor is the data module's main cursor on EMails, held by reference, and the model, the
// selection handling and the commands all move it. m_belongsToDesktop starts true when the window
// was opened from a desktop file.
TEMailForm::TEMailForm(const TableWindowContext& context, QWidget* parent)
    : QWidget(parent), m_data(context.data), m_main(context.main), m_desktop(context.desktop),
      m_belongsToDesktop(context.desktop != nullptr), m_cursor(context.data.mainCursor(tables::EMails)) {
    setObjectName(kClassName);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(buildButtonBar());

    // The model reads through m_cursor, so its current row follows the cursor, and each cell's
    // text comes from the data module's formatting of that field.
    m_model = std::make_unique<GridModel>(m_cursor);
    m_model->setDisplayText([this](const Record& r, const FieldDef& f) { return m_data.displayText(r, f); });
    m_listModel = std::make_unique<MailListModel>();
    m_listModel->setSourceModel(m_model.get());
    m_grid = new QTableView;
    m_grid->setModel(m_listModel.get());
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setItemDelegate(new SelectionRowDelegate(*m_grid, m_data.settings()));
    m_grid->verticalHeader()->hide();
    // Each row is the font height plus 6 pixels tall.
    m_grid->verticalHeader()->setDefaultSectionSize(m_grid->fontMetrics().height() + 6);
    m_grid->setWordWrap(false);
    m_grid->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // Column 2 is the subject in both column sets applyScope uses, so it takes the spare width.
    m_grid->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch); // the subject
    m_grid->setContextMenuPolicy(Qt::CustomContextMenu);
    // The context menu is built anew on each request. It offers the mailboxes the selection can be
    // moved to and the parsers the current mail can be a sample for.
    connect(m_grid, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        QMenu menu;
        fillMailBoxMenu(menu.addMenu(WindowTexts::MoveMailBoxCaption), true);
        fillSampleMenu(menu.addMenu(WindowTexts::UseAsParserSample));
        menu.exec(m_grid->viewport()->mapToGlobal(at));
    });

    m_body = new MailBodyView;
    m_attachments = new QListWidget;
    m_attachments->setFlow(QListView::LeftToRight);
    // Leaves room for about two lines of names plus 8 pixels.
    m_attachments->setMaximumHeight(m_attachments->fontMetrics().height() * 2 + 8);
    // Hidden until currentChanged shows a mail that has attachments.
    m_attachments->hide();
    // The name is checked by openAttachment before anything is opened.
    connect(m_attachments, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* item) { openAttachment(item->text()); });
    auto* lower = new QWidget;
    auto* lowerLayout = new QVBoxLayout(lower);
    lowerLayout->setContentsMargins(0, 0, 0, 0);
    lowerLayout->addWidget(m_body, 1);
    lowerLayout->addWidget(m_attachments);
    m_splitter = new QSplitter(Qt::Vertical);
    m_splitter->addWidget(m_grid);
    m_splitter->addWidget(lower);
    layout->addWidget(m_splitter, 1);

    m_panel = new RetrievalPanel;
    // When a retrieval run ends, retrievalEnded rebuilds the list from the stored rows.
    connect(m_panel, &RetrievalPanel::finished, this, &TEMailForm::retrievalEnded);
    layout->addWidget(m_panel);

    m_readTimer = new QTimer(this);
    // As a single-shot timer restarted by currentChanged, the countdown starts over on each new
    // current mail, so only a mail left current for the whole delay is marked.
    m_readTimer->setSingleShot(true);
    m_readTimer->setInterval(kReadDelayMs);
    connectGuarded(m_readTimer, &QTimer::timeout, this, &TEMailForm::markShownMailRead);
    m_autoGet = new QTimer(this);
    // Checking the Get action's enabled state skips an automatic run while the cursor is editing
    // or a retrieval is already running.
    connect(m_autoGet, &QTimer::timeout, this, [this] {
        if (action(Command::Get)->isEnabled())
            getMail();
    });
    // Takes the interval from the settings; zero or less leaves the timer stopped.
    startAutoRetrieval();

    m_merge = new MergeFlow(m_data, m_main, this);
    // The window-with-children context makes Shift+Space and F12 act only while focus is inside
    // this window.
    auto* shiftSpace = new QAction(this);
    shiftSpace->setShortcut(Qt::SHIFT | Qt::Key_Space);
    shiftSpace->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    connectGuarded(shiftSpace, &QAction::triggered, this, &TEMailForm::selectCurrentOnly);
    addAction(shiftSpace);
    auto* snap = new QAction(this);
    snap->setShortcut(Qt::Key_F12);
    snap->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    connectGuarded(snap, &QAction::triggered, this, &TEMailForm::snapSplitter);
    addAction(snap);

    connect(&m_data, &DataModule::tablesChanged, this, &TEMailForm::tablesChanged);
    // The mailbox is stored by its description, not its number, and mailBoxNamed turns it back
    // into a number. With nothing stored, the default mailbox's description is used.
    m_mailBox = mailBoxNamed(
        m_data.settings().store().readString(kClassName, fields::EMails::MailBox, WindowTexts::DefaultMailBox));
    // The first load: it must come after m_mailBox is set, since applyScope builds the range from
    // it. It also selects entry 0 and its date search.
    sortChosen(ByDate);
    // currentChanged fills the body pane; selectionChanged keeps m_selectionOrder in step with the
    // view's selection.
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this, &TEMailForm::currentChanged);
    connect(m_grid->selectionModel(), &QItemSelectionModel::selectionChanged, this, &TEMailForm::selectionChanged);
    // 640 by 480, the same defaults restorePlacement passes when no placement is stored.
    resize(640, 480);
}

TEMailForm::~TEMailForm() {
    // Detaches the view before the unique_ptr members destroy the proxy and the grid model. The
    // view is a child widget deleted only later by QWidget's destructor, and without this it would
    // still point at the freed proxy.
    m_grid->setModel(nullptr);
}

// Only actions with a key are added to the widget, so their shortcuts work without a button. Every
// action goes into m_actions, which action() reads with at(), so a command never made throws
// there.
QAction* TEMailForm::makeAction(Command command, const QString& caption, const QKeySequence& key) {
    auto* action = new QAction(caption, this);
    if (!key.isEmpty()) {
        action->setShortcut(key);
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        addAction(action);
    }
    m_actions[command] = action;
    return action;
}

QWidget* TEMailForm::buildButtonBar() {
    auto* bar = new QWidget;
    auto* line = new QHBoxLayout(bar);
    line->setContentsMargins(0, 0, 0, 0);
    // Each button shows only its action's text.
    const auto addButton = [&](QAction* action) {
        auto* tool = new CommandButton(action);
        tool->setToolButtonStyle(Qt::ToolButtonTextOnly);
        line->addWidget(tool);
        return tool;
    };
    connectGuarded(makeAction(Command::Get, WindowTexts::GetCaption), &QAction::triggered, this,
                   &TEMailForm::getMail);
    connectGuarded(makeAction(Command::Merge, WindowTexts::MergeCaption), &QAction::triggered, this,
                   &TEMailForm::mergeMail);
    connectGuarded(makeAction(Command::Reply, WindowTexts::ReplyMailCaption), &QAction::triggered, this,
                   &TEMailForm::replyMail);
    connectGuarded(makeAction(Command::Send, WindowTexts::SendCaption), &QAction::triggered, this,
                   [this] { openCompose(0); });
    connectGuarded(makeAction(Command::Queue, WindowTexts::QueueCaption), &QAction::triggered, this,
                   &TEMailForm::openQueuedMails);
    connectGuarded(makeAction(Command::Print, WindowTexts::PrintCaption), &QAction::triggered, this,
                   &TEMailForm::printMail);
    connectGuarded(makeAction(Command::Delete, WindowTexts::DeleteCaption, Qt::CTRL | Qt::Key_Delete),
                   &QAction::triggered, this, &TEMailForm::deleteMail);
    // The MailBox action has no slot; its button pops up the mailbox menu instead.
    makeAction(Command::MailBox, WindowTexts::MailBoxCaption);
    connectGuarded(makeAction(Command::SelectAll, WindowTexts::SelectAllCaption, Qt::CTRL | Qt::Key_A),
                   &QAction::triggered, this, &TEMailForm::selectAll);
    connectGuarded(makeAction(Command::UnSelectAll, WindowTexts::UnselectAllCaption, Qt::CTRL | Qt::Key_U),
                   &QAction::triggered, this, &TEMailForm::unselectAll);
    // Inside an MDI frame the frame is closed, else the widget itself; closeEvent can still refuse
    // while retrieval runs.
    connectGuarded(makeAction(Command::Close, WindowTexts::CloseCaption), &QAction::triggered, this, [this] {
        if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget()))
            frame->close();
        else
            close();
    });
    // Only these seven commands get an entry in m_buttons, which button() and updateCommands read
    // with at().
    for (Command command : {Command::Get, Command::Merge, Command::Reply, Command::Send, Command::Queue,
                            Command::Print, Command::Delete})
        m_buttons[command] = addButton(action(command));
    QToolButton* mailBox = addButton(action(Command::MailBox));
    m_mailBoxMenu = new QMenu(mailBox);
    // Refilled each time it opens, so the list of mailboxes is read fresh on every use.
    connect(m_mailBoxMenu, &QMenu::aboutToShow, this, [this] { fillMailBoxMenu(m_mailBoxMenu, false); });
    mailBox->setMenu(m_mailBoxMenu);
    mailBox->setPopupMode(QToolButton::InstantPopup);

    auto* sortLabel = new QLabel(WindowTexts::SortCaption);
    m_sort = new QComboBox;
    m_sort->addItems({WindowTexts::SortDate, WindowTexts::SortDateDescending, WindowTexts::SortSubject, WindowTexts::SortNew});
    sortLabel->setBuddy(m_sort);
    // activated fires only for the user's choice, so the setCurrentIndex call in sortChosen does
    // not call back into it.
    connect(m_sort, &QComboBox::activated, this, &TEMailForm::sortChosen);
    line->addWidget(sortLabel);
    line->addWidget(m_sort);

    m_searches = new QStackedWidget;
    m_dateSearch = new QDateEdit;
    m_dateSearch->setCalendarPopup(true);
    m_dateSearch->setDisplayFormat(m_data.dateFormats().shortFormat());
    m_subjectSearch = new QLineEdit;
    m_newSearch = new QComboBox;
    m_newSearch->addItems({codes::yes, codes::no});
    m_searches->addWidget(m_dateSearch);
    m_searches->addWidget(m_subjectSearch);
    m_searches->addWidget(m_newSearch);
    // Moves the cursor to the mail nearest the searched value in the current sort index. When
    // there is no match (0) or that row is not in the loaded list, the last row is shown instead.
    // showRow makes it current without selecting it.
    const auto nearest = [this](const QVariant& value) {
        const qint64 found =
            MailboxActions::nearestMail(m_data.database(), kSortIndexes[m_sort->currentIndex()], m_mailBox, value);
        if (!found || !m_cursor.gotoRowId(found))
            m_cursor.last();
        const int row = m_model->currentRow();
        if (row >= 0)
            showRow(row);
    };
    connect(m_dateSearch, &QDateEdit::userDateChanged, this,
            [nearest](const QDate& date) { nearest(QDateTime(date, QTime(0, 0))); });
    connect(m_subjectSearch, &QLineEdit::textEdited, this, [nearest](const QString& text) { nearest(text); });
    // Entry 0 is yes, so choosing it searches for new mails (true), and entry 1 for mails already
    // read.
    connect(m_newSearch, &QComboBox::activated, this, [nearest](int entry) { nearest(entry == 0); });
    line->addWidget(m_searches);

    // These three buttons are placed after the search field.
    for (Command command : {Command::SelectAll, Command::UnSelectAll, Command::Close})
        addButton(action(command));
    line->addStretch(1);
    return bar;
}

QString TEMailForm::mailBoxDescription(int mailBoxNum) const {
    return MailboxActions::mailBoxDescription(m_data.database(), mailBoxNum);
}

int TEMailForm::mailBoxNamed(const QString& description) const {
    return MailboxActions::mailBoxNamed(m_data.database(), description);
}

// With move set, each entry moves the selection to that mailbox (the context menu); without it,
// each entry shows that mailbox (the button's menu).
void TEMailForm::fillMailBoxMenu(QMenu* menu, bool move) {
    menu->clear();
    for (const Choice& box : MailboxActions::mailBoxes(m_data.database())) {
        const int number = box.value.toInt();
        QAction* entry = menu->addAction(box.text);
        connectGuarded(entry, &QAction::triggered, this, [this, number, move] {
            if (move)
                moveSelection(number);
            else
                showMailBox(number);
        });
    }
}

// The list is always the live mails of the shown mailbox, in the chosen order.
void TEMailForm::applyScope() {
    // The outgoing mailbox shows the recipient in column 1 instead of the sender.
    const bool out = m_mailBox == codes::outMailBox;
    m_model->setColumns({fields::EMails::Date, out ? fields::EMails::SendToAddress : fields::EMails::Sender,
                         fields::EMails::Subject, fields::EMails::New, fields::EMails::Attachments});
    // MailBox is read without being shown because updateCommands checks the current mail's mailbox
    // to enable Reply.
    m_model->setAlsoRead({fields::EMails::MailBox, fields::EMails::UniqueID});
    // The index comes from the sort entry, and the range, which holds m_mailBox, limits the rows
    // to the shown mailbox.
    m_cursor.setIndex(kSortIndexes[m_sort->currentIndex()]);
    m_cursor.setRange({false, m_mailBox});
    reloadList();
}

void TEMailForm::reloadList() {
    // The current row id is kept across the reload; if that mail is gone or the list is empty, the
    // cursor goes to the first row.
    const qint64 current = m_cursor.rowId();
    m_model->reload();
    // A reload starts the selection order over.
    m_selectionOrder.clear();
    if (m_cursor.isEmpty() || !m_cursor.gotoRowId(current))
        m_cursor.first();
    const int row = m_model->currentRow();
    if (row >= 0)
        showRow(row);
    // Called directly because showRow may leave the current index where it was, and the body must
    // still show the reread row.
    currentChanged();
    setCaptionToRecordCount();
}

// The row becomes current without joining the selection.
void TEMailForm::showRow(int row) {
    // NoUpdate moves the current index but leaves the selection, and so m_selectionOrder,
    // untouched.
    m_grid->selectionModel()->setCurrentIndex(m_listModel->index(row, 0), QItemSelectionModel::NoUpdate);
}

void TEMailForm::sortChosen(int entry) {
    m_sort->setCurrentIndex(entry);
    // Both date entries (0 and 1) use page 0, the date field; Subject (2) uses page 1 and New (3)
    // page 2.
    m_searches->setCurrentIndex(entry <= ByDateDescending ? 0 : entry - 1);
    m_subjectSearch->clear();
    m_dateSearch->setDate(QDate::currentDate());
    // The rows are about to be reordered, so the old selection is dropped.
    m_grid->clearSelection();
    applyScope();
}

void TEMailForm::showMailBox(int mailBoxNum) {
    m_mailBox = mailBoxNum;
    applyScope();
}

void TEMailForm::setCaptionToRecordCount() {
    const int selected = int(m_grid->selectionModel()->selectedRows().size());
    // Fills the placeholders with the mailbox description, the row count and the number of
    // selected rows, in that order.
    setWindowTitle(QString(WindowTexts::EMailCaption).arg(mailBoxDescription(m_mailBox)).arg(m_model->rowCount()).arg(selected));
    // The title changes after every reload and selection change, so the commands are refreshed
    // here as well.
    updateCommands();
}

bool TEMailForm::isBrowsing() const {
    return !m_cursor.isEditing();
}

void TEMailForm::updateCommands() {
    // get is true only when the cursor isn't editing and no retrieval runs; every command except
    // Close depends on it.
    const bool running = m_panel->isRunning();
    const bool get = !m_cursor.isEditing() && !running;
    const bool mails = m_model->rowCount() > 0;
    action(Command::Close)->setEnabled(!running);
    action(Command::Get)->setEnabled(get);
    action(Command::Merge)->setEnabled(get && mails);
    // Reply also needs the current mail's mailbox number to be greater than 1.
    action(Command::Reply)->setEnabled(get && mails && m_cursor.value(fields::EMails::MailBox).toInt() > 1);
    action(Command::Send)->setEnabled(get);
    // The queue table is counted on every call, and the Queue button is hidden while it is
    // disabled.
    const bool queued = m_data.database().count(tables::EmailsToSend) > 0;
    action(Command::Queue)->setEnabled(get && queued);
    m_buttons.at(Command::Queue)->setVisible(get && queued);
    for (Command command : {Command::Print, Command::Delete, Command::SelectAll, Command::UnSelectAll})
        action(command)->setEnabled(get && mails);
    action(Command::MailBox)->setEnabled(get);
}

void TEMailForm::currentChanged() {
    const QModelIndex index = m_grid->currentIndex();
    // A row id of 0 stands for no current row.
    const qint64 rowId = index.isValid() ? m_model->rowIdAt(index.row()) : 0;
    // The cursor follows the view's current row, so keyboard and mouse moves reach the data.
    if (rowId != 0 && rowId != m_cursor.rowId())
        m_cursor.gotoRowId(rowId);
    // The whole record is read from the store by row id, because the body is not among the list's
    // columns.
    const std::optional<Record> mail = rowId ? m_cursor.store().read(rowId) : std::nullopt;
    if (!mail) {
        m_body->clear();
        m_attachments->clear();
        m_attachments->hide();
        updateCommands();
        return;
    }
    const QString body = mail->text(fields::EMails::Body);
    // A formatted content type is shown as HTML, anything else as plain text.
    if (StoredBody::isFormatted(mail->text(fields::EMails::ContentType)))
        m_body->setHtml(body);
    else
        m_body->setPlainText(body);
    const QStringList files =
        mail->text(fields::EMails::Attachments).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    m_attachments->clear();
    m_attachments->addItems(files);
    m_attachments->setVisible(!files.isEmpty());
    // Only a new mail in a visible window starts the countdown to being marked read.
    if (mail->flag(fields::EMails::New) && isVisible())
        m_readTimer->start();
    updateCommands();
}

void TEMailForm::markShownMailRead() {
    // Nothing is marked while the cursor is editing or the list is empty.
    if (m_cursor.isEditing() || m_cursor.isEmpty())
        return;
    const qint64 rowId = m_cursor.rowId();
    MailboxActions::markRead(m_data.database(), rowId);
    // The model is reread so the New column changes, and the cursor goes back to the same row id
    // before that row is shown again.
    m_model->reload();
    m_cursor.gotoRowId(rowId);
    const int row = m_model->currentRow();
    if (row >= 0)
        showRow(row);
}

// Keeps m_selectionOrder in the order mails were selected: ids no longer selected drop out and
// newly selected ones are appended. Example: select row 5, then Ctrl-click row 2, and the order is
// the ids of rows 5 and 2; a range of rows 7 to 9 added next follows as 7, 8, 9.
void TEMailForm::selectionChanged(const QItemSelection&, const QItemSelection&) {
    std::vector<qint64> now;
    for (const QModelIndex& index : m_grid->selectionModel()->selectedRows())
        now.push_back(m_model->rowIdAt(index.row()));
    std::erase_if(m_selectionOrder,
                  [&](qint64 id) { return std::find(now.begin(), now.end(), id) == now.end(); });
    // New ids are sorted by row, so a range selected in one step joins in list order.
    std::sort(now.begin(), now.end(), [this](qint64 a, qint64 b) { return m_model->rowOf(a) < m_model->rowOf(b); });
    for (qint64 id : now)
        if (std::find(m_selectionOrder.begin(), m_selectionOrder.end(), id) == m_selectionOrder.end())
            m_selectionOrder.push_back(id);
    setCaptionToRecordCount();
}

std::vector<qint64> TEMailForm::selectedMails() {
    // With nothing selected, the current row is selected. The synchronous selectionChanged call
    // puts its id into m_selectionOrder before it is returned. With no current row, the result is
    // empty.
    if (m_selectionOrder.empty() && m_model->currentRow() >= 0)
        m_grid->selectionModel()->select(m_listModel->index(m_model->currentRow(), 0),
                                         QItemSelectionModel::Select | QItemSelectionModel::Rows);
    return m_selectionOrder;
}

void TEMailForm::selectAll() {
    m_grid->selectAll();
}

void TEMailForm::unselectAll() {
    m_grid->clearSelection();
}

void TEMailForm::selectCurrentOnly() {
    m_grid->clearSelection();
    // Once the selection is cleared, selectedMails selects the current row, so it ends up the only
    // selected mail.
    selectedMails();
}

void TEMailForm::snapSplitter() {
    m_snap.toggle(*m_splitter, SplitterSnap::Filling::First);
}

void TEMailForm::getMail() {
    // Without any POP3 account nothing is tried.
    if (m_data.database().count(tables::Pop3) == 0) {
        prompt().inform(this, StringRes::NoPop3Accounts);
        return;
    }
    bool online = false;
    {
        // The busy cursor lasts only for the reachability check; the timeout setting is used with
        // a floor of 1.
        const BusyCursor busy;
        online = retrievalServerReachable(m_data.database(),
                                          std::max(1, m_data.settings().intValue(SettingKey::ConnectionTimeOut)));
    }
    if (!online) {
        prompt().inform(this, StringRes::LogOntoProvider);
        return;
    }
    // The commands are updated at once to reflect the running panel.
    m_panel->start(RetrievalSetup::forHome(m_data.home(), m_data.settings()), m_data.passwords());
    updateCommands();
}

void TEMailForm::retrievalEnded(const RetrievalOutcome& outcome) {
    // The list is rebuilt whatever the outcome.
    if (outcome.noAccounts)
        prompt().inform(this, StringRes::NoPop3Accounts);
    // The run stored through its own connection: the list reads the rows again.
    applyScope();
}

void TEMailForm::startAutoRetrieval() {
    // The setting is in minutes: 15 becomes 15 × 60 × 1000 = 900000 ms.
    const int minutes = m_data.settings().intValue(SettingKey::AutoGetEmailTime);
    if (minutes > 0)
        m_autoGet->start(minutes * 60 * 1000);
    else
        m_autoGet->stop();
}

void TEMailForm::mergeMail() {
    // Merges the selection, or the current mail when none is selected; the selection is cleared
    // and the list reread afterwards in every case.
    const std::vector<qint64> mails = selectedMails();
    m_merge->run(mails);
    m_grid->clearSelection();
    reloadList();
}

void TEMailForm::printMail() {
    const std::vector<qint64> mails = selectedMails();
    if (mails.empty())
        return;
    // A single mail gets the one-record question, several the selected-records question.
    const QString question = mails.size() == 1 ? QString(WindowTexts::PrintRecordQuestion)
                                               : QString(WindowTexts::PrintSelectedRecords);
    if (!prompt().askYesNo(this, question))
        return;
    const BusyCursor busy;
    // One printer serves every mail, and each mail's document is printed to it in turn.
    QPrinter printer;
    for (qint64 rowId : mails) {
        const std::optional<Record> mail = m_cursor.store().read(rowId);
        // A mail that can no longer be read is skipped.
        if (!mail)
            continue;
        QTextDocument text;
        if (StoredBody::isFormatted(mail->text(fields::EMails::ContentType)))
            text.setHtml(mail->text(fields::EMails::Body));
        else
            text.setPlainText(mail->text(fields::EMails::Body));
        text.print(&printer);
    }
}

void TEMailForm::deleteMail() {
    const std::vector<qint64> mails = selectedMails();
    if (mails.empty())
        return;
    // For a single mail the question names its subject; if that mail cannot be read, the name is
    // left empty.
    const std::optional<Record> first = m_cursor.store().read(mails.front());
    const QString question = mails.size() == 1
                                 ? QString(StringRes::DeleteNamedQuestion)
                                       .arg(first ? first->text(fields::EMails::Subject) : QString())
                                 : QString(WindowTexts::DeleteSelectedRecords);
    // The default answer is No.
    if (!prompt().askYesNo(this, question, PromptService::Answer::No))
        return;
    // The list goes on at the next mail that was not selected.
    qint64 next = 0;
    // Looks from the current row downward for the first mail that was not selected. Example: rows
    // 3 and 4 selected with row 3 current gives the mail at row 5. If every row from there down is
    // selected, next stays 0 and the cursor goes to the last row.
    for (int row = std::max(0, m_model->currentRow()); row < m_model->rowCount() && !next; ++row)
        if (std::find(mails.begin(), mails.end(), m_model->rowIdAt(row)) == mails.end())
            next = m_model->rowIdAt(row);
    MailboxActions::deleteMails(m_data.database(), mails);
    m_grid->clearSelection();
    // Reloading here lets gotoRowId find the remaining rows, and reloadList then keeps that row
    // current.
    m_model->reload();
    if (!next || !m_cursor.gotoRowId(next))
        m_cursor.last();
    reloadList();
    // Leaves the new current mail as the only selection.
    selectCurrentOnly();
}

void TEMailForm::moveSelection(int mailBoxNum) {
    const std::vector<qint64> mails = selectedMails();
    if (mails.empty())
        return;
    // A single mail is moved without asking.
    if (mails.size() > 1 && !prompt().askYesNo(this, WindowTexts::MoveSelectedQuestion))
        return;
    MailboxActions::moveMails(m_data.database(), mails, mailBoxNum);
    m_grid->clearSelection();
    reloadList();
}

// One entry per parser: the user says which parser the mail is a sample of.
void TEMailForm::fillSampleMenu(QMenu* menu) {
    for (const Choice& parser : parserChoices(m_data.database())) {
        const int number = parser.value.toInt();
        menu->addAction(parser.text, this, [this, number] { useAsParserSample(number); });
    }
    // Disabled when there are no parsers or no mails.
    menu->setEnabled(!menu->isEmpty() && !m_cursor.isEmpty());
}

void TEMailForm::useAsParserSample(int parserNum) {
    const std::optional<Record> mail = m_cursor.isEmpty() ? std::nullopt : m_cursor.store().read(m_cursor.rowId());
    if (!mail)
        return;
    try {
        // A DbError is shown as a message; other exceptions are not caught here.
        addMailAsSample(m_data.database(), parserNum, *mail);
    } catch (const DbError& e) {
        prompt().error(this, e.message());
    }
}

void TEMailForm::openAttachment(const QString& fileName) {
    // Only a plain name inside the attachments folder is opened, whatever the list says.
    const QDir folder(m_data.home().attachmentsDir());
    // Only the file-name part of the listed name is joined to the folder. If it differs from the
    // listed name, as with "../x", nothing is opened.
    const QFileInfo file(folder.filePath(QFileInfo(fileName).fileName()));
    if (file.fileName() != fileName || !file.isFile())
        return;
    QDesktopServices::openUrl(QUrl::fromLocalFile(file.absoluteFilePath()));
}

void TEMailForm::replyMail() {
    const std::vector<qint64> mails = selectedMails();
    // Several mails are confirmed once, then each gets its own compose window.
    if (mails.size() > 1 && !prompt().askYesNo(this, WindowTexts::ReplyToSelected))
        return;
    for (qint64 rowId : mails)
        openCompose(rowId);
}

void TEMailForm::openCompose(qint64 replyTo) {
    // A reply id of 0 opens an empty new mail.
    TSendEMailForm::open(m_main, replyTo ? TSendEMailForm::Opening::Reply : TSendEMailForm::Opening::NewMail,
                         replyTo, this);
}

void TEMailForm::openQueuedMails() {
    TQueuedEmailsForm::open(m_main, this);
}

void TEMailForm::tablesChanged(const QStringList& changed) {
    // Changes to EMails reload the list unless an edit is in progress; otherwise a change to the
    // queue only refreshes the commands, which decide whether the Queue button shows.
    if (changed.contains(tables::EMails) && !m_cursor.isEditing())
        reloadList();
    else if (changed.contains(tables::EmailsToSend))
        updateCommands();
}

void TEMailForm::restorePlacement() {
    // A window from a desktop file reads its placement there, any other from the settings.
    const IniFile& file = m_desktop ? *m_desktop : m_data.settings().store();
    const WindowPlacement placement = WindowPlacement::read(file, kClassName, 640, 480, 200);
    // Inside an MDI frame, the frame is the one moved and sized.
    QWidget* target = parentWidget() ? parentWidget() : this;
    if (placement.placed)
        target->setGeometry(placement.left, placement.top, placement.width, placement.height);
    if (placement.state == WindowPlacement::Maximised)
        target->setWindowState(Qt::WindowMaximized);
    // A stored sort entry is used only if it is one of the list's entries.
    if (placement.sort >= 0 && placement.sort < m_sort->count())
        sortChosen(placement.sort);
    if (placement.splitterPos > 0)
        setFirstPaneSize(*m_splitter, placement.splitterPos);
}

void TEMailForm::saveIntoDesktop(IniFile& desktop) {
    // From now on, closing no longer writes the placement to the settings.
    m_belongsToDesktop = true;
    savePlacement(desktop);
}

void TEMailForm::savePlacement(IniFile& file) {
    QWidget* target = parentWidget() ? parentWidget() : this;
    WindowPlacement placement;
    placement.state = target->windowState() & Qt::WindowMaximized ? WindowPlacement::Maximised : WindowPlacement::Normal;
    // The normal geometry, when valid, stores the unmaximised rectangle of a maximised window.
    const QRect rect = target->normalGeometry().isValid() ? target->normalGeometry() : target->geometry();
    placement.left = rect.left();
    placement.top = rect.top();
    placement.width = rect.width();
    placement.height = rect.height();
    placement.sort = m_sort->currentIndex();
    placement.splitterSnapped = m_snap.isSnapped();
    placement.splitterPos = firstPaneSize(*m_splitter);
    placement.write(file, kClassName, WindowPlacement::SortList | WindowPlacement::Splitter);
    // The constructor reads this description back to pick the shown mailbox.
    file.writeString(kClassName, fields::EMails::MailBox, mailBoxDescription(m_mailBox));
}

void TEMailForm::closeEvent(QCloseEvent* event) {
    // While retrieval runs the window refuses to close.
    if (m_panel->isRunning()) {
        event->ignore();
        return;
    }
    // A desktop's window keeps the placement its desktop file holds.
    if (!m_belongsToDesktop)
        savePlacement(m_data.settings().store());
    event->accept();
}

namespace {
// Registers the window with its menu text, Ctrl+E shortcut, icon, help topic and its places in the
// menu and desktop order.
const TableWindowRegistry::Registered<TEMailForm> registration({
    .className = kClassName,
    .menuText = WindowTexts::EMailMenuText,
    .shortcut = Qt::CTRL | Qt::Key_E,
    .hint = WindowTexts::EmailHint,
    .icon = "internet-mail",
    .helpTopic = HelpTopic::EMail,
    .menuOrder = 8,
    .desktopOrder = 7,
});
} // namespace

} // namespace tv
