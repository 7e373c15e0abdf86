/*
 * Table-driven tests of ComputeNetIncome and ConvertPrice. Each case gives a price, a quantity, an
 * optional FeeSchedule and a mode, and checks the net, fee and tax that come back. Record mode
 * keeps full precision and leaves a zero price untouched. Test mode rounds and applies the
 * schedule even to a zero price.
 */
#include "core/catalog/NetIncome.h"

#include <gtest/gtest.h>

namespace {

using tv::ComputeNetIncome;
using tv::FeeSchedule;
using tv::NetIncomeMode;

// The service of the worked example: 10 % off, 1.00 charges per unit, 0.50 per order, 5 % tax,
// 4 % + 0.30 fee with at least 1.00.
FeeSchedule exampleSchedule() {
    FeeSchedule s;
    s.percentDiscount = 10;
    s.charges = 1.00;
    s.perOrderCharge = 0.50;
    s.percentTax = 5;
    s.percentFee = 4;
    s.basicFee = 0.30;
    s.minFee = 1.00;
    return s;
}

// Takes the schedule by value and sets one member through a pointer-to-member, so several variants
// can be derived from one base without changing it.
FeeSchedule with(FeeSchedule s, double FeeSchedule::*field, double value) {
    s.*field = value;
    return s;
}

struct Case {
    const char* name;
    double price;
    int quantity;
    std::optional<FeeSchedule> schedule;
    NetIncomeMode mode;
    double net, fee, tax;
};

TEST(NetIncomeTest, ComputesNetFeeAndTax) {
    constexpr auto record = NetIncomeMode::Record;
    constexpr auto test = NetIncomeMode::Test;
    const FeeSchedule basicOnly = with({}, &FeeSchedule::basicFee, 0.30);
    const FeeSchedule bigFee = with({}, &FeeSchedule::basicFee, 5.00);
    const FeeSchedule bigFeeThenFlat = with(bigFee, &FeeSchedule::netFlatFee, 1.00);
    // 4 % of a 10.00 gross is 0.40, below the 1.00 minimum, so the case expects a fee of 1.00 and
    // a net of 9.00.
    const FeeSchedule minFee = with(with({}, &FeeSchedule::percentFee, 4), &FeeSchedule::minFee, 1.00);
    const FeeSchedule tenPercentOff = with({}, &FeeSchedule::percentDiscount, 10);
    const FeeSchedule eighthOff = with({}, &FeeSchedule::percentDiscount, 12.5);
    // The flat discount of 1.00 is set on top of 10 %. The case expects 40 − 2 × 1.00 = 38, so the
    // flat amount is taken per unit and the percent is ignored.
    const FeeSchedule flatOff = with(tenPercentOff, &FeeSchedule::discount, 1.00);
    // In the big-fee cases, a 5.00 fee on a 2.00 gross stops net at 0. A later net flat fee of
    // 1.00 still subtracts, giving −1.00 net and 6.00 fee. In record mode, 9.99 × 0.875 × 10 =
    // 87.4125. In test mode, 1.23456 is read as 1.2346, and 1.2346 × 10 = 12.346.
    const Case cases[] = {
        {"worked example", 20.00, 2, exampleSchedule(), record, 36.583, 1.917, 1.925},
        {"worked example with net percent fee", 20.00, 2,
         with(exampleSchedule(), &FeeSchedule::netPercentFee, 2), record, 35.8513, 2.6487, 1.925},
        {"no schedule", 19.99, 3, std::nullopt, record, 59.97, 0, 0},
        {"record mode leaves a zero price alone", 0, 1, basicOnly, record, 0, 0, 0},
        {"test mode applies the schedule to a zero price", 0, 1, basicOnly, test, 0, 0.30, 0},
        {"minimum fee", 10.00, 1, minFee, record, 9.00, 1.00, 0},
        {"fee above the gross leaves net 0", 2.00, 1, bigFee, record, 0, 5.00, 0},
        {"net flat fee may take net below 0", 2.00, 1, bigFeeThenFlat, record, -1.00, 6.00, 0},
        {"percent discount is a share of the unit price", 20.00, 1, tenPercentOff, record, 18.00, 0, 0},
        {"flat discount wins over percent", 20.00, 2, flatOff, record, 38.00, 0, 0},
        // 12.5 % of 9.99 is 1.24875: the calculator takes 1.2488 off each unit.
        {"record mode keeps full precision", 9.99, 10, eighthOff, record, 87.4125, 0, 0},
        {"test mode rounds each step", 9.99, 10, eighthOff, test, 87.412, 0, 0},
        {"test mode rounds the price when read", 1.23456, 10, FeeSchedule{}, test, 12.346, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto result = ComputeNetIncome(c.price, c.quantity, c.schedule, c.mode);
        EXPECT_DOUBLE_EQ(result.net, c.net);
        EXPECT_DOUBLE_EQ(result.fee, c.fee);
        EXPECT_DOUBLE_EQ(result.tax, c.tax);
    }
}

TEST(NetIncomeTest, ConvertPriceRoundsToFourDecimalsTiesToEven) {
    EXPECT_DOUBLE_EQ(tv::ConvertPrice(19.99, 0.85), 16.9915);
    EXPECT_DOUBLE_EQ(tv::ConvertPrice(19.99, 1.0), 19.99);
    // Both inputs lie exactly halfway between two four-decimal values. 0.00005 goes down to the
    // even 0.0000, and 0.00015 goes up to the even 0.0002.
    EXPECT_DOUBLE_EQ(tv::ConvertPrice(0.00005, 1.0), 0.0);
    EXPECT_DOUBLE_EQ(tv::ConvertPrice(0.00015, 1.0), 0.0002);
}

} // namespace
