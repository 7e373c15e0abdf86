#pragma once

#include "core/mail/out/sending/OutgoingQueue.h"

#include <QDialog>
#include <memory>

class QAction;
class QCheckBox;
class QLabel;
class QPushButton;
class QSplitter;
class QTableView;
class QTextBrowser;
class QThread;

namespace tv {

class Cursor;
class GridModel;
class MailSending;
class MainServices;
class SendStatusPanel;

// "Queued Emails Ready to be Sent": the outgoing queue with the body of the current mail, and
// Send, Print and Delete for the selected mails (or all of them). Sending runs on a worker
// thread; the status panel shows its progress, its abort button and its errors. The grid pages
// through the queue and a body is read when it is shown: a list mailing queued while offline
// holds one for every customer.
class TQueuedEmailsForm : public QDialog {
    Q_OBJECT
  public:
    TQueuedEmailsForm(MainServices& main, QWidget* parent = nullptr);
    ~TQueuedEmailsForm() override;

    // Opens the window modally; the way every caller shows it.
    static void open(MainServices& main, QWidget* parent);

    void sendMails();
    void printMails();
    void deleteMails();
    void selectAll();
    void unselectAll();
    void selectOnlyCurrent();

    bool isSending() const { return m_thread != nullptr; }
    QTableView* grid() const { return m_grid; }
    QCheckBox* selectedOnlyBox() const { return m_selectedOnly; }
    QLabel* caption() const { return m_caption; }
    SendStatusPanel* statusPanel() const { return m_status; }
    QTextBrowser* bodyView() const { return m_body; }

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

  private:
    void reload(); // the queue changed: count and read it anew
    void showQueue(); // the first mail current, none selected, the commands to match
    void updateCaption();
    void showCurrentBody();
    void snapSplitter();
    std::vector<int> selectedRows() const; // in the order they were selected
    int selectedCount() const;
    int numAt(int row) const;
    // Subjects and plain texts for the send guard, each text once: a list mailing repeats one.
    QStringList guardTexts(const std::vector<int>& nums) const;
    void selectCurrentWhenNone();
    void finishSending();

    MainServices& m_main;
    std::unique_ptr<Cursor> m_cursor; // its own, over the queue in queue order
    std::unique_ptr<GridModel> m_rows;
    QTableView* m_grid;
    QTextBrowser* m_body;
    QSplitter* m_splitter;
    QCheckBox* m_selectedOnly;
    QLabel* m_caption;
    QPushButton* m_send;
    QPushButton* m_print;
    QPushButton* m_delete;
    SendStatusPanel* m_status;
    std::unique_ptr<MailSending> m_job;
    QThread* m_thread = nullptr;
};

} // namespace tv
