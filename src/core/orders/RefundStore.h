#pragma once

#include "core/base/Refusal.h"
#include "core/data/Database.h"
#include "core/data/Record.h"
#include "core/parsing/OrderValues.h"

#include <QDate>
#include <variant>

namespace tv {

// A refund or chargeback mail applied to the sale it names: the sale stays, with the day and
// kind of its refund, and its code is revoked so that it is never handed out again.
namespace RefundStore {

// What a refund mail tells about the sale it undoes.
struct RefundDraft {
    int kind = 0; // codes::refund or codes::chargeback
    QDate date;
    QString orderNumber;
    QString codeText;
    QString email;
    QString productId;
    QString mailUniqueId; // turned into a deletion marker with the refund
    int mailPopNum = 0;   // of its account
};

// The draft a refund parser's mail gives: the refund's day is the date the rules read, else
// the mail's.
RefundDraft draftFor(const Record& mail, const OrderValues& values, int kind);

// The registration the refund is for: the one holding its order number, else its code, else
// the one sale of its product bought by its e-mail address that is not refunded yet. Either
// the registration's number or why none could be chosen.
std::variant<int, Refusal> findSale(const Database& db, const RefundDraft& draft);

struct Refunded {
    int regNum = 0;
    int userNum = 0;
    QString codeText; // the revoked code; empty when the sale held none
};

// Marks the registration refunded on the date (today when none) and revokes its code; a
// chargeback marks the customer fraudulent when `chargebackMarksFraud`. One transaction. Throws
// OrderStore::Failure (nothing changed) when there is no such sale or it is refunded already.
Refunded markRefunded(Database& db, int regNum, int kind, const QDate& date, bool chargebackMarksFraud);

// The sale the draft names (findSale), marked as markRefunded() does; the mail becomes a
// marker. One transaction. Throws OrderStore::Failure (nothing changed) when no single sale
// matches or it is refunded already.
Refunded apply(Database& db, const RefundDraft& draft, bool chargebackMarksFraud);

} // namespace RefundStore

} // namespace tv
