#pragma once

#include "core/base/Refusal.h"
#include "core/data/Database.h"
#include "core/data/Filter.h"
#include "core/data/Record.h"

#include <optional>
#include <vector>

namespace tv {

// The pool of registration codes per product: which codes are free, handing them to a
// customer and taking them back, and what deleting a code takes with it.
namespace CodePool {

// What the pool window shows: every code, the free ones only, or the used ones only.
enum class View { All = 0, Free = 1, Used = 2 };

struct FreeCode {
    int number = 0; // ProductIDNum
    QString text;   // RegistrationID
};

// The product's free codes in code-text order (the first `limit` of them when not -1).
std::vector<FreeCode> freeCodes(const Database& db, const QString& productNum, int limit = -1);

// Whether a "Registration #" pick-list of a registration or upgrade may open.
enum class PickList {
    Open,
    NeedsProduct, // "You must select a Product first"
    OfferToAdd,   // no code shown and none free: "No Un-Used Registration #'s ..." (Yes opens the pool)
    MadeOnSave,   // the product takes signed keys: the sale's key is made when it is saved
};
PickList checkPickList(const Database& db, const QString& productNum, bool recordHasCode);
// The message for a pick-list that does not open; empty for Open.
QString pickListMessage(PickList check);

// Gives the code to the customer with the holder's fraud mark. False, and nothing changes,
// when the number is null or names no code.
bool assignCode(Database& db, const QVariant& codeNumber, const QVariant& userNum, bool fraud);

// Makes the code free again (no customer, no fraud mark). False when no such code, or when
// the code is revoked: a revoked code keeps its holder and never goes to a buyer again.
bool releaseCode(Database& db, const QVariant& codeNumber);

// The texts of the revoked codes, by product and text; of one product when one is named.
QStringList revokedCodes(const Database& db, const QString& productNum = {});

// A product that keeps a pool of codes (not one that takes signed keys) and has fewer free ones than its threshold.
struct LowStock {
    QString productNum;
    QString productName;
    qint64 freeCodes = 0;
};
// The low products among those named (all products when none is named), by product number.
std::vector<LowStock> lowStock(const Database& db, const QStringList& productNums = {});

// True while a registration or an upgrade carries the code number.
bool isHeld(const Database& db, const QVariant& codeNumber);

// After a registration or upgrade was stored: its code goes to its customer with its fraud
// mark, and the code it had when the edit began is freed unless another record still holds
// it (a registration's code that an upgrade carries, or the reverse).
void afterSave(Database& db, const QVariant& codeNumber, const QVariant& userNum, bool fraud,
               const QVariant& codeBeforeEdit);

// After registrations or upgrades were deleted: frees each of their codes no other record holds.
void afterDelete(Database& db, const QVariantList& codeNumbers);

// The records a code's deletion reaches. An assigned code takes them with it; a free code
// (its holder cleared by hand) goes alone, and records that still carry its number only lose
// that number.
struct Dependents {
    bool free = false;
    QVariant regNum;          // the assigned code's registration, null when none
    qint64 registrations = 0; // assigned: 0 or 1; free: the registrations carrying the number
    qint64 upgrades = 0;      // assigned: the registration's upgrades, else the upgrades holding
                              // the code; free: the upgrades carrying the number
};

Dependents dependents(const Database& db, int codeNumber);

// "Delete Prod ID #n?" with a line per kind of record that goes, or that loses the code.
QString deleteQuestion(int codeNumber, const Dependents& dependents);

// Deletes the code. An assigned code takes the holding registration with all its upgrades,
// or else the upgrades holding it (their registrations count one upgrade less each); a free
// code leaves every record in place without its number. One transaction: all or nothing.
void deleteWithDependents(Database& db, int codeNumber);

// The product a typed "Product #" names (letter case aside), as it is stored; nullopt for none.
std::optional<QString> productNamed(const Database& db, const QString& text);

// Why a code cannot be saved: product or code text missing, or a product that does not exist.
std::optional<Refusal> refusal(const Database& db, const Record& code);

// Stores a code as the pool window edits it. A code nobody holds is free, and a free code
// carries no fraud mark (customer numbers start at 1: an emptied holder reaches the record as
// 0). The record comes back as stored. Refused as refusal() refuses, and when the product
// already has a code of that text.
std::optional<Refusal> save(Database& db, Record& code, bool isNew);

// The pool cursor's filter for a view ("UserNum = NULL" for free codes).
Filter viewFilter(View view);

// "n Product Registration ID's" followed by the view's note.
QString caption(qint64 shown, View view);

} // namespace CodePool

} // namespace tv
