#include "mail/out/TQueuedEmailsForm.h"

#include "app/HelpTopics.h"
#include "app/MainServices.h"
#include "base/DbError.h"
#include "base/Settings.h"
#include "base/StringRes.h"
#include "data/DataModule.h"
#include "mail/out/RichText.h"
#include "mail/out/SendStatusPanel.h"
#include "mail/out/sending/MailSending.h"
#include "mail/out/sending/SendGuard.h"
#include "widgets/PromptService.h"
#include "widgets/SelectionRowDelegate.h"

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
#include <QSplitter>
#include <QTableWidget>
#include <QTextBrowser>
#include <QTextDocument>
#include <QThread>
#include <QVBoxLayout>

namespace tv {

namespace {

enum Column { ToColumn, AddressColumn, SubjectColumn };

QPushButton* commandButton(const QString& caption, const QString& name, QLayout* layout) {
    auto* button = new QPushButton(caption);
    button->setObjectName(name);
    button->setAutoDefault(false);
    layout->addWidget(button);
    return button;
}

QString plainText(const QString& richText) {
    QTextDocument document;
    RichText::load(document, richText);
    return document.toPlainText();
}

} // namespace

TQueuedEmailsForm::TQueuedEmailsForm(MainServices& main, QWidget* parent)
    : QDialog(parent), m_main(main), m_grid(new QTableWidget(0, 3)), m_body(new QTextBrowser),
      m_splitter(new QSplitter(Qt::Vertical)), m_selectedOnly(new QCheckBox(QString(StringRes::SendSelectedOnlyCaption))),
      m_caption(new QLabel), m_status(new SendStatusPanel) {
    setObjectName(QStringLiteral("TQueuedEmailsForm"));
    setWindowTitle(QString(StringRes::QueuedEmailsTitle));
    m_caption->setObjectName(QStringLiteral("QueueCaption"));
    m_grid->setObjectName(QStringLiteral("QueueGrid"));
    m_grid->setHorizontalHeaderLabels(
        {QString(StringRes::ToColumn), QString(StringRes::AddressColumn), QString(StringRes::SubjectColumn)});
    const int charWidth = m_grid->fontMetrics().averageCharWidth();
    m_grid->setColumnWidth(ToColumn, 30 * charWidth);
    m_grid->setColumnWidth(AddressColumn, 30 * charWidth);
    m_grid->setColumnWidth(SubjectColumn, 35 * charWidth);
    m_grid->horizontalHeader()->setStretchLastSection(true);
    m_grid->verticalHeader()->hide();
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setItemDelegate(new SelectionRowDelegate(*m_grid, main.settings()));
    m_body->setObjectName(QStringLiteral("BodyView"));

    auto* selectAllAction = new QAction(QString(StringRes::SelectAllCaption), this);
    selectAllAction->setShortcut(Qt::CTRL | Qt::Key_A);
    connect(selectAllAction, &QAction::triggered, this, &TQueuedEmailsForm::selectAll);
    auto* unselectAction = new QAction(QString(StringRes::UnselectAllCaption), this);
    unselectAction->setShortcut(Qt::CTRL | Qt::Key_U);
    connect(unselectAction, &QAction::triggered, this, &TQueuedEmailsForm::unselectAll);
    addActions({selectAllAction, unselectAction});
    m_grid->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_grid, &QWidget::customContextMenuRequested, this, [=, this](const QPoint& at) {
        QMenu menu;
        menu.addActions({selectAllAction, unselectAction});
        menu.exec(m_grid->viewport()->mapToGlobal(at));
    });

    m_splitter->addWidget(m_grid);
    m_splitter->addWidget(m_body);
    m_splitter->setStretchFactor(0, 1);
    m_splitter->setStretchFactor(1, 1);

    auto* commands = new QHBoxLayout;
    m_send = commandButton(QString(StringRes::SendCaption), QStringLiteral("SendButton"), commands);
    m_print = commandButton(QString(StringRes::PrintCaption), QStringLiteral("PrintButton"), commands);
    m_delete = commandButton(QString(StringRes::DeleteCaption), QStringLiteral("DeleteButton"), commands);
    commands->addWidget(m_selectedOnly);
    commands->addStretch(1);
    QPushButton* help = commandButton(QString(StringRes::HelpCaption), QStringLiteral("HelpButton"), commands);
    QPushButton* close = commandButton(QString(StringRes::CloseCaption), QStringLiteral("CloseButton"), commands);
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
    connect(m_grid->selectionModel(), &QItemSelectionModel::selectionChanged, this, &TQueuedEmailsForm::updateCaption);
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &TQueuedEmailsForm::showCurrentBody);

    resize(900, 600);
    reload();
}

TQueuedEmailsForm::~TQueuedEmailsForm() {
    if (m_thread) {
        m_job->abort();
        m_thread->wait();
    }
}

void TQueuedEmailsForm::open(MainServices& main, QWidget* parent) {
    TQueuedEmailsForm window(main, parent);
    window.exec();
}

void TQueuedEmailsForm::reload() {
    m_mails = OutgoingQueue(m_main.data().database()).all();
    const QSignalBlocker quiet(m_grid->selectionModel());
    m_grid->clearSelection();
    m_grid->setRowCount(int(m_mails.size()));
    for (int row = 0; row < int(m_mails.size()); ++row) {
        const QueuedMail& mail = m_mails[size_t(row)];
        m_grid->setItem(row, ToColumn, new QTableWidgetItem(mail.toName));
        m_grid->setItem(row, AddressColumn, new QTableWidgetItem(mail.toAddress));
        m_grid->setItem(row, SubjectColumn, new QTableWidgetItem(mail.subject));
    }
    if (!m_mails.empty())
        m_grid->selectionModel()->setCurrentIndex(m_grid->model()->index(0, 0), QItemSelectionModel::NoUpdate);
    const bool any = !m_mails.empty();
    m_send->setEnabled(any && !isSending());
    m_print->setEnabled(any);
    m_delete->setEnabled(any && !isSending());
    showCurrentBody();
    updateCaption();
}

void TQueuedEmailsForm::updateCaption() {
    m_caption->setText(QString(StringRes::QueuedEmailsCaption).arg(m_mails.size()).arg(selectedRows().size()));
}

void TQueuedEmailsForm::showCurrentBody() {
    const int row = m_grid->currentRow();
    if (row < 0 || row >= int(m_mails.size())) {
        m_body->clear();
        return;
    }
    RichText::load(*m_body->document(), m_mails[size_t(row)].text);
}

std::vector<int> TQueuedEmailsForm::selectedRows() const {
    std::vector<int> rows;
    for (const QModelIndex& index : m_grid->selectionModel()->selectedRows())
        rows.push_back(index.row());
    return rows;
}

void TQueuedEmailsForm::selectCurrentWhenNone() {
    if (selectedRows().empty() && m_grid->currentRow() >= 0)
        m_grid->selectRow(m_grid->currentRow());
}

void TQueuedEmailsForm::selectAll() {
    m_grid->selectAll();
}

void TQueuedEmailsForm::unselectAll() {
    m_grid->clearSelection();
}

void TQueuedEmailsForm::selectOnlyCurrent() {
    const int row = m_grid->currentRow();
    m_grid->clearSelection();
    if (row >= 0)
        m_grid->selectRow(row);
}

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
    if (m_selectedOnly->isChecked() && selected.empty()) {
        prompt().inform(this, QString(StringRes::SelectARecord));
        return;
    }
    if (m_mails.empty()) {
        prompt().inform(this, QString(StringRes::NoRecordsMatch));
        return;
    }
    std::vector<int> nums; // none: the whole queue in queue order
    QStringList texts;
    if (m_selectedOnly->isChecked()) {
        for (auto row = selected.rbegin(); row != selected.rend(); ++row) { // last selected first
            nums.push_back(m_mails[size_t(*row)].num);
            texts << m_mails[size_t(*row)].subject << plainText(m_mails[size_t(*row)].text);
        }
    } else {
        for (const QueuedMail& mail : m_mails)
            texts << mail.subject << plainText(mail.text);
    }
    if (const QString question = SendGuard::question(m_main.settings(), texts);
        !question.isEmpty() && !prompt().askYesNo(this, question, PromptService::Answer::No))
        return;

    m_job = std::make_unique<MailSending>(SendSetup::forHome(m_main.data().home(), m_main.settings()),
                                          m_main.data().passwords());
    m_status->startRun(nums.empty() ? int(m_mails.size()) : int(nums.size()));
    m_status->follow(*m_job);
    connect(m_status, &SendStatusPanel::abortRequested, m_job.get(), [job = m_job.get()] { job->abort(); });
    connect(m_job.get(), &MailSending::messageAdded, this, [this](const QString& text) { prompt().error(this, text); });
    connect(m_job.get(), &MailSending::queuedMailSent, this, [this](int num) {
        for (int row = 0; row < int(m_mails.size()); ++row) {
            if (m_mails[size_t(row)].num == num)
                m_grid->selectionModel()->select(m_grid->model()->index(row, 0),
                                                 QItemSelectionModel::Deselect | QItemSelectionModel::Rows);
        }
    });
    m_send->setEnabled(false);
    m_delete->setEnabled(false);
    m_thread = QThread::create([job = m_job.get(), nums] { job->sendQueued(nums); });
    connect(m_thread, &QThread::finished, this, &TQueuedEmailsForm::finishSending);
    m_thread->start();
}

void TQueuedEmailsForm::finishSending() {
    m_thread->wait();
    m_thread->deleteLater();
    m_thread = nullptr;
    m_job.release()->deleteLater();
    m_status->finishRun();
    reload();
    m_main.resetRecordCounts();
}

void TQueuedEmailsForm::deleteMails() {
    if (m_mails.empty() || isSending())
        return;
    selectCurrentWhenNone();
    const std::vector<int> rows = selectedRows();
    if (rows.empty())
        return;
    const QString question = rows.size() == 1
                                 ? QString(StringRes::DeleteNamedQuestion).arg(m_mails[size_t(rows.front())].subject)
                                 : QString(StringRes::DeleteSelectedRecords);
    if (!prompt().askYesNo(this, question, PromptService::Answer::No))
        return;
    const int current = m_grid->currentRow();
    const OutgoingQueue queue(m_main.data().database());
    try {
        for (int row : rows)
            queue.remove(m_mails[size_t(row)].num);
    } catch (const DbError& e) {
        prompt().error(this, e.message());
    }
    reload();
    if (!m_mails.empty()) {
        const int row = std::min(current, int(m_mails.size()) - 1);
        m_grid->setCurrentCell(row, 0);
        m_grid->selectRow(row);
    }
    m_main.resetRecordCounts();
}

void TQueuedEmailsForm::printMails() {
    if (m_mails.empty())
        return;
    std::vector<int> rows = selectedRows();
    if (rows.empty() && m_grid->currentRow() >= 0)
        rows.push_back(m_grid->currentRow());
    if (rows.empty())
        return;
    const QString question =
        QString(rows.size() == 1 ? StringRes::PrintRecordQuestion : StringRes::PrintSelectedRecords);
    if (!prompt().askYesNo(this, question))
        return;
    QPrinter printer;
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    for (int row : rows) {
        QTextDocument body;
        RichText::load(body, m_mails[size_t(row)].text);
        body.print(&printer);
    }
}

void TQueuedEmailsForm::closeEvent(QCloseEvent* event) {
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
