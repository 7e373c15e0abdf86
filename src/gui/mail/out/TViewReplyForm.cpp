/*
 * Shows one registration's reply templates in a grid above a text pane. It merges the
 * registration's data into the chosen template, then sends the result through an SMTP account or
 * prints it. open loads the RegistrationReply and stops with an error, or an offer to create a
 * template, when there is nothing to show. Otherwise it runs the dialog modally, restoring its
 * placement before and saving it after. The SMTP table's main cursor is shared state: the From
 * menu moves it, showAccount and send read it, and AccountKeeper puts it back once the dialog is
 * gone.
 */
#include "gui/mail/out/TViewReplyForm.h"

#include "core/base/Settings.h"
#include "core/base/StringRes.h"
#include "core/base/WindowPlacement.h"
#include "core/data/Cursor.h"
#include "core/data/DataModule.h"
#include "core/data/FieldNames.h"
#include "core/data/Schema.h"
#include "core/mail/out/RichText.h"
#include "core/mail/out/sending/MailSending.h"
#include "core/mail/out/sending/SendGuard.h"
#include "core/mail/out/sending/SmtpAccount.h"
#include "gui/framework/GuiTexts.h"
#include "gui/framework/HelpTopics.h"
#include "gui/framework/MainServices.h"
#include "gui/framework/PromptService.h"
#include "gui/widgets/SplitterPosition.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QSplitter>
#include <QStyle>
#include <QTableWidget>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QThread>
#include <QVBoxLayout>
#include <algorithm>

namespace tv {

namespace {

// Both the dialog's object name and the key its placement is stored under.
const QString kClassName = QStringLiteral("TViewReplyForm");
// The grid's columns in order; widths in the constructor gives their minimum sizes in average
// characters.
const QStringList kColumns{fields::RegistrationReplys::ReplyNum, fields::RegistrationReplys::ProductNum,
                           fields::RegistrationReplys::Description};
// Default size and first-pane height; kDesignedSplitter is passed to WindowPlacement::read as the
// splitter default.
constexpr int kDesignedWidth = 640;
constexpr int kDesignedHeight = 480;
constexpr int kDesignedSplitter = 120;

QPushButton* commandButton(const QString& caption, const QString& name, QLayout* layout) {
    auto* button = new QPushButton(caption);
    button->setObjectName(name);
    button->setAutoDefault(false);
    layout->addWidget(button);
    return button;
}

// Puts the current SMTP account back when the window is done with it.
class AccountKeeper {
  public:
    // The bookmark is taken only when the table has records; an empty bookmark means nothing is
    // put back.
    explicit AccountKeeper(Cursor& accounts)
        : m_accounts(accounts), m_bookmark(accounts.isEmpty() ? QByteArray() : accounts.bookmark()) {}
    ~AccountKeeper() {
        // Not moved while the SMTP record is being edited, so a pending edit stays in place.
        if (!m_bookmark.isEmpty() && !m_accounts.isEditing())
            m_accounts.gotoBookmark(m_bookmark);
    }
    AccountKeeper(const AccountKeeper&) = delete;
    AccountKeeper& operator=(const AccountKeeper&) = delete;

  private:
    Cursor& m_accounts;
    QByteArray m_bookmark;
};

} // namespace

TViewReplyForm::TViewReplyForm(MainServices& main, RegistrationReply reply, std::vector<Record> templates,
                               QWidget* parent)
    : QDialog(parent), m_main(main), m_reply(std::move(reply)), m_templates(std::move(templates)),
      m_grid(new QTableWidget(0, 3)), m_text(new QTextEdit), m_signature(new QTextBrowser),
      m_splitter(new QSplitter(Qt::Vertical)), m_accounts(new QMenu(this)) {
    setObjectName(kClassName);
    m_grid->setObjectName(QStringLiteral("TemplateGrid"));
    const TableDef& def = schema::table(tables::RegistrationReplys);
    QStringList headers;
    for (const QString& column : kColumns)
        headers << def.field(column)->displayLabel();
    m_grid->setHorizontalHeaderLabels(headers);
    // Each column is at least its width in average characters and at least its header text plus
    // margins. With a 7-pixel average, for example, the first column is at least 49 pixels.
    const int charWidth = m_grid->fontMetrics().averageCharWidth();
    const int headerPadding = 2 * m_grid->style()->pixelMetric(QStyle::PM_HeaderMargin) + charWidth;
    const int widths[] = {7, 10, 30};
    for (int column = 0; column < kColumns.size(); ++column)
        m_grid->setColumnWidth(
            column, std::max(widths[column] * charWidth,
                             m_grid->fontMetrics().horizontalAdvance(headers[column]) + headerPadding));
    m_grid->horizontalHeader()->setStretchLastSection(true);
    m_grid->verticalHeader()->hide();
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Row n of the grid is m_templates[n]; chosenTemplate relies on that.
    m_grid->setRowCount(int(m_templates.size()));
    for (int row = 0; row < int(m_templates.size()); ++row) {
        const Record& reply = m_templates[size_t(row)];
        for (int column = 0; column < kColumns.size(); ++column)
            m_grid->setItem(row, column, new QTableWidgetItem(reply.text(kColumns[column])));
    }
    m_text->setObjectName(QStringLiteral("ReplyText"));
    m_text->setReadOnly(true);
    m_signature->setObjectName(QStringLiteral("SignatureView"));
    // At most five text lines high, and hidden until showAccount finds a signature.
    m_signature->setMaximumHeight(m_signature->fontMetrics().height() * 5);
    m_signature->hide();

    auto* lower = new QWidget;
    auto* lowerLayout = new QVBoxLayout(lower);
    lowerLayout->setContentsMargins(0, 0, 0, 0);
    lowerLayout->addWidget(m_text, 1);
    lowerLayout->addWidget(m_signature);
    m_splitter->addWidget(m_grid);
    m_splitter->addWidget(lower);
    // Extra height goes to the text pane, not to the grid.
    m_splitter->setStretchFactor(1, 1);

    auto* commands = new QHBoxLayout;
    m_mergeButton = commandButton(QString(WindowTexts::MergeCaption), QStringLiteral("MergeButton"), commands);
    m_send = commandButton(QString(WindowTexts::SendCaption), QStringLiteral("SendButton"), commands);
    m_print = commandButton(QString(WindowTexts::PrintCaption), QStringLiteral("PrintButton"), commands);
    m_from = commandButton(QString(WindowTexts::FromCaption), QStringLiteral("FromButton"), commands);
    // From opens the account menu, which fillAccountMenu refills each time it is about to show.
    m_from->setMenu(m_accounts);
    commands->addStretch(1);
    m_help = commandButton(QString(WindowTexts::HelpCaption), QStringLiteral("HelpButton"), commands);
    m_close = commandButton(QString(WindowTexts::CloseCaption), QStringLiteral("CloseButton"), commands);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_splitter, 1);
    layout->addLayout(commands);

    connect(m_mergeButton, &QPushButton::clicked, this, &TViewReplyForm::merge);
    connect(m_send, &QPushButton::clicked, this, &TViewReplyForm::send);
    connect(m_print, &QPushButton::clicked, this, &TViewReplyForm::print);
    connect(m_help, &QPushButton::clicked, this, [this] { m_main.showHelpTopic(HelpTopic::Reply); });
    connect(m_close, &QPushButton::clicked, this, &TViewReplyForm::reject);
    connect(m_accounts, &QMenu::aboutToShow, this, &TViewReplyForm::fillAccountMenu);
    // A new current row shows its template unless a merge has happened.
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &TViewReplyForm::showChosenTemplate);

    if (accounts().isEmpty())
        accounts().first();
    resize(kDesignedWidth, kDesignedHeight);
    // Selecting the first row, then calling showChosenTemplate and showAccount, fills the text,
    // the title and the signature at opening.
    if (!m_templates.empty())
        m_grid->selectRow(0);
    showChosenTemplate();
    showAccount();
}

TViewReplyForm::~TViewReplyForm() = default;

void TViewReplyForm::open(MainServices& main, int regNum, int upgradeNum, QWidget* parent) {
    DataModule& data = main.data();
    std::optional<RegistrationReply> reply = RegistrationReply::load(
        data.database(), regNum, upgradeNum, data.dateFormats(), data.defaultMoneyFormat().decimal);
    // A missing registration or upgrade is reported by number; an upgradeNum above 0 chooses the
    // upgrade message.
    if (!reply) {
        prompt().error(parent, upgradeNum > 0 ? QString(StringRes::NoSuchUpgrade).arg(regNum).arg(upgradeNum)
                                              : QString(StringRes::NoSuchRegistration).arg(regNum));
        return;
    }
    std::vector<Record> templates = reply->templates(data.database());
    // With no template for the product, the user may open the template table instead, and this
    // dialog is not shown.
    if (templates.empty()) {
        if (prompt().askYesNo(parent, QString(WindowTexts::CreateReplyQuestion).arg(reply->productNum())))
            main.openTableWindow(QStringLiteral("TRegReplysForm"), true);
        return;
    }
    // Declared before the window, so it is destroyed after it: the cursor is put back once the
    // dialog and its account picks are done.
    const AccountKeeper keeper(data.mainCursor(tables::SMTP));
    TViewReplyForm window(main, std::move(*reply), std::move(templates), parent);
    window.restorePlacement();
    window.exec();
    window.savePlacement();
}

Cursor& TViewReplyForm::accounts() const {
    return m_main.data().mainCursor(tables::SMTP);
}

const Record* TViewReplyForm::chosenTemplate() const {
    const int row = m_grid->currentRow();
    // Null when the grid has no current row.
    return row >= 0 && row < int(m_templates.size()) ? &m_templates[size_t(row)] : nullptr;
}

// Until the first merge the view shows the chosen template; after it, the working text stays.
void TViewReplyForm::showChosenTemplate() {
    // After a merge the pane holds the working text, so moves in the grid no longer replace it.
    if (m_merged)
        return;
    const Record* reply = chosenTemplate();
    RichText::load(*m_text->document(), reply ? reply->text(fields::RegistrationReplys::Text) : QString());
}

void TViewReplyForm::showAccount() {
    const Cursor& current = accounts();
    const QString description =
        current.isEmpty() ? QString() : current.value(fields::SMTP::Description).toString();
    setWindowTitle(description.isEmpty() ? QString(WindowTexts::ReplyTitle)
                                         : QString(WindowTexts::ReplyUsing).arg(description));
    // No description means no account lookup; the signature shows only when the account has one.
    const std::optional<SmtpAccount> account =
        description.isEmpty() ? std::nullopt : SmtpAccount::find(m_main.data().database(), description);
    const bool signed_ = account && !account->signature.isEmpty();
    if (signed_)
        RichText::load(*m_signature->document(), account->signature);
    m_signature->setVisible(signed_);
}

void TViewReplyForm::fillAccountMenu() {
    // Rebuilt at each opening so that accounts added meanwhile appear; each action keeps its own
    // copy of the description.
    m_accounts->clear();
    for (const SmtpAccount::Listed& account : SmtpAccount::listed(m_main.data().database())) {
        const QString description = account.description;
        m_accounts->addAction(description, this, [this, description] { chooseAccount(description); });
    }
}

void TViewReplyForm::chooseAccount(const QString& description) {
    // A pick while the SMTP record is being edited is ignored. Otherwise findKey moves the shared
    // cursor, and the title and signature follow.
    if (accounts().isEditing())
        return;
    accounts().findKey({description});
    showAccount();
}

void TViewReplyForm::merge() {
    const Record* reply = chosenTemplate();
    if (!reply)
        return;
    // Each merge starts from the stored template, so edits made after an earlier merge are
    // dropped; the empty-field list is refilled for the send check.
    RichText::load(*m_text->document(), reply->text(fields::RegistrationReplys::Text));
    m_emptyFields.clear();
    const MergeOutcome outcome =
        m_reply.merge(*m_text->document(), MergeDelimiters::fromSettings(m_main.settings()), &m_emptyFields);
    m_merged = true;
    // From here the text is editable, and moves in the grid no longer replace it.
    m_text->setReadOnly(false);
    m_text->setFocus();
    QTextCursor caret(m_text->document());
    // For an unknown field the caret goes to that field's position, clamped to characterCount - 1,
    // the last valid position, because the count includes the closing paragraph mark. Otherwise
    // the caret stays at the start.
    if (outcome.kind == MergeOutcome::Kind::UnknownField)
        caret.setPosition(std::clamp(outcome.position, 0, m_text->document()->characterCount() - 1));
    m_text->setTextCursor(caret);
    // A template without tokens gets a notice; a merge that stopped gets a warning.
    if (outcome.kind == MergeOutcome::Kind::NoTokens)
        prompt().inform(this, outcome.message);
    else if (outcome.stopped())
        prompt().warn(this, outcome.message);
}

// Returns the files to attach, an empty list for none, or nullopt after an error, which stops the
// send.
std::optional<QStringList> TViewReplyForm::attachments(const Record& reply) {
    switch (RegistrationReply::attachmentKind(reply)) {
    case RegistrationReply::AttachmentKind::None:
        return QStringList();
    case RegistrationReply::AttachmentKind::Static: {
        const QString path = reply.text(fields::RegistrationReplys::EMailAttachmentFile);
        if (!QFileInfo(path).isFile()) {
            prompt().error(this, QString(StringRes::AttachmentNotFound).arg(path));
            return std::nullopt;
        }
        return QStringList{path};
    }
    case RegistrationReply::AttachmentKind::Dynamic: {
        // Dynamic attachments are picked at each send, with the template's description as the
        // dialog caption; picking nothing stops the send.
        const QStringList files = prompt().chooseFiles(
            this,
            {PromptService::FileDialog::Open, reply.text(fields::RegistrationReplys::Description), {}, {}});
        if (files.isEmpty()) {
            prompt().error(this, QString(StringRes::NoAttachmentPicked));
            return std::nullopt;
        }
        return files;
    }
    }
    return std::nullopt;
}

void TViewReplyForm::send() {
    const Record* reply = chosenTemplate();
    // The checks stop at the first failure: a template with no run under way, a recipient address,
    // an account with a server, the send guard, then the attachments. A file dialog therefore
    // appears only when everything else has passed.
    if (!reply || m_sending)
        return;
    if (m_reply.toAddress().isEmpty()) {
        prompt().error(this, QString(StringRes::NoSendToAddress));
        return;
    }
    const QString account = accounts().isEmpty()
                                ? QString()
                                : accounts().value(fields::RegistrationReplys::Description).toString();
    if (account.isEmpty() || accounts().value(fields::SMTP::Server).toString().trimmed().isEmpty()) {
        prompt().error(this, QString(StringRes::NoSmtpServer));
        return;
    }
    // Unmerged, the template goes as it stands, tokens and all.
    const QString body =
        m_merged ? RichText::storedForm(*m_text->document()) : reply->text(fields::RegistrationReplys::Text);
    // The body is loaded into a scratch document so the guard sees its plain text; the fields the
    // merge left empty are passed only after a merge.
    QTextDocument shown;
    RichText::load(shown, body);
    const QString question = SendGuard::question(
        m_main.settings(), {reply->text(fields::RegistrationReplys::EMailSubject), shown.toPlainText()},
        m_merged ? m_emptyFields : QStringList());
    if (!question.isEmpty() && !prompt().askYesNo(this, question, PromptService::Answer::No))
        return;
    const std::optional<QStringList> files = attachments(*reply);
    if (!files)
        return;
    sendMail(account, m_reply.mail(*reply, body, *files));
}

// The job runs off the window's thread; Send and Close wait for it.
void TViewReplyForm::sendMail(const QString& account, const OutgoingMail& mail) {
    // Send and Close are disabled and m_sending is set for the run; closeEvent and reject refuse
    // while it is set.
    m_sending = true;
    m_send->setEnabled(false);
    m_close->setEnabled(false);
    MailSending job(SendSetup::forHome(m_main.data().home(), m_main.settings()), m_main.data().passwords());
    SendOutcome outcome;
    QEventLoop wait;
    // The worker captures the job, the outcome, the account and the mail by reference. They stay
    // valid because this frame does not return until the worker has finished and been waited for.
    QThread* worker = QThread::create([&] { outcome = job.sendOrQueue(account, {mail}); });
    connect(worker, &QThread::finished, &wait, &QEventLoop::quit);
    worker->start();
    // The local loop keeps the window painting but drops user input, and it quits when the worker
    // finishes.
    wait.exec(QEventLoop::ExcludeUserInputEvents);
    worker->wait();
    delete worker;
    m_sending = false;
    m_send->setEnabled(true);
    m_close->setEnabled(true);

    if (!outcome.errors.isEmpty())
        prompt().error(this, outcome.errors.join(QLatin1Char('\n')));
    for (const QString& text : outcome.messages) {
        // Only the queued-while-offline message is shown as a notice; any other message is shown
        // as an error.
        if (text == QString(StringRes::QueuedWhileOffline))
            prompt().inform(this, text);
        else
            prompt().error(this, text);
    }
    // Record counts are refreshed after every run, whatever its outcome.
    m_main.resetRecordCounts();
}

void TViewReplyForm::print() {
    const Record* reply = chosenTemplate();
    // Nothing to print when no merge has happened and no template is chosen.
    if (!m_merged && !reply)
        return;
    QPrinter printer;
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    m_text->document()->print(&printer); // the working text, or the chosen template it shows
}

void TViewReplyForm::snapSplitter() {
    // F12 runs this toggle through keyPressEvent, naming the second pane as the one that fills.
    m_snap.toggle(*m_splitter, SplitterSnap::Filling::Second);
}

void TViewReplyForm::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F12) {
        snapSplitter();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TViewReplyForm::closeEvent(QCloseEvent* event) {
    // While sending, closing is refused.
    if (m_sending) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void TViewReplyForm::reject() {
    if (!m_sending)
        QDialog::reject();
}

void TViewReplyForm::restorePlacement() {
    const WindowPlacement placement = WindowPlacement::read(
        m_main.settings().store(), kClassName, kDesignedWidth, kDesignedHeight, kDesignedSplitter);
    resize(placement.width, placement.height);
    // A stored splitter size of 0 or less leaves the layout's own split.
    if (placement.splitterPos > 0)
        setFirstPaneSize(*m_splitter, placement.splitterPos);
}

void TViewReplyForm::savePlacement() {
    WindowPlacement placement;
    const QRect rect = geometry();
    placement.left = rect.left();
    placement.top = rect.top();
    placement.width = rect.width();
    placement.height = rect.height();
    // Both the snap state and the first pane's size are saved with the geometry.
    placement.splitterSnapped = m_snap.isSnapped();
    placement.splitterPos = firstPaneSize(*m_splitter);
    placement.write(m_main.settings().store(), kClassName, WindowPlacement::Splitter);
}

} // namespace tv
