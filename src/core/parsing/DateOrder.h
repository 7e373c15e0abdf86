#pragma once

#include <QDate>
#include <QString>

namespace tv {

// The order in which a parser's mails write the parts of a date (`EMailParsers.DateOrder`).
// ShortFormat reads them in the order of the program's short date format.
enum class DateOrder {
    ShortFormat = 0,
    DayMonthYear = 1,
    MonthDayYear = 2,
    YearMonthDay = 3,
};
inline constexpr int kLastDateOrder = int(DateOrder::YearMonthDay);

// The order ShortFormat stands for with this short date format (a Qt format): month first when
// the format starts with the month, else day first, with the year last as order mails write it.
DateOrder shortFormatDateOrder(const QString& format);

// The order itself, with ShortFormat standing for the order of the short date format.
inline DateOrder resolvedDateOrder(DateOrder order, DateOrder shortFormatOrder) {
    return order == DateOrder::ShortFormat ? shortFormatOrder : order;
}

// Reads a date written in that order (not ShortFormat): numbers with any separators, or a
// month name in English or the program's language standing anywhere, full or short, with
// the day and year in the order's remaining places (a four-digit number is the year wherever
// it stands). A weekday name and ordinal endings ("1st") are passed over, and whatever follows
// a complete date (a time, a zone) is ignored. Two-digit years are 1950 to 2049. Null when the
// text does not fit the order.
QDate readDateInOrder(const QString& text, DateOrder order);

} // namespace tv
