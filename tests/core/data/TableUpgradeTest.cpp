/*
 * Checks that prepareTables brings tables written at older versions up to the current one. New
 * fields must get their defaults, rows and row ids must be kept, and dropped indexes must be
 * rebuilt. A Fees table at version 0, or a table already current, is left alone. The fixture opens
 * a Database in a temporary folder. insertOld writes rows with plain SQL, so tables still in an
 * older shape can be filled before prepareTables runs. Most tests follow the same order:
 * createTable at an old version, insertOld, prepareTables, then read back through TableStore.
 */
#include "core/data/TableUpgrade.h"

#include "core/base/DbError.h"
#include "core/data/Schema.h"
#include "core/data/TableSetup.h"
#include "core/data/TableStore.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tv;

namespace {

class TableUpgradeTest : public ::testing::Test {
  protected:
    // m_db is built in SetUp, after m_dir exists. Since m_db is declared after m_dir, it is
    // destroyed first, so the database is closed before the folder is removed.
    void SetUp() override { m_db = std::make_unique<Database>(databaseFile(m_dir.filePath("Data"))); }

    // Writes rows into a table created at an older version, as an earlier release left it.
    void insertOld(const QString& table, const QVariantMap& values) {
        // Builds quoted column names and numbered placeholders side by side, so they stay aligned.
        // For example, {Description: one, Server: a} gives ("Description","Server") VALUES (?1,?2)
        // with the parameters in the same order.
        QStringList names, marks;
        QVariantList params;
        for (auto it = values.begin(); it != values.end(); ++it) {
            names << '"' + it.key() + '"';
            params << it.value();
            marks << QStringLiteral("?%1").arg(params.size());
        }
        m_db->exec(QStringLiteral("INSERT INTO \"%1\" (%2) VALUES (%3)")
                       .arg(table, names.join(','), marks.join(',')),
                   params);
    }

    QTemporaryDir m_dir;
    std::unique_ptr<Database> m_db;
};

// Every version an earlier release may have written reaches the current one: a table left
// behind would lack the fields the program reads.
TEST(TableUpgrade, EveryOlderVersionOfEveryTableReachesTheCurrentOne) {
    // Each older version gets a fresh database holding only that table at that version;
    // prepareTables must lift it to def.version.
    for (const TableDef& def : schema::allTables()) {
        for (const auto& [version, fields] : def.olderFields) {
            SCOPED_TRACE(def.name.toStdString() + " " + std::to_string(version));
            QTemporaryDir dir;
            Database db(databaseFile(dir.path()));
            db.createTable(def, version);
            prepareTables(db);
            EXPECT_EQ(db.tableVersion(def.name), def.version);
        }
    }
}

TEST_F(TableUpgradeTest, SmtpAccountsThatExistGetTheBatchSizeNewOnesNone) {
    // The description "Test" given here is expected to be empty after the upgrade, while a table
    // that needs no step keeps its description, as the Fees check further down shows.
    m_db->createTable(schema::table("SMTP"), 0, "Test");
    insertOld("SMTP", {{"Description", "one"}, {"Server", "a"}});
    insertOld("SMTP", {{"Description", "two"}, {"Server", "b"}});
    // Deleting row two leaves a gap in the counter before the upgrade; row three still takes
    // number 3.
    m_db->exec("DELETE FROM SMTP WHERE Description = 'two'");
    insertOld("SMTP", {{"Description", "three"}, {"Server", "c"}});
    prepareTables(*m_db);

    EXPECT_EQ(m_db->tableVersion("SMTP"), 3);
    EXPECT_TRUE(m_db->tableDescription("SMTP").isEmpty());
    TableStore store(*m_db, schema::table("SMTP"));
    auto rows = store.select();
    ASSERT_EQ(rows.size(), 2u);
    for (const Record& r : rows) {
        // Rows that existed before the upgrade get a batch size of 10, while a row added
        // afterwards is left null.
        EXPECT_EQ(r.value("MaxEmailsPerLogin").toInt(), 10);
        EXPECT_EQ(r.value("Security"), QVariant(0)); // existing accounts keep speaking plain text
    }
    Record added = store.newRecord();
    added.setValue("Description", "four");
    store.insert(added);
    EXPECT_EQ(added.value("SMTPNum").toInt(), 4); // the counter survives: 2 was deleted before, 3 used
    EXPECT_TRUE(store.read(added.rowId())->isNull("MaxEmailsPerLogin"));
    // The unique index came back with the table.
    Record dup = store.newRecord();
    dup.setValue("Description", "ONE");
    // "ONE" clashes with the stored "one", so the rebuilt unique index on Description compares
    // without letter case.
    EXPECT_THROW(store.insert(dup), DbError);
}

// Version 2 lacks SendToAddress and RawMail, version 3 only RawMail; up to version 4 a unique
// id was unique across all accounts, from 5 on within one account.
TEST_F(TableUpgradeTest, EmailsGainTheirNewFieldsKeepingEverythingElse) {
    // Each version gets its own Data folder and replaces the database made in SetUp, so the three
    // runs do not share a file.
    for (const int version : {2, 3, 4}) {
        SCOPED_TRACE(version);
        m_db =
            std::make_unique<Database>(databaseFile(m_dir.filePath(QStringLiteral("Data%1").arg(version))));
        m_db->createTable(schema::table("EMails"), version);
        // Neither SendToAddress nor RawMail is given, so both must come out null whichever version
        // the table started at.
        insertOld("EMails", {{"Deleted", 0},
                             {"UniqueID", "u1"},
                             {"Subject", "Order"},
                             {"Body", "Last Name: Smith"},
                             {"SenderAddress", "a@b.c"},
                             {"PopNum", 3},
                             {"MailBox", 2},
                             {"Attachments", "x.pdf"},
                             {"ContentType", "text/plain"}});
        prepareTables(*m_db);
        EXPECT_EQ(m_db->tableVersion("EMails"), schema::table("EMails").version);
        const auto rows = TableStore(*m_db, schema::table("EMails")).select();
        ASSERT_EQ(rows.size(), 1u);
        const Record& r = rows.front();
        EXPECT_TRUE(r.isNull("SendToAddress"));
        EXPECT_TRUE(r.isNull("RawMail"));
        EXPECT_EQ(r.text("UniqueID"), "u1");
        EXPECT_EQ(r.text("Body"), "Last Name: Smith");
        EXPECT_EQ(r.text("SenderAddress"), "a@b.c");
        EXPECT_EQ(r.integer("PopNum"), 3);
        EXPECT_EQ(r.text("Attachments"), "x.pdf");
        EXPECT_EQ(r.text("ContentType"), "text/plain");

        TableStore emails(*m_db, schema::table("EMails"));
        // Builds a live mail with UniqueID U1; only PopNum varies between the two inserts below.
        const auto liveMail = [&](int popNum) {
            Record mail = emails.newRecord();
            mail.setValue("Deleted", false);
            mail.setValue("UniqueID", "U1");
            mail.setValue("PopNum", popNum);
            return mail;
        };
        Record otherAccount = liveMail(4);
        // The same id under another account is accepted, while under account 3 it clashes with the
        // stored row.
        EXPECT_NO_THROW(emails.insert(otherAccount));
        Record sameAccount = liveMail(3);
        EXPECT_THROW(emails.insert(sameAccount), DbError);
    }
}

TEST_F(TableUpgradeTest, ParsersWrittenBeforeTheDateOrderReadDatesInTheShortFormatsOrder) {
    m_db->createTable(schema::table("EMailParsers"), 1);
    insertOld("EMailParsers", {{"Description", "Shop"}, {"Subject", "Order"}, {"HasItems", 0}});
    prepareTables(*m_db);
    EXPECT_EQ(m_db->tableVersion("EMailParsers"), schema::table("EMailParsers").version);
    const auto rows = TableStore(*m_db, schema::table("EMailParsers")).select();
    ASSERT_EQ(rows.size(), 1u);
    // Parsers written at version 1 get DateOrder 0 after the upgrade, and their other fields are
    // kept.
    EXPECT_EQ(rows.front().value("DateOrder"), QVariant(0));
    EXPECT_EQ(rows.front().text("Description"), "Shop");
}

// The currencies the program supplied learn their ISO code; the user's own wait for theirs.
TEST_F(TableUpgradeTest, SuppliedCurrenciesGainTheirIsoCodeTheUsersOwnStayBlank) {
    m_db->createTable(schema::table("Currency"), 1);
    // Two rows with Permission 1 and one with Permission 2; only the first two are expected to get
    // an ISO code.
    insertOld("Currency", {{"Name", "Euro"}, {"Symbol", "E"}, {"Permission", 1}});
    insertOld("Currency", {{"Name", "english pound"}, {"Symbol", "L"}, {"Permission", 1}});
    insertOld("Currency", {{"Name", "Swiss Franc"}, {"Symbol", "Fr"}, {"Permission", 2}});
    prepareTables(*m_db);
    EXPECT_EQ(m_db->tableVersion("Currency"), 2);
    QStringList codes;
    for (const Record& row : TableStore(*m_db, schema::table("Currency")).select({}, "CurrencyTableIndex1"))
        codes << row.text("Name") + "=" + row.text("IsoCode");
    EXPECT_EQ(codes, (QStringList{"Euro=EUR", "english pound=GBP", "Swiss Franc="}));
}

// Addresses of 254 characters fit once the tables are widened; the rows stay as they were,
// where they were, and the text that does not fit is refused naming its field, not cut.
TEST_F(TableUpgradeTest, WideningStepsKeepTheRowsAndStoreLongAddressesWhole) {
    m_db->createTable(schema::table("Users"), 1);
    insertOld("Users", {{"LastName", "Smith"}, {"EMail", "smith@example.com"}, {"Phone", "555-0100"}});
    m_db->createTable(schema::table("Bugs"), 0);
    insertOld("Bugs", {{"Description", "Crash"}, {"Email", "bug@example.com"}});
    prepareTables(*m_db);
    EXPECT_EQ(m_db->tableVersion("Users"), 2);
    EXPECT_EQ(m_db->tableVersion("Bugs"), 1);

    TableStore users(*m_db, schema::table("Users"));
    std::vector<Record> rows = users.select();
    ASSERT_EQ(rows.size(), 1u);
    // The row keeps row id 1, so the widening step did not renumber the rows.
    EXPECT_EQ(rows.front().rowId(), 1);
    EXPECT_EQ(rows.front().text("EMail"), "smith@example.com");
    const QString local = QString(64, 'a');
    // 64 + 1 + 189 = 254 characters, the widest address the widened field accepts.
    const QString longest = local + '@' + QString(189, 'b'); // 254 characters
    rows.front().setValue("EMail", longest);
    rows.front().setValue("Phone", "+44 (0)20 7946 0958 ext. 12");
    users.update(rows.front());
    EXPECT_EQ(users.read(1)->text("EMail"), longest);
    EXPECT_EQ(users.read(1)->text("Phone"), "+44 (0)20 7946 0958 ext. 12");

    // One more character makes 255; the update must throw DbError naming the field and both
    // lengths, and the stored value must stay the 254-character one.
    rows.front().setValue("EMail", longest + 'c');
    try {
        users.update(rows.front());
        FAIL() << "an address of 255 characters was stored";
    } catch (const DbError& e) {
        EXPECT_EQ(e.message(), "EMail holds at most 254 characters; the text given has 255");
    }
    EXPECT_EQ(users.read(1)->text("EMail"), longest);
}

TEST_F(TableUpgradeTest, OnlyTheNamedVersionsAreUpgraded) {
    // Fees at 2 is already current, so its description "kept" survives untouched.
    m_db->createTable(schema::table("Fees"), 2, "kept"); // current: nothing to do
    // Versions must take two steps (1 to 2 to 3), and Products three (3 to 6), in one
    // prepareTables call.
    m_db->createTable(schema::table("Versions"), 1);     // two steps in a row
    m_db->createTable(schema::table("Products"), 3);
    insertOld("Versions", {{"ProductIndex", 1}, {"Version", "1.0"}});
    insertOld("Products", {{"ProductNum", "P1"}, {"ProductName", "One"}});
    prepareTables(*m_db);
    EXPECT_EQ(m_db->tableVersion("Fees"), 2);
    EXPECT_EQ(m_db->tableDescription("Fees"), "kept");
    EXPECT_EQ(m_db->tableVersion("Versions"), 3);
    EXPECT_EQ(m_db->tableVersion("Products"), 6);
    EXPECT_EQ(m_db->count("Versions"), 1);
    // Products of older files watch their code stock at the usual threshold and take their
    // codes from the pool, without a key pair.
    const Record product = TableStore(*m_db, schema::table("Products")).select({}).front();
    // Products upgraded from an older file get LowCodeThreshold 20, CodeSource 0, KeyEdition 1 and
    // no private key.
    EXPECT_EQ(product.integer("LowCodeThreshold"), 20);
    EXPECT_EQ(product.value("CodeSource"), 0);
    EXPECT_EQ(product.value("KeyEdition"), 1);
    EXPECT_TRUE(product.isNull("PrivateKey"));
}

TEST(TableUpgradeFeesTest, AFeesTableAtVersionZeroIsLeftAlone) {
    QTemporaryDir dir;
    Database db(databaseFile(dir.filePath("Data")));
    // The table is made by plain SQL, and setTableInfo records version 0. The schema has no field
    // list for Fees version 0, and prepareTables must leave both the version and the description
    // as they were.
    db.exec("CREATE TABLE Fees (FeeIDNum INTEGER PRIMARY KEY AUTOINCREMENT, Description TEXT)");
    db.setTableInfo("Fees", 0, "old");
    prepareTables(db);
    EXPECT_EQ(db.tableVersion("Fees"), 0);
    EXPECT_EQ(db.tableDescription("Fees"), "old");
}

} // namespace

namespace {

TEST_F(TableUpgradeTest, AnIndexAddedByALaterReleaseIsMadeOnOpenWithTheRowsKept) {
    // The first prepareTables creates every table at its current version, so Registrations exists
    // before the insert.
    prepareTables(*m_db);
    insertOld("Registrations", {{"ProductID", "SKETCH"}, {"Quantity", 2}});
    m_db->exec("DROP INDEX \"Registrations.Sales\"");
    // The second call must notice that Registrations.Sales is missing and create it again, without
    // dropping the row inserted before.
    prepareTables(*m_db);

    // sqlite_master keeps the CREATE INDEX text, which shows the collation of each indexed column.
    auto st = m_db->prepare("SELECT sql FROM sqlite_master WHERE name = 'Registrations.Sales'");
    ASSERT_TRUE(st.step());
    // Products compare without case, as everywhere; the numbers keep their own order.
    EXPECT_TRUE(st.columnText(0).contains("\"ProductID\" COLLATE NOCASE, \"Currency\", ")) << st.columnText(0).toStdString();
    EXPECT_EQ(TableStore(*m_db, schema::table("Registrations")).select().size(), 1u);
}

} // namespace
