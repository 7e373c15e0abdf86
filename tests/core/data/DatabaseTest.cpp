#include "core/data/Database.h"

#include "core/base/DbError.h"
#include "core/data/Schema.h"
#include "core/data/TableSetup.h"

#include <QTemporaryDir>
#include <memory>
#include <gtest/gtest.h>

using namespace tv;

namespace {

// A commit the engine refuses (here a deferred foreign key, as a full disk would) leaves the
// transaction open at the same depth; the rollback that follows undoes it, and the database
// takes new transactions afterwards, nested or not.
TEST(DatabaseTest, AFailedCommitLeavesATransactionThatRollsBack) {
    QTemporaryDir dir;
    Database db(dir.filePath("t.db"));
    db.exec("PRAGMA foreign_keys=ON");
    db.exec("CREATE TABLE parent (id INTEGER PRIMARY KEY)");
    db.exec("CREATE TABLE child (id INTEGER, parent INTEGER REFERENCES parent(id) DEFERRABLE INITIALLY "
            "DEFERRED)");

    for (int outerDepth : {0, 1}) {
        SCOPED_TRACE(outerDepth);
        if (outerDepth)
            db.begin();
        db.begin();
        db.exec("INSERT INTO parent VALUES (1)");
        db.exec("INSERT INTO child VALUES (1, 99)"); // no parent 99: the commit must fail
        if (outerDepth == 0) {
            EXPECT_THROW(db.commit(), DbError);
            EXPECT_TRUE(db.inTransaction());
        } else {
            db.commit(); // only a savepoint released: the check waits for the outer commit
            EXPECT_THROW(db.commit(), DbError);
        }
        EXPECT_NO_THROW(db.rollback());
        EXPECT_FALSE(db.inTransaction());
        EXPECT_EQ(db.count("parent"), 0);

        Transaction outer(db);
        {
            Transaction inner(db);
            db.exec("INSERT INTO parent VALUES (2)");
        } // rolled back
        db.exec("INSERT INTO parent VALUES (3)");
        outer.commit();
        EXPECT_EQ(db.count("parent"), 1);
        db.exec("DELETE FROM parent");
    }
}

// An earlier release gave number columns of a case-insensitive index a text collation, which
// kept a plain equality test on them from using the index: every check for a stored mail
// walked the whole mail table. Opening such a database makes the index again, so that the
// lookup searches it, and the rows are all still found through it.
TEST(DatabaseTest, AnIndexAnEarlierReleaseMadeDifferentlyIsMadeAgain) {
    QTemporaryDir dir;
    Database db(databaseFile(dir.path()));
    prepareTables(db);
    db.exec("DROP INDEX \"EMails.EMailsTableIndex1\"");
    db.exec("CREATE UNIQUE INDEX \"EMails.EMailsTableIndex1\" ON \"EMails\" (\"Deleted\" COLLATE NOCASE, "
            "\"UniqueID\" COLLATE NOCASE)");
    db.exec("INSERT INTO EMails (Deleted, UniqueID) VALUES (1, 'abc'), (0, 'ABC')");
    const auto plan = [&db] {
        Statement st = db.prepare("EXPLAIN QUERY PLAN SELECT COUNT(*) FROM EMails WHERE UniqueID = ?2 COLLATE "
                                  "NOCASE AND Deleted = ?1");
        QString text;
        while (st.step())
            text += st.columnText(3) + '\n';
        return text;
    };
    EXPECT_FALSE(plan().contains("Deleted=? AND UniqueID=?")) << plan().toStdString();

    prepareTables(db);
    EXPECT_TRUE(plan().contains("EMailsTableIndex1 (Deleted=? AND UniqueID=?)")) << plan().toStdString();
    EXPECT_EQ(db.count("EMails", "UniqueID = ?2 COLLATE NOCASE AND Deleted = ?1", {1, "Abc"}), 1);
    EXPECT_EQ(db.count("EMails", "UniqueID = ?2 COLLATE NOCASE AND Deleted = ?1", {0, "abc"}), 1);
    prepareTables(db); // a sound index is left as it is
    EXPECT_EQ(db.count("EMails"), 2);
}

// Statements are kept for reuse: one taken again carries nothing over from its last use (no
// bound value, no open read), and one that outlives its connection is still let go safely.
TEST(DatabaseTest, AReusedStatementStartsAfresh) {
    QTemporaryDir dir;
    auto db = std::make_unique<Database>(dir.filePath("t.db"));
    db->exec("CREATE TABLE t (a INTEGER)");
    db->exec("INSERT INTO t VALUES (1), (2)");
    {
        Statement first = db->prepare("SELECT ?1");
        first.bind(1, 5);
        ASSERT_TRUE(first.step());
        EXPECT_EQ(first.columnInt(0), 5);
    }
    Statement again = db->prepare("SELECT ?1");
    ASSERT_TRUE(again.step());
    EXPECT_TRUE(again.columnIsNull(0));
    {
        Statement halfRead = db->prepare("SELECT a FROM t");
        ASSERT_TRUE(halfRead.step());
    }
    EXPECT_NO_THROW(db->exec("DROP TABLE t")); // an unfinished read would keep the table locked

    Statement outliving = db->prepare("SELECT 1");
    db.reset();
}

} // namespace
