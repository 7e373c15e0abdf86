#include "core/data/GridModel.h"

#include "core/data/Schema.h"
#include "core/data/TableSetup.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tv;

namespace {

class GridModelTest : public ::testing::Test {
  protected:
    void SetUp() override {
        m_db = std::make_unique<Database>(databaseFile(m_dir.filePath("Data")));
        prepareTables(*m_db);
        TableStore store(*m_db, schema::table("Registrations"));
        Transaction tx(*m_db);
        // Few distinct names and dates so that keys repeat across page boundaries.
        for (int i = 0; i < 1000; ++i) {
            Record r = store.newRecord();
            r.setValue("UserName", i % 7 == 0 ? QVariant() : QVariant(QStringLiteral("name%1").arg(i % 13)));
            r.setValue("DateBought", i % 11 == 0 ? QVariant() : QVariant(QDate(2024, 1, 1).addDays(i % 17)));
            r.setValue("ProductID", i % 2 ? "P1" : "P2");
            store.insert(r);
        }
        tx.commit();
    }

    std::vector<qint64> expectedOrder(const Cursor& c) {
        QVariantList params;
        const QString where = c.scopeSql(params);
        auto st = m_db->prepare(QStringLiteral("SELECT rowid FROM Registrations WHERE %1 ORDER BY %2")
                                    .arg(where, c.order().orderBy()));
        st.bindAll(params);
        std::vector<qint64> ids;
        while (st.step())
            ids.push_back(st.columnInt(0));
        return ids;
    }

    QTemporaryDir m_dir;
    std::unique_ptr<Database> m_db;
};

// Pages are read forwards, backwards and by jumps; every path must give the same rows.
TEST_F(GridModelTest, EveryAccessPathGivesTheIndexOrder) {
    for (const QString index : {"UserName", "DateBought", "DateBoughtDesc", "RegistrationTableIndex1"}) {
        Cursor c(*m_db, schema::table("Registrations"), index);
        GridModel model(c);
        const auto expected = expectedOrder(c);
        ASSERT_EQ(model.rowCount(), int(expected.size()));

        std::vector<qint64> forward;
        for (int row = 0; row < model.rowCount(); ++row)
            forward.push_back(model.rowIdAt(row));
        EXPECT_EQ(forward, expected) << index.toStdString();

        model.reload();
        std::vector<qint64> backward(expected.size());
        for (int row = model.rowCount() - 1; row >= 0; --row)
            backward[size_t(row)] = model.rowIdAt(row);
        EXPECT_EQ(backward, expected) << index.toStdString();

        model.reload();
        for (int row : {777, 3, 999, 401, 400, 0, 599}) {
            EXPECT_EQ(model.rowIdAt(row), expected[size_t(row)]) << index.toStdString() << " row " << row;
            model.reload(); // drop the cache so that the next read is a jump
            EXPECT_EQ(model.rowOf(expected[size_t(row)]), row);
        }
    }
}

// A page near a row whose place is known is read from that row: before it, around it or after
// it, with a filter in the scope and null keys on the way.
TEST_F(GridModelTest, PagesNearAKnownRowAreReadFromIt) {
    for (const QString index : {"UserName", "DateBoughtDesc"}) {
        Cursor c(*m_db, schema::table("Registrations"), index);
        c.setFilter(Filter::equals("ProductID", "P1"));
        GridModel model(c);
        const auto expected = expectedOrder(c);
        ASSERT_EQ(expected.size(), 500u);
        for (int known : {250, 399, 400, 499}) {
            for (int page : {1, 2}) {
                model.reload();
                model.setKnownRow(expected[size_t(known)], known);
                const int start = page * GridModel::kPageSize;
                const int end = std::min(start + GridModel::kPageSize, int(expected.size()));
                std::vector<qint64> read;
                for (int row = start; row < end; ++row)
                    read.push_back(model.rowIdAt(row));
                EXPECT_EQ(read, std::vector<qint64>(expected.begin() + start, expected.begin() + end))
                    << index.toStdString() << " known row " << known << " page " << page;
            }
        }
    }
}

TEST_F(GridModelTest, FollowsTheCursorScopeAndChanges) {
    Cursor c(*m_db, schema::table("Registrations"), "ProductID");
    GridModel model(c);
    model.setColumns({"ProductID", "UserName"});
    model.setDisplayText([](const Record& r, const FieldDef& f) { return r.text(f.name).toUpper(); });
    c.setRange({"p1"});
    EXPECT_EQ(model.rowCount(), 500);
    EXPECT_EQ(model.data(model.index(0, 0)).toString(), "P1");
    EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(), "Name");
    c.first();
    const qint64 gone = c.rowId();
    c.remove();
    EXPECT_EQ(model.rowCount(), 499);
    EXPECT_EQ(model.rowOf(gone), -1);
    EXPECT_EQ(model.currentRow(), 0);
}

// A changed way of showing values (a currency format) remakes the texts of every page already
// read, far ones included, without reading the rows again.
TEST_F(GridModelTest, TextsAreRemadeFromTheRowsRead) {
    Cursor c(*m_db, schema::table("Registrations"), "RegistrationTableIndex1");
    GridModel model(c);
    model.setColumns({"ProductID"});
    QString mark = "<";
    model.setDisplayText([&mark](const Record& r, const FieldDef& f) { return mark + r.text(f.name); });
    EXPECT_EQ(model.data(model.index(0, 0)).toString(), "<P2");
    EXPECT_EQ(model.data(model.index(999, 0)).toString(), "<P1");
    m_db->exec("UPDATE Registrations SET ProductID = 'P3'"); // behind the model's back
    mark = ">";
    model.reshowTexts();
    EXPECT_EQ(model.data(model.index(0, 0)).toString(), ">P2");
    EXPECT_EQ(model.data(model.index(999, 0)).toString(), ">P1");
}

} // namespace
