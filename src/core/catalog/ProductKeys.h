#pragma once

#include "core/base/Refusal.h"
#include "core/catalog/SignedKey.h"
#include "core/data/Database.h"
#include "core/data/Record.h"

#include <optional>
#include <variant>

namespace tv {

// Products that take their codes as signed keys: the key pair each keeps (the private half
// enciphered with the home's key file), and the key made for each sale, stored in the code pool
// as a code its buyer holds so that replies, refunds and the revoked list treat it as a code.
namespace ProductKeys {

bool takesSignedKeys(const Record& product);
bool takesSignedKeys(const Database& db, const QString& productNum);

// Before a product is stored: a pair once made stays as stored, whatever the record carries
// (replacing it would invalidate every key sold), and a product that takes signed keys and has
// no pair gets one.
void keepKeyPair(const Database& db, Record& product, bool isNew);

// The facts a sale's key carries: the sale (a registration or an upgrade, whose registration
// number is given) with the product's current edition.
SignedKey::Fields fieldsFor(const Record& product, const Record& sale, int regNum);

// Makes the key of a stored sale and stores it as a code its customer holds; an upgrade whose
// key comes out the same as one already stored (same day, quantity and edition) holds that one.
// The code number, or why the sale's facts do not fit into a key. Throws std::runtime_error
// when the private key cannot be used (a key file that is missing or not its own).
std::variant<int, Refusal> issue(const Database& db, const Record& product, const Record& sale, int regNum);

// The product as stored, by its ProductIndex.
std::optional<Record> product(const Database& db, const QVariant& productIndex);

// The fields of a key the product signed; nullopt for a key it did not sign or for another
// product's.
std::optional<SignedKey::Fields> verify(const Record& product, const QString& key);

// The product's public key, 32 bytes; empty when it has none.
QByteArray publicKey(const Record& product);
QString publicKeyText(const Record& product);   // hex, one line
QString publicKeyCArray(const Record& product); // a C declaration of the bytes

} // namespace ProductKeys

} // namespace tv
