/*
 * Tests the product rules on a test database: writing the current version row, saving a product
 * together with its version, and renaming the product in registrations. It also covers counting
 * and cascading a delete, the price input mask and refusing duplicate version texts. The fixture
 * inserts products with fixed prices and a release date, and reads Versions back. A trigger that
 * aborts Versions inserts shows that a failed version write rolls back the product save.
 */
#include "core/catalog/ProductRules.h"

#include "core/base/DbError.h"
#include "core/base/InputMask.h"
#include "support/TestDatabase.h"
#include "support/Utf8Text.h"

#include <gtest/gtest.h>

namespace {

using tv::Filter;
namespace rules = tv::ProductRules;

using tv::test::s;

class ProductRulesTest : public testing::Test {
  protected:
    // Inserts a complete product row directly with price 19.99, upgrade price 9.5 and a release
    // date, bypassing the save rules.
    tv::Record addProduct(const char* num, const char* name, const char* version = "1.0") {
        return m_tables.add(s("Products"), {{s("ProductNum"), s(num)},
                                            {s("ProductName"), s(name)},
                                            {s("Version"), s(version)},
                                            {s("Price"), 19.99},
                                            {s("UpgradePrice"), 9.5},
                                            {s("ReleaseDate"), QDate(2024, 3, 1)}});
    }
    // Returns all Versions rows with VersionNum passed as the second select argument. Tests below
    // rely on front() being the first version written.
    std::vector<tv::Record> versions() const {
        return m_tables.store(s("Versions")).select({}, s("VersionNum"));
    }

    tv::test::TestDatabase m_tables;
};

TEST_F(ProductRulesTest, CurrentVersionRowIsAddedOnceAndThenUpdated) {
    tv::Record product = addProduct("SP", "Sketch Pad");
    // The first call has no row for this version text, so it inserts one and returns its
    // VersionNum.
    const auto first = rules::writeCurrentVersion(m_tables.db(), product);
    ASSERT_TRUE(first.has_value());
    ASSERT_EQ(versions().size(), 1u);
    EXPECT_EQ(versions().front().integer(s("VersionNum")), *first);

    // Same version text: the row takes the new price; an empty date keeps the stored one.
    product.setValue(s("Price"), 24.0);
    product.setValue(s("ReleaseDate"), QVariant());
    EXPECT_EQ(rules::writeCurrentVersion(m_tables.db(), product), first);
    ASSERT_EQ(versions().size(), 1u);
    EXPECT_EQ(versions().front().number(s("Price")), 24.0);
    EXPECT_EQ(versions().front().value(s("ReleaseDate")), QVariant(QDate(2024, 3, 1)));

    // A new text adds a row and leaves the old one; version texts differ by letter case.
    for (const char* text : {"1.1", "1.1b", "1.1B"}) {
        product.setValue(s("Version"), s(text));
        EXPECT_NE(rules::writeCurrentVersion(m_tables.db(), product), first);
    }
    ASSERT_EQ(versions().size(), 4u);
    EXPECT_EQ(versions().front().number(s("Price")), 24.0);
}

// A new product and its version row are one save: a refused row leaves no product behind.
TEST_F(ProductRulesTest, SaveStoresTheProductWithItsVersionOrNothing) {
    tv::Record product = m_tables.store(s("Products")).newRecord();
    product.setValue(s("ProductNum"), s("SP"));
    product.setValue(s("ProductName"), s("Sketch Pad"));
    product.setValue(s("Version"), s("1.0"));
    product.setValue(s("Price"), 19.99);
    // Saving a new product also writes its version row. It copies the new VersionNum into the
    // record and into the stored product, and links the version row back through ProductIndex.
    rules::save(m_tables.db(), product, true);
    ASSERT_EQ(versions().size(), 1u);
    EXPECT_EQ(product.integer(s("VersionNum")), versions().front().integer(s("VersionNum")));
    EXPECT_EQ(versions().front().value(s("ProductIndex")), product.value(s("ProductIndex")));
    EXPECT_EQ(m_tables.store(s("Products")).read(product.rowId())->integer(s("VersionNum")),
              product.integer(s("VersionNum")));

    // The trigger makes every later insert into Versions fail, to check that product and version
    // are written together.
    m_tables.db().exec(s("CREATE TRIGGER RefuseVersions BEFORE INSERT ON Versions "
                         "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    tv::Record other = m_tables.store(s("Products")).newRecord();
    other.setValue(s("ProductNum"), s("OT"));
    other.setValue(s("ProductName"), s("Other"));
    other.setValue(s("Version"), s("2.0"));
    EXPECT_THROW(rules::save(m_tables.db(), other, true), tv::DbError);
    // The failed new product left no row; only SP remains.
    EXPECT_EQ(m_tables.count(s("Products")), 1);
    // An edit whose new version row is refused keeps the product as it was.
    product.setValue(s("Version"), s("1.1"));
    product.setValue(s("Price"), 29.0);
    // The new text 1.1 needs a Versions insert, which the trigger aborts. The stored price stays
    // 19.99 rather than 29.0.
    EXPECT_THROW(rules::save(m_tables.db(), product, false), tv::DbError);
    EXPECT_EQ(m_tables.store(s("Products")).read(product.rowId())->number(s("Price")), 19.99);
}

TEST_F(ProductRulesTest, RenameRewritesRegistrationsWithoutRegardToCase) {
    for (const char* name : {"Sketch Pad", "SKETCH pad", "Other"})
        m_tables.add(s("Registrations"), {{s("ProductName"), s(name)}});
    // The old name matches "Sketch Pad" and "SKETCH pad" regardless of case, so two rows are
    // renamed and "Other" is left.
    EXPECT_EQ(rules::renameInRegistrations(m_tables.db(), s("Sketch Pad"), s("SKETCH PAD")), 2);
    EXPECT_EQ(m_tables.count(s("Registrations"), Filter::equals(s("ProductName"), s("SKETCH PAD"))), 2);
}

TEST_F(ProductRulesTest, DeleteCountsAskAndCascade) {
    const tv::Record product = addProduct("SP", "Sketch Pad");
    const tv::Record other = addProduct("OT", "Other");
    rules::writeCurrentVersion(m_tables.db(), product);
    rules::writeCurrentVersion(m_tables.db(), other);
    std::vector<int> regs;
    for (int i = 0; i < 3; ++i)
        regs.push_back(m_tables.add(s("Registrations"), {{s("ProductID"), s(i == 0 ? "sp" : "SP")}})
                           .integer(s("RegNum")));
    m_tables.add(s("Registrations"), {{s("ProductID"), s("OT")}});
    for (int i = 0; i < 2; ++i)
        m_tables.add(s("Upgrades"), {{s("RegNum"), regs[0]}});
    for (int i = 0; i < 10; ++i)
        m_tables.add(s("ProductIDs"), {{s("ProductNum"), s("SP")},
                                       {s("RegistrationID"), QString::number(i)},
                                       {s("UserNum"), i % 2 ? QVariant(7) : QVariant()}});
    m_tables.add(s("RegistrationReplys"), {{s("ProductNum"), s("SP")}, {s("Description"), s("Thanks")}});
    m_tables.add(s("Bugs"), {{s("ProductIndex"), product.value(s("ProductIndex"))}});

    const rules::Dependents counted = rules::dependents(m_tables.db(), s("SP"));
    EXPECT_EQ(rules::deleteQuestion(s("Sketch Pad"), counted),
              s("Delete Sketch Pad?\nThis will Delete 3 Registration Record(s)!"
                "\nThis will Delete 10 Product Registration ID Record(s)!"
                "\nThis will Delete 1 Registration Reply Record(s)!"));
    EXPECT_EQ(rules::deleteQuestion(s("Other"), {}), s("Delete Other?"));

    // Afterwards only OT's product, registration and version remain. The Bugs row linked through
    // ProductIndex is kept.
    rules::deleteWithDependents(m_tables.db(), s("SP"), product.value(s("ProductIndex")));
    EXPECT_EQ(m_tables.count(s("Products")), 1);
    EXPECT_EQ(m_tables.count(s("Registrations")), 1);
    EXPECT_EQ(m_tables.count(s("Upgrades")), 0);
    EXPECT_EQ(m_tables.count(s("ProductIDs")), 0);
    EXPECT_EQ(m_tables.count(s("RegistrationReplys")), 0);
    EXPECT_EQ(m_tables.count(s("Versions")), 1);
    EXPECT_EQ(m_tables.count(s("Bugs")), 1);
}

TEST(ProductRules, PriceMaskTakesFourDigitsAndTwoDecimals) {
    // With "." as the decimal sign the mask allows at most four integer digits and two decimals,
    // so a fifth integer digit is refused even as a prefix.
    const tv::InputMask point(rules::priceMask(s(".")));
    EXPECT_TRUE(point.matches(s("9999.99")));
    EXPECT_FALSE(point.acceptsPrefix(s("99999")));
    const tv::InputMask comma(rules::priceMask(s(";,")));
    EXPECT_TRUE(comma.matches(s("19,99")));
}

// The versions window's save: a second row of one version text is refused with the product's
// name; another text is stored.
TEST_F(ProductRulesTest, SaveVersionRefusesATextThatIsThereAlready) {
    tv::Record product = addProduct("SP", "Sketch Pad");
    const auto version = [this, &product](const char* text) {
        tv::Record row = m_tables.store(s("Versions")).newRecord();
        row.setValue(s("ProductIndex"), product.value(s("ProductIndex")));
        row.setValue(s("Version"), s(text));
        return row;
    };
    tv::Record first = version("1.0");
    // An empty optional means the row was saved, and saving fills VersionNum into the record.
    ASSERT_FALSE(rules::saveVersion(m_tables.db(), first, true));
    EXPECT_GT(first.integer(s("VersionNum")), 0);

    tv::Record again = version("1.0");
    const auto refusal = rules::saveVersion(m_tables.db(), again, true);
    ASSERT_TRUE(refusal.has_value());
    // The refusal text names the duplicated version and the product's name, looked up through
    // ProductIndex.
    EXPECT_EQ(refusal->message, s("1.0 was already present for Sketch Pad"));
    tv::Record next = version("1.1");
    EXPECT_FALSE(rules::saveVersion(m_tables.db(), next, true));
    EXPECT_EQ(versions().size(), 2u);
}

} // namespace
