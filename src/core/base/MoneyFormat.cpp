/*
 * Turns amounts into text and back for one currency. fromLocale fills the symbol, separators and
 * placement from the regional settings. text() writes an amount with grouping and two decimals,
 * and editText() strips a shown amount down for typing. read() parses typed text strictly against
 * the same separators, and padToTwoDecimals() completes typed decimals. The mask pieces give the
 * separators in input-mask notation.
 */
#include "core/base/MoneyFormat.h"

#include "core/base/DecimalRounding.h"

#include <QStringList>
#include <algorithm>

namespace tv {

MoneyFormat MoneyFormat::fromLocale(const QLocale& locale) {
    MoneyFormat format;
    format.symbol = locale.currencySymbol();
    format.decimal = locale.decimalPoint().at(0);
    format.grouping = locale.groupSeparator().at(0);
    // Where the locale puts the symbol around an amount tells the placement.
    const QString sample = locale.toCurrencyString(1.0);
    const qsizetype at = sample.indexOf(format.symbol);
    // The symbol counts as leading only when it is found and comes before the sample's first zero
    // digit: in "$1.00" the symbol is at 0 and the first zero at 3, so it leads. A symbol that is
    // not found at all ends in the else branch as After.
    const bool before = at >= 0 && at < sample.indexOf(locale.zeroDigit());
    if (before) {
        const qsizetype next = at + format.symbol.size();
        format.placement = next < sample.size() && sample[next].isSpace() ? BeforeWithBlank : Before;
    } else {
        format.placement = at > 0 && sample[at - 1].isSpace() ? AfterWithBlank : After;
    }
    return format;
}

QString MoneyFormat::text(double amount, bool withSymbol) const {
    const QString plain = roundedDecimal(amount, 2, Tie::AwayFromZero);
    const bool negative = plain.startsWith(QLatin1Char('-'));
    // The rounded text is taken to end in a point and two decimals, so its last three characters
    // are dropped along with any leading minus: "-1234.57" gives "1234".
    const QString integerDigits = plain.mid(negative ? 1 : 0, plain.size() - 3 - (negative ? 1 : 0));

    QString number = negative ? QStringLiteral("-") : QString();
    for (qsizetype i = 0; i < integerDigits.size(); ++i) {
        // A separator goes before each digit that has a multiple of three digits from it to the
        // end. For "1234567" (7 digits) that is before indexes 1 and 4, giving "1,234,567".
        if (i > 0 && (integerDigits.size() - i) % 3 == 0)
            number += grouping;
        number += integerDigits[i];
    }
    // This format's decimal separator takes the place of the point, followed by the last two
    // digits of the rounded text.
    number += decimal + plain.right(2);

    if (!withSymbol)
        return number;
    switch (placement) {
    case After:
        return number + symbol;
    case BeforeWithBlank:
        return symbol + QLatin1Char(' ') + number;
    case AfterWithBlank:
        return number + QLatin1Char(' ') + symbol;
    default:
        return symbol + number;
    }
}

QString MoneyFormat::editText(const QString& shown) const {
    QString text = shown;
    // For "$ 1,234.50" with symbol "$" and grouping ",", the blanks go first, then the first
    // occurrence of the symbol, then every grouping separator, leaving "1234.50".
    text.removeIf([](QChar c) { return c.isSpace(); });
    if (!symbol.isEmpty()) {
        const qsizetype at = text.indexOf(symbol);
        if (at >= 0)
            text.remove(at, symbol.size());
    }
    return text.remove(grouping);
}

std::optional<double> MoneyFormat::read(const QString& text) const {
    QString number = text;
    number.removeIf([](QChar c) { return c.isSpace(); });
    if (!symbol.isEmpty() && number.contains(symbol))
        number.remove(number.indexOf(symbol), symbol.size());
    const bool negative = number.startsWith(QLatin1Char('-'));
    if (negative)
        number.remove(0, 1);
    const qsizetype at = number.indexOf(decimal);
    const QString whole = at < 0 ? number : number.left(at);
    const QString fraction = at < 0 ? QString() : number.mid(at + 1);
    const auto allDigits = [](const QString& part) {
        return std::all_of(part.begin(), part.end(),
                           [](QChar c) { return c.isDigit() && c.unicode() < 128; });
    };
    // A lone minus sign or a bare separator is no amount. ".5" passes with an empty whole part and
    // reads as 0.5. Only ASCII digits count, so digits of other scripts are refused.
    if ((whole.isEmpty() && fraction.isEmpty()) || !allDigits(fraction))
        return std::nullopt;
    const QStringList groups = whole.split(grouping);
    for (qsizetype i = 0; i < groups.size(); ++i) {
        const QString& group = groups.at(i);
        // Ungrouped digits may be any length. Once grouped, the first group holds one to three
        // digits and every later group exactly three: "1,234" passes, while "12,34" and "1234,567"
        // do not.
        const bool sized =
            groups.size() == 1 || (i == 0 ? group.size() >= 1 && group.size() <= 3 : group.size() == 3);
        if (!sized || !allDigits(group))
            return std::nullopt;
    }
    const QString plain =
        (negative ? QStringLiteral("-") : QString()) + groups.join(QString()) + QLatin1Char('.') + fraction;
    bool ok = false;
    const double amount = plain.toDouble(&ok);
    return ok ? std::optional<double>(amount) : std::nullopt;
}

QString MoneyFormat::padToTwoDecimals(const QString& text) const {
    if (text.isEmpty())
        return text;
    const qsizetype at = text.indexOf(decimal);
    if (at < 0)
        return text + decimal + QLatin1String("00");
    const qsizetype following = text.size() - at - 1;
    // For "12.5" one character follows the separator, so one "0" is added. "12.345" comes back as
    // it is, with no rounding.
    return following >= 2 ? text : text + QString(2 - following, QLatin1Char('0'));
}

QString MoneyFormat::maskPiece(QChar separator) {
    // A comma separates alternatives in the mask's {a,b} notation, so it is escaped with ";". Any
    // other separator is written as itself.
    return separator == QLatin1Char(',') ? QStringLiteral(";,") : QString(separator);
}

} // namespace tv
