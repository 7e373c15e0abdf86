/*
 * Round-trips sale fields through a signed key made with a fresh key pair, and checks that verify
 * gives the same fields back only for an unchanged key and the matching public key. The key is
 * text in five-character groups. verify accepts lower case, missing dashes, surrounding whitespace
 * and look-alike letters, but refuses any changed, missing or extra character. unfit and make
 * enforce the same limits on each field. The base32 helpers are checked on their own, down to the
 * spare bits of the last character.
 */
#include "core/catalog/SignedKey.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace tv {
namespace {

namespace key = SignedKey;

key::Fields sale() {
    key::Fields f;
    f.productIndex = 7;
    f.regNum = 123456;
    f.saleDate = QDate(2026, 12, 16);
    f.quantity = 3;
    f.edition = 2;
    return f;
}

class SignedKeyTest : public testing::Test {
  protected:
    // m_pair is declared before m_key, so it is built first; m_key needs its secret key.
    key::KeyPair m_pair = key::makeKeyPair();
    QString m_key = key::make(sale(), m_pair.secretKey);
};

TEST_F(SignedKeyTest, CarriesEveryFieldInGroupsOfFiveWithoutLookAlikes) {
    // 25 groups of five plus a final pair make 127 characters, and the 25 dashes bring the length
    // to 152; the character class leaves out I, L, O and U.
    EXPECT_EQ(m_key.size(), 152);
    EXPECT_TRUE(QRegularExpression("^([0-9A-HJKMNP-TV-Z]{5}-){25}[0-9A-HJKMNP-TV-Z]{2}$").match(m_key).hasMatch())
        << m_key.toStdString();
    const auto read = key::verify(m_key, m_pair.publicKey);
    ASSERT_TRUE(read);
    EXPECT_EQ(*read, sale());
    EXPECT_EQ(read->formatVersion, 1);
}

TEST_F(SignedKeyTest, ReadsAsTypedInLowerCaseWithLookAlikesAndWithoutDashes) {
    QString typed = m_key.toLower().remove('-');
    // After lowering, o and l stand where 0 and 1 were, so verify must read them back as zero and
    // one.
    typed.replace('0', 'o').replace('1', 'l');
    EXPECT_EQ(key::verify(typed, m_pair.publicKey), sale());
    // A line break after 40 characters falls inside a group, because a dash sits at every sixth
    // place.
    EXPECT_EQ(key::verify(" " + m_key.left(40) + "\n" + m_key.mid(40) + " ", m_pair.publicKey), sale());
}

TEST_F(SignedKeyTest, AnyChangedCharacterFails) {
    for (int at = 0; at < m_key.size(); ++at) {
        if (m_key[at] == '-')
            continue;
        QString changed = m_key;
        // Writing Z, or Y where the character already is Z, always changes the character; every
        // position is tried, the last one included.
        changed[at] = m_key[at] == 'Z' ? 'Y' : 'Z';
        EXPECT_FALSE(key::verify(changed, m_pair.publicKey)) << "at " << at;
    }
    // The cases are one character too few, one too many, a cut key, an empty one, the excluded U,
    // and a character outside the alphabet in the second group.
    for (const QString& broken : {m_key.chopped(1), m_key + "0", m_key.left(30), QString(), m_key + "U",
                                  QString(m_key).replace(10, 1, "*")})
        EXPECT_FALSE(key::verify(broken, m_pair.publicKey)) << broken.toStdString();
}

TEST_F(SignedKeyTest, AKeyOfAnotherPairFails) {
    const key::KeyPair other = key::makeKeyPair();
    EXPECT_FALSE(key::verify(key::make(sale(), other.secretKey), m_pair.publicKey));
    EXPECT_FALSE(key::verify(m_key, other.publicKey));
    // A public key of 31 bytes must give an empty result rather than throw.
    EXPECT_FALSE(key::verify(m_key, QByteArray(31, 'x')));
}

TEST(SignedKeyFieldsTest, RefusesWhatItsBytesCannotHold) {
    struct Case {
        const char* name;
        std::function<void(key::Fields&)> change;
        bool fits;
    };
    // The day count from the first case's date must fit 16 bits, so day 0 and day 65535 are the
    // edges; quantity runs from 1 to 65535, edition must be nonzero and below 65536, the
    // registration number must fit 32 bits, and the product index must be nonzero.
    const Case cases[] = {
        {"first day", [](key::Fields& f) { f.saleDate = QDate(1970, 1, 1); }, true},
        {"last day", [](key::Fields& f) { f.saleDate = QDate(1970, 1, 1).addDays(65535); }, true},
        {"before", [](key::Fields& f) { f.saleDate = QDate(1969, 12, 31); }, false},
        {"after", [](key::Fields& f) { f.saleDate = QDate(1970, 1, 1).addDays(65536); }, false},
        {"no date", [](key::Fields& f) { f.saleDate = QDate(); }, false},
        {"quantity 0", [](key::Fields& f) { f.quantity = 0; }, false},
        {"quantity 65535", [](key::Fields& f) { f.quantity = 65535; }, true},
        {"quantity 65536", [](key::Fields& f) { f.quantity = 65536; }, false},
        {"edition 0", [](key::Fields& f) { f.edition = 0; }, false},
        {"edition 65536", [](key::Fields& f) { f.edition = 65536; }, false},
        {"registration 2^32-1", [](key::Fields& f) { f.regNum = 0xFFFFFFFFLL; }, true},
        {"registration 2^32", [](key::Fields& f) { f.regNum = 0x100000000LL; }, false},
        {"product 0", [](key::Fields& f) { f.productIndex = 0; }, false},
    };
    const key::KeyPair pair = key::makeKeyPair();
    for (const Case& c : cases) {
        key::Fields f = sale();
        c.change(f);
        // unfit returns empty text exactly when the fields fit, and make throws invalid_argument
        // for every case that unfit refuses.
        EXPECT_EQ(key::unfit(f).isEmpty(), c.fits) << c.name;
        if (c.fits)
            EXPECT_EQ(key::verify(key::make(f, pair.secretKey), pair.publicKey), f) << c.name;
        else
            EXPECT_THROW(key::make(f, pair.secretKey), std::invalid_argument) << c.name;
    }
}

TEST(SignedKeyBase32Test, FollowsCrockfordsAlphabetAndRefusesSpareBits) {
    EXPECT_EQ(key::base32(QByteArray::fromHex("0000000000")), "00000000");
    EXPECT_EQ(key::base32(QByteArray::fromHex("ffffffffff")), "ZZZZZZZZ");
    // In five-bit groups 0x0842108421 is 00001 eight times, so every character is the digit 1.
    EXPECT_EQ(key::base32(QByteArray::fromHex("0842108421")), "11111111");
    // "f" is 01100110: 01100 is 12, written C, and the remaining 110 padded to 11000 is 24,
    // written R.
    EXPECT_EQ(key::base32("f"), "CR");
    EXPECT_EQ(key::fromBase32("CR"), QByteArray("f"));
    EXPECT_FALSE(key::fromBase32("CS")); // the spare bits of the last character are set
    EXPECT_FALSE(key::fromBase32("C"));  // five bits are no byte
    // grouped puts a dash after every fifth character and leaves a shorter tail as it is.
    EXPECT_EQ(key::grouped("ABCDEFGHJKM"), "ABCDE-FGHJK-M");
}

} // namespace
} // namespace tv
