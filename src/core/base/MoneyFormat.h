#pragma once

#include <QChar>
#include <QLocale>
#include <QString>
#include <optional>

namespace tv {

// How money is written in one currency: its text, separators and where the
// text goes. Amounts always show with the pattern "###,##0.00".
struct MoneyFormat {
    enum Placement { Before = 0, After = 1, BeforeWithBlank = 2, AfterWithBlank = 3 };

    QString symbol;
    QChar decimal = QLatin1Char('.');
    QChar grouping = QLatin1Char(',');
    int placement = Before;

    // The currency text and separators of the regional settings.
    static MoneyFormat fromLocale(const QLocale& locale);

    // At least one integer digit, groups of three, exactly two decimals rounded
    // half away from zero; the symbol is added only when asked for.
    QString text(double amount, bool withSymbol) const;

    // A shown amount made ready for typing: blanks, the symbol and the grouping separators go.
    QString editText(const QString& shown) const;

    // An amount typed with these separators: an optional minus, digits that are either not
    // grouped or grouped by threes, then optionally the decimal separator and digits; blanks
    // and the symbol are ignored. Anything else (another currency's decimal separator, a
    // misplaced group, letters) is no amount: nothing is guessed.
    std::optional<double> read(const QString& text) const;

    // Appends "0"s until two characters follow the decimal separator, or the
    // separator and "00" when there is none. Empty text stays empty.
    QString padToTwoDecimals(const QString& text) const;

    // Separators as they are written in money input masks, where a comma is escaped.
    QString decimalMaskPiece() const { return maskPiece(decimal); }
    QString groupingMaskPiece() const { return maskPiece(grouping); }

  private:
    static QString maskPiece(QChar separator);
};

} // namespace tv
