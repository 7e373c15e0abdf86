#pragma once

#include "core/data/Record.h"
#include "core/mail/out/RegistrationReply.h"
#include "gui/widgets/SplitterPosition.h"

#include <QDialog>
#include <vector>

class QMenu;
class QPushButton;
class QSplitter;
class QTableWidget;
class QTextBrowser;
class QTextEdit;

namespace tv {

class Cursor;
class MainServices;

// The reply to one buyer about one registration or upgrade: the product's templates, one of
// them merged with the customer, the registration and its code, touched up by hand, and sent
// through the current SMTP account (or queued when its server cannot be reached). The account
// may be switched for this reply alone.
class TViewReplyForm : public QDialog {
    Q_OBJECT
  public:
    TViewReplyForm(MainServices& main, RegistrationReply reply, std::vector<Record> templates,
                   QWidget* parent = nullptr);
    ~TViewReplyForm() override;

    // The way every caller opens it: modally, with its saved size, for a registration
    // (upgradeNum 0) or one of its upgrades. A product without templates is offered a new
    // one instead. The current SMTP account is current again afterwards.
    static void open(MainServices& main, int regNum, int upgradeNum, QWidget* parent);

    void merge();
    void send();
    void print();
    void chooseAccount(const QString& description);
    void snapSplitter();
    void reject() override; // refused while a reply is being sent

    bool isSending() const { return m_sending; }
    bool isMerged() const { return m_merged; }
    QTableWidget* templateGrid() const { return m_grid; }
    QTextEdit* textView() const { return m_text; }
    QTextBrowser* signatureView() const { return m_signature; }
    QMenu* accountMenu() const { return m_accounts; }

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    Cursor& accounts() const;
    const Record* chosenTemplate() const;
    void showChosenTemplate();
    void showAccount();
    void fillAccountMenu();
    // The files the chosen template attaches; nullopt (after saying why) when it cannot go.
    std::optional<QStringList> attachments(const Record& reply);
    void sendMail(const QString& account, const OutgoingMail& mail);
    void restorePlacement();
    void savePlacement();

    MainServices& m_main;
    RegistrationReply m_reply;
    std::vector<Record> m_templates;
    QStringList m_emptyFields; // merged to empty text: the send guard names them
    bool m_merged = false;
    bool m_sending = false;
    QTableWidget* m_grid;
    QTextEdit* m_text;
    QTextBrowser* m_signature;
    QSplitter* m_splitter;
    QPushButton *m_mergeButton, *m_send, *m_print, *m_from, *m_help, *m_close;
    QMenu* m_accounts;
    SplitterSnap m_snap;
};

} // namespace tv
