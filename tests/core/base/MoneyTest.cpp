/*
 * Tests money handling: MoneyFormat turns amounts into text and reads them back, and CurrencyList
 * strips known symbols and grouping from typed input. Rounding to four decimals is tested with
 * ties to even. MoneyFormat's fields are symbol, decimal separator, grouping separator and
 * placement of the symbol. A format reads only amounts written with its own separators, and
 * editText output must read back to the same amount.
 */
#include "core/base/CurrencyList.h"
#include "core/base/DecimalRounding.h"
#include "core/base/MoneyFormat.h"

#include <gtest/gtest.h>

using namespace tv;

namespace {

// Argument order is symbol, decimal separator, grouping separator, placement, as the checks in
// FormatFromRegionalSettings confirm.
const MoneyFormat Dollar{"$", QLatin1Char('.'), QLatin1Char(','), MoneyFormat::Before};
const MoneyFormat Euro{QString::fromUtf8("€"), QLatin1Char(','), QLatin1Char('.'),
                       MoneyFormat::AfterWithBlank};

// "$" is added three times, but the list ends up with three entries, so repeated symbols are kept
// once.
CurrencyList seededCurrencies() {
    CurrencyList list;
    for (const char* symbol : {"$", "$", "$", "£"})
        list.add({QString::fromUtf8(symbol), QLatin1Char('.'), QLatin1Char(',')});
    list.add({QString::fromUtf8("€"), QLatin1Char(','), QLatin1Char('.')});
    return list;
}

} // namespace

// Amounts round half away from zero to two places (2.675 gives 2.68, -2.675 gives -2.68). A carry
// can add a group: 999.995 gives 1,000.00. An amount that rounds to zero loses its minus sign.
TEST(MoneyTest, MoneyText) {
    struct Case {
        MoneyFormat format;
        double amount;
        bool withSymbol;
        const char* text;
    };
    const MoneyFormat after{"$", QLatin1Char('.'), QLatin1Char(','), MoneyFormat::After};
    const MoneyFormat beforeBlank{"$", QLatin1Char('.'), QLatin1Char(','), MoneyFormat::BeforeWithBlank};
    for (const Case& c : {
             Case{Dollar, 1234.5, false, "1,234.50"},
             Case{Dollar, 0, false, "0.00"},
             Case{Dollar, 0.4, false, "0.40"},
             Case{Dollar, -1234.5, false, "-1,234.50"},
             Case{Dollar, -0.001, false, "0.00"},
             Case{Dollar, 1234567.891, false, "1,234,567.89"},
             Case{Dollar, 123456, false, "123,456.00"},
             Case{Dollar, 2.675, false, "2.68"},
             Case{Dollar, 999.995, false, "1,000.00"},
             Case{Dollar, -2.675, false, "-2.68"},
             Case{Euro, 1234.5, false, "1.234,50"},
             Case{Dollar, 1234.5, true, "$1,234.50"},
             Case{after, 1234.5, true, "1,234.50$"},
             Case{beforeBlank, 1234.5, true, "$ 1,234.50"},
             Case{Euro, 1234.5, true, "1.234,50 €"},
         }) {
        EXPECT_EQ(c.format.text(c.amount, c.withSymbol), QString::fromUtf8(c.text)) << c.amount;
    }
}

TEST(MoneyTest, FormatFromRegionalSettings) {
    // Symbol, separators and placement come from the QLocale given, not from the machine's
    // settings.
    const MoneyFormat us = MoneyFormat::fromLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(us.symbol, "$");
    EXPECT_EQ(us.decimal, QLatin1Char('.'));
    EXPECT_EQ(us.grouping, QLatin1Char(','));
    EXPECT_EQ(us.placement, MoneyFormat::Before);
    const MoneyFormat de = MoneyFormat::fromLocale(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(de.text(1234.5, true), QString::fromUtf8("1.234,50 €"));
}

// The symbol, blanks and grouping separators of the known currencies are removed, and the decimal
// separator is kept. In "$$1,2" one "$" goes and the comma is dropped as grouping, giving "$12".
// An unknown suffix such as "kr" stays, losing only its blank.
TEST(MoneyTest, MoneyInputToNumberText) {
    const CurrencyList currencies = seededCurrencies();
    ASSERT_EQ(currencies.entries().size(), 3u);
    struct Case {
        const char* input;
        const char* number;
    };
    for (const Case& c :
         {Case{"$ 1,234.50", "1234.50"}, Case{"1.234,50 €", "1234,50"}, Case{"£1,000,000", "1000000"},
          Case{"1 234,50 kr", "1234,50kr"}, Case{"$$1,2", "$12"}, Case{"", ""}}) {
        EXPECT_EQ(currencies.toNumberText(QString::fromUtf8(c.input)), QString::fromUtf8(c.number))
            << c.input;
    }
}

// Padding uses the format's own decimal separator. Text with three decimals is left as it is, and
// empty text stays empty.
TEST(MoneyTest, PadToTwoDecimals) {
    struct Case {
        MoneyFormat format;
        const char* text;
        const char* padded;
    };
    for (const Case& c :
         {Case{Dollar, "", ""}, Case{Dollar, "12", "12.00"}, Case{Dollar, "12.5", "12.50"},
          Case{Dollar, "12.50", "12.50"}, Case{Dollar, "12.505", "12.505"}, Case{Dollar, "12.", "12.00"},
          Case{Euro, "12,5", "12,50"}, Case{Euro, "12", "12,00"}}) {
        EXPECT_EQ(c.format.padToTwoDecimals(c.text), c.padded) << c.text;
    }
}

// In a mask picture a comma separates alternatives, so a comma separator is written escaped as
// ";,".
TEST(MoneyTest, MaskPiecesEscapeAComma) {
    EXPECT_EQ(Dollar.decimalMaskPiece(), ".");
    EXPECT_EQ(Dollar.groupingMaskPiece(), ";,");
    EXPECT_EQ(Euro.decimalMaskPiece(), ";,");
    EXPECT_EQ(Euro.groupingMaskPiece(), ".");
}

// Rounding to four decimals ties to even: 0.00015 gives 0.0002 and 0.00025 also gives 0.0002. A
// value just past the tie, 2.500051, rounds up to 2.5001. The last case, a sum of three prices,
// must land on 36.583 and not drift below it.
TEST(MoneyTest, RoundMoneyToFourDecimalsTiesToEven) {
    struct Case {
        double value;
        double rounded;
    };
    for (const Case& c :
         {Case{0.00005, 0.0}, Case{0.00015, 0.0002}, Case{0.00025, 0.0002}, Case{2.50005, 2.5},
          Case{2.50015, 2.5002}, Case{2.500051, 2.5001}, Case{-0.00015, -0.0002}, Case{-2.50005, -2.5},
          Case{36.58333, 36.5833}, Case{1.99995, 2.0}, Case{123456789.12345, 123456789.1234},
          Case{1e-20, 0.0}, Case{40.425 - 1.917 - 1.925, 36.583}}) {
        EXPECT_DOUBLE_EQ(roundMoney(c.value), c.rounded) << c.value;
    }
}

// Grouping must come in full groups of three after the first group. So "1,23" and "12,34,567" are
// refused, and so is a leading separator. Text using the other format's separators yields no
// amount, instead of being misread by a factor of 100.
TEST(MoneyTest, ReadsOnlyAmountsWrittenWithItsOwnSeparators) {
    struct Case {
        MoneyFormat format;
        const char* text;
        std::optional<double> amount;
    };
    for (const Case& c : {
             Case{Dollar, "19.99", 19.99},
             Case{Dollar, "1234567", 1234567},
             Case{Dollar, "1,234.5", 1234.5},
             Case{Dollar, "1,234,567.891", 1234567.891},
             Case{Dollar, "$ 25.50", 25.5},
             Case{Dollar, "-1.5", -1.5},
             Case{Dollar, ".5", 0.5},
             Case{Dollar, "12.", 12},
             Case{Dollar, "25,50", std::nullopt}, // a Euro amount: never 2550
             Case{Dollar, "1,23", std::nullopt},
             Case{Dollar, "12,34,567", std::nullopt},
             Case{Dollar, ",123", std::nullopt},
             Case{Dollar, "1.2.3", std::nullopt},
             Case{Dollar, "12a", std::nullopt},
             Case{Dollar, "", std::nullopt},
             Case{Dollar, "-", std::nullopt},
             Case{Euro, "25,50", 25.5},
             Case{Euro, "1.234,5", 1234.5},
             Case{Euro, "1.234,50 €", 1234.5},
             Case{Euro, "19.99", std::nullopt}, // a dollar amount: never 1999
             Case{Euro, "1,234.50", std::nullopt},
         }) {
        const std::optional<double> read = c.format.read(QString::fromUtf8(c.text));
        EXPECT_EQ(read.has_value(), c.amount.has_value()) << c.text;
        if (read && c.amount) {
            EXPECT_DOUBLE_EQ(*read, *c.amount) << c.text;
        }
    }
}

// Every amount, negative and zero included, goes through text with symbol, then editText, then
// read, and must return unchanged with no grouping left.
TEST(MoneyTest, EditTextDropsSymbolBlanksAndGroupingAndReadsBack) {
    for (const MoneyFormat& format : {Dollar, Euro}) {
        for (const double amount : {0.0, 19.99, 1234.5, 1234567.89, -2.5}) {
            const QString edit = format.editText(format.text(amount, true));
            EXPECT_FALSE(edit.contains(format.grouping)) << edit.toStdString();
            ASSERT_TRUE(format.read(edit).has_value()) << edit.toStdString();
            EXPECT_DOUBLE_EQ(*format.read(edit), amount);
        }
    }
}
