/*
 * Checks the date range chooser and its history. chooseRangeType fills a RangeEditors (two dates
 * plus a tick for each side) from a preset and today's date, and range() gives the chosen span.
 * DateRangeHistory keeps recent ranges as short-date text in an IniFile section, newest first, and
 * editorsOf turns an entry back into editors.
 */
#include "core/reports/DateRange.h"

#include "QtPrinters.h"
#include "core/base/IniFile.h"
#include "core/reports/DateRangeHistory.h"

#include <gtest/gtest.h>

namespace tv {
namespace {

struct PresetCase {
    QDate today;
    RangeType type;
    QDate from, to;
};

TEST(DateRangeTest, PresetsOnFixedDays) {
    const QDate mar15(2005, 3, 15), jan10(2005, 1, 10), dec5(2005, 12, 5), leap(2024, 2, 29);
    // Month ends follow the calendar. From 15 March 2005 the previous February ends on the 28th,
    // but February 2004 ends on the 29th. From 29 February 2024, the same date last year becomes
    // 28 February 2023.
    const std::vector<PresetCase> cases = {
        {mar15, RangeType::CurrentMonth, {2005, 3, 1}, mar15},
        {mar15, RangeType::CurrentYear, {2005, 1, 1}, mar15},
        {mar15, RangeType::ThisMonthLastYear, {2004, 3, 1}, {2004, 3, 31}},
        {mar15, RangeType::LastYear, {2004, 1, 1}, {2004, 12, 31}},
        {mar15, RangeType::LastMonth, {2005, 2, 1}, {2005, 2, 28}},
        {mar15, RangeType::LastMonthLastYear, {2004, 2, 1}, {2004, 2, 29}},
        {mar15, RangeType::LastYearThisDate, {2004, 1, 1}, {2004, 3, 15}},
        {jan10, RangeType::LastMonth, {2004, 12, 1}, {2004, 12, 31}},
        {jan10, RangeType::LastMonthLastYear, {2003, 12, 1}, {2003, 12, 31}},
        {jan10, RangeType::ThisMonthLastYear, {2004, 1, 1}, {2004, 1, 31}},
        {dec5, RangeType::ThisMonthLastYear, {2004, 12, 1}, {2004, 12, 31}},
        {leap, RangeType::CurrentMonth, {2024, 2, 1}, leap},
        {leap, RangeType::LastYearThisDate, {2023, 1, 1}, {2023, 2, 28}},
        {leap, RangeType::LastMonthLastYear, {2023, 1, 1}, {2023, 1, 31}},
        {QDate(2025, 3, 10), RangeType::LastMonth, {2025, 2, 1}, {2025, 2, 28}},
    };
    for (const PresetCase& c : cases) {
        SCOPED_TRACE((c.today.toString(Qt::ISODate) + " type " + QString::number(int(c.type))).toStdString());
        const RangeEditors editors = chooseRangeType(c.type, c.today, {});
        EXPECT_TRUE(editors.useFrom && editors.useTo);
        EXPECT_EQ(editors.range(), (DateRange{c.from, c.to}));
    }
}

TEST(DateRangeTest, AllClearsBothSidesAndCustomKeepsTheDates) {
    // Brace order is from, to, useFrom, useTo.
    const RangeEditors before{QDate(2001, 2, 3), QDate(2001, 4, 5), false, true};
    // All unticks both sides, so range() is empty, yet the from date is kept and the to date
    // becomes today.
    const RangeEditors all = chooseRangeType(RangeType::All, QDate(2005, 3, 15), before);
    EXPECT_EQ(all.range(), DateRange{});
    EXPECT_EQ(all.from, before.from);
    EXPECT_EQ(all.to, QDate(2005, 3, 15));
    const RangeEditors custom = chooseRangeType(RangeType::Custom, QDate(2005, 3, 15), before);
    EXPECT_EQ(custom.range(), (DateRange{before.from, before.to}));
}

TEST(DateRangeTest, FromAfterToIsRefusedOnlyWhenBothSidesAreTicked) {
    RangeEditors editors{QDate(2005, 3, 15), QDate(2005, 3, 1), true, true};
    EXPECT_TRUE(editors.fromAfterTo());
    editors.useFrom = false;
    EXPECT_FALSE(editors.fromAfterTo());
    editors.useFrom = true;
    editors.useTo = false;
    EXPECT_FALSE(editors.fromAfterTo());
    // Equal dates are not reversed.
    EXPECT_FALSE((RangeEditors{QDate(2005, 3, 1), QDate(2005, 3, 1), true, true}.fromAfterTo()));
}

TEST(DateRangeTest, HistoryRoundTripInTheShortDateFormat) {
    for (const QLocale& locale :
         {QLocale(QLocale::English, QLocale::UnitedStates), QLocale(QLocale::German)}) {
        // Two locales show the round trip holds in more than one short date form; the exact
        // strings are checked only for the US.
        const DateFormats dates(locale);
        IniFile store;
        DateRangeHistory history(store, dates);
        const RangeEditors toOnly{{}, QDate(2005, 3, 15), false, true};
        const RangeEditors both{QDate(2004, 12, 1), QDate(2005, 1, 31), true, true};
        const RangeEditors fromOnly{QDate(2004, 2, 29), {}, true, false};
        history.remember(toOnly);
        history.remember(both);
        history.remember(both); // already the newest: not added again
        history.remember(fromOnly);
        history.remember({}); // nothing ticked: nothing remembered
        const QStringList entries = history.entries();
        ASSERT_EQ(entries.size(), 3);
        // Each entry is one key under TGetDateRangeForm.
        EXPECT_EQ(store.sectionKeys("TGetDateRangeForm").size(), 3);
        // Entries run newest first: fromOnly, then both, then toOnly.
        EXPECT_EQ(history.editorsOf(entries[0]).range(), fromOnly.range());
        EXPECT_EQ(history.editorsOf(entries[1]).range(), both.range());
        // A one-sided entry restores its ticks as well as its date.
        const RangeEditors back = history.editorsOf(entries[2]);
        EXPECT_FALSE(back.useFrom);
        EXPECT_TRUE(back.useTo);
        EXPECT_EQ(back.to, toOnly.to);
        if (locale.country() == QLocale::UnitedStates) {
            // One-sided entries carry a TO or FROM prefix, and two-sided ones join the dates with
            // " -> ".
            EXPECT_EQ(entries[2], "TO 03/15/2005");
            EXPECT_EQ(entries[1], "12/01/2004 -> 01/31/2005");
            EXPECT_EQ(entries[0], "FROM 02/29/2004");
        }
        // Used again, an older entry becomes the newest instead of showing twice.
        history.remember(toOnly);
        EXPECT_EQ(history.entries().first(), entries[2]);
        EXPECT_EQ(history.entries().size(), 3);
    }
}

TEST(DateRangeTest, ShortDatesReadTwoDigitYearsFrom1950To2049) {
    const DateFormats us(QLocale(QLocale::English, QLocale::UnitedStates));
    // Two-digit years 00 to 49 become 20xx and 50 to 99 become 19xx, so "49" gives 2049 and "50"
    // gives 1950. Four-digit years are taken as written.
    EXPECT_EQ(us.parseShortDate("03/15/05"), QDate(2005, 3, 15));
    EXPECT_EQ(us.parseShortDate("03/15/49"), QDate(2049, 3, 15));
    EXPECT_EQ(us.parseShortDate("03/15/50"), QDate(1950, 3, 15));
    EXPECT_EQ(us.parseShortDate("03/15/2005"), QDate(2005, 3, 15));
    // A day the month lacks, such as 30 February, parses to an invalid QDate, just like text that
    // is no date.
    EXPECT_FALSE(us.parseShortDate("02/30/2005").isValid());
    EXPECT_FALSE(us.parseShortDate("garbage").isValid());
}

} // namespace
} // namespace tv
