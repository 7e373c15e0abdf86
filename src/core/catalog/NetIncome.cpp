/*
 * Turns a Fees row into a FeeSchedule and applies it to a sale's price and quantity to get net
 * income, fee and tax. Stored records are worked at full precision, while the fees window's
 * calculator rounds every step to money. find looks a schedule up by FeeIDNum and passes it on to
 * ComputeNetIncome. ConvertPrice rounds a currency conversion in the same way.
 */
#include "core/catalog/NetIncome.h"

#include "core/base/DecimalRounding.h"
#include "core/data/FieldNames.h"
#include "core/data/Schema.h"
#include "core/data/TableStore.h"

namespace tv {

FeeSchedule FeeSchedule::fromRecord(const Record& fees) {
    const auto amount = [&](const QString& field) { return fees.number(field); };
    FeeSchedule s;
    s.basicFee = amount(fields::Fees::BasicFee);
    s.percentFee = amount(fields::Fees::PercentFee);
    s.minFee = amount(fields::Fees::MinFee);
    s.percentDiscount = amount(fields::Fees::PercentDiscount);
    s.discount = amount(fields::Fees::Discount);
    s.charges = amount(fields::Fees::Charges);
    s.perOrderCharge = amount(fields::Fees::PerOrderCharge);
    s.percentTax = amount(fields::Fees::PercentTax);
    s.netPercentFee = amount(fields::Fees::NetPercentFee);
    s.netFlatFee = amount(fields::Fees::NetFlatFee);
    return s;
}

std::optional<FeeSchedule> FeeSchedule::find(const Database& db, const QVariant& feeNum) {
    if (feeNum.isNull())
        return std::nullopt;
    const auto rows = TableStore(db, schema::table(tables::Fees))
                          .select(Filter::equals(fields::Fees::FeeIDNum, feeNum), {}, 1);
    if (rows.empty())
        return std::nullopt;
    return fromRecord(rows.front());
}

NetIncomeResult ComputeNetIncome(double price, int quantity, const std::optional<FeeSchedule>& schedule,
                                 NetIncomeMode mode) {
    const bool test = mode == NetIncomeMode::Test;
    // The calculator works the way a payment service's statement does: each amount is money
    // as soon as it is formed. Stored records keep full precision until the end.
    const auto step = [test](double value) { return test ? roundMoney(value) : value; };
    const double p = step(price);
    const double q = quantity;
    // Test mode never returns here, so a missing schedule there runs through the steps below with
    // every amount zero and still gives p x q.
    if (!test && (!schedule || p <= 0))
        return {roundMoney(p * q), 0, 0};
    const FeeSchedule s = schedule.value_or(FeeSchedule{});

    // A flat discount wins over a percentage one, and either is taken off each unit's price before
    // charges are added.
    double discount = 0;
    if (s.discount > 0)
        discount = s.discount;
    else if (s.percentDiscount > 0)
        discount = step(s.percentDiscount / 100 * p);
    const double subtotal = q * (p - discount + s.charges) + s.perOrderCharge;
    const double tax = s.percentTax > 0 ? step(s.percentTax / 100 * subtotal) : 0;
    const double gross = subtotal + tax;
    // Worked example in Test mode, with price 10, quantity 2, percentFee 3, basicFee 0.3 and
    // nothing else: subtotal is 20, tax is 0, gross is 20, fee is 0.6 + 0.3 = 0.9, and net is
    // 19.1.
    double fee = step(s.percentFee / 100 * gross) + s.basicFee;
    if (s.minFee > 0 && fee < s.minFee)
        fee = s.minFee;
    // Tax is taken back out so that net leaves it aside, and the floor at 0 applies before the
    // further fee below is taken.
    double net = std::max(gross - fee - tax, 0.0);
    double further = 0;
    if (s.netPercentFee > 0)
        further = step(s.netPercentFee / 100 * net);
    else if (s.netFlatFee > 0)
        further = s.netFlatFee;
    // A large flat fee may take the net below zero; that is what the service charged.
    net -= further;
    fee += further;
    return {roundMoney(net), roundMoney(fee), roundMoney(tax)};
}

double ConvertPrice(double amount, double convertRate) {
    return roundMoney(amount * convertRate);
}

} // namespace tv
