/*
 * Tests CodePool, which manages a product's registration codes in ProductIDs. A code is held by a
 * user (UserNum) and may carry a Fraud mark; Registrations and Upgrades refer to it through
 * ProductIDNum. The fixture adds rows to a test database and reads them back. Each test calls pool
 * functions that pick, assign, release, delete, validate, filter and save codes. They check row
 * contents, counts, and the texts shown to the user.
 */
#include "core/catalog/CodePool.h"

#include "core/base/DbError.h"
#include "core/data/Schema.h"
#include "support/TestDatabase.h"
#include "support/Utf8Text.h"

#include <gtest/gtest.h>

namespace {

using tv::Filter;
namespace pool = tv::CodePool;

using tv::test::s;

// Helpers add rows through the test database and return the number generated for the new row.
class CodePoolTest : public testing::Test {
  protected:
    // With no userNum the holder stays null, so the code counts as free unless fraud is set.
    int addCode(const char* product, const char* text, const QVariant& userNum = {}, bool fraud = false) {
        return m_tables
            .add(s("ProductIDs"), {{s("ProductNum"), s(product)},
                                   {s("RegistrationID"), s(text)},
                                   {s("UserNum"), userNum},
                                   {s("Fraud"), fraud}})
            .integer(s("ProductIDNum"));
    }
    int addRegistration(int code, int userNum = 7, int numUpgrades = 0) {
        return m_tables
            .add(s("Registrations"), {{s("ProductID"), s("SP")},
                                      {s("UserNum"), userNum},
                                      {s("ProductIDNum"), code},
                                      {s("NumUpgrades"), numUpgrades}})
            .integer(s("RegNum"));
    }
    int addUpgrade(int regNum, int code, int userNum = 7) {
        return m_tables
            .add(s("Upgrades"), {{s("RegNum"), regNum},
                                 {s("ProductID"), s("SP")},
                                 {s("UserNum"), userNum},
                                 {s("ProductIDNum"), code}})
            .integer(s("UpgradeNum"));
    }
    // Expects exactly one row for the number and reports the number on failure.
    tv::Record code(int number) const {
        const auto found = m_tables.store(s("ProductIDs")).select(Filter::equals(s("ProductIDNum"), number));
        EXPECT_EQ(found.size(), 1u) << number;
        return found.front();
    }
    // Free here means no holder and no fraud mark.
    bool isFree(int number) const {
        const tv::Record c = code(number);
        return c.isNull(s("UserNum")) && !c.flag(s("Fraud"));
    }
    tv::Record registration(int regNum) const {
        return m_tables.store(s("Registrations")).select(Filter::equals(s("RegNum"), regNum)).front();
    }
    qint64 count(const char* table, const char* field, int value) const {
        return m_tables.count(s(table), Filter::equals(s(field), value));
    }

    tv::test::TestDatabase m_tables;
};

// Text is unique per product and compared without regard to case. The same text under another
// product is accepted. A refusal is only counted when the thrown DbError is a key violation.
TEST_F(CodePoolTest, CodeTextIsUniquePerProductWithoutRegardToCase) {
    addCode("SP", "ABC-1");
    struct Case {
        const char* product;
        const char* text;
        bool accepted;
    };
    for (const Case& c : {Case{"SP", "ABC-1", false}, Case{"SP", "abc-1", false}, Case{"DRAW", "ABC-1", true},
                          Case{"SP", "ABC-2", true}}) {
        bool refused = false;
        try {
            addCode(c.product, c.text);
        } catch (const tv::DbError& e) {
            refused = e.isKeyViolation();
        }
        EXPECT_EQ(refused, !c.accepted) << c.product << " " << c.text;
    }
}

// Product numbers match without regard to case, so the "sp" code is included. Results are ordered
// by text, not by number: A-1 comes first although it was added after B-2. Held codes are left
// out.
TEST_F(CodePoolTest, FreeCodesAreTheProductsUnheldCodesByText) {
    const int second = addCode("SP", "B-2");
    addCode("SP", "C-3", 4);
    const int first = addCode("sp", "A-1");
    addCode("DRAW", "D-4");
    const auto free = pool::freeCodes(m_tables.db(), s("SP"));
    ASSERT_EQ(free.size(), 2u);
    EXPECT_EQ(free[0].number, first);
    EXPECT_EQ(free[0].text, s("A-1"));
    EXPECT_EQ(free[1].number, second);
    EXPECT_TRUE(pool::freeCodes(m_tables.db(), s("NONE")).empty());
}

// An empty or blank product asks for a product first. A product with no free codes offers to add
// one, unless the record already has a code, in which case the list opens anyway.
TEST_F(CodePoolTest, RegistrationPickListNeedsAProductAndOffersToAddWhenNothingIsFree) {
    addCode("SP", "A-1", 3);
    addCode("DRAW", "B-2");
    struct Case {
        const char* product;
        bool hasCode;
        pool::PickList expected;
        const char* message;
    };
    for (const Case& c :
         {Case{"", false, pool::PickList::NeedsProduct, "You must select a Product first"},
          Case{" ", true, pool::PickList::NeedsProduct, "You must select a Product first"},
          Case{"SP", false, pool::PickList::OfferToAdd,
               "No Un-Used Registration #'s for this Product, Do you want to Add One Now?"},
          Case{"SP", true, pool::PickList::Open, ""}, Case{"DRAW", false, pool::PickList::Open, ""}}) {
        const pool::PickList check = pool::checkPickList(m_tables.db(), s(c.product), c.hasCode);
        EXPECT_EQ(check, c.expected) << c.product << " " << c.hasCode;
        EXPECT_EQ(pool::pickListMessage(check), s(c.message));
    }
}

// The fraud flag passed to assignCode replaces the stored one each time, so a later false clears
// it. releaseCode clears both the holder and the mark.
TEST_F(CodePoolTest, AssignMarksHolderAndFraudAndReleaseClearsBoth) {
    const int number = addCode("SP", "A-1");
    ASSERT_TRUE(pool::assignCode(m_tables.db(), number, 12, true));
    EXPECT_EQ(code(number).integer(s("UserNum")), 12);
    EXPECT_TRUE(code(number).flag(s("Fraud")));

    // A later save of the holder without fraud clears the mark.
    ASSERT_TRUE(pool::assignCode(m_tables.db(), number, 12, false));
    EXPECT_FALSE(code(number).flag(s("Fraud")));

    pool::assignCode(m_tables.db(), number, 12, true);
    ASSERT_TRUE(pool::releaseCode(m_tables.db(), number));
    EXPECT_TRUE(isFree(number));
}

// A null number, 0 and an unknown number each return false and leave the code untouched.
TEST_F(CodePoolTest, NoNumberOrAnUnknownOneChangesNothing) {
    const int number = addCode("SP", "A-1");
    for (const QVariant& missing : {QVariant(), QVariant(0), QVariant(number + 100)}) {
        EXPECT_FALSE(pool::assignCode(m_tables.db(), missing, 5, true)) << missing.toString().toStdString();
        EXPECT_FALSE(pool::releaseCode(m_tables.db(), missing));
    }
    EXPECT_TRUE(isFree(number));
}

// afterSave takes the new code, the holder, fraud, and the code held before. A changed code frees
// the old one only when no registration or upgrade still carries it.
TEST_F(CodePoolTest, ChangingTheCodeOfASavedRecordFreesTheOldOneUnlessStillHeld) {
    const int first = addCode("SP", "A-1", 7);
    const int second = addCode("SP", "B-2");
    const int regNum = addRegistration(second);
    pool::afterSave(m_tables.db(), second, 7, false, first);
    EXPECT_TRUE(isFree(first));
    EXPECT_EQ(code(second).integer(s("UserNum")), 7);

    // The registration moves on to a third code while its upgrade still carries the second.
    const int third = addCode("SP", "C-3");
    addUpgrade(regNum, second);
    // Updates every registration, which here is only the one added above.
    m_tables.db().exec(s("UPDATE Registrations SET ProductIDNum = ?"), {third});
    pool::afterSave(m_tables.db(), third, 7, true, second);
    EXPECT_EQ(code(second).integer(s("UserNum")), 7);
    EXPECT_TRUE(code(third).flag(s("Fraud")));

    // Saving without a change of code never frees it.
    pool::afterSave(m_tables.db(), third, 7, false, third);
    EXPECT_EQ(code(third).integer(s("UserNum")), 7);
}

// The deleted rows' codes are released one by one; "carried" stays held because the other
// registration still refers to it.
TEST_F(CodePoolTest, DeletedRecordsReleaseOnlyCodesNoOtherRecordHolds) {
    const int own = addCode("SP", "A-1", 7);
    const int carried = addCode("SP", "B-2", 7);
    const int regNum = addRegistration(own);
    addUpgrade(regNum, carried);
    const int other = addRegistration(carried);
    m_tables.db().exec(s("DELETE FROM Upgrades"));
    m_tables.db().exec(s("DELETE FROM Registrations WHERE RegNum = ?"), {regNum});
    pool::afterDelete(m_tables.db(), {carried, own});
    EXPECT_TRUE(isFree(own));
    EXPECT_FALSE(isFree(carried)) << "registration " << other << " still holds it";
}

// With no dependents the question is the plain one, and the delete removes just the code row.
TEST_F(CodePoolTest, DeletingAFreeCodeAsksOnlyForTheCode) {
    const int number = addCode("SP", "A-1");
    const pool::Dependents found = pool::dependents(m_tables.db(), number);
    EXPECT_EQ(pool::deleteQuestion(number, found), s("Delete Prod ID #%1?").arg(number));
    pool::deleteWithDependents(m_tables.db(), number);
    EXPECT_EQ(m_tables.count(s("ProductIDs")), 0);
}

// A code shown as free may still be referenced. Deleting it keeps those rows and only clears their
// ProductIDNum; holder and upgrade count stay as they were.
TEST_F(CodePoolTest, DeletingAFreeCodeThatRecordsStillCarryKeepsThoseRecords) {
    // The pool shows the code free (its holder emptied by hand) while a sale still carries it.
    const int number = addCode("SP", "A-1");
    const int other = addCode("SP", "B-2", 7);
    const int regNum = addRegistration(number, 7, 2);
    const int carrying = addUpgrade(regNum, number);
    const int own = addUpgrade(regNum, other);

    const pool::Dependents found = pool::dependents(m_tables.db(), number);
    EXPECT_EQ(pool::deleteQuestion(number, found),
              s("Delete Prod ID #%1?\n1 Registration Record(s) still carry this code's number: they are kept "
                "and only lose the code.\n1 Upgrade Record(s) still carry this code's number: they are kept "
                "and only lose the code.")
                  .arg(number));
    pool::deleteWithDependents(m_tables.db(), number);
    EXPECT_EQ(count("ProductIDs", "ProductIDNum", number), 0);
    const tv::Record kept = registration(regNum);
    EXPECT_TRUE(kept.isNull(s("ProductIDNum")));
    EXPECT_EQ(kept.integer(s("UserNum")), 7);
    EXPECT_EQ(kept.integer(s("NumUpgrades")), 2);
    EXPECT_TRUE(m_tables.store(s("Upgrades"))
                    .select(Filter::equals(s("UpgradeNum"), carrying))
                    .front()
                    .isNull(s("ProductIDNum")));
    EXPECT_EQ(count("Upgrades", "ProductIDNum", other), 1) << own;
    EXPECT_FALSE(isFree(other));
}

// productNamed matches the product number without regard to case and returns the stored spelling;
// a product name does not match. A blank text counts as missing.
TEST_F(CodePoolTest, CodeIsSavedOnlyUnderAnExistingProduct) {
    m_tables.add(s("Products"), {{s("ProductNum"), s("SP")}, {s("ProductName"), s("Sketch Pad")}});
    EXPECT_EQ(pool::productNamed(m_tables.db(), s("sp")), s("SP"));
    EXPECT_FALSE(pool::productNamed(m_tables.db(), s("Sketch")).has_value());
    struct Case {
        const char* product;
        const char* text;
        const char* field; // refused for; empty: accepted
        const char* message;
    };
    for (const Case& c :
         {Case{"SP", "A-1", "", ""}, Case{"sp", "A-1", "", ""},
          Case{"", "A-1", "ProductNum", "This field is required"},
          Case{"SP", " ", "RegistrationID", "This field is required"},
          Case{"Sketch", "A-1", "ProductNum", "\"Sketch\" is not a product: choose one from the list"}}) {
        tv::Record candidate(tv::schema::table(s("ProductIDs")));
        candidate.setValue(s("ProductNum"), s(c.product));
        candidate.setValue(s("RegistrationID"), s(c.text));
        const auto refusal = pool::refusal(m_tables.db(), candidate);
        if (*c.field == '\0') {
            EXPECT_FALSE(refusal.has_value()) << c.product;
            continue;
        }
        ASSERT_TRUE(refusal.has_value()) << c.product;
        EXPECT_EQ(refusal->field, s(c.field));
        EXPECT_EQ(refusal->message, s(c.message));
    }
}

// The registration holding the code is deleted together with all its upgrades, even the one with
// code 0. The other registration and its upgrade stay.
TEST_F(CodePoolTest, DeletingARegistrationsCodeTakesTheRegistrationAndItsUpgrades) {
    const int number = addCode("SP", "A-1", 7);
    const int kept = addCode("SP", "B-2", 8);
    const int regNum = addRegistration(number, 7, 2);
    addUpgrade(regNum, 0);
    addUpgrade(regNum, number);
    const int otherReg = addRegistration(kept, 8, 1);
    addUpgrade(otherReg, kept, 8);

    const pool::Dependents found = pool::dependents(m_tables.db(), number);
    EXPECT_EQ(pool::deleteQuestion(number, found),
              s("Delete Prod ID #%1?\nThis will Delete 1 Registration Record(s)!\n"
                "This will Delete 2 Upgrade Record(s)!")
                  .arg(number));
    pool::deleteWithDependents(m_tables.db(), number);
    EXPECT_EQ(count("Registrations", "RegNum", regNum), 0);
    EXPECT_EQ(count("Upgrades", "RegNum", regNum), 0);
    EXPECT_EQ(count("ProductIDs", "ProductIDNum", number), 0);
    EXPECT_EQ(count("Upgrades", "RegNum", otherReg), 1);
    EXPECT_EQ(m_tables.count(s("ProductIDs")), 1);
}

// Only the upgrade holding the code is deleted, and its registration's NumUpgrades drops from 2 to
// 1. The registration's own code stays held.
TEST_F(CodePoolTest, DeletingAnUpgradesCodeLowersItsRegistrationsUpgradeCount) {
    const int regCode = addCode("SP", "A-1", 7);
    const int number = addCode("SP", "B-2", 7);
    const int regNum = addRegistration(regCode, 7, 2);
    addUpgrade(regNum, number);
    addUpgrade(regNum, regCode);

    const pool::Dependents found = pool::dependents(m_tables.db(), number);
    EXPECT_EQ(pool::deleteQuestion(number, found),
              s("Delete Prod ID #%1?\nThis will Delete 1 Upgrade Record(s)!").arg(number));
    pool::deleteWithDependents(m_tables.db(), number);
    EXPECT_EQ(registration(regNum).integer(s("NumUpgrades")), 1);
    EXPECT_EQ(count("Upgrades", "RegNum", regNum), 1);
    EXPECT_EQ(count("ProductIDs", "ProductIDNum", number), 0);
    EXPECT_FALSE(isFree(regCode));
}

// A held, fraud-marked code counts as used, not free: All shows 3, Free 1, Used 2. The All caption
// ends in a blank.
TEST_F(CodePoolTest, ViewsFilterTheCodesAndNameThemselvesInTheCaption) {
    addCode("SP", "A-1");
    addCode("SP", "B-2", 3);
    addCode("SP", "C-3", 4, true);
    struct Case {
        pool::View view;
        qint64 shown;
        const char* caption;
    };
    for (const Case& c : {Case{pool::View::All, 3, "3 Product Registration ID's "},
                          Case{pool::View::Free, 1, "1 Product Registration ID's => Showing Free Only"},
                          Case{pool::View::Used, 2, "2 Product Registration ID's => Showing Used Only"}}) {
        const qint64 shown = m_tables.count(s("ProductIDs"), pool::viewFilter(c.view));
        EXPECT_EQ(shown, c.shown) << c.caption;
        EXPECT_EQ(pool::caption(shown, c.view), s(c.caption));
    }
}

} // namespace

namespace {

// A product is low when its free codes fall strictly below its threshold. OK with 2 free against a
// threshold of 2 is not low. A threshold of 0 is not watched, and a null threshold falls back to a
// default that 1 free code is below. NONE, which has no codes, is not listed.
TEST_F(CodePoolTest, ProductsWithFewerFreeCodesThanTheirThresholdAreLow) {
    // Free codes not counted: used ones, and a revoked one whose holder was cleared by hand.
    const auto addProduct = [this](const char* number, const char* name, const QVariant& threshold) {
        m_tables.add(s("Products"),
                     {{s("ProductNum"), s(number)}, {s("ProductName"), s(name)}, {s("LowCodeThreshold"), threshold}});
    };
    addProduct("LOW", "Low One", 3);
    addProduct("OK", "Fine One", 2);
    addProduct("OFF", "Unwatched", 0);
    addProduct("DEF", "Default Threshold", QVariant());
    addProduct("NONE", "No Pool", 5);
    for (const char* text : {"L1", "L2"})
        addCode("LOW", text);
    addCode("LOW", "L3", 7);
    // Not held but revoked, under the lower-case product number: it must not count as free for
    // LOW, which keeps only L1 and L2.
    m_tables.add(s("ProductIDs"), {{s("ProductNum"), s("low")}, {s("RegistrationID"), s("L4")}, {s("Revoked"), true}});
    for (const char* text : {"K1", "K2"})
        addCode("OK", text);
    addCode("OFF", "F1", 7);
    addCode("DEF", "D1");

    std::vector<std::pair<QString, qint64>> low;
    for (const pool::LowStock& product : pool::lowStock(m_tables.db()))
        low.emplace_back(product.productName, product.freeCodes);
    // Ordered by product name.
    EXPECT_EQ(low, (std::vector<std::pair<QString, qint64>>{{"Default Threshold", 1}, {"Low One", 2}}));
    // The product filter ignores case, and the stored number "LOW" comes back.
    ASSERT_EQ(pool::lowStock(m_tables.db(), {s("low")}).size(), 1u);
    EXPECT_EQ(pool::lowStock(m_tables.db(), {s("low")}).front().productNum, "LOW");
    EXPECT_TRUE(pool::lowStock(m_tables.db(), {s("OK"), s("NONE")}).empty());
    EXPECT_EQ(pool::freeCodes(m_tables.db(), s("LOW")).size(), 2u);
}

// The pool window's save: a code nobody holds goes free of any fraud mark, a held one keeps
// its mark, and the same text twice under one product is refused, not stored.
TEST_F(CodePoolTest, SaveSettlesTheHolderAndRefusesADuplicateText) {
    m_tables.add(s("Products"), {{s("ProductNum"), s("SP")}, {s("ProductName"), s("Sketch Pad")}});
    tv::Record code = m_tables.store(s("ProductIDs")).newRecord();
    code.setValue(s("ProductNum"), s("SP"));
    code.setValue(s("RegistrationID"), s("SP-1"));
    code.setValue(s("UserNum"), 0);
    code.setValue(s("Fraud"), true);
    ASSERT_FALSE(pool::save(m_tables.db(), code, true));
    const int number = code.integer(s("ProductIDNum"));
    EXPECT_TRUE(isFree(number));

    code.setValue(s("UserNum"), 7);
    code.setValue(s("Fraud"), true);
    ASSERT_FALSE(pool::save(m_tables.db(), code, false));
    EXPECT_EQ(this->code(number).integer(s("UserNum")), 7);
    EXPECT_TRUE(this->code(number).flag(s("Fraud")));

    tv::Record twin = m_tables.store(s("ProductIDs")).newRecord();
    twin.setValue(s("ProductNum"), s("SP"));
    twin.setValue(s("RegistrationID"), s("SP-1"));
    // A second record with the same text under the same product is refused on RegistrationID. An
    // unknown product is refused on ProductNum. Neither is stored, so the table keeps one row.
    const auto duplicate = pool::save(m_tables.db(), twin, true);
    ASSERT_TRUE(duplicate.has_value());
    EXPECT_EQ(duplicate->field, s("RegistrationID"));
    EXPECT_EQ(duplicate->message, s("Duplicate Registration # for this product"));
    twin.setValue(s("ProductNum"), s("NONE"));
    EXPECT_EQ(pool::save(m_tables.db(), twin, true)->field, s("ProductNum"));
    EXPECT_EQ(m_tables.count(s("ProductIDs")), 1);
}

} // namespace
