#include "MoneyFormat.h"

#include "DecimalRounding.h"

namespace tv {

MoneyFormat MoneyFormat::fromLocale(const QLocale& locale) {
    MoneyFormat format;
    format.symbol = locale.currencySymbol();
    format.decimal = locale.decimalPoint().at(0);
    format.grouping = locale.groupSeparator().at(0);
    // Where the locale puts the symbol around an amount tells the placement.
    const QString sample = locale.toCurrencyString(1.0);
    const qsizetype at = sample.indexOf(format.symbol);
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
    const QString integerDigits = plain.mid(negative ? 1 : 0, plain.size() - 3 - (negative ? 1 : 0));

    QString number = negative ? QStringLiteral("-") : QString();
    for (qsizetype i = 0; i < integerDigits.size(); ++i) {
        if (i > 0 && (integerDigits.size() - i) % 3 == 0)
            number += grouping;
        number += integerDigits[i];
    }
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

QString MoneyFormat::padToTwoDecimals(const QString& text) const {
    if (text.isEmpty())
        return text;
    const qsizetype at = text.indexOf(decimal);
    if (at < 0)
        return text + decimal + QLatin1String("00");
    const qsizetype following = text.size() - at - 1;
    return following >= 2 ? text : text + QString(2 - following, QLatin1Char('0'));
}

QString MoneyFormat::maskPiece(QChar separator) {
    return separator == QLatin1Char(',') ? QStringLiteral(";,") : QString(separator);
}

} // namespace tv
