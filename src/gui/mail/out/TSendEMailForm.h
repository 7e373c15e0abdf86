#pragma once

#include "core/mail/MailMessage.h"
#include "core/mail/out/OutgoingMail.h"

#include <QDialog>
#include <QStringList>
#include <memory>
#include <optional>

class QLineEdit;
class QPushButton;
class QTextBrowser;
class QThread;

namespace tv {

class GuardedComboBox;
class MailSending;
class MainServices;
class RichTextEditor;
class SendStatusPanel;

// "Send EMail": one rich-text mail to the address in To, or to a list of customers picked in
// the Send To window, sent through the current SMTP account (or queued when offline). Opened
// for a new mail, as an answer to a stored mail, or to write to the maker's support.
class TSendEMailForm : public QDialog {
    Q_OBJECT
  public:
    enum class Opening { NewMail, Reply, Support };

    // replyTo: the row of the stored mail answered (Reply only).
    TSendEMailForm(MainServices& main, Opening opening, qint64 replyTo = 0, QWidget* parent = nullptr);
    ~TSendEMailForm() override;

    // Opens the window modally; the way every caller shows it.
    static void open(MainServices& main, Opening opening, qint64 replyTo, QWidget* parent);

    // The commands, as their buttons run them.
    void pickRecipients(); // "Pic&k"
    void chooseAttachments();
    void checkSpelling();
    void sendMail();
    // The account and note lists after a pick.
    void accountPicked(int row);
    void notePicked(int row);
    // Adds the entries a Send To window gave, as its OK does.
    void addRecipients(const QString& modeCaption, const std::vector<MailAddress>& recipients);

    bool isSending() const { return m_thread != nullptr; }
    const std::vector<MailAddress>& recipients() const { return m_recipients; }
    QLineEdit* toEdit() const { return m_to; }
    QLineEdit* fromEdit() const { return m_from; }
    QLineEdit* subjectEdit() const { return m_subject; }
    QLineEdit* attachEdit() const { return m_attach; }
    GuardedComboBox* accountList() const { return m_accounts; }
    GuardedComboBox* noteList() const { return m_notes; }
    RichTextEditor& textEditor() const { return *m_text; }
    QTextBrowser* signatureView() const { return m_signature; }
    QPushButton* pickButton() const { return m_pick; }
    QPushButton* sendButton() const { return m_send; }
    SendStatusPanel* statusPanel() const { return m_status; }

    // Closing waits for a run to end.
    void reject() override;

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    QString currentAccount() const;
    void fillAccounts();
    void fillNotes();
    bool offerAccount();
    bool offerNote();
    void showSignature();
    void toEdited();
    // Fills the To or From field with a recipient's text and keeps its parts for sending.
    static void fillAddressField(QLineEdit* field, std::optional<MailAddress>& shown,
                                 const MailAddress& address);
    // The checks before a run; false after saying what is missing.
    bool readyToSend();
    std::vector<OutgoingMail> builtMails() const;
    void finishSending();

    MainServices& m_main;
    std::vector<MailAddress> m_recipients;
    std::optional<MailAddress> m_toShown; // what To and From were filled with, as parts
    std::optional<MailAddress> m_fromShown;
    bool m_listQuestionAsked = false;
    QLineEdit* m_to;
    QLineEdit* m_from;
    QLineEdit* m_subject;
    QLineEdit* m_attach;
    GuardedComboBox* m_accounts;
    GuardedComboBox* m_notes;
    RichTextEditor* m_text;
    QTextBrowser* m_signature;
    QPushButton* m_pick;
    QPushButton* m_send;
    SendStatusPanel* m_status;
    std::unique_ptr<MailSending> m_job;
    std::vector<OutgoingMail> m_running; // the mails of the run under way
    SendOutcome m_outcome;
    QThread* m_thread = nullptr;
};

} // namespace tv
