/*
 * Fills the date-range dialog's editors for a period type, counted from a given day. Every type
 * except Custom first puts today in the to-editor, before its case may replace it.
 */
#include "core/reports/DateRange.h"

namespace tv {

namespace {

QDate firstOfMonth(int year, int month) {
    return QDate(year, month, 1);
}

QDate lastOfMonth(int year, int month) {
    // Takes the first of the next month less one day, so month lengths and leap years come from
    // QDate.
    return firstOfMonth(year, month).addMonths(1).addDays(-1);
}

} // namespace

RangeEditors chooseRangeType(RangeType type, QDate today, RangeEditors editors) {
    // Custom keeps both dates as they were but still ticks both boxes.
    if (type != RangeType::Custom)
        editors.to = today;
    editors.useFrom = editors.useTo = type != RangeType::All;
    const int y = today.year();
    const int m = today.month();
    // In January this is December of the previous year, so LastMonth and LastMonthLastYear cross
    // into the earlier year.
    const QDate previousMonth = firstOfMonth(y, m).addMonths(-1);
    switch (type) {
    case RangeType::All:
    case RangeType::Custom:
        break;
    case RangeType::CurrentMonth:
        editors.from = firstOfMonth(y, m);
        break;
    case RangeType::CurrentYear:
        editors.from = QDate(y, 1, 1);
        break;
    case RangeType::ThisMonthLastYear:
        editors.from = firstOfMonth(y - 1, m);
        editors.to = lastOfMonth(y - 1, m);
        break;
    case RangeType::LastYear:
        editors.from = QDate(y - 1, 1, 1);
        editors.to = QDate(y - 1, 12, 31);
        break;
    case RangeType::LastMonth:
        editors.from = previousMonth;
        editors.to = lastOfMonth(previousMonth.year(), previousMonth.month());
        break;
    case RangeType::LastMonthLastYear:
        editors.from = previousMonth.addYears(-1);
        editors.to = lastOfMonth(editors.from.year(), editors.from.month());
        break;
    case RangeType::LastYearThisDate:
        editors.from = QDate(y - 1, 1, 1);
        // 29 February a year back is the 28th.
        editors.to = today.addYears(-1);
        break;
    }
    return editors;
}

} // namespace tv
