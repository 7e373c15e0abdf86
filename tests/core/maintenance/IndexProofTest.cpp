/*
 * Tests indexesProvenSound against SQLite's full integrity check on a table whose indexes mix
 * NOCASE, RTRIM, DESC, unique and multi-column keys over every storage class. Each test builds a
 * fresh database in SetUp. Damage is made either through rewriteIndex, which changes an index's
 * declared SQL while its stored entries stay as they were, or through damageIndexEntry. A damaged
 * case must be reported by integrityProblems and also come back not proven. Indexes the proof does
 * not handle must come back not proven rather than passed.
 */
#include "core/maintenance/IndexProof.h"

#include "core/maintenance/FileIntegrity.h"
#include "core/maintenance/MaintenanceObserver.h"
#include "core/maintenance/SqliteFile.h"
#include "support/DatabaseDamage.h"

#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

using namespace tv;

namespace {

// Values of every storage class, with the ties and near-ties the collations decide.
constexpr const char* kSchema = R"(
CREATE TABLE t (a TEXT, b INTEGER, c REAL, d BLOB, e TEXT, notes TEXT);
CREATE INDEX t_nocase ON t (a COLLATE NOCASE);
CREATE INDEX t_desc ON t (b DESC, a);
CREATE INDEX t_real ON t (c);
CREATE INDEX t_mixed ON t (d, c DESC, e COLLATE RTRIM);
CREATE UNIQUE INDEX t_unique ON t (e COLLATE NOCASE, b);
CREATE TABLE plain (x);
INSERT INTO plain VALUES (1), ('two');
CREATE TABLE small (name TEXT);
CREATE INDEX small_name ON small (name);
INSERT INTO small VALUES ('Before'), ('Zzyzxmarker'), ('After');
)";

// Ties: 'abc' and 'ABC' are equal under NOCASE, 1 and 1.0 compare equal, 'k1' and 'K1 ' differ
// only by case and a trailing space, and the blob x'414243' holds the bytes of 'ABC'. The NULL
// keys in e repeat without breaking t_unique, 'Ärger' and 'ärger' differ beyond ASCII where NOCASE
// does not fold, and the extreme integers and reals sit at the ends of t_desc and t_real.
constexpr const char* kRows = R"(
INSERT INTO t VALUES ('abc', 1, 1.0, x'00', 'k1', NULL);
INSERT INTO t VALUES ('ABC', 1, 1, x'0000', 'K1 ', 'same as abc without case');
INSERT INTO t VALUES ('abd', -5, 2.5, NULL, NULL, 'unique keys with NULL repeat');
INSERT INTO t VALUES (NULL, -5, -2.5, NULL, NULL, NULL);
INSERT INTO t VALUES ('Ärger', 9223372036854775807, 9.2233720368547758e18, 'text', 'k2', '');
INSERT INTO t VALUES ('ärger', -9223372036854775807, -1e300, x'ff', 'k3', NULL);
INSERT INTO t VALUES ('z', 3, 3, 3, 'k4', NULL);
INSERT INTO t VALUES ('a b', 2, 2.0000001, 2.5, 'k5', NULL);
INSERT INTO t VALUES (x'414243', NULL, NULL, 'a  ', 'k6', NULL);
INSERT INTO t VALUES ('a', 4, 0, 'a', 'k7', NULL);
)";

class IndexProofTest : public testing::Test {
  protected:
    void SetUp() override {
        SqliteFile db(path(), SqliteFile::Mode::Create);
        db.exec(kSchema);
        db.exec(kRows);
        // Enough rows that every index spans several pages.
        db.exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000) "
                               "INSERT INTO t (a, b, e) SELECT 'row' || i, i, 'r' || i FROM n"));
    }
    QString path() const { return m_dir.filePath(QStringLiteral("t.db")); }

    // Changes what the schema says an index is without rebuilding it, as damage to the schema would.
    void rewriteIndex(const QString& index, const QString& sql) {
        SqliteFile db(path(), SqliteFile::Mode::ReadWrite);
        // writable_schema lets sqlite_master be updated; only the stored SQL changes, so the
        // index's b-tree keeps the order and keys of its old definition.
        db.exec(QStringLiteral("PRAGMA writable_schema=ON"));
        // The SQL is spliced in with arg inside single quotes, so the texts passed here hold no
        // quote of their own.
        db.exec(QStringLiteral("UPDATE sqlite_master SET sql = '%1' WHERE name = '%2'").arg(sql, index));
    }

    QTemporaryDir m_dir;
};

TEST_F(IndexProofTest, SoundTablesAreProven) {
    const SqliteFile db(path(), SqliteFile::Mode::ReadOnly);
    ASSERT_TRUE(integrityProblems(db).isEmpty());
    EXPECT_TRUE(indexesProvenSound(db, QStringLiteral("t")));
    EXPECT_TRUE(indexesProvenSound(db, QStringLiteral("plain")));
    EXPECT_TRUE(indexesProvenSound(db, QStringLiteral("small")));
}

// Each damage is one the full check reports; the proof must not pass any of them.
TEST_F(IndexProofTest, DamagedIndexesAreNotProven) {
    const struct {
        const char* what;
        QString table;
        std::function<void()> damage;
    } cases[] = {
        {"order turned", "t", [&] { rewriteIndex("t_real", "CREATE INDEX t_real ON t (c DESC)"); }},
        {"collation changed", "t", [&] { rewriteIndex("t_nocase", "CREATE INDEX t_nocase ON t (a)"); }},
        {"column changed", "t", [&] { rewriteIndex("t_real", "CREATE INDEX t_real ON t (b)"); }},
        {"unique key repeated", "t",
         [&] {
             // Dropping UNIQUE from the schema lets the insert add ('R7', 7), equal under NOCASE
             // to the generated row ('r7', 7); restoring UNIQUE then declares a key that now
             // repeats.
             rewriteIndex("t_unique", "CREATE INDEX t_unique ON t (e COLLATE NOCASE, b)");
             SqliteFile(path(), SqliteFile::Mode::ReadWrite)
                 .exec(QStringLiteral("INSERT INTO t (e, b) VALUES ('R7', 7)"));
             rewriteIndex("t_unique", "CREATE UNIQUE INDEX t_unique ON t (e COLLATE NOCASE, b)");
         }},
        {"entry changed", "small", [&] { tv::test::damageIndexEntry(path(), QStringLiteral("small_name"), "Zzyzxmarker"); }},
        {"entry missing", "t",
         [&] {
             // A partial definition lets REINDEX rebuild t_desc without the rows where b is NULL
             // or not above zero, such as the two rows with b = -5; restoring the full definition
             // leaves those rows with no entry.
             rewriteIndex("t_desc", "CREATE INDEX t_desc ON t (b DESC, a) WHERE b > 0");
             SqliteFile(path(), SqliteFile::Mode::ReadWrite).exec(QStringLiteral("REINDEX t_desc"));
             rewriteIndex("t_desc", "CREATE INDEX t_desc ON t (b DESC, a)");
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Removing the file first makes SetUp build from nothing, so each case sees only its own
        // damage.
        QFile::remove(path());
        SetUp();
        c.damage();
        const SqliteFile db(path(), SqliteFile::Mode::ReadOnly);
        // The full check must see each damage, which shows the case really is damage before the
        // proof is held to reject it.
        EXPECT_FALSE(integrityProblems(db, c.table).isEmpty());
        EXPECT_FALSE(indexesProvenSound(db, c.table));
    }
}

// The whole file on two connections: the same verdict as the full check, and a stop when asked.
TEST_F(IndexProofTest, FileCheckFindsWhatTheFullCheckFinds) {
    // An empty cancel callback lets the check run to the end; one that always answers true must
    // stop it with MaintenanceCancelled.
    EXPECT_TRUE(fileIntegrityProblems(path(), {}).isEmpty());
    EXPECT_THROW(fileIntegrityProblems(path(), [] { return true; }), MaintenanceCancelled);

    rewriteIndex("t_nocase", "CREATE INDEX t_nocase ON t (a)");
    // The single-connection full check on the damaged file is the reference; the two-connection
    // check must report the same lines in the same order.
    QStringList expected = integrityProblems(SqliteFile(path(), SqliteFile::Mode::ReadOnly));
    ASSERT_FALSE(expected.isEmpty());
    EXPECT_EQ(fileIntegrityProblems(path(), {}), expected);
}

TEST_F(IndexProofTest, IndexesItDoesNotCoverAreLeftToTheFullCheck) {
    SqliteFile db(path(), SqliteFile::Mode::ReadWrite);
    // The four tables hold an expression index, a partial index, a WITHOUT ROWID table, and a
    // table whose own column named rowid hides the built-in rowid. e and r hold a row while p and
    // w are empty, and all four must still come back not proven.
    db.exec(QStringLiteral("CREATE TABLE e (a, b); CREATE INDEX e_sum ON e (a + b); INSERT INTO e VALUES (1, 2);"
                           "CREATE TABLE p (a); CREATE INDEX p_part ON p (a) WHERE a > 0;"
                           "CREATE TABLE w (k PRIMARY KEY, v) WITHOUT ROWID; CREATE INDEX w_v ON w (v);"
                           "CREATE TABLE r (rowid, v); CREATE INDEX r_v ON r (v); INSERT INTO r VALUES (1, 2);"));
    for (const char* table : {"e", "p", "w", "r"}) {
        SCOPED_TRACE(table);
        EXPECT_FALSE(indexesProvenSound(db, QString::fromLatin1(table)));
    }
}

} // namespace
