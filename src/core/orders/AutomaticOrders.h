#pragma once

#include "orders/MailOrder.h"
#include "orders/OrderDraft.h"
#include "orders/OrderStore.h"

#include <variant>

namespace tv {

// Orders stored without review: what the review's Save does with the review left exactly as
// the engine filled it. The customer is new unless the order's e-mail names exactly one
// customer, who is then taken as stored; the sale is a new registration; its code is the
// one the engine named, else the product's first free code.
namespace AutomaticOrders {

// The draft the review would hold for the mail, or the message of the check it would stop at.
std::variant<OrderDraft, QString> draftFor(const Database& db, const Record& mail, const OrderValues& values,
                                           const OrderSetup& setup);

struct Outcome {
    QString uniqueId;
    std::optional<OrderStore::StoredOrder> stored; // none: the mail was skipped
    QString message;                               // why it was skipped
};

// Every mail of the In mailbox that a parser recognises, in date order, stored one
// transaction each; a skipped mail stays in the mailbox. Each outcome is told as it happens.
// `afterStep` observes the store's steps.
void storeRecognised(Database& db, const OrderSetup& setup, const std::function<void(const Outcome&)>& told,
                     const OrderStore::StepObserver& afterStep = {});

// The line the command line prints for an outcome.
QString outcomeLine(const Outcome& outcome);

} // namespace AutomaticOrders

} // namespace tv
