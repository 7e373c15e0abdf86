/*
 * Drives the registrations window and its upgrades sub-grid through the window fixture. It covers
 * checked and copied fields on save, pick lists and their add offers, typed codes joining the
 * pool, currency conversion and separators, quantity ranges, upgrade versions, cascade deletes,
 * the mail editor, searches, the pick dialog, and the pure height functions. Helpers add users,
 * one product P1, pool codes and registrations straight into the tables. Tests then work the
 * window's inspectors and check stored rows with only() and rows().
 */
#include "gui/customers/TRegistrationForm.h"

#include "core/data/DataModule.h"
#include "core/data/FieldNames.h"
#include "core/data/GridModel.h"
#include "core/data/Schema.h"
#include "core/data/TableStore.h"
#include "gui/customers/TPickRegRecordForm.h"
#include "gui/customers/UpgradesGrid.h"
#include "gui/framework/RecordView.h"
#include "gui/richtext/RichTextEditor.h"
#include "support_gui/ModalHelper.h"
#include "support_gui/WindowFixture.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QTableView>
#include <QTextEdit>
#include <QTimer>

namespace {

using tv::Filter;
using tv::TRegistrationForm;
using Answer = tv::PromptService::Answer;

using tv::test::s;
using tv::test::withModal;

class TRegistrationFormTest : public tv::test::WindowFixture {
  protected:
    TRegistrationForm& form() { return open<TRegistrationForm>("TRegistrationForm"); }
    tv::Cursor& cursor() { return form().cursor(); }
    // Records a failure naming the table when the match count is not one, then returns the first
    // match.
    tv::Record only(const char* table, const char* key, const QVariant& value) {
        const auto found = rows(table, Filter::equals(s(key), value));
        EXPECT_EQ(found.size(), 1u) << table;
        return found.front();
    }

    int addUser(const char* last) {
        return addRow(s("Users"), {{s("LastName"), s(last)}}).integer(s("UserNum"));
    }
    // Product P1 with price 19.99, upgrade price 9.99 and VersionNum 7, which the tests expect to
    // be copied.
    void addProduct() {
        addRow(s("Products"), {{s("ProductNum"), s("P1")},
                               {s("ProductName"), s("Widget")},
                               {s("Price"), 19.99},
                               {s("UpgradePrice"), 9.99},
                               {s("VersionNum"), 7}});
    }
    int addCode(const char* text) {
        return addRow(s("ProductIDs"), {{s("ProductNum"), s("P1")}, {s("RegistrationID"), s(text)}})
            .integer(s("ProductIDNum"));
    }
    // Registrations start with quantity 1 and no upgrades; the date can be set to order searches.
    int addRegistration(int user, const QVariant& code, const QDate& date = QDate(2026, 3, 1)) {
        return addRow(s("Registrations"), {{s("UserNum"), user},
                                           {s("UserName"), s("Smith")},
                                           {s("ProductID"), s("P1")},
                                           {s("ProductName"), s("Widget")},
                                           {s("ProductIDNum"), code},
                                           {s("DateBought"), date},
                                           {s("Quantity"), 1},
                                           {s("NumUpgrades"), 0}})
            .integer(s("RegNum"));
    }

    // Drops the list down (which runs its guard and fills it) and picks the entry starting with the text.
    // False when the list stayed shut.
    bool pick(tv::RecordView& view, const char* field, const char* entry) {
        auto* combo = qobject_cast<QComboBox*>(view.editor(s(field)));
        combo->showPopup();
        // Visibility is read right after showPopup, so a guard that refuses to open leaves this
        // false. If the list opened but no entry matches, the helper still returns true.
        const bool opened = combo->view()->isVisible();
        combo->hidePopup();
        for (int i = 0; opened && i < combo->count(); ++i) {
            if (combo->itemText(i).startsWith(s(entry))) {
                combo->setCurrentIndex(i);
                emit combo->activated(i);
                return true;
            }
        }
        return opened;
    }
    QString cell(QTableView& grid, int row, int column) {
        return grid.model()->index(row, column).data().toString();
    }
};

TEST_F(TRegistrationFormTest, NewRegistrationIsCheckedThenSavedWithCopiesCodeAndAmounts) {
    addUser("Smith");
    addProduct();
    const int code = addCode("AAA-1");
    // A conversion rate of 0.85 gives the converted price below.
    const int krone =
        addRow(s("Currency"), {{s("Name"), s("Krone")}, {s("Symbol"), s("K")}, {s("ConvertRate"), 0.85}})
            .integer(s("CurrencyNum"));
    TRegistrationForm& window = form();
    window.add();
    EXPECT_TRUE(window.inspector().isMarked(s("UserNum")));
    EXPECT_TRUE(window.inspector().isMarked(s("ProductID")));
    EXPECT_FALSE(window.save());
    EXPECT_EQ(m_prompt.lastShown(), s("This field is required"));
    EXPECT_EQ(window.inspector().currentField(), s("UserNum"));

    ASSERT_TRUE(pick(window.inspector(), "UserNum", "Smith"));
    EXPECT_EQ(window.inspector().editorText(s("UserNum")), s("Smith"));
    EXPECT_FALSE(window.inspector().isMarked(s("UserNum")));
    // Versions belong to a saved registration's ProductIndex: none to choose from yet.
    auto* bought = qobject_cast<QComboBox*>(window.inspector().editor(s("VersionBoughtNum")));
    m_prompt.clear();
    // The version list refuses to open before a product is chosen and shows one prompt.
    EXPECT_FALSE(pick(window.inspector(), "VersionBoughtNum", "x"));
    EXPECT_EQ(m_prompt.shown(), QStringList{s("You must select a Product first")});
    // Picking the product copies its VersionNum 7 into VersionBoughtNum while the list itself
    // stays empty.
    ASSERT_TRUE(pick(window.inspector(), "ProductID", "Widget"));
    EXPECT_EQ(bought->count(), 0);
    EXPECT_EQ(cursor().value(s("VersionBoughtNum")).toInt(), 7);

    ASSERT_TRUE(pick(window.inspector(), "Currency", "Krone"));
    // 19.99 × 0.85 = 16.9915, and with no fee NetIncome equals the price.
    EXPECT_DOUBLE_EQ(cursor().value(s("Price")).toDouble(), 16.9915);
    EXPECT_DOUBLE_EQ(cursor().value(s("NetIncome")).toDouble(), 16.9915);
    tv::test::WindowFixture::clearText(window.inspector().editor(s("Quantity")));
    type(window.inspector().editor(s("Quantity")), s("3"));
    // Quantity 3 gives 3 × 16.9915 = 50.9745.
    EXPECT_DOUBLE_EQ(cursor().value(s("NetIncome")).toDouble(), 50.9745);
    ASSERT_TRUE(pick(window.inspector(), "ProductIDNum", "AAA-1"));
    // The fraud mark set here is copied on save to the picked code and to the user.
    click(window.inspector().editor(s("Fraud")));

    ASSERT_TRUE(window.save());
    EXPECT_EQ(window.windowTitle(), s("1 Registrations"));
    const tv::Record saved = rows("Registrations").front();
    EXPECT_EQ(saved.text(s("UserName")), s("Smith"));
    EXPECT_EQ(saved.text(s("ProductName")), s("Widget"));
    EXPECT_FALSE(saved.isNull(s("ProductIndex")));
    EXPECT_EQ(saved.integer(s("Currency")), krone);
    EXPECT_EQ(saved.integer(s("CurrVersionNum")), 7);
    // The picked code is now held by the registration's user.
    EXPECT_EQ(only("ProductIDs", "ProductIDNum", code).integer(s("UserNum")), saved.integer(s("UserNum")));
    EXPECT_TRUE(only("ProductIDs", "ProductIDNum", code).flag(s("Fraud")));
    EXPECT_TRUE(only("Users", "UserNum", saved.integer(s("UserNum"))).flag(s("Fraud")));
    EXPECT_EQ(window.inspector().editorText(s("ProductIDNum")), s("AAA-1"));
}

TEST_F(TRegistrationFormTest, PickListsOfferToAddWhatIsMissing) {
    TRegistrationForm& window = form();
    window.add();
    // Each empty list asks once. Yes opens the users window and No opens nothing, as the three
    // recorded prompts show.
    m_prompt.setNextAnswer(Answer::Yes);
    EXPECT_FALSE(pick(window.inspector(), "UserNum", ""));
    m_prompt.setNextAnswer(Answer::No);
    EXPECT_FALSE(pick(window.inspector(), "ProductID", ""));
    m_prompt.setNextAnswer(Answer::No);
    EXPECT_FALSE(pick(window.inspector(), "FeeNum", ""));
    EXPECT_EQ(m_prompt.shown(), (QStringList{s("No Users, Do you want to Add One Now?"),
                                             s("No Products, Do you want to Add One Now?"),
                                             s("No Fees, Do you want to Add One Now?")}));
    EXPECT_NE(m_main->tableWindow(s("TUsersForm")), nullptr);

    addProduct();
    ASSERT_TRUE(pick(window.inspector(), "ProductID", "Widget"));
    m_prompt.clear();
    m_prompt.setNextAnswer(Answer::No);
    // With a product chosen but no unused code for it, the code list offers to add one.
    EXPECT_FALSE(pick(window.inspector(), "ProductIDNum", ""));
    EXPECT_EQ(m_prompt.shown(),
              QStringList{s("No Un-Used Registration #'s for this Product, Do you want to Add One Now?")});
    window.cancel();
    EXPECT_TRUE(m_prompt.allAnswersUsed());
}

TEST_F(TRegistrationFormTest, TypedCodeJoinsThePoolOrStopsTheSaveWhenTaken) {
    const int user = addUser("Smith");
    addProduct();
    addCode("TAKEN");
    // A registration holding no code, for the typed-code cases.
    const int regNum = addRegistration(user, QVariant());
    TRegistrationForm& window = form();
    window.viewRecord();
    type(window.inspector().editor(s("ProductIDNum")), s("taken")); // typing starts the edit
    EXPECT_EQ(window.inspector().editorText(s("ProductIDNum")), s("taken"));
    // "taken" matches the pool's "TAKEN" regardless of letter case, so the save is refused and the
    // window stays in edit mode.
    EXPECT_FALSE(window.save());
    EXPECT_EQ(m_prompt.lastShown(), s("Duplicate Registration # for this product"));
    EXPECT_FALSE(window.isBrowsing());

    tv::test::WindowFixture::clearText(window.inspector().editor(s("ProductIDNum")));
    // New text creates a pool row held by the registration's user, and the registration points at
    // it.
    type(window.inspector().editor(s("ProductIDNum")), s("NEW-9"));
    ASSERT_TRUE(window.save());
    const tv::Record code = only("ProductIDs", "RegistrationID", s("NEW-9"));
    EXPECT_EQ(code.integer(s("UserNum")), user);
    EXPECT_EQ(only("Registrations", "RegNum", regNum).integer(s("ProductIDNum")),
              code.integer(s("ProductIDNum")));
}

TEST_F(TRegistrationFormTest, UpgradesAreAddedCountedAndDeletedInTheSubGrid) {
    const int user = addUser("Smith");
    addProduct();
    const int regCode = addCode("AAA-1");
    const int regNum = addRegistration(user, regCode);
    TRegistrationForm& window = form();
    // Reply is available on the registrations grid but not while the upgrades sub-grid is open,
    // where Edit also waits for an upgrade.
    EXPECT_TRUE(window.replyAction()->isEnabled());
    window.toggleUpgrades();
    ASSERT_TRUE(window.isUpgradesOpen());
    EXPECT_FALSE(window.action(TRegistrationForm::Command::Edit)->isEnabled()); // no upgrade yet
    EXPECT_FALSE(window.replyAction()->isEnabled());

    // With this setting false, a new upgrade carries the registration's code.
    m_home.settings().setBool(tv::SettingKey::NewUpgradeRegIDBlank, false);
    window.add();
    EXPECT_TRUE(window.isUpgradeViewOpen());
    EXPECT_EQ(window.upgradeCursor().value(s("ProductIDNum")).toInt(),
              regCode); // carried from the registration
    // The upgrade price comes from the product's UpgradePrice, and NetIncome stays null until
    // something computes it.
    EXPECT_DOUBLE_EQ(window.upgradeCursor().value(s("Price")).toDouble(), 9.99);
    EXPECT_TRUE(window.upgradeCursor().isNull(s("NetIncome")));
    ASSERT_TRUE(window.save());
    EXPECT_TRUE(window.upgradeCursor().isNull(s("NetIncome"))); // nothing triggered a computation
    EXPECT_EQ(only("Registrations", "RegNum", regNum).integer(s("NumUpgrades")), 1);
    // Column 1 of the registrations grid shows whether upgrades exist; column 1 of the upgrades
    // grid shows the code text.
    EXPECT_EQ(cell(window.grid(), 0, 1), s("Yes"));
    EXPECT_EQ(cell(window.upgrades(), 0, 1), s("AAA-1"));

    // A price typed and left recomputes; an emptied code item clears the code number.
    window.edit();
    tv::RecordView& view = window.upgradeInspector();
    clearText(view.editor(s("Price")));
    type(view.editor(s("Price")), s("20"));
    // Moving focus away makes the price editor give up its text, so the net is recomputed to 20.0.
    view.editor(s("Quantity"))->setFocus();
    QApplication::processEvents();
    EXPECT_DOUBLE_EQ(window.upgradeCursor().value(s("NetIncome")).toDouble(), 20.0);
    clearText(view.editor(s("ProductIDNum")));
    EXPECT_TRUE(window.upgradeCursor().isNull(s("ProductIDNum")));
    window.cancel();

    m_prompt.setNextAnswer(Answer::Yes);
    window.action(TRegistrationForm::Command::Delete)->trigger();
    EXPECT_EQ(m_prompt.lastShown(), QString("Delete This Upgrade Record for Reg #%1?").arg(regNum));
    EXPECT_EQ(rows("Upgrades").size(), 0u);
    // With the upgrade gone, the registrations grid's column shows No again.
    EXPECT_EQ(cell(window.grid(), 0, 1), s("No"));
    // The registration still holds the code the upgrade carried.
    EXPECT_EQ(only("ProductIDs", "ProductIDNum", regCode).integer(s("UserNum")), user);
}

TEST_F(TRegistrationFormTest, AmountsAreReadWithTheSeparatorsOfTheRecordsCurrency) {
    const int user = addUser("Smith");
    addProduct();
    struct Case {
        int defaultCurrency; // 1 U.S. Dollar, 5 Euro
        int recordCurrency;
        const char* typed; // in the record's separators
        double read;
        const char* foreign; // the other currency's way of writing an amount
        const char* example; // how the refusal shows an amount
    };
    // The two cases mirror each other: each record uses the currency that is not the default.
    for (const Case& c : {Case{1, 5, "1.234,5", 1234.5, "25.50", "1.234,50"},
                          Case{5, 1, "1,234.5", 1234.5, "25,50", "1,234.50"}}) {
        SCOPED_TRACE(c.typed);
        m_home.settings().setInt(tv::SettingKey::DefaultCurrency, c.defaultCurrency);
        m_home.data().applyDefaultCurrency();
        // Registrations are emptied each round so the single row carries that round's currency.
        m_home.data().database().exec(s("DELETE FROM Registrations"));
        addRow(s("Registrations"), {{s("UserNum"), user},
                                    {s("ProductID"), s("P1")},
                                    {s("DateBought"), QDate(2026, 3, 1)},
                                    {s("Quantity"), 1},
                                    {s("Currency"), c.recordCurrency},
                                    {s("Price"), 16.9915},
                                    {s("NetIncome"), 1.23}});
        TRegistrationForm& window = form();
        window.edit();
        tv::RecordView& view = window.inspector();
        QWidget* price = view.editor(s("Price"));
        QWidget* net = view.editor(s("NetIncome"));
        // As a click on an editor does: scrolled into sight, then focused.
        const auto moveTo = [&view](QWidget* editor) {
            view.focusField(editor == view.editor(s("Price")) ? s("Price") : s("NetIncome"));
            QApplication::processEvents();
            ASSERT_EQ(QApplication::focusWidget(), editor);
        };

        // Entering and leaving never changes an amount, whatever its separators or decimals.
        for (QWidget* editor : {price, net, price, net})
            moveTo(editor);
        EXPECT_DOUBLE_EQ(cursor().value(s("Price")).toDouble(), 16.9915);
        EXPECT_DOUBLE_EQ(cursor().value(s("NetIncome")).toDouble(), 1.23);

        clearText(price);
        // Typed in the record's separators, the price is read as 1234.5 and redisplayed with
        // grouping and two decimals.
        type(price, s(c.typed));
        moveTo(net);
        EXPECT_DOUBLE_EQ(cursor().value(s("Price")).toDouble(), c.read);
        EXPECT_EQ(view.editorText(s("Price")), s(c.example));

        // The other currency's separators are refused, not read as another amount.
        m_prompt.clear();
        clearText(price);
        // The other currency's form is refused only once focus has moved. Focus then returns to
        // the price box, the field is marked, the save repeats the refusal, and the stored price
        // is untouched.
        type(price, s(c.foreign));
        view.focusField(s("NetIncome"));
        QApplication::processEvents(); // the refusal waits until the focus has moved
        const QString refusal =
            s("\"%1\" is not an amount. Type it the way amounts are shown here, for example %2")
                .arg(s(c.foreign), s(c.example));
        EXPECT_EQ(m_prompt.shown(), QStringList{refusal});
        EXPECT_EQ(QApplication::focusWidget(), price);
        EXPECT_TRUE(view.isMarked(s("Price")));
        EXPECT_FALSE(window.save());
        EXPECT_EQ(m_prompt.lastShown(), refusal);
        EXPECT_DOUBLE_EQ(rows("Registrations").front().number(s("Price")), 16.9915);
        window.cancel();
        // The window is closed so the next round reopens it under the new default currency.
        window.action(TRegistrationForm::Command::Close)->trigger();
    }
}

TEST_F(TRegistrationFormTest, NewUpgradeWithoutACarriedCodeAndQuantitiesOutOfRange) {
    const int user = addUser("Smith");
    addProduct();
    const int regNum = addRegistration(user, QVariant()); // holds no code
    m_home.settings().setBool(tv::SettingKey::NewUpgradeRegIDBlank, false);
    TRegistrationForm& window = form();

    window.edit();
    clearText(window.inspector().editor(s("Quantity")));
    // Registration quantities must be 1 to 99999; upgrade quantities, below, must be 1 to 99.
    type(window.inspector().editor(s("Quantity")), s("0"));
    EXPECT_FALSE(window.save());
    EXPECT_EQ(m_prompt.lastShown(), s("The Quantity must be a whole number from 1 to 99999"));
    EXPECT_EQ(window.inspector().currentField(), s("Quantity"));
    window.cancel();

    window.toggleUpgrades();
    window.add();
    tv::RecordView& view = window.upgradeInspector();
    clearText(view.editor(s("Quantity")));
    type(view.editor(s("Quantity")), s("0"));
    EXPECT_FALSE(window.save());
    EXPECT_EQ(m_prompt.lastShown(), s("The Quantity must be a whole number from 1 to 99"));
    clearText(view.editor(s("Quantity")));
    type(view.editor(s("Quantity")), s("2"));
    ASSERT_TRUE(window.save());
    const tv::Record upgrade = only("Upgrades", "RegNum", regNum);
    EXPECT_TRUE(upgrade.isNull(s("ProductIDNum"))); // no code, not code number 0
    EXPECT_EQ(upgrade.integer(s("Quantity")), 2);
}

TEST_F(TRegistrationFormTest, NewUpgradeTakesAnotherVersionPickedOrTypedButNoUnknownOne) {
    const int user = addUser("Smith");
    const tv::Record product =
        addRow(s("Products"), {{s("ProductNum"), s("P1")}, {s("ProductName"), s("Widget")}});
    const QVariant productIndex = product.value(s("ProductIndex"));
    const int v1 = addRow(s("Versions"), {{s("ProductIndex"), productIndex}, {s("Version"), s("1.0")}})
                       .integer(s("VersionNum"));
    const int v2 = addRow(s("Versions"), {{s("ProductIndex"), productIndex}, {s("Version"), s("2.0")}})
                       .integer(s("VersionNum"));
    // Makes v1 the product's current version and gives the registration the ProductIndex, so the
    // version lists have entries.
    m_home.data().database().exec(s("UPDATE Products SET VersionNum = ? WHERE ProductNum = 'P1'"), {v1});
    const int regNum = addRegistration(user, QVariant());
    m_home.data().database().exec(s("UPDATE Registrations SET ProductIndex = ?"), {productIndex});
    TRegistrationForm& window = form();
    window.toggleUpgrades();
    window.add();
    tv::RecordView& view = window.upgradeInspector();
    // A new upgrade's current version starts at the product's current one.
    EXPECT_EQ(window.upgradeCursor().value(s("CurrVersionNum")).toInt(), v1);

    ASSERT_TRUE(pick(view, "CurrVersionNum", "2.0"));
    EXPECT_EQ(window.upgradeCursor().value(s("CurrVersionNum")).toInt(), v2);

    clearText(view.editor(s("VersionBoughtNum")));
    // Unknown version text keeps the editor marked and stops the save with focus on that field.
    type(view.editor(s("VersionBoughtNum")), s("3.0"));
    EXPECT_TRUE(view.isMarked(s("VersionBoughtNum")));
    EXPECT_FALSE(window.save());
    EXPECT_EQ(m_prompt.lastShown(), s("\"3.0\" is not a version of this product"));
    EXPECT_EQ(view.currentField(), s("VersionBoughtNum"));

    clearText(view.editor(s("VersionBoughtNum")));
    // Typed text naming a known version is accepted like a pick.
    type(view.editor(s("VersionBoughtNum")), s("2.0"));
    EXPECT_FALSE(view.isMarked(s("VersionBoughtNum")));
    ASSERT_TRUE(window.save());
    const tv::Record upgrade = only("Upgrades", "RegNum", regNum);
    EXPECT_EQ(upgrade.integer(s("CurrVersionNum")), v2);
    EXPECT_EQ(upgrade.integer(s("VersionBoughtNum")), v2);
}

TEST_F(TRegistrationFormTest, DeletingRegistrationNamesItsUpgradesAndFreesTheirCodes) {
    const int user = addUser("Smith");
    addProduct();
    const int codeA = addCode("AAA-1"), codeB = addCode("BBB-2");
    const int regNum = addRegistration(user, codeA);
    // Both upgrades carry codeB, and both codes are marked as held by the user.
    for (int i = 0; i < 2; ++i)
        addRow(s("Upgrades"), {{s("RegNum"), regNum},
                               {s("UserNum"), user},
                               {s("ProductID"), s("P1")},
                               {s("ProductIDNum"), codeB}});
    for (int code : {codeA, codeB}) {
        tv::Record row = only("ProductIDs", "ProductIDNum", code);
        row.setValue(s("UserNum"), user);
        tv::TableStore(m_home.data().database(), tv::schema::table(s("ProductIDs"))).update(row);
    }
    TRegistrationForm& window = form();
    m_prompt.setNextAnswer(Answer::Yes);
    window.action(TRegistrationForm::Command::Delete)->trigger();
    // The question counts the upgrades. The delete removes them and frees both codes.
    EXPECT_EQ(m_prompt.lastShown(),
              QString("Delete Reg #%1?\nThis will Delete 2 Upgrade Record(s)!").arg(regNum));
    EXPECT_TRUE(rows("Registrations").empty());
    EXPECT_TRUE(rows("Upgrades").empty());
    EXPECT_EQ(rows("ProductIDs", Filter::equals(s("UserNum"), QVariant())).size(), 2u);
    EXPECT_EQ(window.windowTitle(), s("0 Registrations"));
}

TEST_F(TRegistrationFormTest, MailEditorWritesOnlyWhileEditingAndEmptiedClears) {
    const int user = addUser("Smith");
    addProduct();
    const int regNum = addRegistration(user, QVariant());
    TRegistrationForm& window = form();
    // Mail is unavailable while browsing.
    EXPECT_FALSE(window.mailAction()->isEnabled()); // no mail while browsing

    window.edit();
    ASSERT_TRUE(window.mailAction()->isEnabled());
    // withModal runs the first lambda on the dialog that the second lambda opens.
    withModal<QDialog>(
        [](QDialog& dialog) {
            EXPECT_EQ(dialog.windowTitle(), s("Registration E-Mail"));
            auto& editor = static_cast<tv::RichTextEditor&>(dialog).editor();
            EXPECT_FALSE(editor.isReadOnly());
            editor.insertPlainText(s("Order 42"));
            dialog.accept();
        },
        [&] { window.mailAction()->trigger(); });
    // After mail is written, the EMail editor shows Yes, and the saved mail shows as "..." in grid
    // column 5.
    EXPECT_EQ(window.inspector().editorText(s("EMail")), s("Yes"));
    ASSERT_TRUE(window.save());
    EXPECT_TRUE(only("Registrations", "RegNum", regNum).text(s("EMail")).contains(s("Order 42")));
    EXPECT_EQ(cell(window.grid(), 0, 5), s("..."));

    // Opened while browsing, the mail editor is read-only.
    withModal<QDialog>(
        [](QDialog& dialog) {
            EXPECT_TRUE(static_cast<tv::RichTextEditor&>(dialog).editor().isReadOnly());
            dialog.reject();
        },
        [&] { window.mailAction()->trigger(); });

    // Emptying the mail stores null, and the editor then shows Empty.
    window.edit();
    withModal<QDialog>(
        [](QDialog& dialog) {
            QTextEdit& editor = static_cast<tv::RichTextEditor&>(dialog).editor();
            editor.selectAll();
            editor.textCursor().removeSelectedText();
            dialog.accept();
        },
        [&] { window.mailAction()->trigger(); });
    ASSERT_TRUE(window.save());
    EXPECT_TRUE(only("Registrations", "RegNum", regNum).isNull(s("EMail")));
    EXPECT_EQ(window.inspector().editorText(s("EMail")), s("Empty"));
}

TEST_F(TRegistrationFormTest, SearchByDateAndByCodeText) {
    const int user = addUser("Smith");
    addProduct();
    // The codes are added in reverse order so that code order and insertion order differ.
    const int codeB = addCode("BBB-2"), codeA = addCode("AAA-1");
    addRegistration(user, codeA, QDate(2026, 1, 10));
    const int second = addRegistration(user, codeB, QDate(2026, 2, 10));
    TRegistrationForm& window = form();

    // Date sorting swaps the search box for a date picker; the chosen date lands on the later
    // registration.
    window.sortList().setCurrentIndex(int(TRegistrationForm::SortEntry::Date));
    EXPECT_TRUE(window.datePicker().isVisibleTo(&window));
    EXPECT_FALSE(window.searchBox().isVisibleTo(&window));
    window.datePicker().setDate(QDate(2026, 2, 1));
    EXPECT_EQ(cursor().value(s("RegNum")).toInt(), second);

    window.sortList().setCurrentIndex(int(TRegistrationForm::SortEntry::Code));
    EXPECT_TRUE(window.codeSearch().isVisibleTo(&window));
    // Starting from the first row shows that the typed code text, not the start position, finds
    // the registration.
    cursor().first();
    type(&window.codeSearch(), s("bb"));
    EXPECT_EQ(cursor().value(s("RegNum")).toInt(), second);
}

TEST_F(TRegistrationFormTest, PickDialogMakesTheChosenRegistrationCurrent) {
    const int user = addUser("Smith");
    addProduct();
    addRegistration(user, QVariant());
    const int second = addRegistration(user, QVariant());
    tv::DataModule& data = m_home.data();
    // Refreshing and moving to the first row gives the dialog a known current row.
    data.mainCursor(tv::tables::Registrations).refresh();
    data.mainCursor(tv::tables::Registrations).first();
    withModal<QDialog>(
        [](QDialog& dialog) {
            EXPECT_EQ(dialog.windowTitle(), s("Pick Registration Record"));
            auto& grid = static_cast<tv::TPickRegRecordForm&>(dialog).grid();
            // Choosing row 1 and accepting makes that registration current and returns true;
            // rejecting returns false.
            grid.setCurrentIndex(grid.model()->index(1, 0));
            dialog.accept();
        },
        [&] { EXPECT_TRUE(tv::TPickRegRecordForm::pick(data, m_main.get())); });
    EXPECT_EQ(data.mainCursor(tv::tables::Registrations).value(s("RegNum")).toInt(), second);
    withModal<QDialog>([](QDialog& dialog) { dialog.reject(); },
              [&] { EXPECT_FALSE(tv::TPickRegRecordForm::pick(data, m_main.get())); });
}

TEST(TRegistrationFormHeights, GrowWithTheGridInSteps) {
    struct Case {
        int grid, upgrades, view;
    };
    // Below a grid height of 172 both heights stay at 104 and 68. They then grow in steps, for
    // example 240 and 196 for grids from 291 to 307, and from 325 on they stay at 254 and 228.
    for (const Case& c : {Case{100, 104, 68}, Case{171, 104, 68}, Case{172, 121, 84}, Case{189, 138, 100},
                          Case{291, 240, 196}, Case{307, 240, 196}, Case{308, 254, 212}, Case{325, 254, 228},
                          Case{600, 254, 228}}) {
        EXPECT_EQ(TRegistrationForm::upgradesHeightFor(c.grid), c.upgrades) << c.grid;
        EXPECT_EQ(TRegistrationForm::upgradeViewHeightFor(c.grid), c.view) << c.grid;
    }
}

} // namespace
