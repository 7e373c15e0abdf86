/*
 * Tests signed product keys against a database with one shop and a product SW-100. Switching a
 * product to signed keys creates a key pair, and product saves must keep it. A key must verify
 * only against the product it names and was signed for. Issuing fails with a reason when the
 * private key cannot be deciphered, and saving a registration without a code issues a key for it.
 */
#include "core/catalog/CodePool.h"
#include "core/catalog/ProductKeys.h"
#include "core/catalog/ProductRules.h"
#include "core/customers/RegistrationRules.h"
#include "core/data/CodeTexts.h"
#include "core/data/HomeCipher.h"
#include "support/OrderMails.h"
#include "support/SignedKeyShop.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

namespace tv {
namespace {

class ProductKeysTest : public testing::Test {
  protected:
    void SetUp() override { test::addSoftMartShop(m_db.db(), 0); }

    // Reads SW-100 fresh from the database on each call, so assertions see what was stored and not
    // an edited copy.
    Record product() const { return m_db.store("Products").select(Filter::equals("ProductNum", "SW-100")).front(); }

    test::TestDatabase m_db;
};

TEST_F(ProductKeysTest, APairIsMadeWithTheSwitchAndNeverReplacedBySaving) {
    // Before the switch to signed keys, the product has no public key.
    EXPECT_TRUE(ProductKeys::publicKey(product()).isEmpty());
    const Record switched = test::useSignedKeys(m_db.db(), m_db.folder(), "SW-100");
    const QString publicKey = product().text("PublicKey");
    const QString privateKey = product().text("PrivateKey");
    EXPECT_EQ(ProductKeys::publicKey(product()).size(), 32);
    // The private key is stored enciphered with a "v1:" prefix, not as plain text.
    EXPECT_TRUE(privateKey.startsWith("v1:")) << "enciphered as mail passwords are";
    EXPECT_EQ(switched.text("PublicKey"), publicKey);

    // A record that carries other keys, or none (a window loaded before the switch), and
    // switching back to the pool and again to keys: the pair stays.
    for (const QVariant& carried : {QVariant("00"), QVariant()}) {
        for (const int source : {codes::poolCodes, codes::signedKeys}) {
            Record edited = product();
            edited.setValue("PublicKey", carried);
            edited.setValue("PrivateKey", carried);
            edited.setValue("CodeSource", source);
            ASSERT_FALSE(ProductRules::save(m_db.db(), edited, false));
            EXPECT_EQ(product().text("PublicKey"), publicKey);
            EXPECT_EQ(product().text("PrivateKey"), privateKey);
        }
    }
}

TEST_F(ProductKeysTest, ANewProductWithSignedKeysHasItsPairAtOnceAndTheEditionIsChecked) {
    test::useSignedKeys(m_db.db(), m_db.folder(), "SW-100");
    Record added = m_db.store("Products").newRecord();
    added.setValue("ProductNum", "NEW-1");
    added.setValue("ProductName", "Newcomer");
    added.setValue("Version", "1.0");
    added.setValue("CodeSource", codes::signedKeys);
    // Editions 0 and 65536 are both refused on the KeyEdition field, and 65535 is accepted, so the
    // allowed range ends at 65535.
    for (const int edition : {0, 65536}) {
        added.setValue("KeyEdition", edition);
        const auto refusal = ProductRules::save(m_db.db(), added, true);
        ASSERT_TRUE(refusal) << edition;
        EXPECT_EQ(refusal->field, "KeyEdition");
    }
    added.setValue("KeyEdition", 65535);
    ASSERT_FALSE(ProductRules::save(m_db.db(), added, true));
    // The save writes the new pair into the record passed in, and the pair differs from SW-100's.
    EXPECT_EQ(ProductKeys::publicKey(added).size(), 32);
    EXPECT_NE(added.text("PublicKey"), product().text("PublicKey"));
}

TEST_F(ProductKeysTest, AKeyOfAnotherProductFails) {
    test::addRecord(m_db.db(), "Products", {{"ProductNum", "GZ-2"}, {"ProductName", "Gizmo"}, {"Version", "1"}});
    const Record widget = test::useSignedKeys(m_db.db(), m_db.folder(), "SW-100");
    const Record gizmo = test::useSignedKeys(m_db.db(), m_db.folder(), "GZ-2");
    const Record sale = test::addRecord(m_db.db(), "Registrations",
                                        {{"UserNum", 1}, {"ProductID", "GZ-2"}, {"DateBought", QDate(2026, 1, 2)},
                                         {"Quantity", 1}});
    // issue returns a variant; std::get<int> takes the ProductIDNum of the stored code, and throws
    // std::bad_variant_access if another alternative came back.
    const auto code = ProductKeys::issue(m_db.db(), gizmo, sale, sale.integer("RegNum"));
    const QString key =
        m_db.store("ProductIDs").select(Filter::equals("ProductIDNum", std::get<int>(code))).front().text("RegistrationID");
    EXPECT_TRUE(ProductKeys::verify(gizmo, key));
    EXPECT_FALSE(ProductKeys::verify(widget, key));
    // Signed with the product's own pair but naming another product: refused too.
    const QByteArray gizmoSecret =
        QByteArray::fromBase64(HomeCipher::of(m_db.db())->decrypt(gizmo.text("PrivateKey")).toLatin1());
    const SignedKey::Fields claimed = ProductKeys::fieldsFor(widget, sale, sale.integer("RegNum"));
    EXPECT_TRUE(SignedKey::verify(SignedKey::make(claimed, gizmoSecret), ProductKeys::publicKey(gizmo)));
    // The key signed with gizmo's own secret passes the bare signature check above.
    // ProductKeys::verify still refuses it because its fields name the widget, so the named
    // product is checked as well as the signature.
    EXPECT_FALSE(ProductKeys::verify(gizmo, SignedKey::make(claimed, gizmoSecret)));
}

TEST_F(ProductKeysTest, AKeyFileThatIsNotTheOneOfThePairStopsTheKeyWithTheReason) {
    const Record widget = test::useSignedKeys(m_db.db(), m_db.folder(), "SW-100");
    QTemporaryDir otherHome;
    // Attaches a cipher whose key file lies in another temporary folder, so the stored private key
    // of SW-100 can no longer be deciphered.
    HomeCipher::attach(m_db.db().filePath(), PasswordCipher(otherHome.filePath("Tallyvane.key")));
    const Record sale = test::addRecord(m_db.db(), "Registrations",
                                        {{"UserNum", 1}, {"ProductID", "SW-100"}, {"DateBought", QDate(2026, 1, 2)},
                                         {"Quantity", 1}});
    try {
        ProductKeys::issue(m_db.db(), widget, sale, 1);
        FAIL() << "made a key";
    } catch (const std::runtime_error& e) {
        EXPECT_TRUE(QString(e.what()).startsWith("The private key of product SW-100 cannot be used")) << e.what();
    }
    // The failed issue leaves no ProductIDs row behind.
    EXPECT_EQ(m_db.count("ProductIDs"), 0);
}

// The registrations window saves through the same rules: a sale without a code gets a key.
TEST_F(ProductKeysTest, ARegistrationSavedWithoutACodeGetsAKeyAndThePickListSaysSo) {
    const Record widget = test::useSignedKeys(m_db.db(), m_db.folder(), "SW-100");
    const int user = test::addRecord(m_db.db(), "Users", {{"LastName", "Keller"}}).integer("UserNum");
    Record sale = m_db.store("Registrations").newRecord();
    sale.setValue("UserNum", user);
    sale.setValue("ProductID", "SW-100");
    sale.setValue("DateBought", QDate(2026, 6, 1));
    sale.setValue("Quantity", 1);
    ASSERT_FALSE(RegistrationRules::save(m_db.db(), sale, {false, false, {}, {}, false, user, 0}));
    // Only one registration exists, so front() is the one just saved.
    const Record stored = m_db.store("Registrations").select().front();
    ASSERT_FALSE(stored.isNull("ProductIDNum"));
    const Record code = m_db.store("ProductIDs").select(Filter::equals("ProductIDNum", stored.value("ProductIDNum"))).front();
    EXPECT_EQ(code.integer("UserNum"), user);
    // The key decodes to the registration number of the stored sale, so the key is made after the
    // registration row has its RegNum.
    EXPECT_EQ(ProductKeys::verify(widget, code.text("RegistrationID"))->regNum, stored.integer("RegNum"));

    // For a signed-key product, the pick list reports that codes are made on save, and the test
    // expects no low-stock warning.
    EXPECT_EQ(CodePool::checkPickList(m_db.db(), "SW-100", false), CodePool::PickList::MadeOnSave);
    EXPECT_TRUE(CodePool::lowStock(m_db.db()).empty());
}

} // namespace
} // namespace tv
