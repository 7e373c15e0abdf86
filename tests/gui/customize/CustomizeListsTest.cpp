/*
 * Tests the settings window, whose pages hold list editors for mailboxes, SMTP and POP3 accounts,
 * signatures, currencies and bug values, next to plain settings. A list editor starts a record
 * with insert, stores it on post or keeps it editing, and leaves it with cancel or remove. Tests
 * check the prompts shown through m_prompt, the focus and the page brought forward, and the rows
 * and settings stored. A second fixture adds mail servers for the connection test, which logs in
 * with what a page shows.
 */
#include "core/base/PasswordCipher.h"
#include "core/base/Settings.h"
#include "core/base/StringRes.h"
#include "core/data/DataModule.h"
#include "gui/customize/AccountFields.h"
#include "gui/customize/BugsPage.h"
#include "gui/customize/CurrencyPage.h"
#include "gui/customize/EmailOptionsPage.h"
#include "gui/customize/ListEditor.h"
#include "gui/customize/Pop3Page.h"
#include "gui/customize/SignaturesPage.h"
#include "gui/customize/SmtpPage.h"
#include "gui/customize/TCustomizeForm.h"
#include "gui/customize/ValueListGroup.h"
#include "gui/framework/GuiTexts.h"
#include "gui/framework/RecordView.h"
#include "gui/framework/TableWindow.h"
#include "support/FakeMailServer.h"
#include "support/MailServers.h"
#include "support_gui/WindowFixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QTabWidget>
#include <QTextEdit>
#include <QTimer>

using namespace tv;
using namespace tv::test;

namespace {

// Holds the settings window under test and helpers to fill its pages.
class CustomizeListsTest : public WindowFixture {
  protected:
    // Each call builds a new window and destroys the one held before, so references from an
    // earlier call dangle. The page argument chooses which pages are shown.
    TCustomizeForm& form(int page = TCustomizeForm::AllPages) {
        m_form = std::make_unique<TCustomizeForm>(*m_main, page, m_main.get());
        m_form->show();
        return *m_form;
    }
    // A field of the page shown.
    QLineEdit* field(const char* name) {
        // Looks only on the page in front, so callers bring the page forward first. A missing
        // field throws, naming the field, instead of returning null.
        if (auto* edit = m_form->pages().currentWidget()->findChild<QLineEdit*>(s(name)))
            return edit;
        throw std::runtime_error(std::string("no field ") + name);
    }
    // A new SMTP account typed into the page, not yet posted.
    void typeSmtpAccount(SmtpPage& page, const char* description) {
        // Brought forward first because field() searches only the current page.
        m_form->pages().setCurrentWidget(&page);
        // Starts a new record in the list; nothing is stored until post.
        page.list().insert();
        page.list().description().setText(s(description));
        page.account().server().setText(s("smtp.example.org"));
        page.account().user().setText(s("seller"));
        page.account().password().setText(s("secret-1"));
        field("Address")->setText(s("seller@example.org"));
        field("Name")->setText(s("Seller"));
    }
    std::unique_ptr<TCustomizeForm> m_form;
};

// Every list refuses a record with an empty required field, in the order the fields are
// checked: the message, the page to the front, the focus on the field, nothing stored.
TEST_F(CustomizeListsTest, EveryListChecksItsRequiredFieldsInOrder) {
    // One required-field check: the list and table it stores to, what to fill before the empty
    // field, and where the focus must land.
    struct Case {
        const char* name;
        int page;
        const char* table;
        std::function<ListEditor&(TCustomizeForm&)> list;
        std::function<void(TCustomizeForm&)> fill; // everything before the empty field
        std::function<QWidget*(TCustomizeForm&)> expectedFocus;
    };
    const auto smtp = [](TCustomizeForm& f) -> ListEditor& { return f.smtpPage().list(); };
    const auto pop3 = [](TCustomizeForm& f) -> ListEditor& { return f.pop3Page().list(); };
    const auto currency = [](TCustomizeForm& f) -> ListEditor& { return f.currencyPage().list(); };
    // Each case leaves just one required field empty, with the fields checked before it filled, so
    // the refusal must name that field.
    const std::vector<Case> cases = {
        {"mailbox description", TCustomizeForm::Email, "MailBoxes",
         [](TCustomizeForm& f) -> ListEditor& { return f.emailPage().mailboxes(); }, [](TCustomizeForm&) {},
         [](TCustomizeForm& f) { return &f.emailPage().mailboxes().description(); }},
        {"smtp server", TCustomizeForm::EmailOut, "SMTP", smtp,
         [](TCustomizeForm& f) { f.smtpPage().list().description().setText(s("Shop")); },
         [](TCustomizeForm& f) { return &f.smtpPage().account().server(); }},
        {"smtp password", TCustomizeForm::EmailOut, "SMTP", smtp,
         [](TCustomizeForm& f) {
             f.smtpPage().list().description().setText(s("Shop"));
             f.smtpPage().account().server().setText(s("smtp.example.org"));
             f.smtpPage().account().user().setText(s("me"));
         },
         [](TCustomizeForm& f) { return &f.smtpPage().account().password(); }},
        {"smtp sender name", TCustomizeForm::EmailOut, "SMTP", smtp,
         [this](TCustomizeForm& f) {
             // Fills the whole account, then empties Name so it is the only gap.
             typeSmtpAccount(f.smtpPage(), "Shop");
             field("Name")->clear();
         },
         [this](TCustomizeForm&) { return field("Name"); }},
        {"pop3 user", TCustomizeForm::EmailIn, "Pop3", pop3,
         [](TCustomizeForm& f) {
             f.pop3Page().list().description().setText(s("Orders"));
             f.pop3Page().account().server().setText(s("pop.example.org"));
         },
         [](TCustomizeForm& f) { return &f.pop3Page().account().user(); }},
        {"signature description", TCustomizeForm::Signatures, "Signatures",
         [](TCustomizeForm& f) -> ListEditor& { return f.signaturesPage().list(); },
         [](TCustomizeForm& f) { f.signaturesPage().editor().setPlainText(s("Regards")); },
         [](TCustomizeForm& f) { return &f.signaturesPage().list().description(); }},
        {"currency grouping", TCustomizeForm::Currency, "Currency", currency,
         [this](TCustomizeForm& f) {
             f.currencyPage().list().description().setText(s("Krone"));
             field("Symbol")->setText(s("kr"));
             field("DecimalSymbol")->setText(s(","));
         },
         [this](TCustomizeForm&) { return field("GroupingSymbol"); }},
        {"currency rate", TCustomizeForm::Currency, "Currency", currency,
         [this](TCustomizeForm& f) {
             f.currencyPage().list().description().setText(s("Krone"));
             field("Symbol")->setText(s("kr"));
             field("DecimalSymbol")->setText(s(","));
             field("GroupingSymbol")->setText(s(" ")); // a blank is a grouping symbol
         },
         [this](TCustomizeForm&) { return field("ConvertRate"); }},
    };
    // The row count is read before insert, and General is brought forward before post, so the test
    // sees post bring the failing page back.
    for (const Case& c : cases) {
        // A fresh window per case, so no case inherits edits from the one before.
        TCustomizeForm& customize = form();
        customize.pages().setCurrentIndex(TCustomizeForm::General);
        const std::size_t before = rows(c.table).size();
        ListEditor& list = c.list(customize);
        customize.pages().setCurrentIndex(c.page);
        list.insert();
        c.fill(customize);
        customize.pages().setCurrentIndex(TCustomizeForm::General);
        // Kept means the record stayed in editing instead of being stored.
        EXPECT_EQ(list.post(), ListEditor::PostResult::Kept) << c.name;
        EXPECT_EQ(m_prompt.lastShown(), StringRes::FieldRequired) << c.name;
        EXPECT_EQ(customize.pages().currentIndex(), c.page) << c.name;
        EXPECT_EQ(customize.focusWidget(), c.expectedFocus(customize)) << c.name;
        EXPECT_TRUE(list.isEditing()) << c.name;
        EXPECT_EQ(rows(c.table).size(), before) << c.name;
        list.cancel();
    }
}

// Supplied records can be neither deleted nor, for a currency with Permission 0, edited; each
// refusal keeps the list out of editing.
TEST_F(CustomizeListsTest, DuplicatesAndProtectedRecordsAreRefused) {
    TCustomizeForm& customize = form();
    ListEditor& boxes = customize.emailPage().mailboxes();
    boxes.insert();
    boxes.description().setText(s("in")); // the index ignores letter case
    EXPECT_EQ(boxes.post(), ListEditor::PostResult::Kept);
    EXPECT_EQ(m_prompt.lastShown(), WindowTexts::DuplicateRecord);
    EXPECT_TRUE(boxes.isEditing());
    boxes.cancel();

    // locate moves the cursor and reload makes the editor show that record, so remove acts on In.
    boxes.cursor().locate({s("Description")}, {s("In")});
    boxes.reload();
    boxes.remove();
    EXPECT_EQ(m_prompt.lastShown(), WindowTexts::CannotDeleteRecord);

    ListEditor& currencies = customize.currencyPage().list();
    // currencies.remove acts on the record the list shows first when the window opens.
    currencies.remove(); // a supplied currency
    EXPECT_EQ(m_prompt.lastShown(), WindowTexts::CannotDeleteRecord);
    addRow(s("Currency"), {{s("Name"), s("Fixed")},
                           {s("Symbol"), s("F")},
                           {s("Permission"), 0},
                           {s("DecimalSymbol"), s(".")},
                           {s("GroupingSymbol"), s(",")},
                           {s("ConvertRate"), 1.0}});
    currencies.cursor().locate({s("Name")}, {s("Fixed")});
    currencies.reload();
    currencies.edit();
    EXPECT_EQ(m_prompt.lastShown(), WindowTexts::CannotAlterRecord);
    EXPECT_FALSE(currencies.isEditing());
    // Four messages in all: the duplicate, two refused deletes and the refused edit, so no other
    // prompt appeared.
    EXPECT_EQ(m_prompt.shown().size(), 4);
}

// A user's mailbox goes with all its mail, but not while the mail window is open.
TEST_F(CustomizeListsTest, DeletingAMailboxHidesItsMailUnlessTheMailWindowIsOpen) {
    const Record box = addRow(s("MailBoxes"), {{s("Description"), s("Archive")}, {s("Permission"), 2}});
    const int number = box.integer(s("MailBoxNum"));
    addRow(s("EMails"), {{s("UniqueID"), s("a1")}, {s("MailBox"), number}, {s("Deleted"), false}});
    addRow(s("EMails"), {{s("UniqueID"), s("a2")}, {s("MailBox"), number}, {s("Deleted"), false}});
    // b1 lies in mailbox 2 and must outlive the deletion.
    addRow(s("EMails"), {{s("UniqueID"), s("b1")}, {s("MailBox"), 2}, {s("Deleted"), false}});
    // Counts the mail of one mailbox that is not flagged Deleted.
    const auto live = [&](int mailBox) {
        return rows("EMails", Filter::equals(s("MailBox"), mailBox) && Filter::equals(s("Deleted"), false))
            .size();
    };

    // With the mail window open, the Yes to the first prompt is followed by a request to close
    // that window, and no mail is hidden.
    open<QWidget>("TEMailForm");
    TCustomizeForm& customize = form();
    ListEditor& boxes = customize.emailPage().mailboxes();
    boxes.cursor().locate({s("Description")}, {s("Archive")});
    boxes.reload();
    m_prompt.setNextAnswer(ScriptedPrompt::Answer::Yes);
    boxes.remove();
    EXPECT_EQ(m_prompt.shown().at(0),
              s("Delete Archive\nThis will Delete all Emails in the Archive MailBox?"));
    EXPECT_EQ(m_prompt.lastShown(), WindowTexts::CloseEmailFormFirst);
    EXPECT_EQ(live(number), 2u);

    // The old settings window is destroyed before the mail window closes, and a new one is built
    // for the second try.
    m_form.reset();
    ASSERT_TRUE(m_main->closeTableWindow(s("TEMailForm")));
    form();
    ListEditor& again = m_form->emailPage().mailboxes();
    again.cursor().locate({s("Description")}, {s("Archive")});
    again.reload();
    m_prompt.setNextAnswer(ScriptedPrompt::Answer::Yes);
    again.remove();
    // Both mails of the deleted box drop out of the live count while b1 stays, and the mailbox row
    // itself is gone.
    EXPECT_EQ(live(number), 0u);
    EXPECT_EQ(live(2), 1u);
    EXPECT_TRUE(rows("MailBoxes", Filter::equals(s("Description"), s("Archive"))).empty());
}

TEST_F(CustomizeListsTest, BugValuesBelongToTheChosenCategoryAndADeletedDefaultGivesWay) {
    TCustomizeForm& customize = form(TCustomizeForm::Bugs);
    ValueListGroup& bugs = customize.bugsPage().bugs();
    bugs.chooseCategory(1); // "Problem Type"
    bugs.list().insert();
    // The category chooser is off while a value is edited and on again after post.
    EXPECT_FALSE(bugs.category().isEnabled());
    bugs.list().description().setText(s("Licensing"));
    ASSERT_EQ(bugs.list().post(), ListEditor::PostResult::Stored);
    EXPECT_TRUE(bugs.category().isEnabled());
    const auto added = rows("BugTrackCustom", Filter::equals(s("Description"), s("Licensing")));
    ASSERT_EQ(added.size(), 1u);
    // Category index 1 stores Type 2 for the new value.
    EXPECT_EQ(added.front().integer(s("Type")), 2);
    bugs.chooseCategory(0);
    // Category 0 does not list a value stored under another category.
    EXPECT_EQ(bugs.list().list().findText(s("Licensing")), -1);

    // The status default (1, "Logged") is deleted: the status shown next becomes the default.
    EXPECT_EQ(bugs.defaultChoice().currentText(), s("Logged"));
    m_prompt.setNextAnswer(ScriptedPrompt::Answer::Yes);
    bugs.list().remove();
    EXPECT_EQ(bugs.defaultChoice().currentText(), bugs.list().list().currentText());
    // After the delete the list shows another status, and its IndexNum is what save must store as
    // the BugStatus setting.
    const int shown = bugs.list().cursor().record().integer(s("IndexNum"));
    EXPECT_TRUE(customize.hasChanges());
    customize.save();
    EXPECT_EQ(m_home.settings().intValue(SettingKey::BugStatus), shown);
}

TEST_F(CustomizeListsTest, ADeletedSignatureLeavesItsAccountsWithoutOne) {
    const Record sig =
        addRow(s("Signatures"), {{s("Description"), s("Formal")}, {s("Signature"), s("<b>Yours</b>")}});
    const int sigNum = sig.integer(s("SigNum"));
    // Two accounts use the same signature, so the delete must reach both.
    for (const char* name : {"A", "B"})
        addRow(s("SMTP"), {{s("Description"), s(name)}, {s("SigNum"), sigNum}, {s("Server"), s("x")}});
    TCustomizeForm& customize = form();
    SmtpPage& smtp = customize.smtpPage();
    // Account B is shown so the test can check the page keeps B while its signature choice
    // empties.
    smtp.list().cursor().locate({s("Description")}, {s("B")});
    smtp.list().reload();
    EXPECT_EQ(smtp.signature().currentText(), s("Formal"));
    m_prompt.setNextAnswer(ScriptedPrompt::Answer::Yes);
    customize.signaturesPage().list().remove();
    // After the delete, every account carries SigNum 0.
    for (const Record& account : rows("SMTP"))
        EXPECT_EQ(account.integer(s("SigNum")), 0);
    EXPECT_EQ(smtp.list().list().currentText(), s("B"));
    EXPECT_EQ(smtp.signature().currentText(), QString());
}

// The password is stored enciphered, shown only as stars, and kept when an edit leaves it alone.
TEST_F(CustomizeListsTest, PasswordsAreNeverStoredOrShownInClear) {
    TCustomizeForm& customize = form(TCustomizeForm::EmailOut);
    SmtpPage& smtp = customize.smtpPage();
    // Test 552 fills the SMTP fields through this helper.
    typeSmtpAccount(smtp, "Shop");
    ASSERT_EQ(smtp.list().post(), ListEditor::PostResult::Stored);
    const QString stored = rows("SMTP").front().text(s("Password"));
    EXPECT_FALSE(stored.contains(s("secret-1")));
    EXPECT_EQ(m_home.data().passwords().decrypt(stored), s("secret-1"));
    // After post the password box is empty, a star echo is used, and the placeholder holds no part
    // of the secret.
    EXPECT_TRUE(smtp.account().password().text().isEmpty());
    EXPECT_EQ(smtp.account().password().echoMode(), QLineEdit::Password);
    EXPECT_FALSE(smtp.account().password().placeholderText().contains(s("secret")));

    // The edit leaves the password box empty, yet post keeps the stored cipher text instead of
    // storing an empty password.
    smtp.list().edit();
    field("Name")->setText(s("Other Seller"));
    ASSERT_EQ(smtp.list().post(), ListEditor::PostResult::Stored);
    EXPECT_EQ(rows("SMTP").front().text(s("Password")), stored);
    EXPECT_EQ(rows("SMTP").front().text(s("Name")), s("Other Seller"));
}

// "&Save" posts an account still in editing; an empty field keeps the window open, and what
// was saved before stays saved.
TEST_F(CustomizeListsTest, SaveStopsAtAnAccountWithAnEmptyFieldAfterStoringTheSettings) {
    TCustomizeForm& customize = form();
    // Company is a General setting; it is stored even though save later stops at the SMTP account.
    customize.findChild<QLineEdit*>(s("CompanyEdit"))->setText(s("Acme"));
    typeSmtpAccount(customize.smtpPage(), "Shop");
    field("Name")->clear();
    customize.pages().setCurrentIndex(TCustomizeForm::General);
    // Save stores the settings first, then posts the account still in editing; the empty Name
    // brings EmailOut forward and keeps the window open.
    customize.save();
    EXPECT_EQ(m_prompt.lastShown(), StringRes::FieldRequired);
    EXPECT_EQ(customize.pages().currentIndex(), TCustomizeForm::EmailOut);
    EXPECT_FALSE(customize.saved());
    EXPECT_EQ(m_home.settings().textValue(SettingKey::Company), s("Acme"));
    EXPECT_TRUE(rows("SMTP").empty());
    customize.smtpPage().list().cancel();
}

// Only the requested tab is visible, and hasPage accepts exactly 0 through PageCount minus one.
TEST_F(CustomizeListsTest, OpeningOnTheOutgoingPageShowsOnlyItAndItsHelp) {
    TCustomizeForm& customize = form(TCustomizeForm::EmailOut);
    for (int page = 0; page < customize.pages().count(); ++page)
        EXPECT_EQ(customize.pages().isTabVisible(page), page == TCustomizeForm::EmailOut) << page;
    EXPECT_EQ(customize.pages().tabText(TCustomizeForm::EmailOut), s("Email (&Out)"));
    for (int page = 0; page < TCustomizeForm::PageCount; ++page)
        EXPECT_TRUE(TCustomizeForm::hasPage(page));
    EXPECT_FALSE(TCustomizeForm::hasPage(TCustomizeForm::PageCount));
}

// The option lives on the Email page, marks the window changed, and lands in the settings on save.
TEST_F(CustomizeListsTest, StoringOrdersWithoutReviewIsAMailOption) {
    TCustomizeForm& customize = form(TCustomizeForm::Email);
    auto* box = customize.findChild<QCheckBox*>(s("StoreOrdersWithoutReview"));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text(), s("Store recognised orders without review"));
    box->setChecked(true);
    EXPECT_TRUE(customize.hasChanges());
    customize.save();
    EXPECT_TRUE(m_home.settings().boolValue(SettingKey::StoreOrdersWithoutReview));
}

// A changed currency reaches the open windows once the settings window saves.
TEST_F(CustomizeListsTest, ASavedCurrencyChangeShowsInAnOpenRegistrationsWindow) {
    const Record user = addRow(s("Users"), {{s("LastName"), s("Doe")}, {s("FirstName"), s("Jane")}});
    addRow(s("Registrations"), {{s("UserNum"), user.integer(s("UserNum"))},
                                {s("ProductID"), s("P1")},
                                {s("Price"), 1234.5},
                                {s("Currency"), 1},
                                {s("Quantity"), 1}});
    auto& registrations = open<TableWindow>("TRegistrationForm");
    // Reads the price as the registrations window's inspector formats it with the currency's
    // symbols.
    const auto priceText = [&] { return registrations.inspector().editorText(s("Price")); };
    // 1234.5 with comma grouping and point decimal gives 1,234.50.
    ASSERT_EQ(priceText(), s("1,234.50"));

    // openCustomize shows the settings window modally and blocks, so the edits are queued on the
    // event loop to run once that window is the active modal one.
    QTimer::singleShot(0, [] {
        auto* shown = qobject_cast<TCustomizeForm*>(QApplication::activeModalWidget());
        ASSERT_NE(shown, nullptr);
        ListEditor& currencies = shown->currencyPage().list();
        currencies.cursor().locate({s("CurrencyNum")}, {1});
        currencies.reload();
        currencies.edit();
        shown->findChild<QLineEdit*>(s("DecimalSymbol"))->setText(s(","));
        shown->findChild<QLineEdit*>(s("GroupingSymbol"))->setText(s("."));
        shown->save(); // posts the currency, then closes
    });
    m_main->openCustomize(TCustomizeForm::Currency);
    EXPECT_EQ(rows("Currency", Filter::equals(s("CurrencyNum"), 1)).front().text(s("DecimalSymbol")), s(","));
    // With the symbols swapped, the already open window now shows 1234.5 as 1.234,50.
    EXPECT_EQ(priceText(), s("1.234,50"));
}

// "Test Connection" logs in with what the page shows and reports the server's answer; it
// stores nothing, and the answer never holds the password.
class CustomizeLoginTest : public CustomizeListsTest {
  protected:
    // One set of mail servers is started for the whole suite and torn down after its last test.
    static void SetUpTestSuite() { s_servers = std::make_unique<MailServers>(true); }
    static void TearDownTestSuite() { s_servers.reset(); }
    // Copies an endpoint into the account fields. The security combo is set from the enum's value,
    // so its order must follow the enum.
    static void fill(AccountFields& account, const MailEndpoint& endpoint, const QString& password) {
        account.server().setText(endpoint.host);
        account.port().setValue(endpoint.port);
        account.user().setText(endpoint.user);
        account.password().setText(password);
        account.security().setCurrentIndex(int(endpoint.security));
        account.caFile().setText(endpoint.caFile);
    }
    inline static std::unique_ptr<MailServers> s_servers;
};

TEST_F(CustomizeLoginTest, TestConnectionReportsTheAnswerAndStoresNothing) {
    struct Case {
        const char* name;
        bool pop3;
        MailEndpoint endpoint;
        QString password;
        QString expectedStart;
        QString expectedAnswer;
    };
    // A fake server scripted to refuse every login.
    FakeMailServer::Script refusing;
    refusing.fault = s("login-refused");
    refusing.faultAlways = true;
    FakeMailServer fake({}, refusing);
    MailEndpoint pop3 = s_servers->pop3(MailSecurity::StartTls);
    pop3.caFile = s_servers->caFile();
    const MailEndpoint smtp = s_servers->smtp(MailSecurity::Plain);
    // Only the text before the first % is compared, which is the part of each message that stays
    // fixed.
    const QString accepted = QString(WindowTexts::ConnectionAccepted).section(QLatin1Char('%'), 0, 0);
    const QString refused = QString(WindowTexts::ConnectionRefused).section(QLatin1Char('%'), 0, 0);
    const std::vector<Case> cases = {
        {"dovecot", true, pop3, MailServers::Password, accepted, s("+OK")},
        {"dovecot, wrong password", true, pop3, s("wrong-pw"), refused, s("-ERR")},
        {"smtp server", false, smtp, MailServers::Password, accepted, s("235")},
        {"refusing pop3", true, fake.pop3(), s("pw-9"), refused, s("invalid credentials")},
        {"refusing smtp", false, fake.smtp(), s("pw-9"), refused, s("invalid credentials")},
    };
    m_home.settings().setInt(SettingKey::ConnectionTimeOut, 10); // Dovecot answers a failed login late
    for (const Case& c : cases) {
        TCustomizeForm& customize = form();
        // POP3 and SMTP cases share one loop by choosing the page's list and account fields.
        ListEditor& list = c.pop3 ? customize.pop3Page().list() : customize.smtpPage().list();
        AccountFields& account = c.pop3 ? customize.pop3Page().account() : customize.smtpPage().account();
        list.insert();
        list.description().setText(s("Trial"));
        fill(account, c.endpoint, c.password);
        if (c.pop3)
            customize.pop3Page().testConnection();
        else
            customize.smtpPage().testConnection();
        const QString answer = m_prompt.lastShown();
        EXPECT_TRUE(answer.startsWith(c.expectedStart)) << c.name << ": " << answer.toStdString();
        EXPECT_TRUE(answer.contains(c.expectedAnswer)) << c.name << ": " << answer.toStdString();
        // The server's answer is shown, but never the password that was typed.
        EXPECT_FALSE(answer.contains(c.password)) << c.name;
        EXPECT_TRUE(list.isEditing()) << c.name;
        // Cancel ends the trial record, and the checks below show the test itself stored no
        // account.
        list.cancel();
        EXPECT_TRUE(rows("Pop3").empty()) << c.name;
        EXPECT_TRUE(rows("SMTP").empty()) << c.name;
    }
}

} // namespace
