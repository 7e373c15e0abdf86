/*
 * Reads a date from free text by scanning it once into up to three parts: numbers with their digit
 * counts and at most one month name. It then places day, month and year by the requested order.
 * Month and weekday names are matched against both the C locale and the default locale.
 * shortFormatDateOrder maps a Qt short format to an order.
 */
#include "core/parsing/DateOrder.h"

#include <QLocale>
#include <QStringList>
#include <array>

namespace tv {

namespace {

struct Number {
    int value;
    // The digit count tells a year from a day: "07" is value 7 with 2 digits, "2024" has 4.
    int digits;
};

// The languages whose names of months and weekdays are read.
std::array<QLocale, 2> readLanguages() {
    return {QLocale::c(), QLocale()};
}

// Locales write some short names with a closing dot ("déc."); the word read never has it.
bool sameName(const QString& word, QString name) {
    if (name.endsWith(QLatin1Char('.')))
        name.chop(1);
    // An empty locale name matches nothing.
    return !name.isEmpty() && word.compare(name, Qt::CaseInsensitive) == 0;
}

int monthNamed(const QString& word) {
    for (const QLocale& locale : readLanguages()) {
        for (int month = 1; month <= 12; ++month) {
            for (const QLocale::FormatType format : {QLocale::LongFormat, QLocale::ShortFormat}) {
                if (sameName(word, locale.monthName(month, format)) ||
                    sameName(word, locale.standaloneMonthName(month, format)))
                    return month;
            }
        }
    }
    return 0;
}

bool isWeekdayName(const QString& word) {
    for (const QLocale& locale : readLanguages()) {
        for (int day = 1; day <= 7; ++day) {
            for (const QLocale::FormatType format : {QLocale::LongFormat, QLocale::ShortFormat}) {
                if (sameName(word, locale.dayName(day, format)) ||
                    sameName(word, locale.standaloneDayName(day, format)))
                    return true;
            }
        }
    }
    return false;
}

bool isOrdinalEnding(const QString& word) {
    static const QStringList endings{QStringLiteral("st"), QStringLiteral("nd"), QStringLiteral("rd"),
                                     QStringLiteral("th")};
    return endings.contains(word, Qt::CaseInsensitive);
}

int fullYear(const Number& year) {
    if (year.digits == 4)
        return year.value;
    if (year.digits == 2)
        return year.value + (year.value < 50 ? 2000 : 1900);
    return 0;
}

QDate dateOf(const Number& year, int month, const Number& day) {
    // A day of three or four digits, or a year of 1 or 3 digits, gives a null date. QDate itself
    // is invalid for impossible days such as 31 February.
    if (day.digits > 2 || fullYear(year) == 0)
        return {};
    return QDate(fullYear(year), month, day.value);
}

} // namespace

DateOrder shortFormatDateOrder(const QString& format) {
    // Case-insensitive, so "MM/dd/yy" and "m/d/yyyy" both give month first.
    return format.startsWith(QLatin1Char('M'), Qt::CaseInsensitive) ? DateOrder::MonthDayYear
                                                                     : DateOrder::DayMonthYear;
}

QDate readDateInOrder(const QString& text, DateOrder order) {
    std::vector<Number> numbers;
    int month = 0;
    // Three parts end the scan: three numbers, or two numbers and a month. Text after them is
    // never read.
    const auto complete = [&] { return numbers.size() + (month > 0 ? 1 : 0) >= 3; };
    qsizetype at = 0;
    while (at < text.size() && !complete()) {
        const qsizetype start = at;
        if (text[at].isDigit()) {
            while (at < text.size() && text[at].isDigit())
                ++at;
            // A time before the date is complete: the date is not all there.
            if (at < text.size() && text[at] == QLatin1Char(':'))
                return {};
            const QStringView digits = QStringView(text).mid(start, at - start);
            // A run of over four digits fits no part and makes the text unreadable.
            if (digits.size() > 4)
                return {};
            numbers.push_back({digits.toInt(), int(digits.size())});
        } else if (text[at].isLetter()) {
            while (at < text.size() && text[at].isLetter())
                ++at;
            const QString word = text.mid(start, at - start);
            const bool afterNumber = start > 0 && text[start - 1].isDigit();
            // "3rd" reads as 3: an ordinal ending directly after digits is skipped.
            if (afterNumber && isOrdinalEnding(word))
                continue;
            // A second month name does not count as a month. Unless it is a weekday, it ends the
            // read with a null date, as does any other word.
            if (const int named = monthNamed(word); named > 0 && month == 0)
                month = named;
            else if (!isWeekdayName(word))
                return {};
        } else {
            ++at;
        }
    }
    if (!complete())
        return {};

    if (month > 0) {
        // Day and year in the order's places for them, unless the year shows by its four digits.
        const Number first = numbers[0], second = numbers[1];
        const bool yearFirst = order == DateOrder::YearMonthDay;
        // "March 5, 2024" has 5 and 2024; the second has four digits, giving 2024-03-05. Two short
        // numbers fall back on the order.
        if (first.digits == 4 && second.digits <= 2)
            return dateOf(first, month, second);
        if (second.digits == 4 && first.digits <= 2)
            return dateOf(second, month, first);
        // Only YearMonthDay puts the year first here; ShortFormat is read as day before year.
        return yearFirst ? dateOf(first, month, second) : dateOf(second, month, first);
    }
    const Number& a = numbers[0];
    const Number& b = numbers[1];
    const Number& c = numbers[2];
    switch (order) {
    case DateOrder::DayMonthYear:
        // "05.03.24" gives day 5, month 3 and year 2024. A month of more than two digits is
        // refused.
        return b.digits <= 2 ? dateOf(c, b.value, a) : QDate();
    case DateOrder::MonthDayYear:
        return a.digits <= 2 ? dateOf(c, a.value, b) : QDate();
    case DateOrder::YearMonthDay:
    case DateOrder::ShortFormat:
        // ShortFormat is read here as year, month, day.
        return b.digits <= 2 ? dateOf(a, b.value, c) : QDate();
    }
    return {};
}

} // namespace tv
