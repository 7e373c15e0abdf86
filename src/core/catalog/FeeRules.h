#pragma once

#include "core/base/Refusal.h"
#include "core/data/Database.h"
#include "core/data/Record.h"

#include <optional>

namespace tv {

// Rules about fee schedules that the fees window keeps and tests can reach without it.
namespace FeeRules {

// The largest price the fees window's calculator takes.
inline constexpr double largestTestPrice = 999999.99;

// The ten amount fields of a schedule, in inspector order.
const QStringList& amountFields();

// Why a schedule cannot be saved.
std::optional<Refusal> refusal(const Record& fees);

// How many registrations and upgrades point at a schedule with FeeNum.
struct Dependents {
    qint64 registrations = 0;
    qint64 upgrades = 0;
};
Dependents dependents(const Database& db, const QVariant& feeNum);

// "Delete Description?" followed by a line per kind of record whose net income will change.
QString deleteQuestion(const QString& description, const Dependents& dependents);

// Deletes the schedule. Its registrations and upgrades lose FeeNum and get price x quantity as
// net income; their fee and tax amounts stay. One transaction: all of it or nothing.
void deleteSchedule(Database& db, const Record& fees);

} // namespace FeeRules

} // namespace tv
