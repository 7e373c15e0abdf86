/*
 * Checks DateFormats: the short and long formats it takes from a locale, reading typed dates, the
 * input placeholder, removing a leading weekday from a long format and describing a date range.
 * The US and German locales serve as fixed samples, so results do not depend on the machine's own
 * locale.
 */
#include "core/base/DateFormats.h"

#include <gtest/gtest.h>

using namespace tv;

namespace {

const QLocale UnitedStates(QLocale::English, QLocale::UnitedStates);
const QLocale Germany(QLocale::German, QLocale::Germany);

} // namespace

TEST(DateFormatsTest, ShortFormatTakesOrderAndSeparatorOfTheSystem) {
    struct Case {
        QLocale locale;
        const char* shortFormat;
        const char* sample; // 5 March 2005
    };
    // Day 5 and month 3 differ, so each sample shows which of them comes first.
    for (const Case& c :
         {Case{UnitedStates, "MM/dd/yyyy", "03/05/2005"}, Case{Germany, "dd.MM.yyyy", "05.03.2005"},
          Case{QLocale(QLocale::English, QLocale::Canada), "dd-MM-yyyy", "05-03-2005"},
          Case{QLocale(QLocale::English, QLocale::UnitedKingdom), "dd/MM/yyyy", "05/03/2005"},
          Case{QLocale::c(), "yyyy-MM-dd", "2005-03-05"}}) { // no regional order: ISO
        const DateFormats formats(c.locale);
        EXPECT_EQ(formats.shortFormat(), c.shortFormat) << c.locale.name().toStdString();
        EXPECT_EQ(formats.shortDate(QDate(2005, 3, 5)), c.sample) << c.locale.name().toStdString();
    }
}

TEST(DateFormatsTest, TypedDatesAreReadInTheShortOrTheIsoForm) {
    const QDate march5(2005, 3, 5);
    for (const QLocale& locale : {UnitedStates, Germany, QLocale::c()}) {
        const DateFormats formats(locale);
        // Each locale reads back its own short form and also the ISO form with spaces around it; a
        // month of 13 gives an invalid date.
        EXPECT_EQ(formats.parseShortDate(formats.shortDate(march5)), march5) << locale.name().toStdString();
        EXPECT_EQ(formats.parseShortDate(QStringLiteral(" 2005-03-05 ")), march5)
            << locale.name().toStdString();
        EXPECT_FALSE(formats.parseShortDate(QStringLiteral("2005-13-05")).isValid());
        // The placeholder is the short format in capitals.
        EXPECT_EQ(formats.placeholder(), formats.shortFormat().toUpper());
    }
    EXPECT_EQ(DateFormats(UnitedStates).placeholder(), QStringLiteral("MM/DD/YYYY"));
}

TEST(DateFormatsTest, LongFormatLosesLeadingWeekdayOnly) {
    struct Case {
        const char* format;
        const char* trimmed;
    };
    // Only a full weekday, dddd or DDDD, is removed at the start, together with one following
    // comma and one space: DDDD,  d. MMMM keeps its second space, while ddd and formats without a
    // weekday stay as they are.
    for (const Case& c : {Case{"dddd, MMMM d, yyyy", "MMMM d, yyyy"}, Case{"dddd d MMMM yyyy", "d MMMM yyyy"},
                          Case{"DDDD,  d. MMMM", " d. MMMM"}, Case{"d MMMM yyyy", "d MMMM yyyy"},
                          Case{"ddd d MMMM", "ddd d MMMM"}}) {
        EXPECT_EQ(DateFormats::withoutLeadingWeekday(c.format), c.trimmed) << c.format;
    }
    EXPECT_EQ(DateFormats(Germany).longFormat(), "d. MMMM yyyy");
}

TEST(DateFormatsTest, RangeTexts) {
    const QDate from(2005, 3, 1);
    const QDate to(2005, 3, 15);
    const QDate today(2005, 4, 2);
    struct Case {
        QLocale locale;
        QDate from;
        QDate to;
        const char* text;
    };
    // Both ends give from ... to, only a start gives since, only an end gives up to, and neither
    // falls back to today with as of; the words stay English while month names follow the locale.
    for (const Case& c : {Case{UnitedStates, from, to, "from March 1, 2005 to March 15, 2005"},
                          Case{UnitedStates, from, {}, "since March 1, 2005"},
                          Case{UnitedStates, {}, to, "up to March 15, 2005"},
                          Case{UnitedStates, {}, {}, "as of April 2, 2005"},
                          Case{Germany, from, to, "from 1. März 2005 to 15. März 2005"},
                          Case{Germany, {}, {}, "as of 2. April 2005"}}) {
        EXPECT_EQ(DateFormats(c.locale).rangeText(c.from, c.to, today), QString::fromUtf8(c.text));
    }
}
