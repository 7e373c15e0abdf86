/*
 * Drives the outgoing-mail compose window and its recipient-list picker through a window fixture
 * that supplies the data module, a main window and a scripted prompt service. The compose fixture
 * adds an SMTP account row and makes it current, optionally backed by a fake mail server whose log
 * records each delivery. Each compose call builds a new window that replaces the one held before.
 * The picker fixture seeds products, versions, registrations, an upgrade and customers the picker
 * should hide before every test, and the tests then walk its modes and selections.
 */
#include "gui/mail/out/TSendEMailForm.h"

#include "core/data/FieldNames.h"
#include "gui/customize/TCustomizeForm.h"
#include "gui/framework/ModalTableWindow.h"
#include "gui/framework/TableWindowInterface.h"
#include "gui/mail/in/TEMailForm.h"
#include "gui/mail/out/SendStatusPanel.h"
#include "gui/mail/out/TGetSendEmailListForm.h"
#include "gui/richtext/RichTextEditor.h"
#include "gui/widgets/GuardedComboBox.h"
#include "support/CustomerFixture.h"
#include "support/FakeMailServer.h"
#include "support/SmtpTestAccount.h"
#include "support_gui/ModalHelper.h"
#include "support_gui/WindowFixture.h"

#include <QAction>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTest>
#include <QTextBrowser>
#include <QTextEdit>

namespace {

using tv::PickMode;
using tv::TGetSendEmailListForm;
using tv::TSendEMailForm;
using tv::test::FakeMailServer;
using tv::test::s;
using tv::test::withModal;
using Answer = tv::PromptService::Answer;
using Opening = TSendEMailForm::Opening;

// Holds at most one compose window and one fake server at a time; the helpers write rows straight
// into the test database, so each compose call sees what was added before it.
class TSendEMailFormTest : public tv::test::WindowFixture {
  protected:
    // The account "Shop" with a signature, current as at start-up.
    void addAccount(const tv::MailEndpoint& server = {}) {
        // The account goes in through the shared helper, and the accounts cursor is then refreshed
        // so the new row is visible to locate; an ASSERT here ends only this helper, not the
        // calling test.
        tv::test::SmtpTestAccount account;
        account.signature = s("<p>Åsa of Widget Works</p>");
        tv::test::addSmtpAccount(m_home.data(), server, account);
        tv::Cursor& accounts = m_home.data().mainCursor(tv::tables::SMTP);
        accounts.refresh();
        ASSERT_TRUE(accounts.locate({s("Description")}, {s("Shop")}, true));
    }
    void startServer() {
        // The server must exist before the account, because the account takes its SMTP endpoint;
        // assigning a new server destroys any earlier one.
        m_server = std::make_unique<FakeMailServer>();
        addAccount(m_server->smtp());
    }
    TSendEMailForm& compose(Opening opening = Opening::NewMail, qint64 replyTo = 0) {
        // The new window is built before the previous one in m_window is destroyed; replyTo is the
        // row id of the mail being answered, as addMail returns it.
        m_window = std::make_unique<TSendEMailForm>(*m_main, opening, replyTo, nullptr);
        m_window->show();
        return *m_window;
    }
    QString text() const { return m_window->textEditor().editor().toPlainText(); }
    bool waitForRunEnd() {
        // Polls every 20 ms while processing events, so the send can progress, for at most 30
        // seconds; it returns false if a run is still going at that point.
        QElapsedTimer waited;
        waited.start();
        while (m_window->isSending() && waited.elapsed() < 30000)
            QTest::qWait(20);
        return !m_window->isSending();
    }
    int delivered() const {
        // Counts log lines of the form "SMTP <n> DATA ...", one for each message whose data the
        // fake server received.
        return int(m_server->log().filter(QRegularExpression(s("^SMTP \\d+ DATA "))).size());
    }
    qint64 addMail(const QString& subject, const QString& body) {
        // The subject doubles as UniqueID, so mails with different subjects get distinct keys; the
        // returned row id feeds compose(Opening::Reply, ...).
        return addRow(s("EMails"), {{s("Deleted"), false},
                                    {s("UniqueID"), subject},
                                    {s("Subject"), subject},
                                    {s("Sender"), s("Jörg Buyer")},
                                    {s("SenderAddress"), s("joerg@example.org")},
                                    {s("Date"), QDateTime(QDate(2024, 5, 1), QTime(9, 0))},
                                    {s("Body"), body},
                                    {s("MailBox"), 2}})
            .rowId();
    }
    void setAccount(const char* field, const QVariant& value) {
        // Writes to the first SMTP record through a separate table store rather than the main
        // cursor; the next compose call reads the changed value.
        tv::TableStore accounts(m_home.data().database(), s("SMTP"));
        tv::Record account = accounts.select().front();
        account.setValue(s(field), value);
        accounts.update(account);
    }

    std::unique_ptr<FakeMailServer> m_server;
    std::unique_ptr<TSendEMailForm> m_window;
};

TEST_F(TSendEMailFormTest, TheThreeWaysOfOpening) {
    addAccount();
    const QString from = s("\"Åsa Säljare\" <sales@example.com>");

    // A new mail takes its sender from the current account's name and address and renders its HTML
    // signature as plain text.
    TSendEMailForm& fresh = compose();
    EXPECT_EQ(fresh.windowTitle(), s("Send EMail"));
    EXPECT_EQ(fresh.fromEdit()->text(), from);
    EXPECT_TRUE(fresh.toEdit()->text().isEmpty());
    EXPECT_TRUE(fresh.subjectEdit()->text().isEmpty());
    EXPECT_TRUE(fresh.pickButton()->isVisible());
    EXPECT_TRUE(fresh.signatureView()->isVisible());
    EXPECT_EQ(fresh.signatureView()->toPlainText(), s("Åsa of Widget Works"));
    EXPECT_EQ(fresh.accountList()->currentText(), s("Shop"));

    // An answer quotes the original behind the account's delimiter, caret at the start.
    setAccount("CopyOrigOnReply", true);
    setAccount("ReplyDelimeter", s(">"));
    const qint64 mail = addMail(s("Licence"), s("Hello,\nwhere is my code?"));
    // The reply addresses the stored sender as a quoted name in angle brackets, prefixes the
    // subject with "Re: " and puts a heading above the quoted lines.
    TSendEMailForm& answer = compose(Opening::Reply, mail);
    EXPECT_EQ(answer.toEdit()->text(), s("\"Jörg Buyer\" <joerg@example.org>"));
    EXPECT_EQ(answer.subjectEdit()->text(), s("Re: Licence"));
    EXPECT_EQ(text(), s("Original Message\n>Hello,\n>where is my code?"));
    EXPECT_EQ(answer.textEditor().editor().textCursor().position(), 0);
    EXPECT_FALSE(answer.pickButton()->isVisible());
    // With quoting switched off, the same reply starts with an empty body.
    setAccount("CopyOrigOnReply", false);
    compose(Opening::Reply, mail);
    EXPECT_TRUE(text().isEmpty());

    // The support opening fills a fixed recipient, and its subject wraps a version string whose
    // middle the test leaves unchecked.
    TSendEMailForm& support = compose(Opening::Support);
    EXPECT_EQ(support.toEdit()->text(), s("\"Brackenfold Software\" <support@brackenfold.example>"));
    EXPECT_TRUE(support.subjectEdit()->text().startsWith(s("Tallyvane Version ")));
    EXPECT_TRUE(support.subjectEdit()->text().endsWith(s(" Technical Support")));
    EXPECT_FALSE(support.pickButton()->isVisible());
    // The standalone window is released here, so it no longer exists when the modal windows open.
    m_window.reset();

    // The mail window's Reply and the main window's Contact Us open it modally.
    auto& mails = open<tv::TEMailForm>("TEMailForm");
    QString seen;
    // withModal runs the first lambda on the modal window that the second lambda opens; reject
    // ends the modal loop, so the trigger call returns.
    withModal<TSendEMailForm>(
        [&](TSendEMailForm& window) {
            seen = window.subjectEdit()->text();
            window.reject();
        },
        [&] { mails.action(tv::TEMailForm::Command::Reply)->trigger(); });
    // The mail window's current mail is the one added above, so its reply carries that subject.
    EXPECT_EQ(seen, s("Re: Licence"));
    withModal<TSendEMailForm>(
        [&](TSendEMailForm& window) {
            seen = window.toEdit()->text();
            window.reject();
        },
        [&] { m_main->findChild<QAction*>(s("ContactUsAction"))->trigger(); });
    EXPECT_EQ(seen, s("\"Brackenfold Software\" <support@brackenfold.example>"));
}

// Each check stops the send with its message before anything is tried.
TEST_F(TSendEMailFormTest, SendRefusesWhatCannotGo) {
    TSendEMailForm& window = compose();
    // With every field empty, the recipient check fires first; each later send gets one step
    // further.
    window.sendMail();
    EXPECT_EQ(m_prompt.lastShown(),
              s("No Send To Email Address is Present\nenclose address like: <someone@example.com>"));
    window.toEdit()->setText(s("Ann <ann@example.org>"));
    window.sendMail();
    EXPECT_EQ(m_prompt.lastShown(), s("No From Email Address is Present"));
    // An address in angle brackets with no name passes the From check; no account exists yet, so
    // the server check fails next.
    window.fromEdit()->setText(s("<me@example.com>"));
    window.sendMail();
    EXPECT_EQ(m_prompt.lastShown(), s("No SMTP Outgoing Email Server has been defined"));

    // With a server and an account in place, only the attachment path is left to fail; it is
    // refused before any run starts, so nothing is delivered.
    startServer();
    window.attachEdit()->setText(s("/no/such/file.pdf"));
    window.sendMail();
    EXPECT_EQ(m_prompt.lastShown(), s("Attachment /no/such/file.pdf not found"));
    EXPECT_FALSE(window.isSending());
    EXPECT_EQ(delivered(), 0);
}

// The accounts and notes lists offer to add one when there is none; a picked note replaces
// subject and text, a picked account the sender.
TEST_F(TSendEMailFormTest, AccountAndNoteLists) {
    // No account or note exists yet, so opening either list prompts.
    TSendEMailForm& window = compose();
    m_prompt.setNextAnswer(Answer::No);
    window.accountList()->showPopup();
    EXPECT_EQ(m_prompt.lastShown(), s("No SMTP Records, Do you want to Add One Now?"));
    // Yes leads to the "cannot be set up" message only when the customize window lacks that page.
    if (!tv::TCustomizeForm::hasPage(4)) {
        m_prompt.setNextAnswer(Answer::Yes);
        window.accountList()->showPopup();
        EXPECT_EQ(m_prompt.lastShown(), s("Outgoing mail accounts cannot be set up from here yet"));
    }

    // Yes opens the notes window on its own, adding a note at once.
    bool adding = false;
    // isBrowsing being false on the hosted table window means it opened already adding a row; the
    // note is never saved, so the list stays empty.
    m_prompt.setNextAnswer(Answer::Yes);
    withModal<tv::ModalTableWindow>(
        [&](tv::ModalTableWindow& notes) {
            adding = !dynamic_cast<tv::TableWindowInterface&>(notes.window()).isBrowsing();
            notes.reject();
        },
        [&] { window.noteList()->showPopup(); });
    EXPECT_EQ(m_prompt.lastShown(), s("No Email Notes, Do you want to Add One Now?"));
    EXPECT_TRUE(adding);
    EXPECT_EQ(window.noteList()->count(), 0);
    m_window.reset();

    addAccount();
    // Lists are ordered by description, so "Blank" precedes "Thanks" and "Other" precedes "Shop",
    // which the picked indices below rely on.
    addRow(s("SMTP"),
           {{s("Description"), s("Other")}, {s("Name"), s("Bo")}, {s("Address"), s("bo@example.com")}});
    addRow(s("EMailNotes"), {{s("Description"), s("Thanks")},
                             {s("Subject"), s("Thank you")},
                             {s("Text"), s("<p>Much <b>obliged</b></p>")}});
    addRow(s("EMailNotes"), {{s("Description"), s("Blank")}, {s("Subject"), s("Nothing")}});
    TSendEMailForm& again = compose();
    // Typed text is replaced by the picked note's HTML, read back as plain text.
    again.textEditor().editor().setPlainText(s("typed"));
    ASSERT_EQ(again.noteList()->count(), 2);
    again.notePicked(1); // by description: "Thanks" second
    EXPECT_EQ(again.subjectEdit()->text(), s("Thank you"));
    EXPECT_EQ(text(), s("Much obliged"));
    // A note with no Text empties the body and sets only its subject.
    again.notePicked(0);
    EXPECT_EQ(again.subjectEdit()->text(), s("Nothing"));
    EXPECT_TRUE(text().isEmpty());

    EXPECT_EQ(again.accountList()->currentText(), s("Shop"));
    // The picked account has no signature, so the view hides, and the shared SMTP cursor moves to
    // that account.
    again.accountPicked(0); // by description: "Other" first
    EXPECT_EQ(again.fromEdit()->text(), s("\"Bo\" <bo@example.com>"));
    EXPECT_FALSE(again.signatureView()->isVisible());
    EXPECT_EQ(m_home.data().mainCursor(tv::tables::SMTP).value(s("Description")).toString(), s("Other"));
}

// A picked list goes one mail per recipient; typing over To and keeping the list sends to it.
TEST_F(TSendEMailFormTest, APickedListGetsOneMailEach) {
    startServer();
    const tv::Database& db = m_home.data().database();
    // Three customers register the product; the third has extra flags set and stays out of the
    // list, which gives two recipients.
    const int widget = tv::test::addProduct(db, s("W1"), s("Widget"));
    tv::test::addVersion(db, widget, s("1.0"));
    tv::test::addRegistration(db, tv::test::addCustomer(db, {s("Adams"), s("Ann"), s("ann@example.org")}),
                              s("W1"));
    tv::test::addRegistration(db, tv::test::addCustomer(db, {s("Baker"), s("Bob"), s("bob@example.org")}),
                              s("W1"));
    tv::test::addRegistration(
        db, tv::test::addCustomer(db, {s("Clark"), s("Cy"), s("cy@example.org"), true, true}), s("W1"));

    TSendEMailForm& window = compose();
    // In Product mode the picker selects the product's registrants; accepting it writes a caption
    // with the count into To and stores the addresses.
    withModal<TGetSendEmailListForm>(
        [](TGetSendEmailListForm& sendTo) {
            sendTo.setMode(PickMode::Product);
            EXPECT_EQ(sendTo.selectedLabel()->text(), s("2 Selected"));
            sendTo.accept();
        },
        [&] { window.pickButton()->click(); });
    EXPECT_EQ(window.toEdit()->text(), s("Users based on Product (2 Records)"));
    EXPECT_EQ(window.recipients(), (std::vector<tv::MailAddress>{{s("Ann Adams"), s("ann@example.org")},
                                                                 {s("Bob Baker"), s("bob@example.org")}}));

    // Typing into To after a list was picked asks whether to drop the list; No keeps it, so the
    // send still goes to both.
    m_prompt.setNextAnswer(Answer::No);
    tv::test::WindowFixture::type(window.toEdit(), s("x"));
    EXPECT_EQ(m_prompt.lastShown(), s("Delete Selecte Send to List?"));
    window.subjectEdit()->setText(s("News"));
    window.textEditor().editor().setPlainText(s("Version 2 is out."));
    window.sendMail();
    ASSERT_TRUE(waitForRunEnd());
    // Two DATA lines mean one mail per recipient; a finished run accepts and hides the window.
    EXPECT_EQ(delivered(), 2);
    EXPECT_EQ(window.result(), QDialog::Accepted);
    EXPECT_FALSE(window.isVisible());
}

// Both version modes below rely on this: the first registration and bob's upgrade both reach 2.0,
// yet nobody bought 2.0.
class TGetSendEmailListFormTest : public tv::test::WindowFixture {
  protected:
    TGetSendEmailListFormTest() {
        const tv::Database& db = m_home.data().database();
        const int widget = tv::test::addProduct(db, s("W1"), s("Widget"));
        tv::test::addProduct(db, s("G1"), s("Gadget"));
        const int v1 = tv::test::addVersion(db, widget, s("1.0"));
        const int v2 = tv::test::addVersion(db, widget, s("2.0"));
        tv::test::addRegistration(db, tv::test::addCustomer(db, {s("Adams"), s("Ann"), s("ann@example.org")}),
                                  s("W1"), v2, v1);
        const int bob = tv::test::addCustomer(db, {s("Baker"), s("Bob"), s("bob@example.org")});
        tv::test::addUpgrade(db, tv::test::addRegistration(db, bob, s("W1"), v1, v1), bob, v2);
        tv::test::addRegistration(
            db, tv::test::addCustomer(db, {s("Evans"), s("Eve"), s("eve@example.org"), true, false, true}),
            s("W1"), v1, v1);
        tv::test::addCustomer(db, {s("Dunn"), s("Di"), s("di@example.org"), false});
        // A fraud listed first once frauds are let in: the rows below move down.
        tv::test::addCustomer(db, {s("Abel"), s("Al"), s("al@example.org"), true, false, true});
    }
    QStringList shown(TGetSendEmailListForm& window) {
        // Reads column 0 of each result row as display text, in model order.
        QStringList entries;
        const QAbstractItemModel* result = window.resultList()->model();
        for (int row = 0; row < result->rowCount(); ++row)
            entries << result->index(row, 0).data().toString();
        return entries;
    }
    QList<int> selectedRows(TGetSendEmailListForm& window) {
        // Rows are sorted so the comparisons do not depend on the order in which the selection
        // model reports them.
        QList<int> rows;
        for (const QModelIndex& index : window.customerGrid()->selectionModel()->selectedRows())
            rows << index.row();
        std::sort(rows.begin(), rows.end());
        return rows;
    }
};

TEST_F(TGetSendEmailListFormTest, ModesPicksAndTheResult) {
    TGetSendEmailListForm window(*m_main);
    window.show();
    const QString ann = s("\"Ann Adams\" <ann@example.org>");
    const QString bob = s("\"Bob Baker\" <bob@example.org>");
    const QString eve = s("\"Eve Evans\" <eve@example.org>");
    // Pick Users starts with the current customer; frauds and invalid addresses are not listed.
    EXPECT_EQ(window.windowTitle(), s("Send To"));
    const QAbstractItemModel* customers = window.customerGrid()->model();
    EXPECT_EQ(customers->rowCount(), 2);
    // At first only the current row feeds the result; Ctrl+A then selects both rows.
    EXPECT_EQ(shown(window), QStringList{ann});
    EXPECT_EQ(window.selectedLabel()->text(), s("1 Selected"));
    window.customerGrid()->setFocus();
    QTest::keyClick(window.customerGrid(), Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(shown(window), QStringList({ann, bob}));
    // Frauds let in: the selection and the current row follow their customers down.
    window.fraudsBox()->click();
    // The fraud sorts first with a red background, so selection {0,1} becomes {1,2} and current
    // row 0 becomes 1, leaving the result unchanged.
    ASSERT_EQ(customers->rowCount(), 4);
    EXPECT_EQ(customers->index(0, 0).data(Qt::BackgroundRole).value<QColor>(), QColor(Qt::red));
    EXPECT_FALSE(customers->index(1, 0).data(Qt::BackgroundRole).isValid());
    EXPECT_EQ(selectedRows(window), QList<int>({1, 2}));
    EXPECT_EQ(window.customerGrid()->currentIndex().row(), 1);
    EXPECT_EQ(shown(window), QStringList({ann, bob}));
    // Hiding frauds again maps the selection back to rows 0 and 1.
    window.fraudsBox()->click();
    EXPECT_EQ(selectedRows(window), QList<int>({0, 1}));
    // Typing in Search makes the first customer at or after the text the one picked.
    QTest::keyClicks(window.searchBox(), s("ba"));
    // "ba" lands on row 1, and the typed search narrows the result to that one customer.
    EXPECT_EQ(window.customerGrid()->currentIndex().row(), 1);
    EXPECT_EQ(shown(window), QStringList{bob});

    // All Users ignores the grid and hides it.
    window.setMode(PickMode::AllUsers);
    EXPECT_EQ(shown(window), QStringList({ann, bob}));
    EXPECT_FALSE(window.customerGrid()->isVisible());

    // Product: the current product when none is selected (Gadget comes first by name).
    window.setMode(PickMode::Product);
    // Empty at first, since the first product by name has no registrations; row 1 is the product
    // both customers registered.
    EXPECT_TRUE(shown(window).isEmpty());
    window.productGrid()->selectRow(1);
    EXPECT_EQ(shown(window), QStringList({ann, bob}));
    // Unticking the first result row leaves one ticked recipient, which both the label and
    // tickedRecipients report.
    window.resultList()->model()->setData(window.resultList()->model()->index(0, 0), Qt::Unchecked,
                                          Qt::CheckStateRole);
    EXPECT_EQ(window.selectedLabel()->text(), s("1 Selected"));
    EXPECT_EQ(window.tickedRecipients(),
              (std::vector<tv::MailAddress>{{s("Bob Baker"), s("bob@example.org")}}));
    EXPECT_EQ(window.modeCaption(), s("Users based on Product"));

    // Version modes: one product, its versions highest first; an upgrade brings Bob in.
    window.setMode(PickMode::CurrentVersion);
    // Version modes allow only one product, and the version list shows 2.0 first.
    EXPECT_EQ(window.productGrid()->selectionMode(), QAbstractItemView::SingleSelection);
    EXPECT_EQ(window.versionHeading()->text(), s("Current Version"));
    ASSERT_EQ(window.versionList()->count(), 2);
    EXPECT_EQ(window.versionList()->item(0)->text(), s("2.0"));
    EXPECT_EQ(shown(window), QStringList({ann, bob}));
    window.setMode(PickMode::VersionBought);
    EXPECT_EQ(window.versionHeading()->text(), s("Version Bought"));
    // Nobody bought 2.0, the selected first version, so the result is empty.
    EXPECT_TRUE(shown(window).isEmpty());

    // Clearing the version selection prompts at once, and a confirm right after adds no second
    // prompt.
    m_prompt.clear();
    window.versionList()->clearSelection();
    EXPECT_EQ(m_prompt.shown(), QStringList{s("You need to select a Record")});
    window.confirm(); // says nothing more after that message
    EXPECT_EQ(m_prompt.shown().size(), 1);
    // With 2.0 selected again but still no match, confirm reports it and keeps the window open.
    window.versionList()->item(0)->setSelected(true);
    window.confirm();
    EXPECT_EQ(m_prompt.lastShown(), s("No Records Match Criteria"));
    EXPECT_TRUE(window.isVisible());
}

} // namespace
