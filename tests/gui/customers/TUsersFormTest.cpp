/*
 * Tests the users window by driving it as a user would: each test opens it through the fixture,
 * types into the inspector's field editors or calls its commands, and then checks the cursor
 * values, the inspector marks, the prompts and the stored rows. Scripted answers and file choices
 * are queued on m_prompt before the call that asks for them. Rows that a test needs beforehand are
 * added straight to the store with addRow, so the window sees them only on open or refresh.
 */
#include "gui/customers/TUsersForm.h"

#include "core/data/DataModule.h"
#include "core/data/FieldNames.h"
#include "core/data/GridModel.h"
#include "core/data/Schema.h"
#include "core/data/TableStore.h"
#include "gui/framework/RecordView.h"
#include "gui/widgets/TableGrid.h"
#include "support_gui/WindowFixture.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>

namespace {

using tv::Filter;
using tv::TUsersForm;
using Answer = tv::PromptService::Answer;

using tv::test::s;

// Helpers that reach the users window, its field editors and its current record by name, so each
// test reads as a sequence of user actions.
class TUsersFormTest : public tv::test::WindowFixture {
  protected:
    // The tests call this again and again and expect the record state to carry over, so it must
    // hand back the window that is already open.
    TUsersForm& users() { return open<TUsersForm>("TUsersForm"); }
    // The inspector's editor widget for one field; tests type into it or click it like a user.
    QWidget* editor(const char* field) { return users().inspector().editor(s(field)); }
    tv::Cursor& cursor() { return users().cursor(); }
    // Adds a Users row straight to the store, bypassing the window, and returns the UserNum the
    // store assigned so other tables can link to it.
    int addUser(const char* last, const char* first) {
        return addRow(s("Users"), {{s("LastName"), s(last)}, {s("FirstName"), s(first)}})
            .integer(s("UserNum"));
    }
};

// A new record gets the default country, and LastName starts marked as required. Add is disabled
// while Save is enabled.
TEST_F(TUsersFormTest, AddChecksLastNameAndMasksThenSaves) {
    users().addRecord();
    EXPECT_EQ(cursor().value(s("Country")).toString(), s("U.S.A."));
    EXPECT_TRUE(users().inspector().isMarked(s("LastName")));
    EXPECT_FALSE(users().action(TUsersForm::Command::Add)->isEnabled());
    EXPECT_TRUE(users().action(TUsersForm::Command::Save)->isEnabled());

    // Saving with LastName empty fails, shows the required message and moves the focus to
    // LastName.
    EXPECT_FALSE(users().saveChanges());
    EXPECT_EQ(m_prompt.lastShown(), s("This field is required"));
    EXPECT_EQ(users().inspector().currentField(), s("LastName"));

    type(editor("LastName"), s("Adams"));
    EXPECT_FALSE(users().inspector().isMarked(s("LastName")));
    // Four digits do not fill the U.S. zip mask, so Zip stays marked and the next save is refused
    // on Zip.
    type(editor("Zip"), s("1234"));
    EXPECT_TRUE(users().inspector().isMarked(s("Zip")));
    type(editor("Phone"), s("555-123-4567"));
    // Clearing the log lets the next check prove that the save showed exactly one message.
    m_prompt.clear();
    EXPECT_FALSE(users().saveChanges());
    EXPECT_EQ(m_prompt.shown(), QStringList{s("This field is required")});
    EXPECT_EQ(users().inspector().currentField(), s("Zip"));

    // Typed after the earlier 1234, this completes the mask, so the stored text is 12345-6789.
    type(editor("Zip"), s("5-6789"));
    click(editor("ValidEmail")); // ticked without an address
    ASSERT_TRUE(users().saveChanges());
    EXPECT_TRUE(users().isBrowsing());
    // The caption carries the record count, which is 1 after the first save.
    EXPECT_EQ(users().windowTitle(), s("1 Users"));
    const auto saved = rows("Users");
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved.front().text(s("Zip")), s("12345-6789"));
    // ValidEmail was ticked with no EMail, so it is stored false.
    EXPECT_EQ(saved.front().value(s("ValidEmail")), QVariant(false));
}

// activated is emitted by hand because setCurrentIndex alone does not emit it, and the form reacts
// only to a pick.
TEST_F(TUsersFormTest, CountryMasksFollowThePickedCountryOnly) {
    users().addRecord();
    type(editor("LastName"), s("Dubois"));
    auto* country = qobject_cast<QComboBox*>(editor("Country"));
    const int canada = country->findText(s("Canada"));
    ASSERT_GE(canada, 0);
    country->setCurrentIndex(canada);
    emit country->activated(canada);
    type(editor("Zip"), s("k1a 0b1"));
    EXPECT_TRUE(users().inspector().isMarked(s("Zip"))); // a blank does not fit a postal code
    clearText(editor("Zip"));
    // A postal code typed in lower case is stored in upper case: k1a0b1 becomes K1A0B1.
    type(editor("Zip"), s("k1a0b1"));
    EXPECT_FALSE(users().inspector().isMarked(s("Zip")));
    EXPECT_EQ(cursor().value(s("Zip")).toString(), s("K1A0B1"));
    // With Canada picked, the phone field has no mask and accepts any text.
    type(editor("Phone"), s("anything"));
    EXPECT_FALSE(users().inspector().isMarked(s("Phone")));

    // Typed, not picked: the Canadian masks stay until the next Add or Edit.
    clearText(editor("Country"));
    type(editor("Country"), s("U.S.A."));
    EXPECT_FALSE(users().inspector().isMarked(s("Zip")));
    ASSERT_TRUE(users().saveChanges());
    // Edit reapplies the masks from the stored U.S.A., so the Canadian zip and the free phone text
    // are now marked.
    users().editRecord();
    EXPECT_TRUE(users().inspector().isMarked(s("Zip")));
    EXPECT_TRUE(users().inspector().isMarked(s("Phone")));
    users().cancelChanges();
}

// Clearing EMail resets ValidEmail, and clicking the box does not set it again while the address
// is empty.
TEST_F(TUsersFormTest, EmptiedAddressClearsValidEmail) {
    addRow(s("Users"), {{s("LastName"), s("Adams")}, {s("EMail"), s("a@b.c")}, {s("ValidEmail"), true}});
    users().editRecord();
    clearText(editor("EMail"));
    EXPECT_FALSE(cursor().value(s("ValidEmail")).toBool());
    click(editor("ValidEmail"));
    EXPECT_FALSE(cursor().value(s("ValidEmail")).toBool());
    ASSERT_TRUE(users().saveChanges());
    EXPECT_EQ(rows("Users").front().value(s("ValidEmail")), QVariant(false));
}

// A LastName change in letter case only still counts as a change, and it is copied into UserName
// of the user's registrations.
TEST_F(TUsersFormTest, LastNameChangeOfCaseOnlyIsCopiedIntoRegistrations) {
    const int user = addUser("smith", "Ann");
    addRow(s("Registrations"), {{s("UserNum"), user}, {s("UserName"), s("smith")}});
    users().editRecord();
    clearText(editor("LastName"));
    type(editor("LastName"), s("Smith"));
    ASSERT_TRUE(users().saveChanges());
    EXPECT_EQ(rows("Registrations").front().text(s("UserName")), s("Smith"));
}

// The user has two registrations, one linked to a fraud-flagged product code and upgraded. The
// prompt counts the registrations, and Yes removes them and their upgrades.
TEST_F(TUsersFormTest, DeleteAsksWithTheRegistrationCountAndCascades) {
    const int user = addUser("Adams", "Ann");
    const int code = addRow(s("ProductIDs"), {{s("ProductNum"), s("SP")},
                                              {s("RegistrationID"), s("X-1")},
                                              {s("UserNum"), user},
                                              {s("Fraud"), true}})
                         .integer(s("ProductIDNum"));
    // The RegNum lets an upgrade hang off this registration, so the test can check the cascade
    // reaches a second level.
    const int reg =
        addRow(s("Registrations"), {{s("UserNum"), user}, {s("ProductIDNum"), code}}).integer(s("RegNum"));
    addRow(s("Registrations"), {{s("UserNum"), user}});
    addRow(s("Upgrades"), {{s("RegNum"), reg}});
    // Rows were added behind the window's back, so the caption is set from the count now; after
    // the delete it must read 0 Users.
    users().setCaptionToRecordCount();

    m_prompt.setNextAnswer(Answer::No);
    users().deleteRecord();
    EXPECT_EQ(m_prompt.lastShown(), s("Delete Ann Adams?\nThis will Delete 2 Registration Record(s)!"));
    EXPECT_EQ(rows("Users").size(), 1u);

    // The product code outlives the delete, with its UserNum emptied instead of the row being
    // removed.
    m_prompt.setNextAnswer(Answer::Yes);
    users().deleteRecord();
    EXPECT_TRUE(rows("Users").empty());
    EXPECT_TRUE(rows("Registrations").empty());
    EXPECT_TRUE(rows("Upgrades").empty());
    EXPECT_TRUE(rows("ProductIDs").front().isNull(s("UserNum")));
    EXPECT_EQ(users().windowTitle(), s("0 Users"));
}

// The registration links to key 1, the key this test relies on the only added user getting.
TEST_F(TUsersFormTest, DeleteIsRefusedWhileARegistrationIsEdited) {
    addUser("Adams", "Ann");
    addRow(s("Registrations"), {{s("UserNum"), 1}});
    // Refreshed first so the module's main Registrations cursor sees the new row; its edit mode is
    // what blocks the user delete.
    tv::Cursor& registrations = m_home.data().mainCursor(tv::tables::Registrations);
    registrations.refresh();
    registrations.edit();
    users().deleteRecord();
    EXPECT_EQ(m_prompt.lastShown(), s("Please Save or Cancel your changes first"));
    registrations.cancel();
    EXPECT_EQ(rows("Users").size(), 1u);
}

TEST_F(TUsersFormTest, ImportAddsCustomersOrReportsTheBadLine) {
    const QString good = m_home.path() + s("/good.txt");
    const QString bad = m_home.path() + s("/bad.txt");
    // Both files use CRLF line ends and are written into the fixture's home folder.
    for (const auto& [path, content] :
         {std::pair{good, QByteArray("LastName,Fraud\r\nAdams,T\r\nBaker,\r\n")},
          std::pair{bad, QByteArray("LastName\r\nCole\r\nDee,x\r\n")}}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    // The next file dialog returns this path without asking.
    m_prompt.setNextFile(good);
    users().importUsers();
    EXPECT_EQ(users().windowTitle(), s("2 Users"));
    EXPECT_EQ(users().model().rowCount(), 2);

    m_prompt.setNextFile(bad);
    users().importUsers();
    EXPECT_EQ(m_prompt.lastShown(),
              s("Line 3 of bad.txt: the line has more values than the header names fields"));
    EXPECT_EQ(rows("Users").size(), 2u);
}

// Yes to saving fails on the empty LastName, so the close is refused and the window stays. No then
// discards the new record and closes.
TEST_F(TUsersFormTest, CloseAsksToSaveAndStaysOpenWhenTheRecordIsInvalid) {
    users().addRecord();
    type(editor("FirstName"), s("Nobody"));
    m_prompt.setNextAnswer(Answer::Yes);
    EXPECT_FALSE(m_main->closeTableWindow(s("TUsersForm")));
    EXPECT_EQ(m_prompt.shown(), (QStringList{s("Save Changes?"), s("This field is required")}));
    ASSERT_NE(m_main->tableWindow(s("TUsersForm")), nullptr);

    m_prompt.setNextAnswer(Answer::No);
    EXPECT_TRUE(m_main->closeTableWindow(s("TUsersForm")));
    EXPECT_TRUE(rows("Users").empty());
}

TEST_F(TUsersFormTest, FraudCustomersAreDrawnInRed) {
    for (const char* name : {"Adams", "Baker", "Cole"})
        addRow(s("Users"), {{s("LastName"), s(name)}, {s("Fraud"), s(name) != s("Baker")}});
    TUsersForm& window = users();
    QApplication::processEvents();
    // Grabs the viewport and samples a pixel just inside the top-right corner of the cell in
    // column 2, away from the border and the text.
    const auto background = [&](int row) {
        tv::TableGrid& grid = window.grid();
        const QImage image = grid.viewport()->grab().toImage();
        const QRect cell = grid.visualRect(window.model().index(row, 2));
        return image.pixelColor(cell.right() - 2, cell.top() + 2);
    };
    EXPECT_EQ(background(0), QColor(0, 0, 255));     // the active row keeps its colour
    EXPECT_EQ(background(1), QColor(240, 202, 166)); // an even row
    EXPECT_EQ(background(2), QColor(Qt::red));
}

} // namespace
