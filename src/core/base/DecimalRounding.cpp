/*
 * Rounds a double by working on its decimal digits as text. The value is printed in scientific
 * form with 15 significant digits, and the digit string is placed around the decimal point and cut
 * after the wanted places. The kept digits are raised by one in the last place when the cut-off
 * part requires it. roundMoney reads the text back into a double.
 */
#include "core/base/DecimalRounding.h"

#include <cmath>

namespace tv {

namespace {

constexpr int SignificantDigits = 15;

// Adds one to the last digit of a string of decimal digits.
void incrementDigits(QString& digits) {
    // Carries as in hand addition: "1299" becomes "1300", and "999" becomes "1000" through the
    // prepend.
    for (qsizetype i = digits.size() - 1; i >= 0; --i) {
        if (digits[i] != QLatin1Char('9')) {
            digits[i] = QChar(digits[i].unicode() + 1);
            return;
        }
        digits[i] = QLatin1Char('0');
    }
    digits.prepend(QLatin1Char('1'));
}

} // namespace

QString roundedDecimal(double value, int places, Tie tie) {
    if (!std::isfinite(value))
        return QString::number(value);

    // "d.dddddddddddddde±x": the digits and where the decimal point goes.
    const QString scientific = QString::number(std::fabs(value), 'e', SignificantDigits - 1);
    const qsizetype e = scientific.indexOf(QLatin1Char('e'));
    // For 1234.5 the text is "1.23450000000000e+03": the mantissa is "123450000000000" and pointAt
    // is 4, so the integer part is "1234".
    const QString mantissa = scientific.left(1) + scientific.mid(2, e - 2);
    const int pointAt = scientific.mid(e + 1).toInt() + 1;

    QString integerPart;
    QString fraction;
    // pointAt of zero or less means the value is below 1. For 0.00123 the exponent is -3 and
    // pointAt is -2, so two zeros go in front of the mantissa.
    if (pointAt <= 0) {
        integerPart = QStringLiteral("0");
        fraction = QString(-pointAt, QLatin1Char('0')) + mantissa;
    } else if (pointAt >= mantissa.size()) {
        integerPart = mantissa + QString(pointAt - mantissa.size(), QLatin1Char('0'));
    } else {
        integerPart = mantissa.left(pointAt);
        fraction = mantissa.mid(pointAt);
    }
    // At least one digit past places is needed to decide the rounding.
    if (fraction.size() < places + 1)
        fraction += QString(places + 1 - fraction.size(), QLatin1Char('0'));

    QString digits = integerPart + fraction.left(places);
    const QString rest = fraction.mid(places);
    bool up = rest[0] > QLatin1Char('5');
    if (rest[0] == QLatin1Char('5')) {
        // A tie is exact when every digit after the 5 is zero. ToEven then rounds up only after an
        // odd last digit: 2.5 to 0 places stays 2, and 3.5 becomes 4.
        const bool exactTie = rest.mid(1).count(QLatin1Char('0')) == rest.size() - 1;
        const bool lastOdd = (digits.back().unicode() - '0') % 2 == 1;
        up = !exactTie || tie == Tie::AwayFromZero || lastOdd;
    }
    if (up)
        incrementDigits(digits);

    qsizetype integerDigits = digits.size() - places;
    // Strips leading zeros from the integer part but keeps at least one digit.
    while (integerDigits > 1 && digits[0] == QLatin1Char('0')) {
        digits.remove(0, 1);
        --integerDigits;
    }
    QString text =
        places > 0 ? digits.left(integerDigits) + QLatin1Char('.') + digits.mid(integerDigits) : digits;
    // A result of all zeros, such as -0.0001 to two places giving "0.00", gets no minus sign.
    const bool isZero = digits.count(QLatin1Char('0')) == digits.size();
    if (value < 0 && !isZero)
        text.prepend(QLatin1Char('-'));
    return text;
}

double roundMoney(double value) {
    return roundedDecimal(value, 4, Tie::ToEven).toDouble();
}

} // namespace tv
