#pragma once

#include "core/mail/in/MailRetrieval.h"

#include <QStackedWidget>
#include <memory>

class QLabel;
class QListWidget;
class QProgressBar;
class QThread;
class QToolButton;

namespace tv {

// The status area of the mail window: while a retrieval runs, its account, message, a progress
// bar and an abort button; after a run with errors, the error log (its pop-up "Close" hides it).
// The retrieval runs on a worker thread with its own database connection, so the window stays
// responsive and the abort button works.
class RetrievalPanel : public QStackedWidget {
    Q_OBJECT
  public:
    explicit RetrievalPanel(QWidget* parent = nullptr);
    ~RetrievalPanel() override; // waits for a run still going, after asking it to stop

    void start(const RetrievalSetup& setup, const PasswordCipher& passwords);
    bool isRunning() const { return m_thread != nullptr; }
    void abort();

    QToolButton* abortButton() const { return m_abort; }
    QListWidget* errorLog() const { return m_errors; }
    QLabel* statusLabel() const { return m_status; }

  signals:
    void finished(const tv::RetrievalOutcome& outcome);

  private:
    void runEnded();
    void showErrors();

    QLabel* m_account;
    QLabel* m_status;
    QProgressBar* m_progress;
    QToolButton* m_abort;
    QListWidget* m_errors;
    QWidget* m_progressPage;
    QWidget* m_errorPage;
    std::unique_ptr<MailRetrieval> m_job;
    QThread* m_thread = nullptr;
    RetrievalOutcome m_outcome;
};

} // namespace tv
