#pragma once

#include <QByteArray>
#include <QDate>
#include <QString>
#include <optional>

namespace tv {

// A licence key that the seller's own program can check offline: the sale's facts and an
// Ed25519 signature over them, written in Crockford base32 in dash-separated groups of five.
//
// The signed bytes, all numbers unsigned and big-endian:
//   offset 0   1 byte   format version (1)
//   offset 1   4 bytes  product number (ProductIndex)
//   offset 5   4 bytes  registration number
//   offset 9   2 bytes  sale date, days since 1970-01-01
//   offset 11  2 bytes  quantity
//   offset 13  2 bytes  edition
// then the 64-byte signature of those 15 bytes: 79 bytes, 127 base32 characters (the last
// one's three spare bits are zero), 152 characters with the dashes.
namespace SignedKey {

constexpr int kFormatVersion = 1;
constexpr int kPublicKeySize = 32;
constexpr int kSecretKeySize = 64;

struct Fields {
    int formatVersion = kFormatVersion;
    qint64 productIndex = 0;
    qint64 regNum = 0;
    QDate saleDate;
    int quantity = 0;
    int edition = 0;

    bool operator==(const Fields&) const = default;
};

struct KeyPair {
    QByteArray publicKey; // 32 bytes
    QByteArray secretKey; // 64 bytes: wipe after use
};

KeyPair makeKeyPair();

// Why the fields cannot go into a key (a number or date outside what its bytes hold, a quantity
// or edition below 1); empty when they fit.
QString unfit(const Fields& fields);

// The key text; throws std::invalid_argument when unfit() names a reason or the secret key
// has the wrong size.
QString make(const Fields& fields, const QByteArray& secretKey);

// The fields of a key whose signature the public key confirms; nullopt for anything else.
// Letter case, dashes and blanks do not matter, and O reads as 0, I and L as 1.
std::optional<Fields> verify(const QString& text, const QByteArray& publicKey);

// Crockford base32, most significant bit first, spare bits zero.
QString base32(const QByteArray& bytes);
std::optional<QByteArray> fromBase32(const QString& text); // nullopt: a character outside it
QString grouped(const QString& text); // dashes between groups of five

} // namespace SignedKey

} // namespace tv
