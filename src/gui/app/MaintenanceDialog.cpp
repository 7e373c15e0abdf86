/*
 * Runs one backup, restore or repair job on a worker thread inside a modal dialog. The job reports
 * through an observer whose callbacks queue each update to the dialog's thread: ticking table
 * boxes, moving the meter, setting the status line and adding error lines. Restore and repair
 * start by themselves once shown; backup waits for Start so the user can choose whether to include
 * the key. When the thread finishes, the dialog closes on success, or stays open with the error
 * list and a Close button; cancelling only sets a flag the job polls.
 */
#include "gui/app/MaintenanceDialog.h"

#include "core/base/Settings.h"
#include "core/maintenance/MaintenanceTables.h"
#include "gui/framework/GuiTexts.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QThread>
#include <QVBoxLayout>

namespace tv {

namespace {

// Any operation other than Restore or Repair, Backup included, gets the backup caption.
QString captionOf(MaintenanceOperation operation) {
    switch (operation) {
    case MaintenanceOperation::Restore:
        return WindowTexts::UnZipDataCaption;
    case MaintenanceOperation::Repair:
        return WindowTexts::RepairDataCaption;
    default:
        return WindowTexts::ZipDataCaption;
    }
}

} // namespace

MaintenanceDialog::MaintenanceDialog(MaintenanceOperation operation, Settings& settings, Job job,
                                     QWidget* parent)
    : QDialog(parent), m_operation(operation), m_settings(settings), m_job(std::move(job)),
      m_status(new QLabel(this)), m_meter(new QProgressBar(this)),
      m_errorHeading(new QLabel(WindowTexts::ErrorsHeading, this)), m_errors(new QListWidget(this)),
      m_cancelButton(new QPushButton(WindowTexts::CancelCaption, this)),
      m_closeButton(new QPushButton(WindowTexts::CloseCaption, this)) {
    setObjectName(QStringLiteral("MaintenanceDialog"));
    setWindowTitle(captionOf(operation));
    setModal(true);

    auto* tables = new QVBoxLayout;
    tables->setSpacing(2);
    // The boxes are kept in table order; the index the job passes to tableDone refers to this
    // order.
    for (const MaintenanceTable& table : maintenanceTables()) {
        auto* box = new QCheckBox(table.caption, this);
        box->setObjectName(QStringLiteral("Table") + table.name);
        // Shows progress only: the user cannot tick it.
        box->setAttribute(Qt::WA_TransparentForMouseEvents);
        box->setFocusPolicy(Qt::NoFocus);
        tables->addWidget(box);
        m_tables.push_back(box);
    }
    tables->addStretch();

    auto* work = new QVBoxLayout;
    // Only a backup gets the key checkbox. For restore and repair, m_includeKey stays null and
    // start reads the stored setting instead.
    if (operation == MaintenanceOperation::Backup) {
        m_includeKey = new QCheckBox(WindowTexts::IncludeKeyCaption, this);
        m_includeKey->setObjectName(QStringLiteral("IncludeKey"));
        m_includeKey->setChecked(m_settings.boolValue(SettingKey::BackupIncludesKey));
        auto* explanation = new QLabel(WindowTexts::IncludeKeyExplanation, this);
        explanation->setWordWrap(true);
        work->addWidget(m_includeKey);
        work->addWidget(explanation);
        work->addSpacing(8);
    }
    m_status->setObjectName(QStringLiteral("StatusLine"));
    m_status->setMinimumWidth(360);
    m_meter->setObjectName(QStringLiteral("Meter"));
    m_meter->setRange(0, 100);
    m_meter->setValue(0);
    m_errors->setObjectName(QStringLiteral("ErrorList"));
    // The error heading and list stay hidden until the first error line arrives.
    m_errorHeading->setVisible(false);
    m_errors->setVisible(false);
    work->addWidget(m_status);
    work->addWidget(m_meter);
    work->addWidget(m_errorHeading);
    work->addWidget(m_errors, 1);
    work->addStretch();

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    if (operation == MaintenanceOperation::Backup) {
        m_startButton = new QPushButton(WindowTexts::StartCaption, this);
        m_startButton->setObjectName(QStringLiteral("StartButton"));
        m_startButton->setDefault(true);
        connect(m_startButton, &QPushButton::clicked, this, &MaintenanceDialog::start);
        buttons->addWidget(m_startButton);
    }
    m_cancelButton->setObjectName(QStringLiteral("CancelButton"));
    m_closeButton->setObjectName(QStringLiteral("CloseButton"));
    m_closeButton->setVisible(false);
    connect(m_cancelButton, &QPushButton::clicked, this, &MaintenanceDialog::reject);
    connect(m_closeButton, &QPushButton::clicked, this, &QDialog::accept);
    buttons->addWidget(m_cancelButton);
    buttons->addWidget(m_closeButton);
    work->addLayout(buttons);

    auto* layout = new QHBoxLayout(this);
    layout->addLayout(tables);
    layout->addSpacing(12);
    layout->addLayout(work, 1);
}

MaintenanceDialog::~MaintenanceDialog() {
    // Destroying the dialog mid-job sets the cancel flag and waits, so the thread has ended before
    // the members it uses are destroyed.
    if (m_thread) {
        m_cancel = true;
        m_thread->wait();
    }
}

void MaintenanceDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Started once, after the window is on screen.
    if (m_operation != MaintenanceOperation::Backup && !m_thread)
        QMetaObject::invokeMethod(this, &MaintenanceDialog::start, Qt::QueuedConnection);
}

// Queues f to run on the dialog's thread, so widgets are touched only there, even though the job
// calls from the worker.
template <typename F> void MaintenanceDialog::post(F f) {
    QMetaObject::invokeMethod(this, std::move(f), Qt::QueuedConnection);
}

MaintenanceObserver MaintenanceDialog::observer() {
    MaintenanceObserver o;
    o.progress = [this](int percent) { post([this, percent] { m_meter->setValue(percent); }); };
    o.status = [this](const QString& text) { post([this, text] { m_status->setText(text); }); };
    o.tableDone = [this](int table) {
        // at() checks the index, so a table number outside the boxes made in the constructor
        // throws instead of touching memory.
        post([this, table] { m_tables.at(std::size_t(table))->setChecked(true); });
    };
    o.errorLine = [this](const QString& line) { post([this, line] { addErrorLine(line); }); };
    // Read directly from the worker without queuing, since the flag is atomic.
    o.cancelRequested = [this] { return m_cancel.load(); };
    return o;
}

void MaintenanceDialog::start() {
    if (m_thread)
        return;
    // For a backup the checkbox wins and is stored back, so a ticked box saves true for the next
    // backup. Restore and repair use the stored value.
    const bool includeKey =
        m_includeKey ? m_includeKey->isChecked() : m_settings.boolValue(SettingKey::BackupIncludesKey);
    if (m_includeKey) {
        m_settings.setBool(SettingKey::BackupIncludesKey, includeKey);
        // Both are disabled so the choice cannot change or be started twice while the job runs.
        m_includeKey->setEnabled(false);
        m_startButton->setEnabled(false);
    }
    m_working = true;
    m_thread =
        QThread::create([this, includeKey, watcher = observer()] { m_result = m_job(watcher, includeKey); });
    // Parented so it is deleted with the dialog. finished is delivered to this dialog's thread
    // because the dialog is the receiver.
    m_thread->setParent(this);
    connect(m_thread, &QThread::finished, this, &MaintenanceDialog::finish);
    m_thread->start();
}

void MaintenanceDialog::addErrorLine(const QString& line) {
    m_errors->addItem(line);
    m_errorHeading->setVisible(true);
    m_errors->setVisible(true);
}

void MaintenanceDialog::finish() {
    m_working = false;
    // Progress still queued behind the end would arrive late: take it now.
    QCoreApplication::sendPostedEvents(this);
    // Errors from the result are added only when none arrived through the observer, so the same
    // lines are not listed twice.
    if (m_errors->count() == 0) {
        for (const QString& line : m_result.errors)
            addErrorLine(line);
    }
    emit workFinished();
    // Any error line keeps the dialog open with Close in place of Cancel; without errors it closes
    // as accepted.
    if (m_errors->isVisible()) {
        m_status->setText(WindowTexts::ProcessCompleteWithErrors);
        m_cancelButton->setVisible(false);
        m_closeButton->setVisible(true);
        m_closeButton->setDefault(true);
        m_closeButton->setFocus();
        return;
    }
    accept();
}

void MaintenanceDialog::reject() {
    if (m_working) {
        // The job stops at its next unit of work; the window closes when it has.
        m_cancel = true;
        m_cancelButton->setEnabled(false);
        return;
    }
    QDialog::reject();
}

void MaintenanceDialog::closeEvent(QCloseEvent* event) {
    // A title-bar close while working becomes a cancel request, and the window stays until finish
    // runs.
    if (m_working) {
        reject();
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

} // namespace tv
