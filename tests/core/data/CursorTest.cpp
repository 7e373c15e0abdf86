/*
 * Tests Cursor, which walks one table in the order of a chosen index, limited by a key range and a
 * filter, and edits it through insert, edit, post and cancel. Each test gets a fresh database file
 * in a temporary folder with the tables prepared. Walk order is checked in both directions against
 * the order SQLite returns for the cursor's own scope SQL and ORDER BY text. Other tests cover
 * scope changes and their signal, and bookmarks of deleted rows. They also cover key-violation and
 * length errors that leave the record in edit, and transactions that span tables and nest.
 */
#include "core/data/Cursor.h"

#include "core/base/DbError.h"
#include "core/data/IndexOrder.h"
#include "core/data/Schema.h"
#include "core/data/TableSetup.h"

#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

using namespace tv;

namespace {

class CursorTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        // The database must exist before prepareTables creates its tables in it.
        m_db = std::make_unique<Database>(databaseFile(m_dir.filePath("Data")));
        prepareTables(*m_db);
    }

    qint64 addUser(const QVariant& last, const QVariant& first, const QVariant& email = {}) {
        TableStore store(*m_db, schema::table("Users"));
        Record r = store.newRecord();
        r.setValue("LastName", last);
        r.setValue("FirstName", first);
        r.setValue("EMail", email);
        // insert gives r its row id, which the tests use to move the cursor.
        store.insert(r);
        return r.rowId();
    }

    // The row ids in the order SQLite itself gives for the cursor's index and scope.
    std::vector<qint64> expectedOrder(const Cursor& c) {
        QVariantList params;
        // scopeSql appends the values for its placeholders to params in order, so bindAll binds
        // each one in place.
        const QString where = c.scopeSql(params);
        auto st = m_db->prepare(QStringLiteral("SELECT rowid FROM \"%1\" WHERE %2 ORDER BY %3")
                                    .arg(c.def().name, where, c.order().orderBy()));
        st.bindAll(params);
        std::vector<qint64> ids;
        while (st.step())
            ids.push_back(st.columnInt(0));
        return ids;
    }

    // first returns false on an empty scope, which gives an empty list.
    static std::vector<qint64> walkForward(Cursor& c) {
        std::vector<qint64> ids;
        for (bool ok = c.first(); ok; ok = c.next())
            ids.push_back(c.rowId());
        return ids;
    }
    static std::vector<qint64> walkBackward(Cursor& c) {
        std::vector<qint64> ids;
        for (bool ok = c.last(); ok; ok = c.prior())
            ids.insert(ids.begin(), c.rowId());
        return ids;
    }

    QTemporaryDir m_dir;
    std::unique_ptr<Database> m_db;
};

// Duplicate keys, nulls and mixed case must neither skip nor repeat a row in either direction.
TEST_F(CursorTest, WalksEveryIndexInOrderBothWays) {
    addUser("smith", "Anna", "a@x.org");
    addUser("Smith", QVariant(), QVariant());
    addUser("SMITH", "anna", "b@x.org");
    addUser("Adams", "Zed", QVariant());
    addUser("Zorn", QVariant(), "a@x.org");
    // This row repeats the first one exactly, so only the row id can tell them apart in any index.
    addUser("smith", "Anna", "a@x.org");
    // Every index the Users schema declares is walked, and each must hold all six rows.
    for (const IndexDef& index : schema::table("Users").indexes) {
        Cursor c(*m_db, schema::table("Users"), index.name);
        const auto expected = expectedOrder(c);
        ASSERT_EQ(expected.size(), 6u) << index.name.toStdString();
        EXPECT_EQ(walkForward(c), expected) << index.name.toStdString();
        EXPECT_EQ(walkBackward(c), expected) << index.name.toStdString();
    }
}

TEST_F(CursorTest, DescendingIndexWithNullsWalksBothWays) {
    TableStore store(*m_db, schema::table("Registrations"));
    // Two nulls and two equal dates make ties in the descending order.
    const QList<QVariant> dates = {QDate(2024, 1, 5),  QVariant(), QDate(2024, 1, 5),
                                   QDate(2023, 12, 1), QVariant(), QDate(2025, 2, 2)};
    for (const QVariant& d : dates) {
        Record r = store.newRecord();
        r.setValue("DateBought", d);
        store.insert(r);
    }
    Cursor c(*m_db, schema::table("Registrations"), "DateBoughtDesc");
    const auto expected = expectedOrder(c);
    EXPECT_EQ(walkForward(c), expected);
    EXPECT_EQ(walkBackward(c), expected);
    c.first();
    // The latest date comes first, and record numbers count from 1 at the first row to 6 at the
    // last.
    EXPECT_EQ(c.value("DateBought").toDate(), QDate(2025, 2, 2));
    EXPECT_EQ(c.recordNumber(), 1);
    c.last();
    EXPECT_EQ(c.recordNumber(), 6);
}

// Paging in key order from a key that holds a null (no middle initial) must seek the index,
// not scan it from the first row: a page deep in a million customers took a tenth of a second.
TEST_F(CursorTest, PagingFromAKeyWithANullSeeksTheIndex) {
    const TableDef& users = schema::table("Users");
    const IndexOrder order(users, *users.index("NameIndex"));
    QVariantList params;
    // The key gives last, first and middle name with the middle left null, followed by 5; after
    // builds the WHERE text for rows past it and appends its values to params.
    const QString after = order.after({"Smith", "Ann", QVariant(), 5}, params);
    auto plan = m_db->prepare(QStringLiteral("EXPLAIN QUERY PLAN SELECT rowid FROM Users WHERE %1 ORDER BY %2 LIMIT 200")
                                  .arg(after, order.orderBy()));
    plan.bindAll(params);
    QStringList steps;
    // Column 3 of EXPLAIN QUERY PLAN holds each step's description, and exactly one SEARCH step is
    // expected.
    while (plan.step())
        steps << plan.columnText(3);
    EXPECT_EQ(steps.filter("SEARCH").size(), 1) << steps.join("; ").toStdString();
}

TEST_F(CursorTest, RangeFilterLocateAndCount) {
    TableStore codes(*m_db, schema::table("ProductIDs"));
    const QList<std::tuple<QString, QString, QVariant>> rows = {
        {"P1", "AAA", QVariant()}, {"P1", "BBB", 7}, {"P2", "AAA", QVariant()}, {"p1", "CCC", QVariant()}};
    for (const auto& [product, code, user] : rows) {
        Record r = codes.newRecord();
        r.setValue("ProductNum", product);
        r.setValue("RegistrationID", code);
        r.setValue("UserNum", user);
        codes.insert(r);
    }
    Cursor c(*m_db, schema::table("ProductIDs"), "ProductNum");
    c.setRange({"P1"}); // case-insensitive index: "p1" belongs to the range
    // The range holds P1 AAA, P1 BBB and p1 CCC; P2 lies outside it.
    EXPECT_EQ(c.recordCount(), 3);
    // Inside the range, AAA and CCC have no user; the added UserNum = 7 case brings in BBB.
    c.setFilter(Filter::parse("UserNum = NULL"));
    EXPECT_EQ(c.recordCount(), 2);
    c.setFilter(Filter::parse("UserNum = NULL or UserNum = 7"));
    EXPECT_EQ(c.recordCount(), 3);
    c.cancelRange();
    // Without the range, only BBB has both a user and product P1.
    c.setFilter(Filter::parse("(UserNum <> NULL) and ProductNum = 'P1'"));
    EXPECT_EQ(c.recordCount(), 1);
    c.clearFilter();
    // The third argument makes the search ignore letter case, so "ccc" finds the CCC row of p1;
    // without it nothing matches.
    EXPECT_TRUE(c.locate({"RegistrationID"}, {"ccc"}, true));
    EXPECT_EQ(c.value("ProductNum").toString(), "p1");
    EXPECT_FALSE(c.locate({"RegistrationID"}, {"ccc"}, false));
    // An unknown field parses but is refused when set on the cursor, while a second statement
    // after a semicolon is refused by parse itself.
    EXPECT_THROW(c.setFilter(Filter::parse("NoSuchField = 1")), std::invalid_argument);
    EXPECT_THROW(Filter::parse("UserNum = 1; DROP TABLE Users"), std::invalid_argument);
}

// Views re-read the scope when it changes: by then the cursor must stand inside it, and one
// change is announced once.
TEST_F(CursorTest, ScopeChangeIsAnnouncedOnceWithTheCursorInside) {
    TableStore codes(*m_db, schema::table("ProductIDs"));
    for (const auto& [product, code, user] : QList<std::tuple<QString, QString, QVariant>>{
             {"P1", "AAA", QVariant()}, {"P1", "BBB", 7}, {"P2", "CCC", QVariant()}, {"P2", "DDD", 7}}) {
        Record r = codes.newRecord();
        r.setValue("ProductNum", product);
        r.setValue("RegistrationID", code);
        r.setValue("UserNum", user);
        codes.insert(r);
    }
    Cursor c(*m_db, schema::table("ProductIDs"), "ProductNum");
    int announced = 0;
    // The handler checks the position at the moment the signal fires, not after the change
    // returns.
    QObject::connect(&c, &Cursor::scopeChanged, [&] {
        ++announced;
        EXPECT_TRUE(c.isEmpty() || c.inScope(c.rowId()))
            << c.value("RegistrationID").toString().toStdString();
    });
    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"range", [&] { c.setRange({"P2"}); }},
        {"filter", [&] { c.setFilter(Filter::parse("UserNum = 7")); }},
        {"index", [&] { c.setIndex("ProductNum"); }},
        {"scope", [&] { c.setScope("ProductNum", QVariantList{"P1"}, Filter::parse("UserNum = NULL")); }},
        {"no range", [&] { c.cancelRange(); }},
        {"empty", [&] { c.setScope("ProductNum", QVariantList{"P9"}, {}); }},
        {"cleared while empty", [&] { c.clearScope(); }},
    };
    for (const auto& [name, change] : changes) {
        // Each change starts from the last record, so the cursor often stands outside the new
        // scope and must be moved before the signal.
        c.last();
        announced = 0;
        change();
        EXPECT_EQ(announced, 1) << name;
    }
    c.setScope("ProductNum", QVariantList{"P1"}, Filter::parse("UserNum = NULL"));
    EXPECT_EQ(c.recordCount(), 1);
    EXPECT_EQ(c.value("RegistrationID").toString(), "AAA");
    // A refused scope changes nothing.
    EXPECT_THROW(c.setScope("ProductNum", QVariantList{"P2"}, Filter::parse("NoSuchField = 1")),
                 std::invalid_argument);
    // Neither refused call changes the range, filter or index, so the count stays at 1.
    EXPECT_THROW(c.setScope("NoSuchIndex", QVariantList{"P2"}, {}), std::invalid_argument);
    EXPECT_EQ(c.recordCount(), 1);

    // Back to the whole table: the last record of the range stays current, and moving on
    // goes past the old range's end.
    c.setScope("ProductNum", QVariantList{"P1"}, Filter::parse("UserNum = 7"));
    c.last();
    c.clearScope();
    // Within P1 and UserNum 7 the last record is BBB; in the whole table CCC follows it.
    EXPECT_EQ(c.value("RegistrationID").toString(), "BBB");
    EXPECT_EQ(c.recordCount(), 4);
    EXPECT_TRUE(c.next());
    EXPECT_EQ(c.value("RegistrationID").toString(), "CCC");
}

TEST_F(CursorTest, EditingIsLeftOnlyByPostOrCancel) {
    Cursor c(*m_db, schema::table("Users"));
    EXPECT_TRUE(c.isEmpty());
    c.insert();
    c.setValue("LastName", "Miller");
    c.setValue("FirstName", "");
    EXPECT_TRUE(c.isModified());
    // Moving while a record is being inserted throws logic_error instead of dropping the entered
    // values.
    EXPECT_THROW(c.next(), std::logic_error);
    c.post();
    EXPECT_EQ(c.state(), CursorState::Browse);
    const int userNum = c.value("UserNum").toInt();
    // UserNum is given on post, not on insert.
    EXPECT_GT(userNum, 0);
    EXPECT_TRUE(c.isNull("FirstName")); // empty text is stored as null

    c.edit();
    c.setValue("LastName", "Changed");
    c.cancel();
    // cancel brings back the stored value.
    EXPECT_EQ(c.value("LastName").toString(), "Miller");

    c.insert();
    c.setValue("LastName", QString(20, 'x'));
    c.post();
    EXPECT_EQ(c.value("LastName").toString().size(), 20); // the field's whole size
    // The second customer gets a higher number than the first.
    EXPECT_GT(c.value("UserNum").toInt(), userNum);
}

TEST_F(CursorTest, BookmarkOfADeletedRecordIsSkipped) {
    const qint64 a = addUser("A", "x");
    addUser("B", "x");
    addUser("C", "x");
    Cursor c(*m_db, schema::table("Users"));
    ASSERT_TRUE(c.gotoRowId(a));
    c.next();
    const QByteArray mark = c.bookmark();
    EXPECT_EQ(c.value("LastName").toString(), "B");
    // remove moves to the next record, and B's bookmark then finds nothing.
    c.remove();
    EXPECT_EQ(c.value("LastName").toString(), "C"); // moves on to the next record
    c.first();
    // A failed gotoBookmark leaves the cursor on the record it stood on.
    EXPECT_FALSE(c.gotoBookmark(mark));
    EXPECT_EQ(c.value("LastName").toString(), "A");
    c.last();
    c.remove();
    EXPECT_EQ(c.value("LastName").toString(), "A"); // no next: the prior one
}

TEST_F(CursorTest, KeyViolationIsItsOwnKindAndLeavesTheRecordInEdit) {
    Cursor c(*m_db, schema::table("Products"));
    c.insert();
    c.setValue("ProductNum", "ABC");
    c.setValue("ProductName", "Alpha");
    c.post();
    c.insert();
    c.setValue("ProductNum", "abc"); // the product code is unique regardless of case
    c.setValue("ProductName", "Beta");
    try {
        c.post();
        FAIL() << "duplicate accepted";
    } catch (const DbError& e) {
        EXPECT_TRUE(e.isKeyViolation());
        EXPECT_FALSE(e.message().isEmpty());
    }
    EXPECT_EQ(c.state(), CursorState::Insert);
    c.cancel();
    EXPECT_EQ(c.recordCount(), 1);
    // Other SQL errors are DbErrors too, but not key violations, and their message names the
    // missing table.
    try {
        m_db->exec("SELECT * FROM NoSuchTable");
        FAIL();
    } catch (const DbError& e) {
        EXPECT_FALSE(e.isKeyViolation());
        EXPECT_TRUE(e.message().contains("NoSuchTable"));
    }
}

// Text longer than its field is never cut: the post is refused naming the field, and the
// buffer keeps every character. Characters are counted as characters, not UTF-16 units.
TEST_F(CursorTest, TextLongerThanItsFieldIsRefusedWhole) {
    Cursor c(*m_db, schema::table("Users"));
    c.insert();
    const QString tooLong = QStringLiteral("Featherstonehaugh-Cholmondeley"); // 30 for a field of 20
    c.setValue("LastName", tooLong);
    EXPECT_EQ(c.value("LastName").toString(), tooLong);
    try {
        c.post();
        FAIL() << "a cut or too long name was stored";
    } catch (const DbError& e) {
        EXPECT_FALSE(e.isKeyViolation());
        // The message gives the field's label, its limit and the length given.
        EXPECT_EQ(e.message(), "Last Name holds at most 20 characters; the text given has 30");
    }
    EXPECT_EQ(c.state(), CursorState::Insert);
    // The buffer keeps all 30 characters after the refusal.
    EXPECT_EQ(c.value("LastName").toString(), tooLong);

    QString twentyFaces;
    for (int i = 0; i < 20; ++i)
        twentyFaces += QString::fromUcs4(U"\U0001F600", 1); // two UTF-16 units each
    c.setValue("LastName", twentyFaces);
    // Twenty such characters are 40 UTF-16 units and still fit.
    c.post();
    EXPECT_EQ(c.value("LastName").toString(), twentyFaces);
}

TEST_F(CursorTest, TransactionSpansTables) {
    {
        // The transaction rolls back when it goes out of scope uncommitted; the TableStore insert
        // and the cursor post both fall under it.
        Transaction tx(*m_db);
        addUser("Kept", "no");
        Cursor products(*m_db, schema::table("Products"));
        products.insert();
        products.setValue("ProductNum", "X");
        products.post();
        // going out of scope without commit rolls both back
    }
    // Both tables are empty again.
    EXPECT_EQ(m_db->count("Users"), 0);
    EXPECT_EQ(m_db->count("Products"), 0);
    {
        Transaction outer(*m_db);
        addUser("A", "b");
        {
            // This inner transaction ends without a commit.
            Transaction inner(*m_db);
            addUser("C", "d");
        }
        outer.commit();
    }
    // Exactly one of the two users survives, so the inner scope ending without commit does not
    // undo the outer transaction's work.
    EXPECT_EQ(m_db->count("Users"), 1);
}

} // namespace
