/*
 * Tests the fee schedule rules: when a schedule is refused as incomplete or contradictory, and
 * what deleting a schedule does to the sales that use it. The fixture builds Fees records and
 * inserts Registrations and Upgrades rows that point at a schedule through FeeNum. Each sale
 * starts with fixed stored results, so the delete test can tell which rows were recalculated and
 * which were left alone.
 */
#include "core/catalog/FeeRules.h"

#include "core/base/StringRes.h"
#include "core/catalog/NetIncome.h"
#include "support/TestDatabase.h"
#include "support/Utf8Text.h"

#include <gtest/gtest.h>

namespace {

using tv::Filter;
namespace rules = tv::FeeRules;

using tv::test::s;

class FeeRulesTest : public testing::Test {
  protected:
    // Builds a Fees record with a description and the given amount fields, without saving it, so
    // rules::refusal can judge it as a form would.
    tv::Record schedule(const QVariantMap& amounts) {
        tv::Record fees = m_tables.store(s("Fees")).newRecord();
        fees.setValue(s("Description"), s("Card service"));
        for (auto it = amounts.begin(); it != amounts.end(); ++it)
            fees.setValue(it.key(), it.value());
        return fees;
    }
    // Inserts a sale linked to the schedule through FeeIDNum. Price 10 times quantity 3 is 30,
    // while NetIncome is stored as 27.5, so a rewrite to 30 can be seen. QVariantMap::insert with
    // a map overwrites matching keys, so extra replaces these defaults.
    tv::Record addSale(const char* table, const tv::Record& fees, const QVariantMap& extra = {}) {
        QVariantMap values{{s("FeeNum"), fees.value(s("FeeIDNum"))},
                           {s("Price"), 10.0},
                           {s("Quantity"), 3},
                           {s("NetIncome"), 27.5},
                           {s("FeeAmount"), 1.2},
                           {s("TaxAmount"), 0.5}};
        values.insert(extra);
        return m_tables.add(s(table), values);
    }

    tv::test::TestDatabase m_tables;
};

TEST_F(FeeRulesTest, RefusesIncompleteOrContradictorySchedules) {
    struct Case {
        const char* name;
        tv::Record fees;
        std::optional<QString> field;
        QString message;
    };
    // The description is only blanks, so this checks that whitespace does not satisfy the required
    // field.
    tv::Record unnamed = schedule({{s("BasicFee"), 0.3}});
    unnamed.setValue(s("Description"), s("  "));
    // A schedule with only a description is reported on BasicFee. A flat discount with a zero
    // percent discount is not treated as both discounts. A zero amount is accepted, so a value of
    // 0 counts as filled in.
    const Case cases[] = {
        {"no description", unnamed, s("Description"), tv::StringRes::FieldRequired},
        {"description only", schedule({}), s("BasicFee"), tv::StringRes::FeeNeedsAmount},
        {"both discounts", schedule({{s("Discount"), 1.0}, {s("PercentDiscount"), 10}}), s("Discount"),
         tv::StringRes::FeeBothDiscounts},
        {"both net fees", schedule({{s("NetPercentFee"), 2}, {s("NetFlatFee"), 0.5}}), s("NetPercentFee"),
         tv::StringRes::FeeBothNetFees},
        {"flat discount with zero percent",
         schedule({{s("Discount"), 1.0}, {s("PercentDiscount"), 0}}),
         std::nullopt,
         {}},
        {"a zero amount counts as filled in", schedule({{s("Charges"), 0}}), std::nullopt, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto refusal = rules::refusal(c.fees);
        // ASSERT stops the loop body before *c.field is read when one side has no refusal and the
        // other does.
        ASSERT_EQ(refusal.has_value(), c.field.has_value());
        if (refusal) {
            EXPECT_EQ(refusal->field, *c.field);
            EXPECT_EQ(refusal->message, c.message);
        }
    }
}

TEST_F(FeeRulesTest, DeleteRewritesNetIncomeOfDependentsOnly) {
    const tv::Record fees = m_tables.add(s("Fees"), {{s("Description"), s("Card")}, {s("PercentFee"), 4}});
    const tv::Record other = m_tables.add(s("Fees"), {{s("Description"), s("Wire")}, {s("BasicFee"), 1}});
    addSale("Registrations", fees);
    addSale("Registrations", fees);
    // The upgrade overrides price and quantity to 2.5 and 1, so after the delete its net income
    // must become 2.5, not 30.
    addSale("Upgrades", fees, {{s("Price"), 2.5}, {s("Quantity"), 1}});
    // This sale uses the other schedule and must come through the delete unchanged.
    const tv::Record untouched = addSale("Registrations", other);

    const auto dependents = rules::dependents(m_tables.db(), fees.value(s("FeeIDNum")));
    EXPECT_EQ(dependents.registrations, 2);
    EXPECT_EQ(dependents.upgrades, 1);
    // Each table with dependents adds its own warning line; with no dependents, only the question
    // itself is asked.
    EXPECT_EQ(rules::deleteQuestion(s("Card"), dependents),
              s("Delete Card?\nThis will alter 2 Registration Record Net Price(s)!"
                "\nThis will alter 1 Upgrade Record Net Price(s)!"));
    EXPECT_EQ(rules::deleteQuestion(s("Card"), {}), s("Delete Card?"));

    rules::deleteSchedule(m_tables.db(), fees);

    EXPECT_EQ(m_tables.count(s("Fees")), 1);
    for (const char* table : {"Registrations", "Upgrades"}) {
        for (const tv::Record& r : m_tables.store(s(table)).select()) {
            // Row ids can repeat across tables, so the untouched sale is matched only within
            // Registrations.
            if (r.rowId() == untouched.rowId() && s(table) == s("Registrations")) {
                EXPECT_EQ(r, untouched);
                continue;
            }
            // After the delete, each dependent loses its schedule link and its net income becomes
            // plain price times quantity. The stored fee and tax amounts keep their old values.
            EXPECT_TRUE(r.isNull(s("FeeNum")));
            EXPECT_DOUBLE_EQ(r.number(s("NetIncome")), r.number(s("Price")) * r.number(s("Quantity")));
            EXPECT_DOUBLE_EQ(r.number(s("FeeAmount")), 1.2);
            EXPECT_DOUBLE_EQ(r.number(s("TaxAmount")), 0.5);
        }
    }
    EXPECT_FALSE(tv::FeeSchedule::find(m_tables.db(), fees.value(s("FeeIDNum"))));
    EXPECT_TRUE(tv::FeeSchedule::find(m_tables.db(), other.value(s("FeeIDNum"))));
}

} // namespace
