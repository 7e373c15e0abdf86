#include "catalog/NetIncome.h"

namespace tv {

FeeSchedule FeeSchedule::fromRecord(const Record&) {
    return {};
}

std::optional<FeeSchedule> FeeSchedule::find(const Database&, const QVariant&) {
    return std::nullopt;
}

NetIncomeResult ComputeNetIncome(double, int, const std::optional<FeeSchedule>&, NetIncomeMode) {
    return {};
}

double ConvertPrice(double, double) {
    return 0;
}

} // namespace tv
