/*
 * Builds and runs the Send EMail dialog. The constructor lays out the To, From, Subject and Attach
 * fields beside the account and note lists. It then loads a ComposeDraft chosen by the opening
 * kind and fills both lists from the database. The SMTP table's main cursor is shared state: its
 * current record is the account that the signature, the checks and the run use, and a pick in the
 * account list moves it. Send runs readyToSend, turns the fields into mails with builtMails and
 * hands them to a MailSending job on a worker thread. finishSending collects the outcome on the
 * window's thread, and until then closing is refused.
 */
#include "gui/mail/out/TSendEMailForm.h"

#include "core/base/SpellChecker.h"
#include "core/base/StringRes.h"
#include "core/data/DataModule.h"
#include "core/data/FieldNames.h"
#include "core/mail/out/ComposeDraft.h"
#include "core/mail/out/ListMailing.h"
#include "core/mail/out/MailNotes.h"
#include "core/mail/out/RecipientText.h"
#include "core/mail/out/RichText.h"
#include "core/mail/out/sending/MailSending.h"
#include "core/mail/out/sending/SendGuard.h"
#include "core/mail/out/sending/SmtpAccount.h"
#include "gui/customize/TCustomizeForm.h"
#include "gui/framework/GuiTexts.h"
#include "gui/framework/HelpTopics.h"
#include "gui/framework/MainServices.h"
#include "gui/framework/MakerInfo.h"
#include "gui/framework/ModalTableWindow.h"
#include "gui/framework/PromptService.h"
#include "gui/framework/TableWindowInterface.h"
#include "gui/mail/out/SendStatusPanel.h"
#include "gui/mail/out/TGetSendEmailListForm.h"
#include "gui/richtext/RichTextEditor.h"
#include "gui/richtext/SharedSpellChecker.h"
#include "gui/richtext/SpellingHighlighter.h"
#include "gui/widgets/GuardedComboBox.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QStandardItemModel>
#include <QTextBrowser>
#include <QTextEdit>
#include <QThread>
#include <QTreeView>
#include <QVBoxLayout>

namespace tv {

namespace {

// Item-data roles on each note row: the note's subject and stored text travel with the row, so
// notePicked needs no database read.
constexpr int kSubjectRole = Qt::UserRole;
constexpr int kTextRole = Qt::UserRole + 1;

// A drop-down list whose rows show two columns (name and address, name and subject).
GuardedComboBox* twoColumnList(const QString& name) {
    auto* list = new GuardedComboBox;
    list->setObjectName(name);
    auto* model = new QStandardItemModel(0, 2, list);
    list->setModel(model);
    auto* view = new QTreeView;
    view->setRootIsDecorated(false);
    view->setHeaderHidden(true);
    view->setAllColumnsShowFocus(true);
    view->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    view->setMinimumWidth(60 * view->fontMetrics().averageCharWidth()); // room for a subject beside the name
    list->setView(view);
    // The closed box sizes to 18 characters, while the popup view is at least 60 average
    // characters wide, so the second column shows in full when the list is open.
    list->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    list->setMinimumContentsLength(18);
    return list;
}

// Appends one row of two cells. The cast holds because twoColumnList gave each such list a
// QStandardItemModel. The combo box shows column 0, so itemText(row) later yields the first cell.
void addTwoColumnRow(QComboBox* list, const QString& first, const QString& second) {
    auto* model = static_cast<QStandardItemModel*>(list->model());
    model->appendRow({new QStandardItem(first), new QStandardItem(second)});
}

QLabel* fieldLabel(const QString& caption, QWidget* buddy) {
    auto* label = new QLabel(caption);
    label->setBuddy(buddy);
    return label;
}

QPushButton* button(const QString& caption, const QString& name) {
    auto* result = new QPushButton(caption);
    result->setObjectName(name);
    // Not auto-default: in a QDialog an auto-default button would take the Enter presses typed
    // into the fields.
    result->setAutoDefault(false);
    return result;
}

} // namespace

TSendEMailForm::TSendEMailForm(MainServices& main, Opening opening, qint64 replyTo, QWidget* parent)
    : QDialog(parent), m_main(main), m_to(new QLineEdit), m_from(new QLineEdit), m_subject(new QLineEdit),
      m_attach(new QLineEdit), m_accounts(twoColumnList(QStringLiteral("AccountList"))),
      m_notes(twoColumnList(QStringLiteral("NoteList"))),
      m_text(
          new RichTextEditor(QString(WindowTexts::SendEMailTitle), {}, RichTextEditor::Kind::Formatted, true)),
      m_signature(new QTextBrowser),
      m_pick(button(QString(WindowTexts::PickCaption), QStringLiteral("PickButton"))),
      m_send(button(QString(WindowTexts::SendCaption), QStringLiteral("SendButton"))),
      m_status(new SendStatusPanel) {
    setObjectName(QStringLiteral("TSendEMailForm"));
    setWindowTitle(QString(WindowTexts::SendEMailTitle));
    m_to->setObjectName(QStringLiteral("ToEdit"));
    m_from->setObjectName(QStringLiteral("FromEdit"));
    m_subject->setObjectName(QStringLiteral("SubjectEdit"));
    m_attach->setObjectName(QStringLiteral("AttachEdit"));
    m_signature->setObjectName(QStringLiteral("SignatureView"));
    m_signature->setMaximumHeight(80);
    m_notes->setPlaceholderText(QString(WindowTexts::EmailNotesTitle));
    m_text->embed();

    QPushButton* browse = button(QString(WindowTexts::BrowseCaption), QStringLiteral("AttachButton"));
    auto* fields = new QGridLayout;
    fields->addWidget(fieldLabel(QString(WindowTexts::ToFieldCaption), m_to), 0, 0);
    fields->addWidget(m_to, 0, 1);
    fields->addWidget(m_pick, 0, 2);
    fields->addWidget(fieldLabel(QString(WindowTexts::FromFieldCaption), m_from), 1, 0);
    fields->addWidget(m_from, 1, 1);
    fields->addWidget(m_accounts, 1, 2);
    fields->addWidget(fieldLabel(QString(WindowTexts::SubjectFieldCaption), m_subject), 2, 0);
    fields->addWidget(m_subject, 2, 1);
    fields->addWidget(m_notes, 2, 2);
    fields->addWidget(fieldLabel(QString(WindowTexts::AttachFieldCaption), m_attach), 3, 0);
    fields->addWidget(m_attach, 3, 1);
    fields->addWidget(browse, 3, 2, Qt::AlignLeft);
    // Only the field column stretches; captions and the side controls keep their width.
    fields->setColumnStretch(1, 1);

    QPushButton* spell = button(QString(WindowTexts::SpellCaption), QStringLiteral("SpellButton"));
    QPushButton* help = button(QString(WindowTexts::HelpCaption), QStringLiteral("HelpButton"));
    QPushButton* close = button(QString(WindowTexts::CloseCaption), QStringLiteral("CloseButton"));
    auto* commands = new QHBoxLayout;
    commands->addWidget(spell);
    commands->addStretch(1);
    for (QPushButton* command : {m_send, help, close})
        commands->addWidget(command);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(m_text, 1);
    layout->addWidget(m_signature);
    layout->addWidget(m_status);
    layout->addLayout(commands);
    // The loop below chains each widget to the next, e.g. To, then Pick, then From. The body is
    // reached through the editor's inner QTextEdit, not through the RichTextEditor wrapper.
    const std::vector<QWidget*> tabOrder{m_to,    m_pick,   m_from, m_accounts,        m_subject,
                                         m_notes, m_attach, browse, &m_text->editor(), spell,
                                         m_send,  help,     close};
    for (size_t n = 1; n < tabOrder.size(); ++n)
        setTabOrder(tabOrder[n - 1], tabOrder[n]);

    // The guards run when a list is about to be used; each may offer to create the first account
    // or note.
    m_accounts->setGuard([this] { return offerAccount(); });
    m_notes->setGuard([this] { return offerNote(); });
    connect(m_accounts, &QComboBox::activated, this, &TSendEMailForm::accountPicked);
    connect(m_notes, &QComboBox::activated, this, &TSendEMailForm::notePicked);
    connect(m_to, &QLineEdit::textEdited, this, &TSendEMailForm::toEdited);
    connect(m_pick, &QPushButton::clicked, this, &TSendEMailForm::pickRecipients);
    connect(browse, &QPushButton::clicked, this, &TSendEMailForm::chooseAttachments);
    connect(spell, &QPushButton::clicked, this, &TSendEMailForm::checkSpelling);
    connect(m_send, &QPushButton::clicked, this, &TSendEMailForm::sendMail);
    connect(help, &QPushButton::clicked, this, [this] { m_main.showHelpTopic(HelpTopic::SendEMail); });
    connect(close, &QPushButton::clicked, this, &TSendEMailForm::reject);
    // Ctrl+F moves focus to the account list and opens it.
    connect(new QShortcut(Qt::CTRL | Qt::Key_F, this), &QShortcut::activated, this, [this] {
        m_accounts->setFocus();
        m_accounts->showPopup();
    });
    connect(new QShortcut(Qt::CTRL | Qt::Key_T, this), &QShortcut::activated, this,
            &TSendEMailForm::chooseAttachments);
    QTextEdit* text = &m_text->editor();
    // Alt+Backspace undoes and Shift+Alt+Backspace redoes. WidgetShortcut scopes both to the body
    // editor, so the line edits keep their own keys.
    for (const auto& [key, step] :
         {std::pair{QKeySequence(Qt::ALT | Qt::Key_Backspace), &QTextEdit::undo},
          std::pair{QKeySequence(Qt::SHIFT | Qt::ALT | Qt::Key_Backspace), &QTextEdit::redo}}) {
        auto* shortcut = new QShortcut(key, text);
        shortcut->setContext(Qt::WidgetShortcut);
        connect(shortcut, &QShortcut::activated, text, step);
    }

    const Database& db = m_main.data().database();
    ComposeDraft draft;
    // The draft depends on the opening: Reply reads the stored mail at replyTo, and Support
    // addresses the maker's support address and passes the version label.
    switch (opening) {
    case Opening::NewMail:
        draft = ComposeDraft::newMail(db, currentAccount());
        break;
    case Opening::Reply:
        draft = ComposeDraft::reply(db, currentAccount(), replyTo);
        break;
    case Opening::Support:
        draft = ComposeDraft::support(
            db, currentAccount(), MailAddress{QString(MakerInfo::Name), QString(MakerInfo::SupportAddress)},
            QString(WindowTexts::VersionLabel).arg(QApplication::applicationVersion()));
        break;
    }
    // Picking a recipient list is offered only for a new mail.
    m_pick->setVisible(opening == Opening::NewMail);
    fillAddressField(m_to, m_toShown, draft.to);
    fillAddressField(m_from, m_fromShown, draft.from);
    m_subject->setText(draft.subject);
    RichText::load(*text->document(), draft.text);
    // Cleared after loading, so the draft itself does not count as an edit.
    text->document()->setModified(false);
    text->moveCursor(QTextCursor::Start);
    fillAccounts();
    fillNotes();
    // The signature comes from the current account and is hidden when blank.
    showSignature();
    resize(820, 640);
    text->setFocus();
}

// A window destroyed mid-run aborts the job and waits, so the worker never writes m_outcome after
// the window is gone.
TSendEMailForm::~TSendEMailForm() {
    if (m_thread) {
        m_job->abort();
        m_thread->wait();
    }
}

void TSendEMailForm::open(MainServices& main, Opening opening, qint64 replyTo, QWidget* parent) {
    // The window lives on this frame, so exec returns before it is destroyed.
    TSendEMailForm window(main, opening, replyTo, parent);
    window.exec();
}

// The SMTP table's current record; the account a pick here makes current stays so.
QString TSendEMailForm::currentAccount() const {
    // An empty string when the SMTP table has no records.
    Cursor& accounts = m_main.data().mainCursor(tables::SMTP);
    return accounts.isEmpty() ? QString() : accounts.value(fields::SMTP::Description).toString();
}

void TSendEMailForm::fillAccounts() {
    // Signals are blocked while the rows are rebuilt and the current row is set, so the refill is
    // not taken for a user pick.
    const QSignalBlocker quiet(m_accounts);
    static_cast<QStandardItemModel*>(m_accounts->model())->removeRows(0, m_accounts->count());
    const QString current = currentAccount();
    for (const SmtpAccount::Listed& account : SmtpAccount::listed(m_main.data().database())) {
        addTwoColumnRow(m_accounts, account.description, account.address);
        // The row whose description matches the cursor's, compared without case, becomes the shown
        // row.
        if (account.description.compare(current, Qt::CaseInsensitive) == 0)
            m_accounts->setCurrentIndex(m_accounts->count() - 1);
    }
}

void TSendEMailForm::fillNotes() {
    const QSignalBlocker quiet(m_notes);
    static_cast<QStandardItemModel*>(m_notes->model())->removeRows(0, m_notes->count());
    for (const MailNote& note : mailNotes(m_main.data().database())) {
        addTwoColumnRow(m_notes, note.description, note.subject);
        // The row just appended is count() - 1; its subject and text go under the roles that
        // notePicked reads.
        m_notes->setItemData(m_notes->count() - 1, note.subject, kSubjectRole);
        m_notes->setItemData(m_notes->count() - 1, note.text, kTextRole);
    }
    // No note starts picked, so the placeholder shows until the user chooses one.
    m_notes->setCurrentIndex(-1);
}

// Without any account the list offers to set one up first.
bool TSendEMailForm::offerAccount() {
    if (m_accounts->count() > 0)
        return true;
    if (!prompt().askYesNo(this, QString(WindowTexts::NoSmtpRecordsAddNow)))
        return false;
    // The customize window opens on its outgoing-mail page. Afterwards the list is refilled, and
    // the answer is whether it now holds an account.
    TCustomizeForm customize(m_main, TCustomizeForm::EmailOut, this);
    customize.exec();
    fillAccounts();
    return m_accounts->count() > 0;
}

// Without any note the list offers to write one first, unless the notes window is in the
// middle of an edit.
bool TSendEMailForm::offerNote() {
    if (m_notes->count() > 0)
        return true;
    if (!prompt().askYesNo(this, QString(WindowTexts::NoEmailNotesAddNow)))
        return false;
    // An open notes window in the middle of an edit is left alone and the list stays shut.
    // Otherwise that window is closed, which can itself refuse, before one note is added modally.
    const QString notesWindow = QStringLiteral("TEMailNotesForm");
    if (auto* open = dynamic_cast<TableWindowInterface*>(m_main.tableWindow(notesWindow));
        open && !open->isBrowsing())
        return false;
    if (!m_main.closeTableWindow(notesWindow))
        return false;
    ModalTableWindow::addOneNow(m_main, notesWindow, this);
    fillNotes();
    return m_notes->count() > 0;
}

void TSendEMailForm::accountPicked(int row) {
    const QString description = m_accounts->itemText(row);
    Cursor& accounts = m_main.data().mainCursor(tables::SMTP);
    // The cursor moves only when not editing, so a pending SMTP edit is not disturbed. The located
    // record is what currentAccount reports from then on.
    if (!accounts.isEditing())
        accounts.locate({fields::SMTP::Description}, {description}, true);
    // From takes the account's sender; an unknown description leaves From as it was.
    if (const std::optional<SmtpAccount> account = SmtpAccount::find(m_main.data().database(), description))
        fillAddressField(m_from, m_fromShown, {account->senderName, account->senderAddress});
    showSignature();
    m_subject->setFocus();
}

void TSendEMailForm::notePicked(int row) {
    // Row -1 is the no-pick state that fillNotes leaves.
    if (row < 0)
        return;
    // Both the subject and the body are replaced by the note's.
    m_subject->setText(m_notes->itemData(row, kSubjectRole).toString());
    RichText::load(*m_text->editor().document(), m_notes->itemData(row, kTextRole).toString());
    m_attach->setFocus();
}

void TSendEMailForm::showSignature() {
    const std::optional<SmtpAccount> account = SmtpAccount::find(m_main.data().database(), currentAccount());
    // A missing account or a blank signature hides the view.
    const bool shown = account && !RichText::isBlank(account->signature);
    if (shown)
        RichText::load(*m_signature->document(), account->signature);
    m_signature->setVisible(shown);
}

void TSendEMailForm::pickRecipients() {
    TGetSendEmailListForm sendTo(m_main, this);
    if (sendTo.exec() != QDialog::Accepted)
        return;
    // A cancelled Send To window changes nothing.
    addRecipients(sendTo.modeCaption(), sendTo.tickedRecipients());
}

void TSendEMailForm::fillAddressField(QLineEdit* field, std::optional<MailAddress>& shown,
                                      const MailAddress& address) {
    // When both parts are empty, the field is cleared and nothing is kept. Otherwise the parts are
    // kept beside the shown text, so RecipientText::ofField receives them together with the text.
    const bool blank = address.name.isEmpty() && address.address.isEmpty();
    shown = blank ? std::nullopt : std::optional<MailAddress>(address);
    field->setText(blank ? QString() : RecipientText::of(address));
}

void TSendEMailForm::addRecipients(const QString& modeCaption, const std::vector<MailAddress>& recipients) {
    // Picks accumulate: a pick of 2 after a pick of 3 leaves 5 recipients, while To shows the
    // caption with 2, the size of the latest pick.
    m_recipients.insert(m_recipients.end(), recipients.begin(), recipients.end());
    // Reset so that the next typing in To asks about the new list.
    m_listQuestionAsked = false;
    m_to->setText(QString(WindowTexts::PickedRecords).arg(modeCaption).arg(recipients.size()));
}

// Typing over a picked list asks once whether the list goes; kept, the mail still goes to it.
void TSendEMailForm::toEdited() {
    if (m_recipients.empty() || m_listQuestionAsked)
        return;
    m_listQuestionAsked = true;
    // The default answer is No, so the list is kept unless the user chooses to drop it.
    if (prompt().askYesNo(this, QString(WindowTexts::DeleteSendToList), PromptService::Answer::No))
        m_recipients.clear();
}

void TSendEMailForm::chooseAttachments() {
    PromptService::FileRequest request;
    // The caption is the field label without its accelerator mark and colon.
    request.caption =
        QString(WindowTexts::AttachFieldCaption).remove(QLatin1Char('&')).remove(QLatin1Char(':'));
    const QStringList files = prompt().chooseFiles(this, request);
    if (!files.isEmpty())
        m_attach->setText(files.join(QLatin1Char(';')));
}

// Underlines the unknown words and selects the first of them; its context menu offers the
// suggestions.
void TSendEMailForm::checkSpelling() {
    SpellChecker* checker = SharedSpellChecker::get();
    if (!checker) {
        prompt().inform(this, QString(WindowTexts::DictionaryNotFound));
        return;
    }
    // Turns on the editor's spelling action, so the unknown words are underlined as well.
    m_text->spellingAction()->setChecked(true);
    QTextEdit& text = m_text->editor();
    const QStringList unknown = SpellingHighlighter::unknownWords(text.toPlainText(), *checker);
    text.setFocus();
    if (unknown.isEmpty())
        return;
    // The first unknown word is searched from the start as a whole, case-sensitive word; when it
    // is not found, the caret stays where it was.
    const QTextCursor found = text.document()->find(
        unknown.first(), 0, QTextDocument::FindWholeWords | QTextDocument::FindCaseSensitively);
    if (!found.isNull())
        text.setTextCursor(found);
}

bool TSendEMailForm::readyToSend() {
    // The checks run in order and stop at the first failure, focusing the field to correct. They
    // need a recipient (the list, or an address parsed from To), then a From address, an account
    // with a server, and finally an existing file for each attachment path.
    if (m_recipients.empty() && RecipientText::ofField(m_to->text(), m_toShown).address.isEmpty()) {
        prompt().inform(this, QString(StringRes::NoSendToAddress) + QLatin1Char('\n') +
                                  QString(WindowTexts::EncloseAddressLike));
        m_to->setFocus();
        return false;
    }
    if (RecipientText::ofField(m_from->text(), m_fromShown).address.isEmpty()) {
        prompt().inform(this, QString(WindowTexts::NoFromAddress));
        m_from->setFocus();
        return false;
    }
    const std::optional<SmtpAccount> account = SmtpAccount::find(m_main.data().database(), currentAccount());
    if (!account || !account->hasServer()) {
        prompt().inform(this, QString(StringRes::NoSmtpServer));
        m_from->setFocus();
        return false;
    }
    for (const QString& path : m_attach->text().split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        if (!QFileInfo(path.trimmed()).isFile()) {
            prompt().inform(this, QString(StringRes::AttachmentNotFound).arg(path.trimmed()));
            return false;
        }
    }
    // An empty question means the guard has no objection; otherwise the default answer is No.
    const QString question =
        SendGuard::question(m_main.settings(), {m_subject->text(), m_text->editor().toPlainText()});
    return question.isEmpty() || prompt().askYesNo(this, question, PromptService::Answer::No);
}

std::vector<OutgoingMail> TSendEMailForm::builtMails() const {
    OutgoingMail mail;
    const MailAddress sender = RecipientText::ofField(m_from->text(), m_fromShown);
    mail.senderName = sender.name;
    mail.senderAddress = sender.address;
    mail.subject = m_subject->text();
    mail.text = m_text->text();
    for (const QString& path : m_attach->text().split(QLatin1Char(';'), Qt::SkipEmptyParts))
        mail.attachments << path.trimmed();
    // With a picked list, ListMailing::mailsTo builds the run from the list and this mail, and To
    // is not read.
    if (!m_recipients.empty())
        return ListMailing::mailsTo(m_recipients, mail);
    const MailAddress to = RecipientText::ofField(m_to->text(), m_toShown);
    mail.toName = to.name;
    mail.toAddress = to.address;
    return {mail};
}

void TSendEMailForm::sendMail() {
    // A second press during a run does nothing.
    if (isSending() || !readyToSend())
        return;
    // The run's mails are kept so that finishSending can tell which ones were never reached.
    m_running = builtMails();
    m_job = std::make_unique<MailSending>(SendSetup::forHome(m_main.data().home(), m_main.settings()),
                                          m_main.data().passwords());
    m_status->startRun(int(m_running.size()));
    m_status->follow(*m_job);
    // The panel's abort request goes straight to the job the worker is running.
    connect(m_status, &SendStatusPanel::abortRequested, m_job.get(), [job = m_job.get()] { job->abort(); });
    m_send->setEnabled(false);
    // The account name and a copy of the mails are captured on the window's thread. The worker
    // only writes m_outcome, which finishSending reads after the thread has finished.
    m_thread = QThread::create([this, job = m_job.get(), account = currentAccount(), mails = m_running] {
        m_outcome = job->sendOrQueue(account, mails);
    });
    connect(m_thread, &QThread::finished, this, &TSendEMailForm::finishSending);
    m_thread->start();
}

// Mails the run never reached are listed with the errors; without errors the window closes.
void TSendEMailForm::finishSending() {
    // Waited for before deletion so the thread has fully ended; clearing m_thread ends isSending.
    m_thread->wait();
    m_thread->deleteLater();
    m_thread = nullptr;
    // The job is handed to deferred deletion instead of being deleted here.
    m_job.release()->deleteLater();
    for (const QString& line : ListMailing::unsentLines(m_outcome, m_running))
        m_status->addError(line);
    m_status->finishRun();
    m_send->setEnabled(true);
    m_main.resetRecordCounts();
    for (const QString& text : m_outcome.messages)
        prompt().inform(this, text);
    // The window closes only when the run was not stopped and left no errors on the panel.
    if (!m_outcome.stopped && !m_status->showsErrors())
        accept();
}

void TSendEMailForm::closeEvent(QCloseEvent* event) {
    // While a run is under way the close is ignored; reject below does the same for Escape and the
    // Close button.
    if (isSending()) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void TSendEMailForm::reject() {
    if (!isSending())
        QDialog::reject();
}

} // namespace tv
