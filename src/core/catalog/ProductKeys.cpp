/*
 * Looks after the Ed25519 key pair of products that take signed keys and the key issued for each
 * sale. keepKeyPair runs before a product is stored: it keeps any stored pair and makes one when
 * none exists. issue later reads the private half through secretKeyOf, signs the facts from
 * fieldsFor and records the text in ProductIDs. verify and the publicKey helpers use only the
 * public half, which is stored as hex. The private half exists only as enciphered base64 in the
 * record and, while in use, inside a Secret that zeroes it.
 */
#include "core/catalog/ProductKeys.h"

#include "core/base/StringRes.h"
#include "core/data/CodeTexts.h"
#include "core/data/FieldNames.h"
#include "core/data/HomeCipher.h"
#include "core/data/TableStore.h"

#include <sodium.h>
#include <stdexcept>

namespace tv::ProductKeys {

namespace {

// Wipes the secret when it goes out of scope.
struct Secret {
    QByteArray bytes;
    ~Secret() {
        if (!bytes.isEmpty())
            sodium_memzero(bytes.data(), size_t(bytes.size()));
    }
};

// Deciphers PrivateKey with the home cipher and base64-decodes it. Any runtime_error inside,
// including the size check, is thrown again with the product number added. An empty field fails
// earlier with its own message.
Secret secretKeyOf(const Database& db, const Record& product) {
    const QString name = product.text(fields::Products::ProductNum);
    const QString stored = product.text(fields::Products::PrivateKey);
    if (stored.isEmpty())
        throw std::runtime_error(QString(StringRes::NoSigningKeys).arg(name).toStdString());
    try {
        QString base64 = HomeCipher::of(db)->decrypt(stored);
        Secret secret{QByteArray::fromBase64(base64.toLatin1())};
        // The decoded base64 text is overwritten in place, so the key does not stay in it once the
        // bytes are taken.
        base64.fill(QLatin1Char(' '));
        if (secret.bytes.size() != SignedKey::kSecretKeySize)
            throw std::runtime_error(QString(StringRes::KeyInvalid).toStdString());
        return secret;
    } catch (const std::runtime_error& e) {
        throw std::runtime_error(
            QString(StringRes::SigningKeyUnusable).arg(name, QString::fromStdString(e.what())).toStdString());
    }
}

} // namespace

std::optional<Record> product(const Database& db, const QVariant& productIndex) {
    if (productIndex.isNull())
        return std::nullopt;
    // Only the first matching row is read, and a null index returns nothing without a query.
    auto found = TableStore(db, tables::Products)
                     .select(Filter::equals(fields::Products::ProductIndex, productIndex), {}, 1);
    if (found.empty())
        return std::nullopt;
    return found.front();
}

bool takesSignedKeys(const Record& product) {
    return product.integer(fields::Products::CodeSource) == codes::signedKeys;
}

bool takesSignedKeys(const Database& db, const QString& productNum) {
    const auto found = TableStore(db, tables::Products)
                           .select(Filter::equalsNoCase(fields::Products::ProductNum, productNum), {}, 1);
    // An unknown product number counts as not taking signed keys.
    return !found.empty() && takesSignedKeys(found.front());
}

void keepKeyPair(const Database& db, Record& product, bool isNew) {
    const std::optional<Record> stored =
        isNew ? std::nullopt : ProductKeys::product(db, product.value(fields::Products::ProductIndex));
    // Both key fields are overwritten from the stored row before anything else, so a pair carried
    // by the edited record is ignored. A new product starts with both fields null.
    for (const QString& field : {fields::Products::PublicKey, fields::Products::PrivateKey})
        product.setValue(field, stored ? stored->value(field) : QVariant());
    // A pair is made only when the product takes signed keys and still has no public key after the
    // copy. A product that once got a pair keeps it, even if its code source changes later.
    if (!takesSignedKeys(product) || !product.isNull(fields::Products::PublicKey))
        return;
    SignedKey::KeyPair pair = SignedKey::makeKeyPair();
    const Secret secret{std::move(pair.secretKey)};
    QString base64 = QString::fromLatin1(secret.bytes.toBase64());
    product.setValue(fields::Products::PrivateKey, HomeCipher::of(db)->encrypt(base64));
    base64.fill(QLatin1Char(' '));
    product.setValue(fields::Products::PublicKey, QString::fromLatin1(pair.publicKey.toHex()));
}

SignedKey::Fields fieldsFor(const Record& product, const Record& sale, int regNum) {
    SignedKey::Fields key;
    key.productIndex = product.value(fields::Products::ProductIndex).toLongLong();
    key.regNum = regNum;
    key.saleDate = sale.value(fields::Registrations::DateBought).toDate();
    key.quantity = sale.integer(fields::Registrations::Quantity);
    key.edition = product.integer(fields::Products::KeyEdition);
    return key;
}

std::variant<int, Refusal> issue(const Database& db, const Record& product, const Record& sale, int regNum) {
    const SignedKey::Fields facts = fieldsFor(product, sale, regNum);
    if (const QString unfit = SignedKey::unfit(facts); !unfit.isEmpty())
        return Refusal{fields::Registrations::Quantity, unfit};
    // The Secret returned here is destroyed, and its bytes zeroed, at the end of this statement.
    // Ed25519 signing is deterministic, so the same facts and key always give the same text, and
    // the lookup below relies on that.
    const QString text = SignedKey::make(facts, secretKeyOf(db, product).bytes);

    const TableStore codes(db, tables::ProductIDs);
    const QString productNum = product.text(fields::Products::ProductNum);
    const auto same = codes.select(Filter::equalsNoCase(fields::ProductIDs::ProductNum, productNum) &&
                                       Filter::equalsNoCase(fields::ProductIDs::RegistrationID, text),
                                   {}, 1);
    // A code with the same product number and text, letter case aside, is reused rather than
    // stored a second time.
    if (!same.empty())
        return same.front().integer(fields::ProductIDs::ProductIDNum);
    Record code = codes.newRecord();
    code.setValue(fields::ProductIDs::ProductNum, productNum);
    code.setValue(fields::ProductIDs::RegistrationID, text);
    code.setValue(fields::ProductIDs::UserNum, sale.value(fields::Registrations::UserNum));
    code.setValue(fields::ProductIDs::Fraud, false);
    code.setValue(fields::ProductIDs::Revoked, false);
    codes.insert(code);
    // The code number is read back from the record after insert.
    return code.integer(fields::ProductIDs::ProductIDNum);
}

std::optional<SignedKey::Fields> verify(const Record& product, const QString& key) {
    const std::optional<SignedKey::Fields> facts = SignedKey::verify(key, publicKey(product));
    // A valid signature is not enough, because the key must also carry this product's
    // ProductIndex.
    if (!facts || facts->productIndex != product.value(fields::Products::ProductIndex).toLongLong())
        return std::nullopt;
    return facts;
}

QByteArray publicKey(const Record& product) {
    const QByteArray key = QByteArray::fromHex(product.text(fields::Products::PublicKey).toLatin1());
    return key.size() == SignedKey::kPublicKeySize ? key : QByteArray();
}

QString publicKeyText(const Record& product) {
    return QString::fromLatin1(publicKey(product).toHex()) + QLatin1Char('\n');
}

QString publicKeyCArray(const Record& product) {
    QStringList bytes;
    for (const char byte : publicKey(product))
        bytes << QStringLiteral("0x%1").arg(uint(uchar(byte)), 2, 16, QLatin1Char('0'));
    QString lines;
    // Eight bytes go on each line, with a comma after every line but the last, so 32 bytes make
    // four lines. An empty public key makes an empty array body.
    for (int at = 0; at < bytes.size(); at += 8)
        lines += QStringLiteral("    ") + bytes.mid(at, 8).join(QStringLiteral(", ")) +
                 (at + 8 < bytes.size() ? QStringLiteral(",\n") : QStringLiteral("\n"));
    return QStringLiteral("/* Ed25519 public key of product number %1: checks its signed keys. */\n"
                          "static const unsigned char tallyvane_public_key[32] = {\n%2};\n")
        .arg(product.value(fields::Products::ProductIndex).toLongLong())
        .arg(lines);
}

} // namespace tv::ProductKeys
