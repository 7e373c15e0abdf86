#pragma once

#include "core/data/Database.h"

namespace tv {

// Rules about customers that the window, the order review and the command line share.
namespace UserRules {

// What a saved customer's ValidEmail holds: a new one's follows whether it has an address,
// an existing one keeps what the box shows.
bool validEmailOnSave(bool isNew, const QString& email, bool shown);
// While a customer is edited: the box stays ticked only while there is an address.
bool validEmailWhileEditing(const QString& email, bool ticked);

qint64 registrationCount(const Database& db, int userNum);

// "Delete First Last?", with a line for the registrations that go too.
QString deleteQuestion(const QString& firstName, const QString& lastName, qint64 registrations);

// Deletes the customer, every registration of the customer with its upgrades, and frees the
// codes of those registrations and upgrades (no owner, no fraud mark) that nothing left holds. One
// transaction: all of it or nothing.
void deleteWithRegistrations(Database& db, int userNum);

// Puts the last name into UserName of every registration of the customer; how many changed.
int copyLastName(Database& db, int userNum, const QString& lastName);

} // namespace UserRules

} // namespace tv
