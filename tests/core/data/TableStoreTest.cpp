#include "core/data/TableStore.h"

#include "core/data/Schema.h"
#include "core/data/TableSetup.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tv;

namespace {

// An update by field names writes those fields and leaves every other one as stored, even
// when the record in hand says otherwise; a name the table lacks writes nothing.
TEST(TableStoreTest, AnUpdateOfNamedFieldsWritesOnlyThose) {
    QTemporaryDir dir;
    Database db(dir.filePath("t.db"));
    prepareTables(db);
    const TableStore codes(db, schema::table("ProductIDs"));
    Record code = codes.newRecord();
    code.setValue("ProductNum", "SW-100");
    code.setValue("RegistrationID", "KEY-1");
    codes.insert(code);

    code.setValue("UserNum", 7);
    code.setValue("RegistrationID", "KEY-CHANGED");
    codes.update(code, {"UserNum"});
    const std::optional<Record> stored = codes.read(code.rowId());
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->integer("UserNum"), 7);
    EXPECT_EQ(stored->text("RegistrationID"), "KEY-1");
    EXPECT_EQ(codes.select(Filter::equals("UserNum", 7)).size(), 1u) << "its index follows";

    EXPECT_THROW(codes.update(code, {"UserNum", "NoSuchField"}), std::out_of_range);
    EXPECT_EQ(codes.read(code.rowId())->text("RegistrationID"), "KEY-1");
}

} // namespace
