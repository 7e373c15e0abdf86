/*
 * Builds a two-page stacked panel for one send run: a progress page with account, message, bar and
 * abort button, and an error page that lists error lines. startRun opens a run, follow wires a
 * MailSending job's signals to the labels, bar and error list, and finishRun ends the run. The
 * first error brings the error page to the front and shows the panel, and from then on only the
 * pop-up Close action hides it.
 */
#include "gui/mail/out/SendStatusPanel.h"

#include "core/base/StringRes.h"
#include "core/mail/out/sending/MailSending.h"
#include "gui/framework/CommandGuard.h"
#include "gui/framework/GuiTexts.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace tv {

SendStatusPanel::SendStatusPanel(QWidget* parent)
    : QStackedWidget(parent), m_account(new QLabel), m_message(new QLabel), m_bar(new QProgressBar),
      m_abort(new QPushButton(QString(WindowTexts::AbortProcessCaption))), m_errors(new QListWidget) {
    auto* progress = new QWidget;
    auto* layout = new QVBoxLayout(progress);
    auto* labels = new QHBoxLayout;
    labels->addWidget(m_account);
    labels->addWidget(m_message, 1);
    layout->addLayout(labels);
    auto* barRow = new QHBoxLayout;
    barRow->addWidget(m_bar, 1);
    barRow->addWidget(m_abort);
    layout->addLayout(barRow);
    m_account->setObjectName(QStringLiteral("ActiveLabel"));
    m_message->setObjectName(QStringLiteral("MessageLabel"));
    m_abort->setObjectName(QStringLiteral("AbortButton"));
    m_errors->setObjectName(QStringLiteral("ErrorList"));
    addWidget(progress);
    addWidget(m_errors);

    // The message changes and the button is disabled at once, so a second click cannot emit
    // abortRequested again while the job stops.
    connect(m_abort, &QPushButton::clicked, this, [this] {
        m_message->setText(QString(WindowTexts::Aborting));
        m_abort->setEnabled(false);
        emit abortRequested();
    });
    auto* close = new QAction(QString(WindowTexts::ClosePageCaption), this);
    connectGuarded(close, &QAction::triggered, this, [this] {
        if (currentIndex() == ErrorPage)
            hide();
    });
    setContextMenuPolicy(Qt::ActionsContextMenu);
    addAction(close);
    hide();
}

void SendStatusPanel::startRun(int mails) {
    m_errors->clear();
    m_account->setText(QString(StringRes::ActiveNone));
    m_message->setText(QString(StringRes::Initializing));
    // The maximum is at least 1, so a run of 0 mails gets the range 0..1 instead of 0..0, which
    // QProgressBar would draw as a busy indicator.
    m_bar->setRange(0, std::max(1, mails));
    m_bar->setValue(0);
    m_abort->setEnabled(true);
    setCurrentIndex(ProgressPage);
    show();
}

void SendStatusPanel::follow(MailSending& job) {
    // The receivers are the labels and the bar themselves, so reports emitted on the job's worker
    // thread arrive as queued calls and the setters run on the GUI thread.
    connect(&job, &MailSending::accountChanged, m_account, &QLabel::setText);
    connect(&job, &MailSending::statusChanged, m_message, &QLabel::setText);
    connect(&job, &MailSending::progressRange, m_bar, [this](int maximum) { m_bar->setRange(0, std::max(1, maximum)); });
    connect(&job, &MailSending::progressValue, m_bar, &QProgressBar::setValue);
    connect(&job, &MailSending::errorAdded, this, &SendStatusPanel::addError);
}

void SendStatusPanel::addError(const QString& line) {
    m_errors->addItem(line);
    setCurrentIndex(ErrorPage);
    show();
}

void SendStatusPanel::finishRun() {
    m_abort->setEnabled(false);
    if (currentIndex() != ErrorPage)
        hide();
}

QStringList SendStatusPanel::errors() const {
    QStringList lines;
    for (int row = 0; row < m_errors->count(); ++row)
        lines << m_errors->item(row)->text();
    return lines;
}

} // namespace tv
