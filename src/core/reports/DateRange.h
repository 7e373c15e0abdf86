#pragma once

#include <QDate>

namespace tv {

// A report's period of purchase dates; a null date leaves that side open.
struct DateRange {
    QDate from;
    QDate to;

    bool operator==(const DateRange&) const = default;
};

// The period types the date-range dialog offers, in its order.
enum class RangeType {
    All,
    CurrentMonth,
    CurrentYear,
    ThisMonthLastYear,
    LastYear,
    LastMonth,
    LastMonthLastYear,
    LastYearThisDate,
    Custom
};

// What the dialog's two date editors and their tick boxes hold.
struct RangeEditors {
    QDate from;
    QDate to;
    bool useFrom = false;
    bool useTo = false;

    // The chosen period: an editor's date when its box is ticked.
    DateRange range() const { return {useFrom ? from : QDate(), useTo ? to : QDate()}; }
    // A from-date after the to-date, with both sides ticked.
    bool fromAfterTo() const { return useFrom && useTo && from.isValid() && to.isValid() && to < from; }
};

// The editors after choosing a period type on the given day: every type but Custom sets
// them; All clears both boxes, every other type ticks both.
RangeEditors chooseRangeType(RangeType type, QDate today, RangeEditors editors);

} // namespace tv
