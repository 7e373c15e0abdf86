#pragma once

#include <QDate>
#include <QStringList>
#include <QVariant>
#include <optional>

namespace tv {

// An order as the review holds it when Save is pressed: the option boxes, the customer's
// eleven fields as typed, and the sale with its amounts already read from their texts.
struct OrderDraft {
    // Option boxes.
    bool newCustomer = true;
    bool upgrade = false;
    bool updateCustomer = false;
    bool nonBlankOnly = false;
    bool overwriteWithBlanks = false;
    bool removeMail = true;

    // In the order of the Users table's merge fields (LastName ... EMail); short lists count
    // as blank at the end.
    QStringList customer;
    int userNum = 0; // the chosen customer; 0 for none

    QString productId;
    QVariant versionBoughtNum;
    QVariant currVersionNum;
    int quantity = 1;
    int currency = 0;
    double price = 0;
    std::optional<double> netIncome; // none: the price
    double feeAmount = 0;
    double taxAmount = 0;
    QVariant feeNum;
    QDate dateBought;
    QVariant codeNum;  // a code of the pool, chosen or found by the engine
    QString typedCode; // a code without pool record: added to the pool with the store

    QString mailText; // kept with the registration or upgrade
    // The upgraded registration; 0 while the customer and product name exactly one.
    int upgradedRegNum = 0;
    // The mail the order came from: turned into a deletion marker by the store when removeMail.
    QString mailUniqueId;
    // Where the order came from, kept with the registration so the same order is never stored
    // twice: the mail's Message-ID, and the shop's order number when the parser reads one.
    QString messageId;
    QString orderNumber;
    // The user was told the order is already stored and chose to store it again.
    bool storeRepeat = false;
    int mailPopNum = 0; // its account: unique ids are unique only within one

    // "User ID" can be chosen for an upgrade or an existing customer.
    bool customerChoiceEnabled() const { return upgrade || !newCustomer; }
    QString customerField(int index) const { return index < customer.size() ? customer[index] : QString(); }
};

} // namespace tv
