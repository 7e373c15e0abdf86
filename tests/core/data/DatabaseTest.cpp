#include "data/Database.h"

#include "base/DbError.h"

#include <QTemporaryDir>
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

} // namespace
