/*
 * Shows a mail retrieval's progress and, afterwards, its errors, as two pages of one stacked
 * widget. start() resets the progress page, creates the job, wires its signals to the labels, bar
 * and log, and runs it on a QThread. runEnded() frees the thread and the job once the thread
 * finishes, then shows the outcome's errors or hides the panel, and emits finished. A set m_thread
 * is what isRunning reports and what the destructor checks.
 */
#include "gui/mail/in/RetrievalPanel.h"

#include "core/base/StringRes.h"
#include "gui/framework/CommandGuard.h"
#include "gui/framework/GuiTexts.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QThread>
#include <QToolButton>
#include <climits>

namespace tv {

RetrievalPanel::RetrievalPanel(QWidget* parent) : QStackedWidget(parent) {
    m_progressPage = new QWidget;
    auto* line = new QHBoxLayout(m_progressPage);
    line->setContentsMargins(2, 2, 2, 2);
    m_status = new QLabel;
    m_progress = new QProgressBar;
    m_progress->setTextVisible(false);
    m_abort = new QToolButton;
    m_abort->setIcon(QIcon::fromTheme(QStringLiteral("dialog-cancel")));
    m_abort->setToolTip(WindowTexts::AbortProcessCaption);
    m_account = new QLabel;
    line->addWidget(m_status, 2);
    line->addWidget(m_progress, 2);
    line->addWidget(m_abort);
    line->addWidget(m_account, 1);
    connect(m_abort, &QToolButton::clicked, this, &RetrievalPanel::abort);

    m_errorPage = new QWidget;
    auto* errorLayout = new QHBoxLayout(m_errorPage);
    errorLayout->setContentsMargins(2, 2, 2, 2);
    m_errors = new QListWidget;
    m_errors->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto* close = new QAction(WindowTexts::ClosePageCaption, m_errors);
    connectGuarded(close, &QAction::triggered, this, &QWidget::hide);
    m_errors->addAction(close);
    errorLayout->addWidget(m_errors);

    addWidget(m_progressPage);
    addWidget(m_errorPage);
    setMaximumHeight(120);
    hide();
}

// Asking the job to stop and then waiting keeps the worker from writing m_outcome into a destroyed
// panel.
RetrievalPanel::~RetrievalPanel() {
    if (m_thread) {
        m_job->abort();
        m_thread->wait();
    }
}

void RetrievalPanel::start(const RetrievalSetup& setup, const PasswordCipher& passwords) {
    m_account->setText(StringRes::ActiveNone);
    m_status->setText(StringRes::Initializing);
    // A 0..0 range shows a busy bar until the job reports its real range.
    m_progress->setRange(0, 0);
    m_progress->setValue(0);
    m_abort->setEnabled(true);
    m_errors->clear();
    setCurrentWidget(m_progressPage);
    show();

    m_job = std::make_unique<MailRetrieval>(setup, passwords);
    // The job's signals come from the worker thread and are queued to this one.
    connect(m_job.get(), &MailRetrieval::accountChanged, m_account, &QLabel::setText);
    connect(m_job.get(), &MailRetrieval::statusChanged, m_status, &QLabel::setText);
    connect(m_job.get(), &MailRetrieval::progressRange, this,
            [this](qint64 maximum) { m_progress->setRange(0, int(std::min<qint64>(maximum, INT_MAX))); });
    connect(m_job.get(), &MailRetrieval::progressValue, this,
            [this](qint64 value) { m_progress->setValue(int(std::min<qint64>(value, INT_MAX))); });
    connect(m_job.get(), &MailRetrieval::errorAdded, m_errors, [this](const QString& text) { m_errors->addItem(text); });
    MailRetrieval* job = m_job.get();
    // The worker writes m_outcome, which is read only in runEnded, after the thread has finished.
    m_thread = QThread::create([this, job] { m_outcome = job->run(); });
    connect(m_thread, &QThread::finished, this, &RetrievalPanel::runEnded);
    m_thread->start();
}

void RetrievalPanel::abort() {
    // No job means no run, so there is nothing to abort.
    if (!m_job)
        return;
    m_status->setText(WindowTexts::Aborting);
    m_abort->setEnabled(false);
    m_job->abort();
}

void RetrievalPanel::runEnded() {
    // The thread object is freed later. Clearing m_thread makes isRunning false and keeps the
    // destructor from waiting on it.
    m_thread->deleteLater();
    m_thread = nullptr;
    m_job.reset();
    // Lines the job reported are all here; the outcome holds them too.
    m_errors->clear();
    m_errors->addItems(m_outcome.errors);
    // With no errors the panel disappears; otherwise it switches to the error log.
    if (m_outcome.errors.isEmpty())
        hide();
    else
        showErrors();
    emit finished(m_outcome);
}

void RetrievalPanel::showErrors() {
    setCurrentWidget(m_errorPage);
    show();
}

} // namespace tv
