/*
 * Exercises the registration and upgrade rules against a test database. The fixture creates one
 * customer, product P1 at version 7 with its two prices, two free codes and a currency. Its
 * helpers store records the way a window does and then pass the save effects to RegistrationRules.
 * The tests read the stored rows back to check what a save, an upgrade or a deletion does to
 * codes, fraud marks, copied names and upgrade counts. They also check how choosing a product or
 * currency fills prices, and which incomplete or out-of-range records refusal rejects.
 */
#include "core/customers/RegistrationRules.h"

#include "core/data/Cursor.h"
#include "core/data/Schema.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

namespace {

using tv::Filter;
using tv::Record;
namespace Rules = tv::RegistrationRules;

// A customer, a product with its current version, two free codes of the product and a
// currency at 0.85: what a registration is made of.
class RegistrationRulesTest : public testing::Test {
  protected:
    RegistrationRulesTest() {
        // Fraud starts false, so each test can see a save turn it on or off.
        m_userNum = m_tables.add("Users", {{"LastName", "Smith"}, {"Fraud", false}}).integer("UserNum");
        m_product = m_tables.add("Products", {{"ProductNum", "P1"},
                                              {"ProductName", "Widget"},
                                              {"Price", 19.99},
                                              {"UpgradePrice", 9.99},
                                              {"VersionNum", 7}});
        m_codeA = code("AAA-1");
        m_codeB = code("BBB-2");
        m_euro = m_tables.add("Currency", {{"Name", "Euro"}, {"Symbol", "E"}, {"ConvertRate", 0.85}})
                     .integer("CurrencyNum");
    }

    // Adds a code of product P1 with no owner and returns its number.
    int code(const char* text) {
        return m_tables.add("ProductIDs", {{"ProductNum", "P1"}, {"RegistrationID", text}})
            .integer("ProductIDNum");
    }
    // Looks a row up by one field; the expectation reports which table had no single match.
    Record row(const char* table, const char* key, const QVariant& value) {
        auto rows = m_tables.store(table).select(Filter::equals(key, value));
        EXPECT_EQ(rows.size(), 1u) << table;
        return rows.front();
    }
    Record codeRow(int number) { return row("ProductIDs", "ProductIDNum", number); }
    bool userFraud() { return row("Users", "UserNum", m_userNum).flag("Fraud"); }

    // Posts a registration (new, or edited from its number) the way a window save does.
    int saveRegistration(int regNum, const QVariant& code, bool fraud) {
        tv::Cursor c(m_tables.db(), tv::schema::table("Registrations"));
        QVariant before;
        // An edit reads the code the registration held before the new one is set below, so the
        // rules can release it; a new registration gets the fields a window would fill in.
        if (regNum) {
            c.findKey({regNum});
            before = c.value("ProductIDNum");
            c.edit();
        } else {
            c.insert();
            c.setValue("UserNum", m_userNum);
            c.setValue("ProductID", "P1");
            c.setValue("DateBought", QDate(2026, 1, 5));
            c.setValue("NumUpgrades", 0);
        }
        c.setValue("ProductIDNum", code);
        c.setValue("Fraud", fraud);
        // The returned number is read from this copy after save, so for a new record save must be
        // what gives it its RegNum.
        Record saved = c.record();
        // The second value marks an edit and the third is the code held before it; addUpgrade
        // passes true first and its registration last, where this call passes false and 0.
        Rules::save(m_tables.db(), saved, {false, regNum != 0, before, code, fraud, m_userNum, 0});
        return saved.integer("RegNum");
    }
    int addUpgrade(int regNum, const QVariant& code, bool fraud) {
        // The upgrade row is stored directly, so only applySaveEffects runs, with no earlier code
        // and the registration number last.
        const Record upgrade = m_tables.add("Upgrades", {{"RegNum", regNum},
                                                         {"UserNum", m_userNum},
                                                         {"ProductID", "P1"},
                                                         {"ProductIDNum", code},
                                                         {"Fraud", fraud}});
        Rules::applySaveEffects(m_tables.db(), {true, false, {}, code, fraud, m_userNum, regNum});
        return upgrade.integer("UpgradeNum");
    }

    tv::test::TestDatabase m_tables;
    int m_userNum = 0;
    Record m_product{tv::schema::table("Products")};
    int m_codeA = 0, m_codeB = 0, m_euro = 0;
};

TEST_F(RegistrationRulesTest, SaveCopiesNamesAndMovesCodeAndFraudMarks) {
    // A fraud mark on the registration marks both its code and the customer.
    const int regNum = saveRegistration(0, m_codeA, true);
    const Record saved = row("Registrations", "RegNum", regNum);
    EXPECT_EQ(saved.text("UserName"), "Smith");
    EXPECT_EQ(saved.text("ProductName"), "Widget");
    // ProductIndex is copied from the product row as stored.
    EXPECT_EQ(saved.value("ProductIndex"), m_product.value("ProductIndex"));
    EXPECT_EQ(codeRow(m_codeA).integer("UserNum"), m_userNum);
    EXPECT_TRUE(codeRow(m_codeA).flag("Fraud"));
    EXPECT_TRUE(userFraud());

    // Another code, no longer fraudulent: the first code is free again and unmarked.
    saveRegistration(regNum, m_codeB, false);
    EXPECT_TRUE(codeRow(m_codeA).isNull("UserNum"));
    EXPECT_FALSE(codeRow(m_codeA).flag("Fraud"));
    EXPECT_EQ(codeRow(m_codeB).integer("UserNum"), m_userNum);
    EXPECT_FALSE(codeRow(m_codeB).flag("Fraud"));
    EXPECT_FALSE(userFraud());
}

TEST_F(RegistrationRulesTest, UpgradesCountInTheirRegistrationAndCarryFraudToTheCustomer) {
    const int regNum = saveRegistration(0, m_codeA, true);
    const int upgradeNum = addUpgrade(regNum, m_codeA, false); // carries the registration's code
    EXPECT_EQ(row("Registrations", "RegNum", regNum).integer("NumUpgrades"), 1);
    // The upgrade's false mark is carried to the customer even though the registration itself is
    // still marked.
    EXPECT_FALSE(userFraud());

    // Deleting the upgrade keeps the code its registration still holds.
    Rules::deleteUpgrade(m_tables.db(), upgradeNum);
    // Deleting the upgrade takes NumUpgrades back from 1 to 0.
    EXPECT_EQ(row("Registrations", "RegNum", regNum).integer("NumUpgrades"), 0);
    EXPECT_EQ(codeRow(m_codeA).integer("UserNum"), m_userNum);
    EXPECT_EQ(m_tables.count("Upgrades"), 0);
}

TEST_F(RegistrationRulesTest, EditedRecordKeepsAnOldCodeSomeoneElseHolds) {
    const int regNum = saveRegistration(0, m_codeA, false);
    // The upgrade keeps code A after the registration moves on to code B.
    addUpgrade(regNum, m_codeA, false);
    saveRegistration(regNum, m_codeB, false);
    EXPECT_EQ(codeRow(m_codeA).integer("UserNum"), m_userNum); // the upgrade still holds it
    EXPECT_EQ(codeRow(m_codeB).integer("UserNum"), m_userNum);
}

TEST_F(RegistrationRulesTest, DeletingRegistrationTakesUpgradesAndFreesTheirCodes) {
    const int regNum = saveRegistration(0, m_codeA, false);
    // Both upgrades hold code B; the second registration, with no code, must come through the
    // deletion untouched.
    addUpgrade(regNum, m_codeB, false);
    addUpgrade(regNum, m_codeB, false);
    const int other = saveRegistration(0, QVariant(), false);
    // The count passed in is printed as given, and with zero the warning line is left out.
    EXPECT_EQ(Rules::deleteRegistrationQuestion(regNum, 2),
              QString("Delete Reg #%1?\nThis will Delete 2 Upgrade Record(s)!").arg(regNum));
    EXPECT_EQ(Rules::deleteRegistrationQuestion(regNum, 0), QString("Delete Reg #%1?").arg(regNum));
    EXPECT_EQ(Rules::deleteUpgradeQuestion(regNum),
              QString("Delete This Upgrade Record for Reg #%1?").arg(regNum));

    // Removes both upgrades and the registration, and frees code A of the registration and code B
    // of the upgrades.
    Rules::deleteRegistration(m_tables.db(), regNum);
    EXPECT_EQ(m_tables.count("Upgrades"), 0);
    EXPECT_EQ(m_tables.count("Registrations"), 1);
    // Only the registration without a code is left.
    EXPECT_EQ(m_tables.store("Registrations").select().front().integer("RegNum"), other);
    EXPECT_TRUE(codeRow(m_codeA).isNull("UserNum"));
    EXPECT_TRUE(codeRow(m_codeB).isNull("UserNum"));
}

TEST_F(RegistrationRulesTest, ChosenProductAndCurrencySetPriceVersionsAndAmounts) {
    // This record is never posted: productChosen, currencyChosen and computeAmounts work on the
    // unsaved buffer.
    tv::Cursor c(m_tables.db(), tv::schema::table("Registrations"));
    c.insert();
    c.setValue("Quantity", 1);
    c.setValue("Currency", m_euro);
    c.setValue("ProductIDNum", m_codeA);
    c.setValue("ProductID", "P1");
    // Version 7 and price 19.99 come from P1; in euros 19.99 × 0.85 = 16.9915, and with quantity 1
    // the net income equals the price.
    Rules::productChosen(m_tables.db(), c);
    EXPECT_EQ(c.value("VersionBoughtNum").toInt(), 7);
    EXPECT_EQ(c.value("CurrVersionNum").toInt(), 7);
    EXPECT_DOUBLE_EQ(c.value("Price").toDouble(), 16.9915);
    EXPECT_DOUBLE_EQ(c.value("NetIncome").toDouble(), 16.9915);
    EXPECT_TRUE(c.isNull("ProductIDNum")); // a code of the previous product no longer fits

    // A typed price is replaced when the currency is chosen again.
    c.setValue("Price", 5.0);
    // Choosing the currency recomputes the price from the product, overwriting the typed 5.0.
    Rules::currencyChosen(m_tables.db(), c);
    EXPECT_DOUBLE_EQ(c.value("Price").toDouble(), 16.9915);

    // No fee schedule: price times the quantity shown, no fee, no tax.
    c.setValue("Price", 10.0);
    // The third argument is the quantity used: 10.0 × 3 = 30, even though the Quantity field still
    // holds 1.
    Rules::computeAmounts(m_tables.db(), c, 3);
    EXPECT_DOUBLE_EQ(c.value("NetIncome").toDouble(), 30.0);
    EXPECT_DOUBLE_EQ(c.value("FeeAmount").toDouble(), 0.0);
    EXPECT_DOUBLE_EQ(c.value("TaxAmount").toDouble(), 0.0);
}

TEST_F(RegistrationRulesTest, UpgradeCurrencyUsesTheUpgradePrice) {
    tv::Cursor c(m_tables.db(), tv::schema::table("Upgrades"));
    c.insert();
    c.setValue("ProductID", "P1");
    c.setValue("Quantity", 2);
    c.setValue("Currency", m_euro);
    // An upgrade converts the upgrade price: 9.99 × 0.85 = 8.4915, and with quantity 2 the net
    // income is 16.983.
    Rules::currencyChosen(m_tables.db(), c);
    EXPECT_DOUBLE_EQ(c.value("Price").toDouble(), 8.4915);
    EXPECT_DOUBLE_EQ(c.value("NetIncome").toDouble(), 16.983);
}

} // namespace

namespace {

// Each case overwrites one field of an otherwise complete record, so a refusal must name exactly
// that field.
TEST(RegistrationRules, SaveIsRefusedForMissingFieldsAndQuantitiesOutOfRange) {
    struct Case {
        const char* table;
        const char* field; // set to `value` on a record that is otherwise complete
        QVariant value;
        const char* refusedField; // empty: accepted
        const char* message;
    };
    const char* required = "This field is required";
    // Registrations take quantities from 1 to 99999 and upgrades from 1 to 99. A null quantity is
    // refused like an out-of-range one, a UserNum of 0 counts as missing, and a ProductID of one
    // blank counts as empty.
    for (const Case& c : {
             Case{"Registrations", "Quantity", 1, "", ""},
             Case{"Registrations", "Quantity", 99999, "", ""},
             Case{"Registrations", "Quantity", 0, "Quantity",
                  "The Quantity must be a whole number from 1 to 99999"},
             Case{"Registrations", "Quantity", -2, "Quantity",
                  "The Quantity must be a whole number from 1 to 99999"},
             Case{"Registrations", "Quantity", 100000, "Quantity",
                  "The Quantity must be a whole number from 1 to 99999"},
             Case{"Registrations", "Quantity", QVariant(), "Quantity",
                  "The Quantity must be a whole number from 1 to 99999"},
             Case{"Upgrades", "Quantity", 99, "", ""},
             Case{"Upgrades", "Quantity", 0, "Quantity", "The Quantity must be a whole number from 1 to 99"},
             Case{"Upgrades", "Quantity", 100, "Quantity",
                  "The Quantity must be a whole number from 1 to 99"},
             Case{"Registrations", "UserNum", 0, "UserNum", required},
             Case{"Registrations", "ProductID", " ", "ProductID", required},
             Case{"Registrations", "DateBought", QVariant(), "DateBought", required},
             Case{"Upgrades", "DateBought", QVariant(), "DateBought", required},
         }) {
        // The record is built only in memory, and refusal checks it without touching a database.
        Record record(tv::schema::table(c.table));
        record.setValue("UserNum", 3);
        record.setValue("ProductID", "P1");
        record.setValue("DateBought", QDate(2026, 1, 5));
        record.setValue("Quantity", 1);
        record.setValue(c.field, c.value);
        const auto refusal = Rules::refusal(record);
        const std::string label =
            std::string(c.table) + " " + c.field + "=" + c.value.toString().toStdString();
        // An empty refusedField marks a case that must pass.
        if (*c.refusedField == '\0') {
            EXPECT_FALSE(refusal.has_value()) << label;
            continue;
        }
        ASSERT_TRUE(refusal.has_value()) << label;
        EXPECT_EQ(refusal->field, c.refusedField) << label;
        EXPECT_EQ(refusal->message, c.message) << label;
    }
}

} // namespace
