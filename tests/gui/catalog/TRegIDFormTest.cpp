/*
 * Drives the product registration code pool window through the window fixture. It covers required
 * fields and picks by product number, refusal of duplicate codes regardless of letter case, the
 * free/used filter kept in the settings, what freeing a code by hand does to its fraud mark and
 * its dependents, pick lists that offer to add, and how database changes made elsewhere reach the
 * open window. Tests reach the window through pool() and check results by counting table rows
 * directly with count().
 */
#include "gui/catalog/TRegIDForm.h"

#include "core/base/IniFile.h"
#include "core/data/DataModule.h"
#include "core/data/FieldNames.h"
#include "core/data/GridModel.h"
#include "core/data/Schema.h"
#include "core/data/TableStore.h"
#include "gui/framework/RecordView.h"
#include "support_gui/WindowFixture.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>

namespace {

using tv::Filter;
using tv::TRegIDForm;
using View = tv::CodePool::View;
using Answer = tv::PromptService::Answer;

using tv::test::s;

class TRegIDFormTest : public tv::test::WindowFixture {
  protected:
    TRegIDForm& pool() { return open<TRegIDForm>("TRegIDForm"); }
    QWidget* editor(const char* field) { return pool().inspector().editor(s(field)); }
    tv::Cursor& cursor() { return pool().cursor(); }
    // Builds a TableStore on the app's database for the named table's schema; the default empty
    // filter counts every row.
    qint64 count(const char* table, const Filter& filter = {}) {
        return tv::TableStore(m_home.data().database(), tv::schema::table(s(table))).count(filter);
    }
    // Adds a code for product SP; a null holder leaves the code free.
    int addCode(const char* text, const QVariant& userNum = {}) {
        return addRow(s("ProductIDs"),
                      {{s("ProductNum"), s("SP")}, {s("RegistrationID"), s(text)}, {s("UserNum"), userNum}})
            .integer(s("ProductIDNum"));
    }
    // The pick list must prepare successfully before a choice. Emitting activated makes the window
    // react as to a user's pick.
    void pick(const char* field, int entry) {
        ASSERT_TRUE(pool().preparePickList(s(field)));
        auto* combo = qobject_cast<QComboBox*>(editor(field));
        combo->setCurrentIndex(entry);
        emit combo->activated(entry);
    }
    // Sends a synthetic F4 key press straight to the editor, which tries to drop its pick list.
    void pressF4(const char* field) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_F4, Qt::NoModifier);
        QApplication::sendEvent(editor(field), &press);
    }
};

TEST_F(TRegIDFormTest, AddChecksRequiredFieldsPicksByNumberAndRefusesDuplicates) {
    addRow(s("Products"), {{s("ProductNum"), s("SP")}, {s("ProductName"), s("Sketch Pad")}});
    addRow(s("Users"), {{s("LastName"), s("Adams")}, {s("FirstName"), s("Ann")}});
    pool().addRecord();
    EXPECT_TRUE(pool().inspector().isMarked(s("ProductNum")));
    EXPECT_TRUE(pool().inspector().isMarked(s("RegistrationID")));
    // The filter action is unavailable while a record is being added.
    EXPECT_FALSE(pool().filterAction()->isEnabled());
    EXPECT_FALSE(pool().saveChanges());
    EXPECT_EQ(m_prompt.lastShown(), s("This field is required"));
    EXPECT_EQ(pool().inspector().currentField(), s("ProductNum"));

    type(editor("RegistrationID"), s("ABC-1"));
    type(editor("InstallPassword"), s("secret"));
    pick("ProductNum", 0); // picking a product starts the code over
    EXPECT_EQ(cursor().value(s("ProductNum")).toString(), s("SP"));
    // Both typed values are cleared and the code is marked as required again.
    EXPECT_TRUE(cursor().isNull(s("RegistrationID")));
    EXPECT_TRUE(cursor().isNull(s("InstallPassword")));
    EXPECT_TRUE(pool().inspector().isMarked(s("RegistrationID")));
    EXPECT_FALSE(pool().inspector().isMarked(s("ProductNum")));

    type(editor("RegistrationID"), s("ABC-1"));
    pick("UserNum", 0);
    ASSERT_TRUE(pool().saveChanges());
    EXPECT_EQ(pool().windowTitle(), s("1 Product Registration ID's "));
    // A notEquals filter with an empty value counts codes that have a holder; exactly one does.
    EXPECT_EQ(count("ProductIDs", Filter::notEquals(s("UserNum"), {})), 1);

    // The same text in other letter case is the same code for the product.
    pool().addRecord();
    pick("ProductNum", 0);
    type(editor("RegistrationID"), s("abc-1"));
    EXPECT_FALSE(pool().saveChanges());
    EXPECT_EQ(m_prompt.lastShown(), s("Duplicate Registration # for this product"));
    EXPECT_FALSE(pool().isBrowsing());
    pool().cancelChanges();
    EXPECT_EQ(count("ProductIDs"), 1);
}

TEST_F(TRegIDFormTest, FilterShowsFreeOrUsedCodesAndIsKeptForTheNextOpening) {
    addCode("A-1");
    // One free code and two held ones, for the filter counts below.
    addCode("B-2", 3);
    addCode("C-3", 4);
    EXPECT_EQ(pool().windowTitle(), s("3 Product Registration ID's "));
    EXPECT_EQ(pool().sortList().currentText(), s("Product #"));
    pool().viewAction(View::Free)->trigger();
    // The caption's suffix names the filter and its count follows the filtered rows.
    EXPECT_EQ(pool().windowTitle(), s("1 Product Registration ID's => Showing Free Only"));
    EXPECT_EQ(pool().model().rowCount(), 1);
    pool().viewAction(View::Used)->trigger();
    EXPECT_EQ(pool().windowTitle(), s("2 Product Registration ID's => Showing Used Only"));
    EXPECT_TRUE(pool().viewAction(View::Used)->isChecked());

    ASSERT_TRUE(m_main->closeTableWindow(s("TRegIDForm")));
    // Closing writes the view under the form's section, here 2 for Used. The -1 default makes a
    // missing key fail. Reopening restores the Used view.
    EXPECT_EQ(m_home.settings().store().readInt(s("TRegIDForm"), s("Filter"), -1), 2);
    EXPECT_EQ(pool().view(), View::Used);
    EXPECT_EQ(pool().model().rowCount(), 2);
}

TEST_F(TRegIDFormTest, ClearingTheHolderByHandFreesTheCodeAndItsFraudMark) {
    addRow(s("Products"), {{s("ProductNum"), s("SP")}, {s("ProductName"), s("Sketch Pad")}});
    const int number = addCode("A-1", 5);
    // Marks every code as fraud directly in SQL.
    m_home.data().database().exec(s("UPDATE ProductIDs SET Fraud = 1"));
    pool().editRecord();
    clearText(editor("UserNum"));
    ASSERT_TRUE(pool().saveChanges());
    // Clearing the holder by hand also resets the code's Fraud flag to false.
    EXPECT_EQ(count("ProductIDs", Filter::equals(s("ProductIDNum"), number) &&
                                      Filter::equals(s("UserNum"), {}) && Filter::equals(s("Fraud"), false)),
              1);
}

TEST_F(TRegIDFormTest, ARedRequiredListDropsDownInTheNormalColours) {
    pool().addRecord();
    ASSERT_TRUE(pool().inspector().isMarked(s("ProductNum")));
    auto* combo = qobject_cast<QComboBox*>(editor("ProductNum"));
    // A marked required list is drawn with a red base, but its popup keeps the application's
    // normal base colour.
    EXPECT_EQ(combo->palette().color(QPalette::Base), QColor(Qt::red));
    EXPECT_EQ(combo->view()->palette().color(QPalette::Base), QApplication::palette().color(QPalette::Base));
    pool().cancelChanges();
}

TEST_F(TRegIDFormTest, TypedProductMustNameAnExistingProduct) {
    addRow(s("Products"), {{s("ProductNum"), s("SP")}, {s("ProductName"), s("Sketch Pad")}});
    pool().addRecord();
    // Text that names no product keeps the editor marked, and the save is refused with focus
    // returned to ProductNum.
    type(editor("ProductNum"), s("Sketch"));
    type(editor("RegistrationID"), s("ABC-1"));
    EXPECT_TRUE(pool().inspector().isMarked(s("ProductNum")));
    EXPECT_FALSE(pool().saveChanges());
    EXPECT_EQ(m_prompt.lastShown(), s("\"Sketch\" is not a product: choose one from the list"));
    EXPECT_EQ(pool().inspector().currentField(), s("ProductNum"));
    EXPECT_EQ(count("ProductIDs"), 0);

    // A product's number, in any letter case, names it.
    clearText(editor("ProductNum"));
    // "sp" is matched to the product number SP and stored as "SP".
    type(editor("ProductNum"), s("sp"));
    EXPECT_FALSE(pool().inspector().isMarked(s("ProductNum")));
    ASSERT_TRUE(pool().saveChanges());
    EXPECT_EQ(count("ProductIDs", Filter::equals(s("ProductNum"), s("SP"))), 1);
}

TEST_F(TRegIDFormTest, DeletingACodeFreedByHandKeepsTheSaleThatStillCarriesIt) {
    addRow(s("Products"), {{s("ProductNum"), s("SP")}, {s("ProductName"), s("Sketch Pad")}});
    // Code held by user 7 and carried by a registration and an upgrade.
    const int number = addCode("A-1", 7);
    const int regNum =
        addRow(s("Registrations"), {{s("UserNum"), 7}, {s("ProductIDNum"), number}, {s("Price"), 19.99}})
            .integer(s("RegNum"));
    addRow(s("Upgrades"), {{s("RegNum"), regNum}, {s("ProductIDNum"), number}});
    pool().editRecord();
    // Freeing the code by hand leaves the registration and the upgrade still carrying its number,
    // which the delete question then reports.
    clearText(editor("UserNum"));
    ASSERT_TRUE(pool().saveChanges());

    m_prompt.setNextAnswer(Answer::Yes);
    pool().deleteRecord();
    EXPECT_EQ(
        m_prompt.lastShown(),
        s("Delete Prod ID #%1?\n1 Registration Record(s) still carry this code's number: they are kept and "
          "only lose the code.\n1 Upgrade Record(s) still carry this code's number: they are kept and "
          "only lose the code.")
            .arg(number));
    EXPECT_EQ(count("ProductIDs"), 0);
    // The registration survives with its price and only its ProductIDNum set to null.
    EXPECT_EQ(
        count("Registrations", Filter::equals(s("ProductIDNum"), {}) && Filter::equals(s("Price"), 19.99)),
        1);
    EXPECT_EQ(count("Upgrades", Filter::equals(s("ProductIDNum"), {})), 1);
}

TEST_F(TRegIDFormTest, EmptyPickListsOfferToAddOneInstead) {
    pool().addRecord();
    m_prompt.setNextAnswer(Answer::No);
    // Answering No opens nothing. Answering Yes for users opens the users window already in insert
    // mode.
    pressF4("ProductNum");
    EXPECT_EQ(m_prompt.lastShown(), s("No Products, Do you want to Add One Now?"));
    EXPECT_EQ(m_main->tableWindow(s("TProductsForm")), nullptr);

    m_prompt.setNextAnswer(Answer::Yes);
    pressF4("UserNum");
    EXPECT_EQ(m_prompt.lastShown(), s("No Users, Do you want to Add One Now?"));
    auto* users = dynamic_cast<tv::TableWindow*>(m_main->tableWindow(s("TUsersForm")));
    ASSERT_NE(users, nullptr);
    EXPECT_EQ(users->cursor().state(), tv::CursorState::Insert); // "Yes" starts adding
    EXPECT_TRUE(m_prompt.allAnswersUsed());
}

// A registration elsewhere takes a code: the open pool window shows it taken at once.
TEST_F(TRegIDFormTest, ChangesMadeElsewhereShowInTheOpenWindow) {
    const int number = addCode("A-1");
    pool().setView(View::Free);
    ASSERT_EQ(pool().model().rowCount(), 1);
    tv::Database& db = m_home.data().database();
    // A direct SQL update. Processing events lets the change notice reach the window, which drops
    // the now-taken code from the free view.
    db.exec(s("UPDATE ProductIDs SET UserNum = 7 WHERE ProductIDNum = ?"), {number});
    QApplication::processEvents();
    EXPECT_EQ(pool().model().rowCount(), 0);
    EXPECT_TRUE(pool().windowTitle().startsWith(s("0 ")));
}

TEST_F(TRegIDFormTest, DeleteNamesWhatGoesAndWaitsForRegistrationEdits) {
    // Here the code is still held by user 7, so the delete takes its registration and both
    // upgrades instead of keeping them.
    const int number = addCode("A-1", 7);
    const int regNum =
        addRow(s("Registrations"), {{s("UserNum"), 7}, {s("ProductIDNum"), number}}).integer(s("RegNum"));
    for (int i = 0; i < 2; ++i)
        addRow(s("Upgrades"), {{s("RegNum"), regNum}, {s("ProductIDNum"), number}});
    pool();

    tv::Cursor& registrations = m_home.data().mainCursor(tv::tables::Registrations);
    registrations.refresh();
    // An open edit on the registrations main cursor blocks the delete with a prompt.
    registrations.edit();
    pool().deleteRecord();
    EXPECT_EQ(m_prompt.lastShown(), s("Please Save or Cancel your changes first"));
    registrations.cancel();

    m_prompt.setNextAnswer(Answer::No);
    pool().deleteRecord();
    EXPECT_EQ(m_prompt.lastShown(), s("Delete Prod ID #%1?\nThis will Delete 1 Registration Record(s)!\n"
                                      "This will Delete 2 Upgrade Record(s)!")
                                        .arg(number));
    EXPECT_EQ(count("ProductIDs"), 1);

    m_prompt.setNextAnswer(Answer::Yes);
    pool().deleteRecord();
    // All three tables are empty after the confirmed delete.
    EXPECT_EQ(count("ProductIDs") + count("Registrations") + count("Upgrades"), 0);
    EXPECT_EQ(pool().windowTitle(), s("0 Product Registration ID's "));
}

} // namespace
