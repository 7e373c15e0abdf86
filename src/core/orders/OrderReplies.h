#pragma once

#include "core/mail/out/MergeStencil.h"
#include "core/orders/OrderStore.h"

#include <QString>

namespace tv {

class DataModule;
class DateFormats;
class Settings;

// The automatic reply to a stored order (the product's first template, merged whole), written
// to the outgoing queue within the order's own transaction: an order is never stored without
// its reply, and sending only reads the queue.
class OrderReplies {
  public:
    OrderReplies(const Settings& settings, const DateFormats& dates, QChar decimal, QString account);

    // Replies as the home's settings make them, through the current SMTP account (the first
    // when none is current).
    static OrderReplies of(DataModule& data);

    // Queues the reply through the account; returns its queue number. Throws
    // OrderStore::Failure when it cannot be made (no account or template, a merge that stops,
    // a missing attachment), so that the order is not stored either.
    int queue(const Database& db, const OrderStore::StoredOrder& stored) const;

  private:
    const Settings& m_settings;
    const DateFormats& m_dates;
    QChar m_decimal;
    QString m_account;
    mutable MergeStencils m_stencils; // the templates merged so far, kept for the next reply
};

} // namespace tv
