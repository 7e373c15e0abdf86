#pragma once

#include "mail/in/OrderValues.h"

#include <QDate>

namespace tv {

class Database;

struct OrderDefaults {
    QDate mailDate;         // the mail's date: the date bought when the rules gave none
    QString defaultCountry; // the "DefaultCountry" setting
    bool monthFirst = true; // the short date format starts with the month
};

// What the review does after the rules: the date bought read from its text as if typed
// (day and month in the order of the short date format, two-digit years as 1950 to 2049),
// else the mail's date; an empty country becomes the default country.
void applyOrderDefaults(OrderValues& values, const OrderDefaults& defaults);

// The code pool record of the product and registration code, given out or not, when both are
// filled; sets the values' productIdNum.
void lookUpCodeRecord(const Database& db, OrderValues& values);

} // namespace tv
