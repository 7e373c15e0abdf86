/*
 * Checks the review window that shows one order mail's parsed values before they are stored. The
 * fixture gives each test the shop's catalogue and one existing customer. review() stores an order
 * mail, builds order values from it, loads both into a new form and shows it. Tests then click the
 * form's boxes and lists, call save(), and compare the prompt's last message, the page shown,
 * removeMail() and the rows in Users, Registrations, Upgrades and EMails. withModal answers the
 * dialog that save may open, and chooseUser fills and sets the customer list as a user would.
 */
#include "gui/mail/in/TViewMergedEMailForm.h"
#include "support/OrderMails.h"
#include "support_gui/WindowFixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>

namespace {

using tv::test::s;

class TViewMergedEMailFormTest : public tv::test::WindowFixture {
  protected:
    // The existing customer's address is what later order mails are matched against. m_user keeps
    // her UserNum for the choices and checks.
    TViewMergedEMailFormTest() {
        tv::test::addSoftMartShop(m_home.data().database(), 3);
        m_user = addRow(s("Users"), {{s("LastName"), s("Keller")},
                                     {s("FirstName"), s("Anna")},
                                     {s("City"), s("Berlin")},
                                     {s("EMail"), s("anna@example.de")}})
                     .integer(s("UserNum"));
    }

    // A review filled from an order mail, shown as the merge shows it.
    std::unique_ptr<tv::TViewMergedEMailForm> review(const tv::test::OrderMail& mail = {},
                                                     const std::function<void(tv::OrderValues&)>& adjust = {}) {
        // Storing the mail first gives the form a real EMails row, whose Deleted flag later shows
        // whether saving consumed it.
        const QString id = tv::test::storeOrderMail(m_home.data().database(), mail);
        const tv::Record stored = rows("EMails", tv::Filter::equals(s("UniqueID"), id)).front();
        // The values mirror what a parser would read from the mail, with a fixed purchase date.
        // adjust may change them before the form is filled.
        tv::OrderValues values;
        values.set(tv::OrderField::ProductID, mail.product);
        values.set(tv::OrderField::LastName, mail.lastName);
        values.set(tv::OrderField::FirstName, mail.firstName);
        values.set(tv::OrderField::EMail, mail.email);
        values.set(tv::OrderField::Price, mail.price);
        values.dateBought = QDate(2024, 3, 1);
        if (adjust)
            adjust(values);
        auto form = std::make_unique<tv::TViewMergedEMailForm>(m_home.data(), *m_main, m_main.get());
        form->fill(values, stored);
        // Without show(), every box would report isVisible() as false, and the visibility checks
        // could not tell shown boxes from hidden ones.
        form->show();
        return form;
    }

    void chooseUser(tv::TViewMergedEMailForm& form, int userNum) {
        QComboBox* users = form.userList();
        users->showPopup(); // fills the list
        users->hidePopup();
        // findData returns -1 for a UserNum not in the list, and index -1 leaves no customer
        // chosen.
        users->setCurrentIndex(users->findData(userNum));
    }

    // A modal dialog opened inside action blocks action until it closes. The handler is therefore
    // queued first on a zero timer. It runs inside the dialog's event loop, takes the active modal
    // widget and closes it, which lets action return.
    template <typename Handle> void withModal(Handle handle, const std::function<void()>& action) {
        QTimer::singleShot(0, [handle] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            handle(*dialog);
        });
        action();
    }

    int m_user = 0;
};

TEST_F(TViewMergedEMailFormTest, OptionBoxesFollowTheirRules) {
    // The visible state after each click: User ID enabled, new user (enabled, ticked), update
    // (shown, ticked), non-blank (shown, ticked), overwrite (shown, ticked), code choice shown.
    struct State {
        bool user, newEnabled, newTicked, updateShown, updateTicked, nonBlankShown, nonBlankTicked, overwriteShown,
            overwriteTicked, codeChoice;
    };
    struct Step {
        const char* click;
        State after;
    };
    // Each step clicks one box by its key in boxes, or none for the first step, and lists the
    // whole state after the click. For example, ticking upgrade in step 2 unticks and disables new
    // user, enables User ID, and shows update, non-blank and the code choice. Ticking non-blank
    // again in step 4 hides overwrite.
    const Step steps[] = {
        {"", {false, true, true, false, false, false, false, false, false, false}},
        {"upgrade", {true, false, false, true, true, true, true, false, false, true}},
        {"nonBlank", {true, false, false, true, true, true, false, true, true, true}},
        {"nonBlank", {true, false, false, true, true, true, true, false, false, true}},
        // Clearing the upgrade box leaves User ID enabled: the customer was not new before.
        {"upgrade", {true, true, true, true, true, true, true, false, false, false}},
        {"update", {true, true, true, true, false, false, true, false, false, false}},
        // An existing customer is chosen, and updated with the non-blank fields.
        {"newUser", {true, true, false, true, true, true, true, false, false, false}},
        {"newUser", {false, true, true, false, false, false, true, false, false, false}},
    };
    auto form = review();
    std::map<std::string, QCheckBox*> boxes{{"upgrade", form->upgradeBox()},
                                            {"nonBlank", form->nonBlankBox()},
                                            {"update", form->updateUserBox()},
                                            {"newUser", form->newUserBox()}};
    // The 1-based step number, printed with each failed check.
    int number = 0;
    for (const Step& step : steps) {
        ++number;
        // The empty click of the first step checks the state the form opens with.
        if (*step.click)
            boxes.at(step.click)->click();
        const State& e = step.after;
        EXPECT_EQ(form->userList()->isEnabled(), e.user) << number;
        EXPECT_EQ(form->newUserBox()->isEnabled(), e.newEnabled) << number;
        EXPECT_EQ(form->newUserBox()->isChecked(), e.newTicked) << number;
        EXPECT_EQ(form->updateUserBox()->isVisible(), e.updateShown) << number;
        EXPECT_EQ(form->updateUserBox()->isChecked(), e.updateTicked) << number;
        EXPECT_EQ(form->nonBlankBox()->isVisible(), e.nonBlankShown) << number;
        EXPECT_EQ(form->nonBlankBox()->isChecked(), e.nonBlankTicked) << number;
        EXPECT_EQ(form->overwriteBox()->isVisible(), e.overwriteShown) << number;
        EXPECT_EQ(form->overwriteBox()->isChecked(), e.overwriteTicked) << number;
        EXPECT_EQ(form->codeChoice()->isVisible(), e.codeChoice) << number;
    }
}

TEST_F(TViewMergedEMailFormTest, FilledReviewShowsTheCatalogueAndTheEngineValues) {
    tv::test::OrderMail mail;
    mail.price = s("1,234.50");
    auto form = review(mail);
    // The catalogue list selects the mail's product by its item data.
    EXPECT_EQ(form->productList()->currentData().toString(), s("SW-100"));
    EXPECT_EQ(form->priceEdit()->text(), s("1,234.50"));
    EXPECT_EQ(form->netIncomeEdit()->text(), s("1,234.50"));
    form->quantityBox()->setValue(2);
    // Quantity 2 doubles the net income: 1,234.50 × 2 = 2,469.00. No fees are taken.
    EXPECT_EQ(form->netIncomeEdit()->text(), s("2,469.00"));
    EXPECT_EQ(form->feesEdit()->text(), s("0.00"));
}

TEST_F(TViewMergedEMailFormTest, ChecksKeepTheWindowOpenOnTheFieldsPage) {
    struct Case {
        const char* name;
        std::function<void(tv::TViewMergedEMailForm&)> change;
        int page;
    };
    // page is the tab save must switch to, so the user sees the missing field: 0 for the name and
    // address fields, 1 for the product and customer choice.
    const Case cases[] = {
        {"no product", [](tv::TViewMergedEMailForm& f) { f.productList()->setCurrentIndex(-1); }, 1},
        {"no last name", [](tv::TViewMergedEMailForm& f) { f.customerEdit(s("LastName"))->clear(); }, 0},
        {"no e-mail", [](tv::TViewMergedEMailForm& f) { f.customerEdit(s("EMail"))->clear(); }, 0},
        {"existing customer not chosen", [](tv::TViewMergedEMailForm& f) { f.newUserBox()->click(); }, 1},
    };
    int order = 0;
    for (const Case& c : cases) {
        tv::test::OrderMail mail;
        // Each pass stores its own mail. The form from the pass before is destroyed when its
        // unique_ptr leaves scope.
        mail.orderNumber = ++order;
        auto form = review(mail);
        c.change(*form);
        // Cleared so that lastShown reflects only this save.
        m_prompt.clear();
        form->save();
        EXPECT_EQ(m_prompt.lastShown(), s("This field is required")) << c.name;
        EXPECT_EQ(form->pages()->currentIndex(), c.page) << c.name;
        EXPECT_TRUE(form->isVisible()) << c.name;
    }
    // None of the refused saves stored a registration.
    EXPECT_TRUE(rows("Registrations").empty());

    // The complete order goes in whole; the mail turns into a deletion marker.
    auto form = review();
    form->save();
    EXPECT_FALSE(form->isVisible());
    // True here means saving marked the mail for removal, which shows as one Deleted row below.
    EXPECT_TRUE(form->removeMail());
    EXPECT_EQ(rows("Registrations").size(), 1u);
    EXPECT_EQ(rows("EMails", tv::Filter::equals(s("Deleted"), true)).size(), 1u);
}

// The review opens as the order would be stored without review, says what it chose, and
// accepted as it opens stores the order on that customer with that code.
TEST_F(TViewMergedEMailFormTest, ARepeatBuyersReviewOpensOnThatCustomerWithAFreeCode) {
    tv::test::OrderMail mail;
    // A leading blank and upper-case letters still find the existing customer, so the address
    // match ignores both.
    mail.email = s(" ANNA@example.de");
    auto form = review(mail);
    EXPECT_FALSE(form->newUserBox()->isChecked());
    EXPECT_TRUE(form->userList()->isEnabled());
    EXPECT_EQ(form->userList()->currentData().toInt(), m_user);
    EXPECT_TRUE(form->updateUserBox()->isVisible() && form->updateUserBox()->isChecked());
    EXPECT_TRUE(form->nonBlankBox()->isVisible() && form->nonBlankBox()->isChecked());
    // WS3-0001 is taken as the first free code. The form must preselect its ProductIDNum and name
    // the code in its note.
    const tv::Record firstFree = rows("ProductIDs", tv::Filter::equals(s("RegistrationID"), s("WS3-0001"))).front();
    EXPECT_EQ(form->codeList()->currentData().toInt(), firstFree.integer(s("ProductIDNum")));
    ASSERT_TRUE(form->openingNote()->isVisible());
    EXPECT_TRUE(form->openingNote()->text().contains(s("Keller, Anna"))) << form->openingNote()->text().toStdString();
    EXPECT_TRUE(form->openingNote()->text().contains(s("WS3-0001")));

    // Still open to change: the list keeps the choice when it fills.
    chooseUser(*form, m_user);
    EXPECT_EQ(form->userList()->currentData().toInt(), m_user);
    form->save();
    EXPECT_EQ(rows("Users").size(), 1u);
    const auto stored = rows("Registrations");
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored.front().integer(s("UserNum")), m_user);
    EXPECT_EQ(stored.front().integer(s("ProductIDNum")), firstFree.integer(s("ProductIDNum")));
}

TEST_F(TViewMergedEMailFormTest, AnUnclearCustomerOrAGivenCodeIsLeftAndAnUnreadDateMarked) {
    addRow(s("Users"), {{s("LastName"), s("Keller")}, {s("FirstName"), s("Bernd")}, {s("EMail"), s("anna@example.de")}});
    tv::test::OrderMail shared;
    shared.email = s("anna@example.de"); // two customers have it
    auto twoCustomers = review(shared);
    // With two customers on the address, no one is picked. New user stays ticked, and the note
    // names no customer.
    EXPECT_TRUE(twoCustomers->newUserBox()->isChecked());
    EXPECT_FALSE(twoCustomers->userList()->isEnabled());
    EXPECT_FALSE(twoCustomers->openingNote()->text().contains(s("Customer")));

    // A code in the mail is the order's code: no free one is chosen beside it.
    tv::test::OrderMail named;
    named.orderNumber = 2;
    // A code read from the mail leaves the code list on -1 and shows no opening note.
    auto withCode = review(named, [](tv::OrderValues& values) { values.set(tv::OrderField::RegistrationID, "TYPED-1"); });
    EXPECT_EQ(withCode->codeList()->currentIndex(), -1);
    EXPECT_FALSE(withCode->openingNote()->isVisible());

    // A date the parser's order does not fit stays empty, marked, and named above the pages.
    tv::test::OrderMail late;
    late.orderNumber = 3;
    // The field keeps the text as read while dateBought is an invalid QDate, as when the text
    // could not be turned into a date.
    auto unread = review(late, [](tv::OrderValues& values) {
        values.set(tv::OrderField::DateBought, "13/01/2026");
        values.dateBought = QDate();
    });
    EXPECT_TRUE(unread->dateEdit()->text().isEmpty());
    // A red base colour marks the empty date, and the note quotes the unread text.
    EXPECT_EQ(unread->dateEdit()->palette().color(QPalette::Base), QColor(Qt::red));
    EXPECT_TRUE(unread->openingNote()->text().contains(s("\"13/01/2026\"")));
}

TEST_F(TViewMergedEMailFormTest, UpgradeOfOneOfTwoRegistrationsAsksWhichAndCancelStoresNothing) {
    // Two registrations of the same product for the same customer make the upgrade ambiguous, so
    // save must ask which one it upgrades.
    const int first = addRow(s("Registrations"), {{s("UserNum"), m_user}, {s("ProductID"), s("SW-100")}, {s("NumUpgrades"), 0}})
                          .integer(s("RegNum"));
    const int second = addRow(s("Registrations"), {{s("UserNum"), m_user}, {s("ProductID"), s("SW-100")}, {s("NumUpgrades"), 0}})
                           .integer(s("RegNum"));
    int order = 0;
    // Each call stores a new mail with the next order number, ticks upgrade and chooses the
    // fixture's customer.
    const auto prepared = [&] {
        tv::test::OrderMail mail;
        mail.orderNumber = ++order;
        auto form = review(mail);
        form->upgradeBox()->click();
        chooseUser(*form, m_user);
        return form;
    };
    auto cancelled = prepared();
    EXPECT_EQ(cancelled->priceEdit()->text(), s("9.50")); // the upgrade price
    // Rejecting the choice aborts the save: a prompt explains it, the mail stays undeleted and no
    // upgrade is stored.
    withModal([](QDialog& dialog) { dialog.reject(); }, [&] { cancelled->save(); });
    EXPECT_EQ(m_prompt.lastShown(), s("You must select the Registration Record this upgrades"));
    EXPECT_FALSE(cancelled->removeMail());
    EXPECT_TRUE(rows("Upgrades").empty());
    EXPECT_EQ(rows("EMails", tv::Filter::equals(s("Deleted"), false)).size(), 1u);

    auto picked = prepared();
    withModal(
        [second](QDialog& dialog) {
            // The dialog's grid lists registrations with RegNum in column 0. The row holding
            // second is made current before accepting.
            auto& grid = *dialog.findChild<QTableView*>();
            for (int row = 0; row < grid.model()->rowCount(); ++row)
                if (grid.model()->index(row, 0).data().toInt() == second)
                    grid.setCurrentIndex(grid.model()->index(row, 0));
            dialog.accept();
        },
        [&] { picked->save(); });
    const auto upgrades = rows("Upgrades");
    ASSERT_EQ(upgrades.size(), 1u);
    EXPECT_EQ(upgrades.front().integer(s("RegNum")), second);
    EXPECT_DOUBLE_EQ(upgrades.front().number(s("Price")), 9.5);
    EXPECT_EQ(rows("Registrations", tv::Filter::equals(s("RegNum"), second)).front().integer(s("NumUpgrades")), 1);
    // Only the chosen registration's NumUpgrades goes from 0 to 1.
    EXPECT_EQ(rows("Registrations", tv::Filter::equals(s("RegNum"), first)).front().integer(s("NumUpgrades")), 0);
}

TEST_F(TViewMergedEMailFormTest, AnotherCurrencyConvertsThePriceAndIsStored) {
    // ConvertRate 0.5, with a comma decimal mark and a dot grouping mark, so the converted price
    // displays differently from the default currency.
    const int krone = addRow(s("Currency"), {{s("Name"), s("Krone")},
                                             {s("Symbol"), s("Kr")},
                                             {s("ConvertRate"), 0.5},
                                             {s("DecimalSymbol"), s(",")},
                                             {s("GroupingSymbol"), s(".")}})
                          .integer(s("CurrencyNum"));
    m_home.data().applyDefaultCurrency(); // reads the currencies' separators again
    auto form = review();
    QComboBox* currencies = form->currencyList();
    // Opening the popup fills the list; the entry is then found by CurrencyNum.
    currencies->showPopup();
    currencies->hidePopup();
    const int entry = currencies->findData(krone);
    ASSERT_GE(entry, 0);
    currencies->setCurrentIndex(entry);
    // setCurrentIndex does not emit activated, and the form converts on activated, so the test
    // emits it.
    emit currencies->activated(entry);
    EXPECT_EQ(form->priceEdit()->text(), s("12,25"));
    EXPECT_EQ(form->netIncomeEdit()->text(), s("12,25"));
    form->save();
    const auto stored = rows("Registrations");
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored.front().integer(s("Currency")), krone);
    // The stored price is the converted number, with the currency's CurrencyNum beside it.
    EXPECT_DOUBLE_EQ(stored.front().number(s("Price")), 12.25);
}

TEST_F(TViewMergedEMailFormTest, NonBlankFieldsOnlyKeepsWhatOverwriteEmpties) {
    // The first pass keeps non-blank ticked, and the emptied City keeps her stored city. The
    // second pass unticks it, which ticks overwrite, so the emptied City is stored empty.
    for (const bool overwrite : {false, true}) {
        tv::test::OrderMail mail;
        // Distinct order numbers keep the two passes' mails apart.
        mail.orderNumber = overwrite ? 2 : 1;
        mail.firstName = s("Anne");
        auto form = review(mail);
        // The second review opens on her already: the first stored her new address.
        EXPECT_EQ(form->newUserBox()->isChecked(), !overwrite);
        if (form->newUserBox()->isChecked())
            form->newUserBox()->click();
        chooseUser(*form, m_user);
        ASSERT_TRUE(form->nonBlankBox()->isVisible());
        if (overwrite) {
            form->nonBlankBox()->click();
            EXPECT_TRUE(form->overwriteBox()->isChecked());
        }
        // City is the one field left blank, so it shows what each option does with a blank.
        form->customerEdit(s("City"))->clear();
        form->save();
        const tv::Record user = rows("Users", tv::Filter::equals(s("UserNum"), m_user)).front();
        EXPECT_EQ(user.text(s("FirstName")), s("Anne"));
        EXPECT_EQ(user.text(s("City")), overwrite ? QString() : s("Berlin")) << overwrite;
    }
}

TEST_F(TViewMergedEMailFormTest, AnOrderStoredBeforeIsStoredAgainOnlyWhenTheUserSaysSo) {
    tv::test::OrderMail first;
    first.orderNumber = 1;
    review(first)->save();
    ASSERT_EQ(rows("Registrations").size(), 1u);

    // The same mail once more, through another account: its Message-ID is known.
    tv::test::OrderMail again;
    // Another address with the first mail's Message-ID, so only the Message-ID can tie the two
    // mails together.
    again.email = s("other@example.org");
    again.orderNumber = 2;
    again.messageId = s("<order-1@softmart.example>");
    // Answering No stores nothing and leaves the mail undeleted.
    m_prompt.setNextAnswer(tv::test::ScriptedPrompt::Answer::No);
    auto declined = review(again);
    declined->save();
    EXPECT_EQ(m_prompt.lastShown(), s("already stored as registration 1 on 2024-03-01\nStore it again?"));
    EXPECT_EQ(m_prompt.lastDefault(), tv::test::ScriptedPrompt::Answer::No);
    EXPECT_FALSE(declined->removeMail());
    EXPECT_EQ(rows("Registrations").size(), 1u);
    EXPECT_EQ(rows("EMails", tv::Filter::equals(s("UniqueID"), s("order-2"))).front().flag(s("Deleted")), false);

    m_prompt.setNextAnswer(tv::test::ScriptedPrompt::Answer::Yes);
    // Same Message-ID, a new mail. This time Yes stores a second registration.
    again.orderNumber = 3;
    auto accepted = review(again);
    accepted->save();
    EXPECT_EQ(rows("Registrations").size(), 2u);
    // Both scripted answers were consumed, so the accepted review also asked.
    EXPECT_TRUE(m_prompt.allAnswersUsed());
}

// Values from the mail are shown and stored whole, trimmed of the blanks around them; a
// value longer than its field is refused naming the field instead of being cut.
TEST_F(TViewMergedEMailFormTest, MailValuesAreTrimmedAndNeverCut) {
    const QString address = s("alexander.hamilton1.treasury.department@company-mail.com"); // 57
    const QString phone = s("+1 (555) 010-0199");
    // The order number is the last name's length, 33 or 8, so the two calls store different mails.
    const auto filled = [&](const QString& lastName) {
        tv::test::OrderMail mail;
        mail.orderNumber = lastName.size();
        const QString id = tv::test::storeOrderMail(m_home.data().database(), mail);
        tv::OrderValues values;
        values.set(tv::OrderField::ProductID, mail.product);
        values.set(tv::OrderField::LastName, lastName);
        values.set(tv::OrderField::FirstName, s("  Alexander"));
        values.set(tv::OrderField::EMail, address + s("   "));
        // Thirteen leading blanks must be trimmed, leaving only the number.
        values.set(tv::OrderField::Phone, QString(13, ' ') + phone);
        values.set(tv::OrderField::Price, mail.price);
        values.dateBought = QDate(2024, 3, 1);
        auto form = std::make_unique<tv::TViewMergedEMailForm>(m_home.data(), *m_main, m_main.get());
        form->fill(values, rows("EMails", tv::Filter::equals(s("UniqueID"), id)).front());
        form->show();
        return form;
    };

    auto refused = filled(s("Hamilton-Schuyler-Church-Hamilton")); // 33 for a field of 20
    EXPECT_EQ(refused->customerEdit(s("LastName"))->text(), s("Hamilton-Schuyler-Church-Hamilton"));
    m_prompt.clear();
    refused->save();
    // The message names the field, its limit and the given length, and the form switches to page
    // 0, which holds the name fields.
    EXPECT_EQ(m_prompt.lastShown(), s("Last Name holds at most 20 characters; the text given has 33"));
    EXPECT_EQ(refused->pages()->currentIndex(), 0);
    EXPECT_TRUE(refused->isVisible());
    // The refused save stored no customer.
    EXPECT_TRUE(rows("Users", tv::Filter::equals(s("EMail"), address)).empty());

    auto form = filled(s("Hamilton"));
    // The address and phone show trimmed and whole, and are stored that way.
    EXPECT_EQ(form->customerEdit(s("EMail"))->text(), address);
    EXPECT_EQ(form->customerEdit(s("Phone"))->text(), phone);
    form->save();
    EXPECT_FALSE(form->isVisible());
    const auto stored = rows("Users", tv::Filter::equals(s("EMail"), address));
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored.front().text(s("Phone")), phone);
    EXPECT_EQ(stored.front().text(s("FirstName")), s("Alexander"));
}

} // namespace
