/*
 * Checks PasswordCipher, which keeps its key in a file and turns passwords into stored text and
 * back. The first test covers round trips, showing that a new cipher over the same file reads the
 * stored key, and covers refusal of altered, foreign or clear text. The second covers key files
 * that are too short, empty or a folder: the problem is reported with the file's path, and the
 * file is never rewritten. The third checks that a DataModule over a damaged key file still opens
 * its database. Each test makes its own temporary folder, so tests share no key.
 */
#include "core/base/PasswordCipher.h"

#include "core/data/DataModule.h"
#include "support/TestHome.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

using namespace tv;

TEST(PasswordCipherTest, RoundTripsWithoutKeepingTheClearText) {
    QTemporaryDir dir;
    const QString keyFile = dir.filePath("Data/key");
    PasswordCipher cipher(keyFile);
    // 0x0077 masks Qt's group and other read, write and execute flags. The file can only be there
    // at all because the constructor created the missing Data folder and the key.
    EXPECT_EQ(QFile::permissions(keyFile) & 0x0077, 0); // nobody but the owner
    for (const QString plain : {"Secret", "pässwörd with blanks", "Tr0ub4dor&3"}) {
        const QString stored = cipher.encrypt(plain);
        EXPECT_FALSE(stored.contains(plain));
        // Two encryptions of one password must differ, so equal passwords cannot be spotted in the
        // stored data.
        EXPECT_NE(stored, cipher.encrypt(plain)); // a fresh nonce each time
        EXPECT_EQ(cipher.decrypt(stored), plain); // case kept
        // A second cipher over the same path decrypts the text, so the key was written to the file
        // and is not just held in memory.
        EXPECT_EQ(PasswordCipher(keyFile).decrypt(stored), plain);
    }
    // Empty maps to empty in both directions, so a blank password field stays blank and needs no
    // key.
    EXPECT_EQ(cipher.encrypt(""), "");
    EXPECT_EQ(cipher.decrypt(""), "");

    QString tampered = cipher.encrypt("Secret");
    // Changes a single character of the stored text; decrypting must throw rather than return
    // altered text.
    tampered[5] = tampered[5] == 'A' ? 'B' : 'A';
    EXPECT_THROW(cipher.decrypt(tampered), std::runtime_error);
    // Text that never went through encrypt is refused, not passed back as it stands.
    EXPECT_THROW(cipher.decrypt("Secret"), std::runtime_error);
    QTemporaryDir other;
    // A cipher over another folder gets a key of its own, which cannot open the first cipher's
    // text.
    EXPECT_THROW(PasswordCipher(other.filePath("key")).decrypt(cipher.encrypt("Secret")), std::runtime_error);
}

TEST(PasswordCipherTest, DamagedOrUnreadableKeyFileIsReportedAndLeftAlone) {
    struct Case {
        const char* name;
        QByteArray content; // a folder in the key file's place when null
    };
    // QByteArray("") is empty but not null, while QByteArray() is null, so only the third case
    // builds a folder.
    for (const Case& c : {Case{"short", QByteArray("not a key")}, Case{"empty", QByteArray("")},
                          Case{"folder", QByteArray()}}) {
        QTemporaryDir dir;
        const QString keyFile = dir.filePath("Tallyvane.key");
        if (c.content.isNull()) {
            ASSERT_TRUE(QDir().mkpath(keyFile));
        } else {
            QFile file(keyFile);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(c.content);
        }
        const PasswordCipher cipher(keyFile);
        EXPECT_TRUE(cipher.problem().contains(keyFile)) << c.name;
        // Both directions must throw a runtime_error naming the key file, instead of working on
        // without a key.
        for (const auto& use : {std::function<void()>([&] { cipher.encrypt("Secret"); }),
                                std::function<void()>([&] { cipher.decrypt("v1:AAAA"); })}) {
            try {
                use();
                ADD_FAILURE() << c.name << ": a password was used without a key";
            } catch (const std::runtime_error& e) {
                EXPECT_TRUE(QString::fromUtf8(e.what()).contains(keyFile)) << c.name;
            }
        }
        EXPECT_EQ(cipher.encrypt(""), ""); // no password, nothing to refuse
        // The folder case has no content to compare; for the others, the damaged bytes must still
        // be there unchanged.
        if (!c.content.isNull()) {
            QFile file(keyFile);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            EXPECT_EQ(file.readAll(), c.content) << c.name; // never replaced
        }
    }
}

TEST(PasswordCipherTest, DamagedKeyFileStillOpensTheData) {
    test::TestHome home;
    QFile key(QDir(home.path()).filePath("Tallyvane.key"));
    ASSERT_TRUE(key.open(QIODevice::WriteOnly));
    key.write("damaged");
    key.close();
    DataModule& data = home.data();
    // The damage is reported through problem(), yet the database still opens and holds Currency
    // rows.
    EXPECT_TRUE(data.passwords().problem().contains("Tallyvane.key"));
    EXPECT_GT(data.database().count("Currency"), 0);
}
