#pragma once

#include <QStackedWidget>

class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;

namespace tv {

class MailSending;

// The status panel of a send run: a progress page (the active account, a message, a progress
// bar and "Abort Process") and an error page (one line per error) that comes to the front
// with the first error. Its pop-up menu's "Close" hides the error page.
class SendStatusPanel : public QStackedWidget {
    Q_OBJECT
  public:
    explicit SendStatusPanel(QWidget* parent = nullptr);

    // Shows the progress page for a run of this many mails, with an empty error list.
    void startRun(int mails);
    // Follows a job's reports; they may come from its worker thread.
    void follow(MailSending& job);
    void addError(const QString& line);
    // Hides the progress page, and the whole panel unless errors are shown.
    void finishRun();

    bool showsErrors() const { return currentIndex() == ErrorPage && isVisible(); }
    QStringList errors() const;
    QPushButton* abortButton() const { return m_abort; }
    QLabel* messageLabel() const { return m_message; }

  signals:
    void abortRequested();

  private:
    enum Page { ProgressPage, ErrorPage };

    QLabel* m_account;
    QLabel* m_message;
    QProgressBar* m_bar;
    QPushButton* m_abort;
    QListWidget* m_errors;
};

} // namespace tv
