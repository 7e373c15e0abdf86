#pragma once

#include "core/base/MoneyFormat.h"
#include "core/data/Record.h"
#include "core/parsing/EmailParser.h"
#include "core/parsing/MailText.h"
#include "core/parsing/OrderValues.h"

namespace tv {

class DataModule;
class Database;

// What reading an order out of a mail needs from the settings.
struct OrderSetup {
    QString defaultCountry;
    DateOrder shortDateOrder = DateOrder::MonthDayYear; // of the short date format
    int currency = 0;       // the default currency: the currency of a new order
    MoneyFormat money;      // how amounts are typed in that currency
    bool chargebackMarksFraud = false; // a chargeback marks its customer fraudulent

    static OrderSetup of(DataModule& data);
};

// A stored mail as the parsing engine reads it: from its original when it was kept, else
// from its stored body. The original's Message-ID goes to messageId when asked for.
MailText storedMailText(const Record& mail, QString* messageId = nullptr);

// The Message-ID of a stored mail's original; empty when it has none, was not kept or is damaged.
QString messageIdOf(const Record& mail);

// What the engine makes of a stored mail (a record of EMails).
struct MailOrder {
    enum class Outcome { NoParser, NoRules, Values };
    Outcome outcome = Outcome::NoParser;
    const EmailParser* parser = nullptr;
    OrderValues values; // with the defaults applied and the code record looked up
    QString messageId;  // empty when the mail has none or its original was not kept
};

MailOrder readMailOrder(const Database& db, const Record& mail, const std::vector<EmailParser>& parsers,
                        const OrderSetup& setup);

} // namespace tv
