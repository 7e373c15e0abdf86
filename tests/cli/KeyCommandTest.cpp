/*
 * Tests "key" on a home where Widget Studio (SW-100) and Gizmo sign their keys and Pool Tool takes
 * pool codes: verify prints the fields of a key signed for the product, the exported public key
 * lets the C example check keys the same way, and the private keys appear in no file of the home
 * in clear. The fixture sells one key each for Widget Studio and Gizmo and keeps both private keys
 * for the search.
 */
#include "core/base/PasswordCipher.h"
#include "core/catalog/SignedKey.h"
#include "core/data/TableSetup.h"
#include "core/orders/OrderStore.h"
#include "support/CliRun.h"
#include "support/OrderMails.h"
#include "support/SignedKeyShop.h"
#include "support/TestDatabase.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace tv {
namespace {

using test::runCli;

// A home whose Widget Studio takes signed keys and has sold two keys; Gizmo has keys of its
// own, Pool Tool takes pool codes.
class KeyCommandTest : public testing::Test {
  protected:
    void SetUp() override {
        QDir(m_home.path()).mkpath("Data");
        ASSERT_EQ(runCli({"--home", m_home.path(), "info"}).exitCode, 0);
        Database db(databaseFile(m_home.filePath("Data")));
        test::addSoftMartShop(db, 0);
        test::addRecord(db, "Products", {{"ProductNum", "GZ-2"}, {"ProductName", "Gizmo"}, {"Version", "1"}});
        test::addRecord(db, "Products", {{"ProductNum", "PT-1"}, {"ProductName", "Pool Tool"}, {"Version", "1"}});
        const Record widget = test::useSignedKeys(db, m_home.path(), "SW-100", 3);
        const Record gizmo = test::useSignedKeys(db, m_home.path(), "GZ-2");
        m_widgetIndex = widget.integer("ProductIndex");
        // Widget Studio is sold first, so m_regNum ends as Gizmo's registration.
        m_widgetKey = sell(db, "SW-100", widget);
        m_gizmoKey = sell(db, "GZ-2", gizmo);
        m_privateKeys << secretOf(widget) << secretOf(gizmo);
    }

    QString sell(Database& db, const QString& product, const Record& record) {
        OrderDraft d;
        d.customer = QStringList{"Stone", "Bob", "", "", "", "", "", "", "", "", "bob@example.org"};
        d.productId = product;
        d.versionBoughtNum = record.value("VersionNum");
        d.currVersionNum = record.value("VersionNum");
        d.quantity = 5;
        d.dateBought = QDate(2026, 12, 16);
        const OrderStore::StoredOrder stored = OrderStore::store(db, d);
        m_regNum = stored.regNum;
        return stored.codeText;
    }

    QByteArray secretOf(const Record& product) const {
        const PasswordCipher cipher(m_home.filePath("Tallyvane.key"));
        // The stored private key is encrypted with the home's key file; decrypted it is Base64
        // text of the raw key bytes.
        return QByteArray::fromBase64(cipher.decrypt(product.text("PrivateKey")).toLatin1());
    }

    test::CliResult key(const QStringList& args) const {
        return runCli(QStringList{"--home", m_home.path(), "key"} + args);
    }

    QTemporaryDir m_home;
    int m_widgetIndex = 0;
    int m_regNum = 0;
    QString m_widgetKey, m_gizmoKey;
    QList<QByteArray> m_privateKeys;
};

TEST_F(KeyCommandTest, VerifyPrintsTheFieldsOfAKeyTheProductSignedAndInvalidForAnythingElse) {
    // The key is given in lower case and still verifies.
    const test::CliResult good = key({"verify", "--product", "Widget Studio", m_widgetKey.toLower()});
    EXPECT_EQ(good.exitCode, 0) << good.err.toStdString();
    EXPECT_EQ(good.out, QStringLiteral("format=1\nproduct=%1\nregistration=%2\ndate=2026-12-16\nquantity=5\nedition=3\n")
                            .arg(m_widgetIndex)
                            .arg(m_regNum - 1));

    QString changed = m_widgetKey;
    // Flips character 20 between A and B so it always differs from the signed key.
    changed[20] = changed[20] == 'A' ? 'B' : 'A';
    // A changed key, another product's key and plain text all print invalid on stdout and exit
    // with 1.
    for (const QString& other : {changed, m_gizmoKey, QStringLiteral("not a key")}) {
        const test::CliResult bad = key({"verify", "--product", "SW-100", other});
        EXPECT_EQ(bad.exitCode, 1) << other.toStdString();
        EXPECT_EQ(bad.out, "invalid\n");
    }
    const test::CliResult pool = key({"verify", "--product", "PT-1", m_widgetKey});
    EXPECT_EQ(pool.exitCode, 1);
    EXPECT_EQ(pool.err, "The product PT-1 has no key pair: it takes its codes from the pool\n");
    EXPECT_EQ(key({"verify", "--product", "Nothing", m_widgetKey}).err, "There is no product named Nothing\n");
    EXPECT_EQ(key({"verify", "--product", "SW-100"}).exitCode, 2);
}

TEST_F(KeyCommandTest, TheCExampleChecksKeysWithTheExportedPublicKey) {
    QTemporaryDir build;
    // Writes the public key as a C header into the build directory, where the compile below finds
    // it through -I.
    const test::CliResult exported =
        key({"export", "--product", "SW-100", "--c-array", build.filePath("tallyvane_public_key.h")});
    ASSERT_EQ(exported.exitCode, 0) << exported.err.toStdString();
    const test::CliResult text = key({"export", "--product", "SW-100"});
    // Without a file the export prints the public key as 64 hex digits, 32 bytes.
    EXPECT_TRUE(QRegularExpression("^[0-9a-f]{64}\n$").match(text.out).hasMatch()) << text.out.toStdString();

    const QString example = QStringLiteral(TALLYVANE_TEST_DATA "/../../help/check-key.c");
    QProcess cc;
    // Compiles the example with warnings as errors against libsodium through pkg-config; it needs
    // a C compiler and libsodium on the machine.
    cc.start("sh", {"-c", QStringLiteral("cc -Wall -Werror -I'%1' '%2' -o '%3' $(pkg-config --cflags --libs libsodium)")
                              .arg(build.path(), example, build.filePath("check-key"))});
    ASSERT_TRUE(cc.waitForFinished(60000));
    ASSERT_EQ(cc.exitCode(), 0) << cc.readAllStandardError().toStdString();

    // Runs the built checker on one key and returns its exit code and standard output.
    const auto check = [&](const QString& key) {
        QProcess run;
        run.start(build.filePath("check-key"), {key});
        EXPECT_TRUE(run.waitForFinished(10000));
        return std::pair{run.exitCode(), QString::fromUtf8(run.readAllStandardOutput())};
    };
    // The example prints exactly what "key verify" prints for the same key.
    EXPECT_EQ(check(m_widgetKey), std::pair(0, key({"verify", "--product", "SW-100", m_widgetKey}).out));
    QString lookAlikes = m_widgetKey.toLower();
    // Lower case with o for 0 and i for 1 is still accepted by the example.
    lookAlikes.replace('0', 'o').replace('1', 'i');
    EXPECT_EQ(check(lookAlikes).first, 0);
    QString changed = m_widgetKey;
    changed[151] = changed[151] == '0' ? '1' : '0'; // only the spare bits differ: still refused
    for (const QString& bad : {changed, m_gizmoKey})
        EXPECT_EQ(check(bad), std::pair(1, QString("invalid\n"))) << bad.toStdString();
}

// Every file of the home, the database included, searched for the private keys in every
// spelling a careless store might use.
TEST_F(KeyCommandTest, ThePrivateKeyIsNeverInClearInTheHome) {
    // The exported public key and a backup made with --no-key are put inside the home, so the
    // search covers them too.
    ASSERT_EQ(key({"export", "--product", "SW-100", m_home.filePath("exported.txt")}).exitCode, 0);
    ASSERT_EQ(runCli({"--home", m_home.path(), "backup", m_home.filePath("backup.zip"), "--no-key"}).exitCode, 0);
    QList<QByteArray> spellings;
    for (const QByteArray& secret : m_privateKeys) {
        // Each private key is 64 bytes; every spelling below is made of the whole key and of its
        // first 32 bytes.
        ASSERT_EQ(secret.size(), 64);
        for (const QByteArray& part : {secret, secret.left(32)}) // the whole key and its seed
            spellings << part << part.toHex() << part.toHex().toUpper() << part.toBase64()
                      << part.toBase64(QByteArray::OmitTrailingEquals) << part.toBase64(QByteArray::Base64UrlEncoding)
                      << SignedKey::base32(part).toLatin1();
    }
    int files = 0;
    // Walks every file, hidden ones and those in subdirectories included.
    for (QDirIterator it(m_home.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories); it.hasNext();) {
        QFile file(it.next());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
        const QByteArray content = file.readAll();
        ++files;
        for (const QByteArray& spelling : spellings)
            EXPECT_FALSE(content.contains(spelling.left(24))) << file.fileName().toStdString();
    }
    // At least four files must have been read, so an empty walk cannot pass.
    EXPECT_GE(files, 4);
}

} // namespace
} // namespace tv
