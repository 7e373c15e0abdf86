#include "base/PasswordCipher.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tv;

TEST(PasswordCipherTest, RoundTripsWithoutKeepingTheClearText) {
    QTemporaryDir dir;
    const QString keyFile = dir.filePath("Data/key");
    PasswordCipher cipher(keyFile);
    EXPECT_EQ(QFile::permissions(keyFile) & 0x0077, 0); // nobody but the owner
    for (const QString plain : {"Secret", "pässwörd with blanks", "Tr0ub4dor&3"}) {
        const QString stored = cipher.encrypt(plain);
        EXPECT_FALSE(stored.contains(plain));
        EXPECT_NE(stored, cipher.encrypt(plain)); // a fresh nonce each time
        EXPECT_EQ(cipher.decrypt(stored), plain); // case kept
        EXPECT_EQ(PasswordCipher(keyFile).decrypt(stored), plain);
    }
    EXPECT_EQ(cipher.encrypt(""), "");
    EXPECT_EQ(cipher.decrypt(""), "");

    QString tampered = cipher.encrypt("Secret");
    tampered[5] = tampered[5] == 'A' ? 'B' : 'A';
    EXPECT_THROW(cipher.decrypt(tampered), std::runtime_error);
    EXPECT_THROW(cipher.decrypt("Secret"), std::runtime_error);
    QTemporaryDir other;
    EXPECT_THROW(PasswordCipher(other.filePath("key")).decrypt(cipher.encrypt("Secret")), std::runtime_error);
}
