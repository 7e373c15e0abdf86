#pragma once

#include "core/orders/MailOrder.h"
#include "core/orders/OrderDraft.h"
#include "core/orders/OrderReplies.h"
#include "core/orders/OrderStore.h"
#include "core/orders/RefundStore.h"

#include <variant>

namespace tv {

// Orders stored without review: what the review's Save does with the review left exactly as
// the engine filled it. The customer is new unless the order's e-mail names exactly one
// customer, who is then taken as stored; the sale is a new registration; its code is the
// one the engine named, else the product's first free code.
namespace AutomaticOrders {

// The draft the review would hold for the mail, or the check it would stop at.
std::variant<OrderDraft, Refusal> draftFor(const Database& db, const Record& mail, const OrderValues& values,
                                           const OrderSetup& setup);

struct Outcome {
    QString uniqueId;
    std::optional<OrderStore::StoredOrder> stored;    // an order mail's sale
    std::optional<RefundStore::Refunded> refunded;    // a refund mail's sale
    QString message;                                  // why the mail was skipped (neither)
    int replyNum = 0;                                 // the queued reply; 0 for none

    bool skipped() const { return !stored && !refunded; }
};

struct Options {
    const OrderReplies* replies = nullptr; // queue a reply with every order
    OrderStore::StepObserver afterStep;    // observes the store's steps
};

// What a recognised mail becomes, decided and stored in one write transaction: the customer
// and the code are chosen, the order stored and its reply queued with the write lock held, so
// a run beside this one never takes the same mail, customer or code. A skipped mail leaves
// nothing and stays in the mailbox.
Outcome storeMail(Database& db, const Record& mail, const MailOrder& order, const OrderSetup& setup,
                  const Options& options = {});

// A refund parser's mail applied to the sale it names, in its own transaction.
Outcome refundMail(Database& db, const Record& mail, const MailOrder& order, const OrderSetup& setup);

// Every mail of the In mailbox that a parser recognises, in date order, one at a time (a
// mail no parser takes is never read whole): orders are stored, refunds applied. Each
// outcome is told as it happens.
void storeRecognised(Database& db, const OrderSetup& setup, const std::function<void(const Outcome&)>& told,
                     const Options& options = {});

// The line the command line prints for an outcome.
QString outcomeLine(const Outcome& outcome);

} // namespace AutomaticOrders

} // namespace tv
