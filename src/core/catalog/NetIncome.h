#pragma once

#include "core/data/Database.h"
#include "core/data/Record.h"

#include <cmath>
#include <optional>

namespace tv {

// The amounts of one fee schedule (a Fees row); an empty field counts as 0.
struct FeeSchedule {
    double basicFee = 0;
    double percentFee = 0;
    double minFee = 0;
    double percentDiscount = 0;
    double discount = 0;
    double charges = 0;
    double perOrderCharge = 0;
    double percentTax = 0;
    double netPercentFee = 0;
    double netFlatFee = 0;

    static FeeSchedule fromRecord(const Record& fees);
    // The schedule with that FeeIDNum, or nothing when feeNum is empty or names no schedule.
    static std::optional<FeeSchedule> find(const Database& db, const QVariant& feeNum);
};

struct NetIncomeResult {
    double net = 0;
    double fee = 0;
    double tax = 0;

    // False when the amounts overflowed what a double holds (inf or nan): nothing to show or store.
    bool computable() const { return std::isfinite(net) && std::isfinite(fee) && std::isfinite(tax); }
};

enum class NetIncomeMode {
    Record, // registrations, upgrades, order review: full precision, results rounded for storing
    Test    // the fees window's calculator: every step held as a four-decimal amount
};

// What is left of a sale of quantity units at unit price once the schedule is applied.
// Record mode without a schedule, or with a price not above 0, yields price x quantity with no
// fee and no tax. The three results are rounded to four decimals, ties to even, in both modes.
NetIncomeResult ComputeNetIncome(double price, int quantity, const std::optional<FeeSchedule>& schedule,
                                 NetIncomeMode mode = NetIncomeMode::Record);

// A catalogue amount in the default currency converted at a currency's ConvertRate, four decimals.
double ConvertPrice(double amount, double convertRate);

} // namespace tv
