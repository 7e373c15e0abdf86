#pragma once

#include <QLatin1String>

// The texts of refunds and code stock; kept beside StringRes.h, in its namespace.
namespace tv::StringRes {
inline constexpr QLatin1String RefundNoSale{"no sale matches this refund"};
inline constexpr QLatin1String RefundSeveralSales{"%1 sales match this refund (registrations %2)"};
inline constexpr QLatin1String RefundAlreadyDone{"registration %1 was already refunded on %2"};
inline constexpr QLatin1String RefundDone{"Registration %1 refunded, its code %2 revoked"};
inline constexpr QLatin1String RefundMailGone{"the refund mail is no longer in the mailbox"};
inline constexpr QLatin1String RefundedColumn{"Refunded"};
inline constexpr QLatin1String LowCodeStockBar{"Only %1 free codes left for %2"};
} // namespace tv::StringRes
