/*
 * Checks the customer rules on a test database. Deleting a customer takes everything tied to their
 * registrations, a changed last name is copied into the customer's registrations, and the tests
 * also cover the delete question text and the valid-email result on save. The fixture adds
 * customers, registrations of product SP and codes already marked as fraud, so the tests can see
 * the marks cleared when a code is freed. The masks test checks the zip and phone masks chosen by
 * country name.
 */
#include "core/customers/UserRules.h"

#include "core/customers/CustomerMasks.h"
#include "support/TestDatabase.h"
#include "support/Utf8Text.h"

#include <gtest/gtest.h>

namespace {

using tv::Filter;
using tv::UserRules::deleteQuestion;

using tv::test::s;

class UserRulesTest : public testing::Test {
  protected:
    int addUser(const char* lastName) {
        return m_tables.add(s("Users"), {{s("LastName"), s(lastName)}, {s("FirstName"), s("Pat")}})
            .integer(s("UserNum"));
    }
    int addRegistration(int userNum, const QVariant& code = {}) {
        return m_tables
            .add(s("Registrations"), {{s("UserNum"), userNum},
                                      {s("UserName"), s("Old")},
                                      {s("ProductID"), s("SP")},
                                      {s("ProductIDNum"), code}})
            .integer(s("RegNum"));
    }
    // Codes start owned and marked as fraud, which a deletion must undo.
    int addCode(const char* text, const QVariant& owner) {
        return m_tables
            .add(s("ProductIDs"), {{s("ProductNum"), s("SP")},
                                   {s("RegistrationID"), s(text)},
                                   {s("UserNum"), owner},
                                   {s("Fraud"), true}})
            .integer(s("ProductIDNum"));
    }

    tv::test::TestDatabase m_tables;
};

TEST_F(UserRulesTest, DeleteTakesRegistrationsAndUpgradesAndFreesTheCodes) {
    const int gone = addUser("Gone");
    const int kept = addUser("Kept");
    const int usedCode = addCode("AAA-1", gone);
    const int otherCode = addCode("BBB-2", kept);
    const int reg1 = addRegistration(gone, usedCode);
    addRegistration(gone);
    const int keptReg = addRegistration(kept, otherCode);
    const int upgradeCode = addCode("CCC-3", gone);
    // There are three upgrades, all naming the deleted customer: two on reg1, one without a code
    // and one with CCC-3, and one on the kept customer's registration holding BBB-2.
    for (const auto& [reg, code] :
         std::vector<std::pair<int, QVariant>>{{reg1, QVariant()}, {reg1, upgradeCode}, {keptReg, otherCode}})
        m_tables.add(s("Upgrades"), {{s("RegNum"), reg}, {s("UserNum"), gone}, {s("ProductIDNum"), code}});
    // A bug record of the deleted customer, which must remain after the deletion.
    m_tables.add(s("Bugs"), {{s("UserNum"), gone}});

    // Both of the customer's registrations count, with or without a code.
    EXPECT_EQ(tv::UserRules::registrationCount(m_tables.db(), gone), 2);
    tv::UserRules::deleteWithRegistrations(m_tables.db(), gone);

    EXPECT_EQ(m_tables.count(s("Users")), 1);
    EXPECT_EQ(m_tables.count(s("Registrations")), 1);
    // Only the upgrade on keptReg remains, so upgrades go with their registration, not with the
    // UserNum they carry.
    EXPECT_EQ(m_tables.count(s("Upgrades")), 1);
    EXPECT_EQ(m_tables.count(s("Bugs")), 1);
    for (const int code : {usedCode, upgradeCode}) { // the registrations' and the upgrades' codes
        const auto freed = m_tables.store(s("ProductIDs")).select(Filter::equals(s("ProductIDNum"), code));
        ASSERT_EQ(freed.size(), 1u);
        EXPECT_TRUE(freed.front().isNull(s("UserNum"))) << code;
        EXPECT_EQ(freed.front().value(s("Fraud")), QVariant(false)) << code;
    }
    // BBB-2, held by the kept registration and its upgrade, stays with its owner.
    const auto other = m_tables.store(s("ProductIDs")).select(Filter::equals(s("ProductIDNum"), otherCode));
    EXPECT_EQ(other.front().integer(s("UserNum")), kept);
}

TEST_F(UserRulesTest, LastNameIsCopiedIntoTheCustomersRegistrationsOnly) {
    const int user = addUser("smith");
    const int other = addUser("Jones");
    addRegistration(user);
    addRegistration(user);
    addRegistration(other);
    // Returns the number of registrations changed; the name stored on the customer row plays no
    // part.
    EXPECT_EQ(tv::UserRules::copyLastName(m_tables.db(), user, s("Smith")), 2);
    EXPECT_EQ(m_tables.count(s("Registrations"), Filter::equals(s("UserName"), s("Smith"))), 2);
    EXPECT_EQ(m_tables.count(s("Registrations"), Filter::equals(s("UserName"), s("Old"))), 1);
}

TEST(UserRules, DeleteQuestionAndValidEmail) {
    EXPECT_EQ(deleteQuestion(s("Ann"), s("Adams"), 0), s("Delete Ann Adams?"));
    EXPECT_EQ(deleteQuestion(s("Ann"), s("Adams"), 3),
              s("Delete Ann Adams?\nThis will Delete 3 Registration Record(s)!"));
    // A blank address gives false even with both flags set; with an address, the result follows
    // the first argument in the two cases below.
    EXPECT_FALSE(tv::UserRules::validEmailOnSave(true, s("  "), true));
    EXPECT_TRUE(tv::UserRules::validEmailOnSave(true, s("a@b.c"), false));
    EXPECT_FALSE(tv::UserRules::validEmailOnSave(false, s("a@b.c"), false));
}

TEST(CustomerMasks, ChosenByCountryWithLetterCase) {
    const auto usa = tv::CustomerMasks::forCountry(s("U.S.A."));
    EXPECT_TRUE(usa.zip.matches(s("12345-6789")));
    EXPECT_TRUE(usa.phone.matches(s("555-123-4567")));
    const auto canada = tv::CustomerMasks::forCountry(s("Canada"));
    // Canadian zips are accepted in lower case and converted to upper case, but only without the
    // space.
    EXPECT_TRUE(canada.zip.matches(s("k1a0b1")));
    EXPECT_EQ(canada.zip.conform(s("k1a0b1")), s("K1A0B1"));
    EXPECT_FALSE(canada.zip.matches(s("K1A 0B1")));
    EXPECT_TRUE(canada.phone.isEmpty());
    // Country names must match exactly, letter case included; any other name gets empty masks.
    for (const char* other : {"u.s.a.", "CANADA", "Germany", ""}) {
        const auto masks = tv::CustomerMasks::forCountry(s(other));
        EXPECT_TRUE(masks.zip.isEmpty() && masks.phone.isEmpty()) << other;
    }
}

} // namespace
