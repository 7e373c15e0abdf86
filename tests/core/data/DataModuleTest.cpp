/*
 * Tests of the data module that sits over a test home's database: seeding and numbering of value
 * lists on a new home, defaults for newly inserted records, how changed rows reach open cursors,
 * display and money texts, code assignment and starting over. Each test builds its own test home,
 * takes its data module and works mostly through the module's main and lookup cursors. Some steps
 * write through a TableStore or a second connection instead, so that the module sees the change
 * only when announceChanges or noticeOutsideChanges is called.
 */
#include "core/base/StringRes.h"
#include "core/data/FieldNames.h"
#include "core/data/Schema.h"
#include "core/data/TableSetup.h"
#include "core/data/TableStore.h"
#include "support/TestHome.h"

#include <gtest/gtest.h>

using namespace tv;

namespace {

// Reads every record of a table through a TableStore with an empty filter, in the order of the
// table's primary index, and pairs the integer field with the text field. The order is the
// index's, not the numbers', which is why the MailBoxes check below expects number 2 before number
// 1.
std::vector<std::pair<int, QString>> rows(Database& db, const char* table, const char* number,
                                          const char* text) {
    std::vector<std::pair<int, QString>> out;
    for (const Record& r :
         TableStore(db, schema::table(table)).select(Filter{}, schema::table(table).primaryIndex().name))
        out.emplace_back(r.integer(number), r.text(text));
    return out;
}

TEST(DataModuleTest, NewHomeIsSeededAndNumberedAndReseededWhenEmptied) {
    test::TestHome home;
    Database& db = home.data().database();
    EXPECT_EQ(rows(db, "MailBoxes", "MailBoxNum", "Description"),
              (std::vector<std::pair<int, QString>>{{2, "In"}, {1, "Out"}}));
    const auto bugs = rows(db, "BugTrackCustom", "IndexNum", "Description");
    // The sampled entries show numbering from 1 in primary-index order: position 0 holds number 1,
    // position 14 holds number 15.
    ASSERT_EQ(bugs.size(), 15u);
    EXPECT_EQ(bugs[0], std::make_pair(1, QString("Logged")));
    EXPECT_EQ(bugs[4], std::make_pair(5, QString("Program")));
    EXPECT_EQ(bugs[8], std::make_pair(9, QString("Win95 or greater")));
    EXPECT_EQ(bugs[14], std::make_pair(15, QString("Windows XP")));
    const auto requests = rows(db, "RequestTrackCustom", "IndexNum", "Description");
    ASSERT_EQ(requests.size(), 8u);
    EXPECT_EQ(requests[3], std::make_pair(4, QString("Implemented")));
    EXPECT_EQ(requests[4], std::make_pair(5, QString("Program")));
    EXPECT_EQ(rows(db, "Currency", "CurrencyNum", "Name"),
              (std::vector<std::pair<int, QString>>{{1, "U.S. Dollar"},
                                                    {2, "Canadian Dollar"},
                                                    {3, "Australian Dollar"},
                                                    {4, "English Pound"},
                                                    {5, "Euro"}}));
    // Every table's stored version must equal its schema version once the home is opened; the
    // failure message names the table.
    for (const TableDef& def : schema::allTables())
        EXPECT_EQ(db.tableVersion(def.name), def.version) << def.name.toStdString();

    // Emptied value lists come back on the next open; a list with a record is left alone.
    db.emptyTable("BugTrackCustom");
    // Leaves exactly one record in RequestTrackCustom, so that list is not empty on reopen and
    // must not be seeded again.
    db.exec("DELETE FROM RequestTrackCustom WHERE IndexNum > 1");
    home.reopen();
    EXPECT_EQ(home.data().database().count("BugTrackCustom"), 15);
    // The reseeded list starts again at number 1 rather than carrying on from the deleted numbers.
    EXPECT_EQ(rows(home.data().database(), "BugTrackCustom", "IndexNum", "Description")[0].first, 1);
    EXPECT_EQ(home.data().database().count("RequestTrackCustom"), 1);
}

TEST(DataModuleTest, NewRecordsGetTheirDefaults) {
    test::TestHome home;
    // The setting is written before the first insert because the Country default is read from it
    // when the record is inserted.
    home.settings().setText(SettingKey::DefaultCountry, "Canada");
    DataModule& data = home.data();
    Cursor& users = data.mainCursor(tables::Users);
    users.insert();
    EXPECT_EQ(users.value("Country").toString(), "Canada");
    // Filling in defaults does not count as a modification of the new record.
    EXPECT_FALSE(users.isModified());
    users.setValue("LastName", "Doe");
    users.post();

    Cursor& products = data.mainCursor(tables::Products);
    products.insert();
    products.setValue("ProductNum", "TV");
    products.setValue("ProductName", "Tallyvane");
    products.setValue("UpgradePrice", 9.5);
    // This product's upgrade price of 9.5 and version 3 are what the upgrade inserted below is
    // expected to pick up.
    products.setValue("VersionNum", 3);
    products.post();

    Cursor& registrations = data.mainCursor(tables::Registrations);
    registrations.insert();
    EXPECT_EQ(registrations.value("Quantity").toInt(), 1);
    EXPECT_EQ(registrations.value("DateBought").toDate(), QDate::currentDate());
    EXPECT_EQ(registrations.value("Currency").toInt(), 1); // U.S. English
    // The registration's ProductID is in lower case while the product was posted as "TV"; the
    // upgrade checks below still expect this product's version and price.
    registrations.setValue("ProductID", "tv");
    registrations.setValue("UserNum", users.value("UserNum"));
    registrations.setValue("ProductIDNum", 41);
    registrations.post();

    home.settings().setBool(SettingKey::NewUpgradeRegIDBlank, false);
    Cursor& upgrades = data.mainCursor(tables::Upgrades);
    upgrades.insert();
    EXPECT_EQ(upgrades.value("ProductID").toString(), "tv");
    // The new upgrade takes its product and registration number from the registration cursor's
    // current record.
    EXPECT_EQ(upgrades.value("RegNum"), registrations.value("RegNum"));
    EXPECT_EQ(upgrades.value("CurrVersionNum").toInt(), 3);
    EXPECT_DOUBLE_EQ(upgrades.value("Price").toDouble(), 9.5);
    upgrades.setValue("ProductIDNum", 77);
    upgrades.post();

    // The carried code is the last upgrade's; a new upgrade gets it while the setting is off.
    data.carryCode();
    // After carryCode the carried code is the ProductIDNum of the last upgrade posted, 77.
    EXPECT_EQ(data.carriedCode().toInt(), 77);
    upgrades.insert();
    EXPECT_EQ(upgrades.value("ProductIDNum").toInt(), 77);
    upgrades.cancel();

    // A registration without a code carries none: its new upgrade has no code, not code 0.
    registrations.insert();
    registrations.setValue("ProductID", "tv");
    registrations.setValue("UserNum", users.value("UserNum"));
    // This registration has a ProductIndex but no ProductIDNum, so there is no code to carry.
    registrations.setValue("ProductIndex", 5);
    registrations.post();
    data.carryCode();
    EXPECT_TRUE(data.carriedCode().isNull());
    upgrades.insert();
    EXPECT_TRUE(upgrades.value("ProductIDNum").isNull());
    EXPECT_EQ(upgrades.value("ProductIndex").toInt(), 5); // its versions can be chosen at once
    upgrades.cancel();

    Cursor& items = data.mainCursor(tables::EMailParserItems);
    items.insert();
    EXPECT_EQ(items.value("DataRules").toInt(), 2);
    EXPECT_EQ(items.value("Positioning").toInt(), 1);
    EXPECT_TRUE(items.value("MatchCaseSensitive").toBool());
    items.cancel();
    Cursor& bugs = data.mainCursor(tables::Bugs);
    bugs.insert();
    // The defaults 1, 5 and 9 are the numbers of the seeded BugTrackCustom entries "Logged",
    // "Program" and "Win95 or greater" checked in the first test.
    EXPECT_EQ(bugs.value("Status").toInt(), 1);
    EXPECT_EQ(bugs.value("ProblemType").toInt(), 5);
    EXPECT_EQ(bugs.value("OS").toInt(), 9);
    bugs.cancel();
}

// Rules write through their own stores; whoever wrote announces, and every cursor on the table
// shows the rows anew, whichever window it serves, except one that is being edited.
TEST(DataModuleTest, ChangedRowsShowInEveryCursorOnTheirTableButOneBeingEdited) {
    test::TestHome home;
    DataModule& data = home.data();
    Cursor& users = data.mainCursor(tables::Users);
    users.insert();
    users.setValue("LastName", "Doe");
    users.post();
    // Clears the changes already pending, so the handler connected below records only what the
    // later writes change.
    data.announceChanges(); // the opening's seeding and this customer
    Cursor& lookup = data.lookupCursor(Lookup::Users);
    ASSERT_EQ(lookup.value("LastName").toString(), "Doe");
    QStringList announced;
    QObject::connect(&data, &DataModule::tablesChanged,
                     [&announced](const QStringList& tables) { announced = tables; });
    // Writes straight through a TableStore and bypasses every cursor; the cursors show the new
    // name only after a later announceChanges call.
    auto rename = [](Database& db, const char* name) {
        const TableStore store(db, schema::table("Users"));
        Record user = store.select().front();
        user.setValue("LastName", name);
        store.update(user);
    };

    rename(data.database(), "Roe");
    data.announceChanges();
    EXPECT_EQ(lookup.value("LastName").toString(), "Roe");
    EXPECT_EQ(users.value("LastName").toString(), "Roe");
    EXPECT_EQ(announced, QStringList{"Users"});

    users.edit();
    users.setValue("FirstName", "Jo");
    // anyEditing is true only for a list that holds a table with a cursor in edit.
    EXPECT_TRUE(data.anyEditing({"Users"}));
    EXPECT_FALSE(data.anyEditing({"Products", "Registrations"}));
    rename(data.database(), "Poe");
    data.announceChanges();
    // The cursor being edited keeps its unposted value, while the lookup cursor on the same table
    // still shows the new name.
    EXPECT_EQ(users.value("FirstName").toString(), "Jo");
    EXPECT_EQ(lookup.value("LastName").toString(), "Poe");
    users.cancel();

    // Another connection (a mail job, a second program) says nothing: its rows show when the
    // program is looked at again.
    {
        // A second connection to the same file; its scope closes it before the module is told to
        // look again.
        Database other(databaseFile(home.home().dataDir()));
        rename(other, "Moe");
    }
    data.noticeOutsideChanges();
    EXPECT_EQ(lookup.value("LastName").toString(), "Moe");
    EXPECT_EQ(users.value("LastName").toString(), "Moe");
}

TEST(DataModuleTest, DisplayTexts) {
    test::TestHome home;
    DataModule& data = home.data();
    // Builds a record with only the one field set and asks the module for that field's text, so
    // each case depends on nothing but the table, the field and the value.
    auto text = [&](const char* table, const char* field, const QVariant& value) {
        Record r(schema::table(table));
        r.setValue(field, value);
        return data.displayText(r, *schema::table(table).field(field));
    };
    struct Case {
        const char* table;
        const char* field;
        QVariant value;
        QString shown;
    };
    // A number outside a field's list, or one belonging to another list, shows as empty text.
    const std::vector<Case> cases = {
        {"Bugs", "Priority", 3, "High"},
        {"Bugs", "Priority", 0, ""},
        {"Requests", "Priority", 4, ""},
        {"Bugs", "Status", 4, "Fixed"},
        {"Bugs", "OS", 15, "Windows XP"},
        {"Bugs", "OS", 4, ""}, // a status number, not an operating system
        {"Requests", "RequestType", 8, "Documentation"},
        {"Registrations", "NumUpgrades", 0, "No"},
        {"Registrations", "NumUpgrades", 2, "Yes"},
        {"EMailParsers", "HasItems", 0, "Empty"},
        {"EMailParsers", "HasItems", 3, "..."},
        {"RegistrationReplys", "Text", "", ""},
        {"RegistrationReplys", "Text", "<p>Hi</p>", "..."},
        {"EMailParserItems", "Token", QString("Name:  ") + QChar(255), "Name:  "},
        {"EMailParserItems", "ForwardCopy", false, "Back"},
        {"Pop3", "DeleteFromServer", 2, "After Deleted"},
        {"RegistrationReplys", "EMailAttachment", 1, "Static"},
        {"EMails", "New", true, "Yes"},
        {"EMails", "New", false, ""},
        {"Fees", "PercentFee", 12.5, "12.5%"},
        {"Products", "Price", 1234.5, "1,234.50"},
    };
    // A failing case is reported with its table and field names.
    for (const Case& c : cases)
        EXPECT_EQ(text(c.table, c.field, c.value), c.shown) << c.table << "." << c.field;
}

TEST(DataModuleTest, MoneyShowsInTheRecordsCurrency) {
    test::TestHome home;
    DataModule& data = home.data();
    Record r(schema::table("Registrations"));
    r.setValue("Price", 1234.5);
    // Currency 5 gives a point for thousands and a comma for decimals, while currency 1 gives the
    // default separators.
    r.setValue("Currency", 5);
    EXPECT_EQ(data.moneyText(r, "Price"), "1.234,50");
    r.setValue("Currency", 1);
    EXPECT_EQ(data.moneyText(r, "Price"), "1,234.50");
    r.setValue("Currency", 99); // unknown currency: the default separators
    EXPECT_EQ(data.moneyText(r, "Price"), "1,234.50");
    // A null price shows as empty text, not as zero.
    r.setValue("Price", QVariant());
    EXPECT_EQ(data.moneyText(r, "Price"), "");
    EXPECT_EQ(data.defaultMoneyFormat().decimal, '.');
    EXPECT_EQ(data.decimalMaskPiece(), ".");
}

TEST(DataModuleTest, EuroAsDefaultCurrencyChangesSeparatorsAndMaskPieces) {
    // A German locale makes currency 5 the default, and the default symbol and decimal separator
    // follow from it.
    test::TestHome home(QLocale(QLocale::German, QLocale::Germany));
    DataModule& data = home.data();
    EXPECT_EQ(home.settings().intValue(SettingKey::DefaultCurrency), 5);
    EXPECT_EQ(data.defaultMoneyFormat().symbol, QString::fromUtf8("\u20ac"));
    EXPECT_EQ(data.decimalMaskPiece(), ";,");
    Record p(schema::table("Products"));
    p.setValue("Price", 1234.5);
    EXPECT_EQ(data.moneyText(p, "Price"), "1.234,50");
    // Percentages follow the default decimal separator in every grid.
    Record fees(schema::table("Fees"));
    fees.setValue("PercentFee", 12.5);
    // The same percentage that shows as "12.5%" under the default locale shows with a comma here.
    EXPECT_EQ(data.displayText(fees, *fees.def().field("PercentFee")), "12,5%");
}

TEST(DataModuleTest, AddCodeAssignsOrReportsADuplicate) {
    test::TestHome home;
    DataModule& data = home.data();
    Cursor& registrations = data.mainCursor(tables::Registrations);
    registrations.insert();
    registrations.setValue("ProductID", "P1");
    // A call that succeeds returns nothing and writes a new positive ProductIDNum into the
    // registration being inserted.
    EXPECT_FALSE(data.addCode("AAA-1", "P1", false));
    const int code = registrations.value("ProductIDNum").toInt();
    EXPECT_GT(code, 0);
    registrations.post();
    registrations.edit();
    // Codes are compared without regard to case within a product, so "aaa-1" matches the stored
    // "AAA-1" and the call returns the duplicate message.
    EXPECT_EQ(data.addCode("aaa-1", "P1", false)->message, StringRes::DuplicateCode);
    EXPECT_EQ(registrations.value("ProductIDNum").toInt(), code); // unchanged
    registrations.cancel();
    // The same code text under a different product is accepted.
    EXPECT_FALSE(data.addCode("AAA-1", "P2", false)); // the same text for another product
}

TEST(DataModuleTest, StartOverIsOfferedForSampleDataAndClearsEverything) {
    test::TestHome home;
    DataModule& data = home.data();
    EXPECT_FALSE(data.startOverOffered());
    Database& db = data.database();
    // Marking Registrations with this table info is what makes starting over available.
    db.setTableInfo("Registrations", 3, "Test");
    EXPECT_TRUE(data.startOverOffered());
    Cursor& users = data.mainCursor(tables::Users);
    users.insert();
    users.setValue("LastName", "Sample");
    users.post();
    // Starting over removes every user record, seeds the value lists again (five currencies),
    // leaves the cursors empty and not editing, and withdraws the offer.
    data.startOver();
    EXPECT_EQ(data.database().count("Users"), 0);
    EXPECT_EQ(data.database().count("Currency"), 5);
    EXPECT_TRUE(data.mainCursor(tables::Users).isEmpty());
    EXPECT_FALSE(data.anyTableEditing());
    EXPECT_FALSE(data.startOverOffered());
}

} // namespace
