#pragma once

#include "core/base/Refusal.h"
#include "core/parsing/DateOrder.h"
#include "core/parsing/OrderValues.h"

#include <QDate>
#include <optional>

namespace tv {

class Database;

struct OrderDefaults {
    QDate mailDate;         // the mail's date: the date bought when the rules gave none
    QString defaultCountry; // the "DefaultCountry" setting
    DateOrder dateOrder = DateOrder::MonthDayYear; // of the parser's mails, resolved
};

// What the review does after the rules: the date bought read from its text in the order of the
// parser's mails; with no date text, the mail's date. A text that does not fit stays unread
// (see OrderValues::dateUnreadable). An empty country becomes the default country.
void applyOrderDefaults(OrderValues& values, const OrderDefaults& defaults);

// Why an order cannot be stored as the engine read it, without a person to look at it: a
// date text that does not fit the parser's order. Nullopt when nothing stands in the way.
std::optional<Refusal> unreadOrderRefusal(const OrderValues& values);

// The code pool record of the product and registration code, given out or not, when both are
// filled; sets the values' productIdNum.
void lookUpCodeRecord(const Database& db, OrderValues& values);

} // namespace tv
