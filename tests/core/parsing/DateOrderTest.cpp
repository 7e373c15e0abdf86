/*
 * Checks how parsers read dates. readDateInOrder takes a text and an explicit day, month and year
 * order and returns a QDate, which is null when the text does not fit that order.
 * shortFormatDateOrder and resolvedDateOrder choose the order from a short date format or from a
 * parser's own setting. The table test runs every case through the reader and prints the text and
 * the order number on a mismatch. The locale test changes the process-wide default QLocale and
 * sets it back at the end, so later tests see the language they started with.
 */
#include "core/parsing/DateOrder.h"

#include "support/QStringPrinter.h"

#include <QLocale>
#include <gtest/gtest.h>

namespace tv {
namespace {

// Short aliases keep each case of the table below on one line.
constexpr auto DMY = DateOrder::DayMonthYear;
constexpr auto MDY = DateOrder::MonthDayYear;
constexpr auto YMD = DateOrder::YearMonthDay;

TEST(DateOrder, EveryDateOfAParserIsReadInItsOrderAndOneThatDoesNotFitIsNone) {
    struct Case {
        const char* text;
        DateOrder order;
        QDate expected; // null: does not fit
    };
    // Worked cases: 12/01/2026 is 1 December under MDY and 12 January under DMY. 13/01/2026 fails
    // MDY because 13 is no month, and 11/20/2026 fails DMY for the same reason. Two-digit years
    // resolve as 26 to 2026 and 99 to 1999. A trailing time is accepted but a leading one is not,
    // and three-digit years or missing years give null.
    const Case cases[] = {
        {"12/01/2026", MDY, QDate(2026, 12, 1)},
        {"13/01/2026", MDY, QDate()},
        {"11/20/2026", MDY, QDate(2026, 11, 20)},
        {"12/01/2026", DMY, QDate(2026, 1, 12)},
        {"11/20/2026", DMY, QDate()},
        {"2026-12-01", YMD, QDate(2026, 12, 1)},
        {"2026-12-01", DMY, QDate()}, // the year where the day belongs
        {"01.12.26", DMY, QDate(2026, 12, 1)},
        {"1/2/99", MDY, QDate(1999, 1, 2)},
        {"12/01/2026 10:30:00 PM EST", MDY, QDate(2026, 12, 1)},
        {"10:30 12/01/2026", MDY, QDate()},
        {"12/01", MDY, QDate()},
        {"12/01/202", MDY, QDate()},
        {"31/02/2026", DMY, QDate()},
        {"next Tuesday", DMY, QDate()},
        {"", DMY, QDate()},
        // Month names, in any place, full or short, with weekday and ordinal endings.
        {"1 December 2026", MDY, QDate(2026, 12, 1)},
        {"December 1, 2026", DMY, QDate(2026, 12, 1)},
        {"Tuesday, Dec 1st 2026", DMY, QDate(2026, 12, 1)},
        {"2026 dec 01", DMY, QDate(2026, 12, 1)},
        {"01 Dec 26", DMY, QDate(2026, 12, 1)},
        {"26 Dec 01", YMD, QDate(2026, 12, 1)},
        {"1 Smarch 2026", DMY, QDate()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(readDateInOrder(c.text, c.order), c.expected) << c.text << " order " << int(c.order);
}

TEST(DateOrder, MonthNamesOfTheProgramsLanguageAreReadBesideEnglish) {
    // EXPECT checks do not leave the test early, so the restore at the end runs even when a check
    // here fails.
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(readDateInOrder("1. Dezember 2026", DMY), QDate(2026, 12, 1));
    EXPECT_EQ(readDateInOrder("Dienstag, 3. März 2026", DMY), QDate(2026, 3, 3));
    // Under the German default, English month names must still be read.
    EXPECT_EQ(readDateInOrder("March 3, 2026", DMY), QDate(2026, 3, 3));
    QLocale::setDefault(before);
    // With the earlier locale back, the German month name is expected not to be read.
    EXPECT_EQ(readDateInOrder("1. Dezember 2026", DMY), QDate());
}

// As dates were always read: month first only where the short format starts with the month.
TEST(DateOrder, TheShortFormatGivesItsOrder) {
    EXPECT_EQ(shortFormatDateOrder("MM/dd/yyyy"), MDY);
    EXPECT_EQ(shortFormatDateOrder("dd.MM.yyyy"), DMY);
    // A year-first format gives day-first rather than year-first, because only a leading month
    // switches the order.
    EXPECT_EQ(shortFormatDateOrder("yyyy-MM-dd"), DMY);
    // ShortFormat defers to the order passed second, which is the one taken from the format; an
    // explicit order such as MDY wins over it.
    EXPECT_EQ(resolvedDateOrder(DateOrder::ShortFormat, DMY), DMY);
    EXPECT_EQ(resolvedDateOrder(MDY, DMY), MDY);
}

} // namespace
} // namespace tv
