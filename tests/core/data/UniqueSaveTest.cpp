#include "core/data/UniqueSave.h"

#include "support/QStringPrinter.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

namespace {

// A second record with the values of a unique index (letter case aside where the index says so)
// is refused with the caller's words and stores nothing; an edit of the record itself is stored.
TEST(UniqueSave, ADuplicateIsRefusedAndNothingIsStored) {
    tv::test::TestDatabase tables;
    const auto duplicate = [] { return tv::Refusal{"Description", "Duplicate Record"}; };
    tv::Record shop = tables.store("EMailParsers").newRecord();
    shop.setValue("Description", "Shop");
    ASSERT_FALSE(tv::saveUnique(tables.db(), shop, true, duplicate));
    EXPECT_GT(shop.integer("ParserNum"), 0);

    tv::Record twin = tables.store("EMailParsers").newRecord();
    twin.setValue("Description", "SHOP");
    EXPECT_EQ(tv::saveUnique(tables.db(), twin, true, duplicate), duplicate());
    EXPECT_EQ(tables.count("EMailParsers"), 1);

    shop.setValue("Subject", "Your order");
    ASSERT_FALSE(tv::saveUnique(tables.db(), shop, false, duplicate));
    EXPECT_EQ(tables.store("EMailParsers").read(shop.rowId())->text("Subject"), "Your order");
}

} // namespace
