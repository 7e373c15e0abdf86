/*
 * Runs the modal window over the outgoing mail queue. A grid sits over the window's own cursor on
 * the queue table. A preview shows the body of the current mail, read again each time the current
 * row changes. Send, Print and Delete act on the selected rows or on the current row. Grid rows
 * become queue Num values through numAt, so every database call goes by Num and never by row
 * position. Sending gives a MailSending job to a QThread. While m_thread is set the window will
 * not close and Send and Delete stay disabled. finishSending clears the thread and the job, then
 * reloads. After every change to the queue, reload recounts the rows and showQueue resets the
 * current row, the selection and the buttons to match.
 */
#include "gui/mail/out/TQueuedEmailsForm.h"

#include "core/base/DbError.h"
#include "core/base/Settings.h"
#include "core/base/StringRes.h"
#include "core/data/Cursor.h"
#include "core/data/DataModule.h"
#include "core/data/FieldNames.h"
#include "core/data/GridModel.h"
#include "core/data/Schema.h"
#include "core/mail/out/RichText.h"
#include "core/mail/out/sending/MailSending.h"
#include "core/mail/out/sending/SendGuard.h"
#include "gui/framework/CommandGuard.h"
#include "gui/framework/GuiTexts.h"
#include "gui/framework/HelpTopics.h"
#include "gui/framework/MainServices.h"
#include "gui/framework/PromptService.h"
#include "gui/mail/out/SendStatusPanel.h"
#include "gui/widgets/BusyCursor.h"
#include "gui/widgets/SelectionRowDelegate.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QSet>
#include <QSplitter>
#include <QTableView>
#include <QTextBrowser>
#include <QTextDocument>
#include <QThread>
#include <QVBoxLayout>

namespace tv {

namespace {

// The queue's rows with the window's own column captions.
class QueueRows : public GridModel {
  public:
    // These three columns are shown in this order. headerData indexes its captions array by the
    // same positions 0..2, so the two lists must change together.
    explicit QueueRows(Cursor& cursor) : GridModel(cursor) {
        setColumns(
            {fields::EmailsToSend::ToName, fields::EmailsToSend::ToAddress, fields::EmailsToSend::Subject});
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        static const GuiText captions[] = {WindowTexts::ToColumn, WindowTexts::AddressColumn,
                                            WindowTexts::SubjectColumn};
        // Any other section, orientation or role falls back to the grid model's own header data.
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < 3)
            return QString(captions[section]);
        return GridModel::headerData(section, orientation, role);
    }
};

// Turning off auto-default stops a focused button from becoming the dialog's default button for
// Enter.
QPushButton* commandButton(const QString& caption, const QString& name, QLayout* layout) {
    auto* button = new QPushButton(caption);
    button->setObjectName(name);
    button->setAutoDefault(false);
    layout->addWidget(button);
    return button;
}

// Loads the stored rich text into a throwaway document so the send guard gets it as plain text.
QString plainText(const QString& richText) {
    QTextDocument document;
    RichText::load(document, richText);
    return document.toPlainText();
}

} // namespace

TQueuedEmailsForm::TQueuedEmailsForm(MainServices& main, QWidget* parent)
    : QDialog(parent), m_main(main),
      m_cursor(std::make_unique<Cursor>(main.data().database(), schema::table(tables::EmailsToSend),
                                        QString::fromLatin1(OutgoingQueue::kOrder))),
      m_rows(std::make_unique<QueueRows>(*m_cursor)), m_grid(new QTableView), m_body(new QTextBrowser),
      m_splitter(new QSplitter(Qt::Vertical)),
      m_selectedOnly(new QCheckBox(QString(WindowTexts::SendSelectedOnlyCaption))), m_caption(new QLabel),
      m_status(new SendStatusPanel) {
    setObjectName(QStringLiteral("TQueuedEmailsForm"));
    setWindowTitle(QString(WindowTexts::QueuedEmailsTitle));
    m_caption->setObjectName(QStringLiteral("QueueCaption"));
    m_grid->setObjectName(QStringLiteral("QueueGrid"));
    m_grid->setModel(m_rows.get());
    // Widths are counted in average characters: 30, 30 and 35 characters times the font's average
    // width. The last column then stretches to fill the rest.
    const int charWidth = m_grid->fontMetrics().averageCharWidth();
    for (const auto& [column, width] : {std::pair{0, 30}, std::pair{1, 30}, std::pair{2, 35}})
        m_grid->setColumnWidth(column, width * charWidth);
    m_grid->horizontalHeader()->setStretchLastSection(true);
    m_grid->verticalHeader()->hide();
    // Each row is the font height plus 6 pixels of padding.
    m_grid->verticalHeader()->setDefaultSectionSize(m_grid->fontMetrics().height() + 6);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setTabKeyNavigation(false); // Tab leaves for the next control; the arrows move between rows
    m_grid->setItemDelegate(new SelectionRowDelegate(*m_grid, main.settings()));
    m_body->setObjectName(QStringLiteral("BodyView"));

    // The actions are added to the dialog so Ctrl+A and Ctrl+U work anywhere in the window. The
    // same action objects also fill the grid's context menu.
    auto* selectAllAction = new QAction(QString(WindowTexts::SelectAllCaption), this);
    selectAllAction->setShortcut(Qt::CTRL | Qt::Key_A);
    connectGuarded(selectAllAction, &QAction::triggered, this, &TQueuedEmailsForm::selectAll);
    auto* unselectAction = new QAction(QString(WindowTexts::UnselectAllCaption), this);
    unselectAction->setShortcut(Qt::CTRL | Qt::Key_U);
    connectGuarded(unselectAction, &QAction::triggered, this, &TQueuedEmailsForm::unselectAll);
    addActions({selectAllAction, unselectAction});
    m_grid->setContextMenuPolicy(Qt::CustomContextMenu);
    // The menu lives only while exec runs. The click point comes in viewport coordinates and is
    // mapped to global ones for the popup.
    connect(m_grid, &QWidget::customContextMenuRequested, this, [=, this](const QPoint& at) {
        QMenu menu;
        menu.addActions({selectAllAction, unselectAction});
        menu.exec(m_grid->viewport()->mapToGlobal(at));
    });

    m_splitter->addWidget(m_grid);
    m_splitter->addWidget(m_body);
    // Equal stretch factors make the grid and the body share any extra height evenly.
    m_splitter->setStretchFactor(0, 1);
    m_splitter->setStretchFactor(1, 1);

    auto* commands = new QHBoxLayout;
    m_send = commandButton(QString(WindowTexts::SendCaption), QStringLiteral("SendButton"), commands);
    m_print = commandButton(QString(WindowTexts::PrintCaption), QStringLiteral("PrintButton"), commands);
    m_delete = commandButton(QString(WindowTexts::DeleteCaption), QStringLiteral("DeleteButton"), commands);
    commands->addWidget(m_selectedOnly);
    commands->addStretch(1);
    QPushButton* help = commandButton(QString(WindowTexts::HelpCaption), QStringLiteral("HelpButton"), commands);
    QPushButton* close = commandButton(QString(WindowTexts::CloseCaption), QStringLiteral("CloseButton"), commands);
    m_selectedOnly->setObjectName(QStringLiteral("SendSelectedOnly"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_caption);
    layout->addWidget(m_splitter, 1);
    layout->addWidget(m_status);
    layout->addLayout(commands);

    connect(m_send, &QPushButton::clicked, this, &TQueuedEmailsForm::sendMails);
    connect(m_print, &QPushButton::clicked, this, &TQueuedEmailsForm::printMails);
    connect(m_delete, &QPushButton::clicked, this, &TQueuedEmailsForm::deleteMails);
    connect(help, &QPushButton::clicked, this, [this] { m_main.showHelpTopic(HelpTopic::QueuedEmails); });
    connect(close, &QPushButton::clicked, this, &TQueuedEmailsForm::reject);
    // A change in the selection keeps the caption's counts current. A change of the current row
    // reloads the preview.
    connect(m_grid->selectionModel(), &QItemSelectionModel::selectionChanged, this, &TQueuedEmailsForm::updateCaption);
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &TQueuedEmailsForm::showCurrentBody);

    resize(900, 600);
    // Called last, so the buttons, body and caption match the queue as first loaded.
    showQueue();
}

// The worker thread's lambda holds a raw pointer to m_job, which the unique_ptr frees once the
// destructor ends. The run is aborted and waited for first.
TQueuedEmailsForm::~TQueuedEmailsForm() {
    if (m_thread) {
        m_job->abort();
        m_thread->wait();
    }
}

// exec blocks until the window closes. The window lives only on this stack frame.
void TQueuedEmailsForm::open(MainServices& main, QWidget* parent) {
    TQueuedEmailsForm window(main, parent);
    window.exec();
}

void TQueuedEmailsForm::reload() {
    m_rows->reload();
    showQueue();
}

void TQueuedEmailsForm::showQueue() {
    // Selection signals are blocked during the reset, so showCurrentBody and updateCaption run
    // once at the end, not once per change. NoUpdate makes row 0 current without selecting it.
    const QSignalBlocker quiet(m_grid->selectionModel());
    m_grid->clearSelection();
    const bool any = m_rows->rowCount() > 0;
    if (any)
        m_grid->selectionModel()->setCurrentIndex(m_rows->index(0, 0), QItemSelectionModel::NoUpdate);
    // Send and Delete stay off during a run. Print is allowed while sending.
    m_send->setEnabled(any && !isSending());
    m_print->setEnabled(any);
    m_delete->setEnabled(any && !isSending());
    showCurrentBody();
    updateCaption();
}

void TQueuedEmailsForm::updateCaption() {
    // The first placeholder gets the total row count and the second gets the selected count.
    m_caption->setText(QString(WindowTexts::QueuedEmailsCaption).arg(m_rows->rowCount()).arg(selectedCount()));
}

// Num is the queue table's row id.
int TQueuedEmailsForm::numAt(int row) const {
    return int(m_rows->rowIdAt(row));
}

// The body is fetched from the queue by Num and is not kept in the grid model. With no current
// row, or a Num no longer queued, the view is cleared.
void TQueuedEmailsForm::showCurrentBody() {
    const QModelIndex current = m_grid->currentIndex();
    const std::optional<QueuedMail> mail =
        current.isValid() ? OutgoingQueue(m_main.data().database()).find(numAt(current.row())) : std::nullopt;
    if (!mail) {
        m_body->clear();
        return;
    }
    RichText::load(*m_body->document(), mail->text);
}

std::vector<int> TQueuedEmailsForm::selectedRows() const {
    std::vector<int> rows;
    for (const QModelIndex& index : m_grid->selectionModel()->selectedRows())
        rows.push_back(index.row());
    return rows;
}

// Counts rows by adding up the heights of the selection ranges. For example, ranges covering rows
// 0–2 and row 5 give 3 + 1 = 4.
int TQueuedEmailsForm::selectedCount() const {
    int count = 0;
    for (const QItemSelectionRange& range : m_grid->selectionModel()->selection())
        count += range.height();
    return count;
}

// Delete calls this first, so with nothing selected it acts on the current row.
void TQueuedEmailsForm::selectCurrentWhenNone() {
    if (!m_grid->selectionModel()->hasSelection() && m_grid->currentIndex().isValid())
        m_grid->selectRow(m_grid->currentIndex().row());
}

void TQueuedEmailsForm::selectAll() {
    m_grid->selectAll();
}

void TQueuedEmailsForm::unselectAll() {
    m_grid->clearSelection();
}

void TQueuedEmailsForm::selectOnlyCurrent() {
    const QModelIndex current = m_grid->currentIndex();
    m_grid->clearSelection();
    if (current.isValid())
        m_grid->selectRow(current.row());
}

// Toggles the body pane. If the body has more than a quarter of the total height, it collapses to
// 0; otherwise the two panes split evenly. Example: total 600 with body 300 > 150 gives {600, 0};
// pressing again, body 0 ≤ 150 gives {300, 300}.
void TQueuedEmailsForm::snapSplitter() {
    const QList<int> sizes = m_splitter->sizes();
    const int total = sizes.value(0) + sizes.value(1);
    m_splitter->setSizes(sizes.value(1) > total / 4 ? QList<int>{total, 0} : QList<int>{total / 2, total - total / 2});
}

void TQueuedEmailsForm::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F12) {
        snapSplitter();
        return;
    }
    // Only Shift alone counts; Shift+Space with other modifiers goes on to the dialog.
    if (event->key() == Qt::Key_Space && event->modifiers() == Qt::ShiftModifier) {
        selectOnlyCurrent();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TQueuedEmailsForm::sendMails() {
    if (isSending())
        return;
    const std::vector<int> selected = selectedRows();
    // The checks run in order. First, "selected only" with nothing selected asks for a record.
    // Second, an empty queue reports that no records match.
    if (m_selectedOnly->isChecked() && selected.empty()) {
        prompt().inform(this, QString(WindowTexts::SelectARecord));
        return;
    }
    if (m_rows->rowCount() == 0) {
        prompt().inform(this, QString(StringRes::NoRecordsMatch));
        return;
    }
    // An empty nums list is the signal to send the whole queue, so it is only filled when
    // "selected only" is ticked.
    std::vector<int> nums; // none: the whole queue in queue order
    if (m_selectedOnly->isChecked()) {
        for (auto row = selected.rbegin(); row != selected.rend(); ++row) // last selected first
            nums.push_back(numAt(*row));
    }
    // The guard question is built only when the settings ask for it. It draws on every mail about
    // to go, which is why the busy cursor shows. An empty question means nothing needs asking.
    // Otherwise the default answer No cancels the send.
    if (SendGuard::wanted(m_main.settings())) {
        QString question;
        {
            const BusyCursor busy; // every mail to go is read
            question = SendGuard::question(
                m_main.settings(),
                guardTexts(nums.empty() ? OutgoingQueue(m_main.data().database()).numbers() : nums));
        }
        if (!question.isEmpty() && !prompt().askYesNo(this, question, PromptService::Answer::No))
            return;
    }
    // A sent mail leaves the selection; the rows stay where they are until the run ends.
    QHash<int, int> selectedRowOf;
    // Maps each selected Num to its row. The lambda captures a copy, and it can deselect by row
    // only because rows keep their places until finishSending reloads.
    for (int row : selected)
        selectedRowOf.insert(numAt(row), row);

    m_job = std::make_unique<MailSending>(SendSetup::forHome(m_main.data().home(), m_main.settings()),
                                          m_main.data().passwords());
    // The status panel counts either every queued row or just the chosen Nums.
    m_status->startRun(nums.empty() ? m_rows->rowCount() : int(nums.size()));
    m_status->follow(*m_job);
    connect(m_status, &SendStatusPanel::abortRequested, m_job.get(), [job = m_job.get()] { job->abort(); });
    connect(m_job.get(), &MailSending::messageAdded, this, [this](const QString& text) { prompt().error(this, text); });
    connect(m_job.get(), &MailSending::queuedMailSent, this, [this, selectedRowOf](int num) {
        if (const auto row = selectedRowOf.constFind(num); row != selectedRowOf.cend())
            m_grid->selectionModel()->select(m_rows->index(*row, 0),
                                             QItemSelectionModel::Deselect | QItemSelectionModel::Rows);
    });
    m_send->setEnabled(false);
    m_delete->setEnabled(false);
    // The thread gets its own copy of nums. A non-null m_thread is what isSending reports from
    // here until finishSending.
    m_thread = QThread::create([job = m_job.get(), nums] { job->sendQueued(nums); });
    // finished is emitted on the worker thread and handled on this dialog's thread.
    connect(m_thread, &QThread::finished, this, &TQueuedEmailsForm::finishSending);
    m_thread->start();
}

void TQueuedEmailsForm::finishSending() {
    // Waiting first makes sure the thread has fully exited. Clearing m_thread ends isSending. The
    // job is deleted through the event loop rather than at once. reload then re-enables the
    // buttons through showQueue.
    m_thread->wait();
    m_thread->deleteLater();
    m_thread = nullptr;
    m_job.release()->deleteLater();
    m_status->finishRun();
    reload();
    m_main.resetRecordCounts();
}

void TQueuedEmailsForm::deleteMails() {
    if (m_rows->rowCount() == 0 || isSending())
        return;
    selectCurrentWhenNone();
    const std::vector<int> rows = selectedRows();
    if (rows.empty())
        return;
    // A single row is named by its subject. Several rows get a generic question. Both default to
    // No.
    const QString question =
        rows.size() == 1 ? QString(StringRes::DeleteNamedQuestion)
                               .arg(m_rows->recordAt(rows.front())->text(fields::EmailsToSend::Subject))
                         : QString(WindowTexts::DeleteSelectedRecords);
    if (!prompt().askYesNo(this, question, PromptService::Answer::No))
        return;
    // The current row is remembered before reload, so the cursor lands near it afterwards. For
    // example, current row 7 with 5 rows left moves to row 4.
    const int current = m_grid->currentIndex().row();
    std::vector<int> nums;
    for (int row : rows)
        nums.push_back(numAt(row));
    try {
        OutgoingQueue::removeAll(m_main.data().database(), nums);
    } catch (const DbError& e) {
        prompt().error(this, e.message());
    }
    reload();
    if (m_rows->rowCount() > 0) {
        const int row = std::min(current, m_rows->rowCount() - 1);
        m_grid->setCurrentIndex(m_rows->index(row, 0));
        m_grid->selectRow(row);
    }
    m_main.resetRecordCounts();
}

void TQueuedEmailsForm::printMails() {
    if (m_rows->rowCount() == 0)
        return;
    // Printing uses the selection, or else the current row. Any mail whose Num is no longer queued
    // is skipped.
    std::vector<int> rows = selectedRows();
    if (rows.empty() && m_grid->currentIndex().isValid())
        rows.push_back(m_grid->currentIndex().row());
    if (rows.empty())
        return;
    const QString question =
        QString(rows.size() == 1 ? WindowTexts::PrintRecordQuestion : WindowTexts::PrintSelectedRecords);
    if (!prompt().askYesNo(this, question))
        return;
    QPrinter printer;
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const OutgoingQueue queue(m_main.data().database());
    for (int row : rows) {
        if (const std::optional<QueuedMail> mail = queue.find(numAt(row))) {
            QTextDocument body;
            RichText::load(body, mail->text);
            body.print(&printer);
        }
    }
}

// Adds each distinct subject once and each distinct body once, as plain text, in the order mails
// first appear. Bodies are compared as stored rich text before conversion. Example: three mails
// sharing one subject and one body give two texts.
QStringList TQueuedEmailsForm::guardTexts(const std::vector<int>& nums) const {
    const OutgoingQueue queue(m_main.data().database());
    QSet<QString> subjects, bodies;
    QStringList texts;
    for (int num : nums) {
        const std::optional<QueuedMail> mail = queue.find(num);
        if (!mail)
            continue;
        if (!subjects.contains(mail->subject)) {
            subjects.insert(mail->subject);
            texts << mail->subject;
        }
        if (!bodies.contains(mail->text)) {
            bodies.insert(mail->text);
            texts << plainText(mail->text);
        }
    }
    return texts;
}

void TQueuedEmailsForm::closeEvent(QCloseEvent* event) {
    // Ignoring the close event and skipping reject below keep the title bar, Escape and the Close
    // button from ending the window mid-run.
    if (isSending()) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void TQueuedEmailsForm::reject() {
    if (!isSending())
        QDialog::reject();
}

} // namespace tv
