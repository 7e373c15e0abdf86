#pragma once

#include "core/base/Refusal.h"
#include "core/data/Cursor.h"
#include "core/data/Database.h"

namespace tv {

// What happens to a registration or an upgrade beyond its own fields: the copied names, the
// amounts worked out from price, quantity and fee schedule, and what a save or a delete does
// to the code pool, the customer and the registration's count of upgrades. The registrations
// window and the order review share these.
namespace RegistrationRules {

// Why a registration or an upgrade cannot be saved as it stands: a required field is empty,
// or the quantity is outside 1 to 99999 (1 to 99 for an upgrade).
std::optional<Refusal> refusal(const Record& record);

// Customer's last name, product's name and ProductIndex into the registration.
void copyNames(const Database& db, Record& registration);

// NetIncome, FeeAmount and TaxAmount from the record's Price and FeeNum at the given quantity
// (the quantity the user sees, which may not be stored yet).
void computeAmounts(const Database& db, Cursor& record, int quantity);

// The product's catalogue price (its upgrade price for an upgrade) in the currency, at the
// currency's rate; unconverted for a null currency or one not listed or without a rate.
// nullopt for an unknown product.
std::optional<double> catalogPrice(const Database& db, const QVariant& productNum, bool upgrade,
                                   const QVariant& currency);

// A product was chosen for the registration being edited: both versions become the product's
// current one, the price its catalogue price in the record's currency, the amounts follow, and
// a code of the previous product no longer fits.
void productChosen(const Database& db, Cursor& registration);

// A currency was chosen for the record being edited: the price becomes the product's catalogue
// price (the upgrade price for an upgrade) in that currency, replacing a typed one.
void currencyChosen(const Database& db, Cursor& record);

// A record as it was just posted, with what its save must change elsewhere.
struct SavedRecord {
    bool isUpgrade = false;
    bool wasEdit = false;
    QVariant codeAtEditStart; // the code number when the edit began
    QVariant code;            // the code number posted
    bool fraud = false;
    int userNum = 0; // the registration's customer
    int regNum = 0;  // the registration (of the upgrade)
};

// Assigns the posted code to the customer with the fraud mark, frees the code the record gave
// up unless another registration or upgrade still holds it, carries the fraud mark to the
// customer and counts a new upgrade in its registration. One transaction.
void applySaveEffects(Database& db, const SavedRecord& saved);

// Stores a registration (with copyNames first) or an upgrade as the registrations window edits
// it, inserted unless `effects` says it was an edit, together with its save's effects, in one
// transaction. The record comes back as stored; a registration's own number goes into the
// effects. A sale of a product that takes signed keys saved without a code gets a new key.
// Refused when the sale's facts do not fit into a key; throws DbError, and then nothing of it
// is stored.
std::optional<Refusal> save(Database& db, Record& record, SavedRecord effects);

// "Delete Reg #n?", with a line for the upgrades that go too.
QString deleteRegistrationQuestion(int regNum, qint64 upgrades);
// "Delete This Upgrade Record for Reg #n?"
QString deleteUpgradeQuestion(int regNum);

// Deletes the registration with its upgrades and frees the codes none of what is left holds.
void deleteRegistration(Database& db, int regNum);
// Deletes the upgrade, frees its code unless still held, and uncounts it in its registration.
void deleteUpgrade(Database& db, int upgradeNum);

} // namespace RegistrationRules

} // namespace tv
