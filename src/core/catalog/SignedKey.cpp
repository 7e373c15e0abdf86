/*
 * Builds, signs, reads and writes as text the keys that products issue. A 15-byte payload of sale
 * facts is signed with libsodium's detached signature, and the signature is appended. The whole is
 * then written in a 32-letter alphabet and split into dashed groups of five. verify runs the same
 * path backwards: decode, check length and signature against the public key, then read the fields
 * and check the format version. unfit checks every field's range before make will sign.
 */
#include "core/catalog/SignedKey.h"

#include "core/base/StringRes.h"

#include <QStringList>
#include <QtEndian>
#include <cstring>
#include <sodium.h>
#include <stdexcept>

namespace tv::SignedKey {

namespace {

// Payload layout, big-endian: byte 0 is the format version, 1–4 the ProductIndex, 5–8 the
// registration number, 9–10 the days since kEpoch, 11–12 the quantity and 13–14 the edition.
constexpr int kPayloadSize = 15;
// With libsodium's 64-byte signatures a key is 79 bytes, which base32 writes as 127 characters and
// grouped splits into 26 groups.
constexpr int kKeySize = kPayloadSize + crypto_sign_BYTES;
constexpr char kAlphabet[] = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";
const QDate kEpoch(1970, 1, 1);

void requireSodium() {
    // sodium_init runs only once, on the first call. A failure is remembered, and every later call
    // throws.
    static const bool ready = sodium_init() >= 0;
    if (!ready)
        throw std::runtime_error(QString(StringRes::NoRandomNumbers).toStdString());
}

const unsigned char* bytesOf(const QByteArray& bytes) {
    return reinterpret_cast<const unsigned char*>(bytes.constData());
}

QByteArray payload(const Fields& fields) {
    QByteArray bytes(kPayloadSize, '\0');
    uchar* at = reinterpret_cast<uchar*>(bytes.data());
    at[0] = static_cast<uchar>(fields.formatVersion);
    qToBigEndian<quint32>(quint32(fields.productIndex), at + 1);
    qToBigEndian<quint32>(quint32(fields.regNum), at + 5);
    qToBigEndian<quint16>(quint16(kEpoch.daysTo(fields.saleDate)), at + 9);
    qToBigEndian<quint16>(quint16(fields.quantity), at + 11);
    qToBigEndian<quint16>(quint16(fields.edition), at + 13);
    return bytes;
}

Fields fieldsOf(const QByteArray& bytes) {
    const uchar* at = reinterpret_cast<const uchar*>(bytes.constData());
    Fields fields;
    fields.formatVersion = at[0];
    fields.productIndex = qFromBigEndian<quint32>(at + 1);
    fields.regNum = qFromBigEndian<quint32>(at + 5);
    fields.saleDate = kEpoch.addDays(qFromBigEndian<quint16>(at + 9));
    fields.quantity = qFromBigEndian<quint16>(at + 11);
    fields.edition = qFromBigEndian<quint16>(at + 13);
    return fields;
}

int valueOf(QChar c) {
    switch (c.toUpper().unicode()) {
    case u'O':
        return 0;
    case u'I':
    case u'L':
        return 1;
    default:
        break;
    }
    const char* found = c.unicode() < 128 ? std::strchr(kAlphabet, c.toUpper().toLatin1()) : nullptr;
    return found && *found ? int(found - kAlphabet) : -1;
}

} // namespace

KeyPair makeKeyPair() {
    requireSodium();
    KeyPair pair{QByteArray(crypto_sign_PUBLICKEYBYTES, '\0'), QByteArray(crypto_sign_SECRETKEYBYTES, '\0')};
    crypto_sign_keypair(reinterpret_cast<unsigned char*>(pair.publicKey.data()),
                        reinterpret_cast<unsigned char*>(pair.secretKey.data()));
    return pair;
}

QString unfit(const Fields& fields) {
    // An invalid date becomes -1 and fails as out of range, and the day must also fit the
    // payload's 16 bits.
    const qint64 day = fields.saleDate.isValid() ? kEpoch.daysTo(fields.saleDate) : -1;
    if (day < 0 || day > 0xFFFF)
        return QString(StringRes::KeyDateOutOfRange)
            .arg(kEpoch.toString(Qt::ISODate), kEpoch.addDays(0xFFFF).toString(Qt::ISODate));
    const auto outside = [](qint64 value, qint64 highest) { return value < 1 || value > highest; };
    if (outside(fields.productIndex, 0xFFFFFFFF) || outside(fields.regNum, 0xFFFFFFFF))
        return StringRes::KeyNumberOutOfRange;
    if (outside(fields.quantity, 0xFFFF))
        return QString(StringRes::KeyQuantityOutOfRange).arg(0xFFFF);
    if (outside(fields.edition, 0xFFFF))
        return QString(StringRes::KeyEditionOutOfRange).arg(0xFFFF);
    return {};
}

QString make(const Fields& fields, const QByteArray& secretKey) {
    requireSodium();
    if (const QString reason = unfit(fields); !reason.isEmpty())
        throw std::invalid_argument(reason.toStdString());
    if (secretKey.size() != crypto_sign_SECRETKEYBYTES)
        throw std::invalid_argument("secret key of the wrong size");
    QByteArray key = payload(fields);
    key.resize(kKeySize);
    // The signature covers only the 15 payload bytes and is written into the bytes after them.
    crypto_sign_detached(reinterpret_cast<unsigned char*>(key.data()) + kPayloadSize, nullptr, bytesOf(key),
                         kPayloadSize, bytesOf(secretKey));
    return grouped(base32(key));
}

std::optional<Fields> verify(const QString& text, const QByteArray& publicKey) {
    requireSodium();
    if (publicKey.size() != crypto_sign_PUBLICKEYBYTES)
        return std::nullopt;
    const std::optional<QByteArray> key = fromBase32(text);
    // Length and signature are checked before the bytes are read as fields, so fieldsOf never sees
    // a short or unsigned key.
    if (!key || key->size() != kKeySize ||
        crypto_sign_verify_detached(bytesOf(*key) + kPayloadSize, bytesOf(*key), kPayloadSize,
                                    bytesOf(publicKey)) != 0)
        return std::nullopt;
    const Fields fields = fieldsOf(*key);
    if (fields.formatVersion != kFormatVersion)
        return std::nullopt;
    return fields;
}

QString base32(const QByteArray& bytes) {
    QString text;
    quint32 buffer = 0;
    int bits = 0;
    for (const char byte : bytes) {
        // Bits go in most significant first and come out five at a time. Leftover bits are padded
        // with zeros into one last character, so one byte gives 8 bits and two characters.
        buffer = (buffer << 8) | static_cast<uchar>(byte);
        bits += 8;
        while (bits >= 5) {
            bits -= 5;
            text += QLatin1Char(kAlphabet[(buffer >> bits) & 31]);
        }
    }
    if (bits > 0)
        text += QLatin1Char(kAlphabet[(buffer << (5 - bits)) & 31]);
    return text;
}

std::optional<QByteArray> fromBase32(const QString& text) {
    QByteArray bytes;
    quint32 buffer = 0;
    int bits = 0;
    for (const QChar c : text) {
        // Dashes and whitespace are skipped, so grouped and ungrouped text decode alike.
        if (c == u'-' || c.isSpace())
            continue;
        const int value = valueOf(c);
        if (value < 0)
            return std::nullopt;
        buffer = (buffer << 5) | quint32(value);
        bits += 5;
        // For a 127-character key, 635 bits give 79 bytes and leave 3 spare bits for the check
        // below.
        if (bits >= 8) {
            bits -= 8;
            bytes += char((buffer >> bits) & 0xFF);
        }
    }
    // Spare bits that are not zero would let two texts stand for one key.
    if (bits >= 5 || (buffer & ((1u << bits) - 1)) != 0)
        return std::nullopt;
    return bytes;
}

QString grouped(const QString& text) {
    QStringList groups;
    // Each group holds five characters, and the last one may be shorter.
    for (int at = 0; at < text.size(); at += 5)
        groups << text.mid(at, 5);
    return groups.join(QLatin1Char('-'));
}

} // namespace tv::SignedKey
