#pragma once

#include <QString>

namespace tv {

enum class Tie { AwayFromZero, ToEven };

// The value rounded to the given number of decimals, as plain text ("-1234.50"),
// with the sign dropped when the result is zero. Ties are decided on the value's
// decimal form to 15 significant digits, so 2.675 is a tie although the binary
// double lies a little below it.
QString roundedDecimal(double value, int places, Tie tie);

// Computed money amounts: four decimals, ties to even.
double roundMoney(double value);

} // namespace tv
