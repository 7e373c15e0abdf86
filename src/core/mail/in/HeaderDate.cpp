/*
 * Looks anywhere in the text for a day, a month name, a year of 2 to 4 digits, and hours:minutes
 * with optional seconds, matched without regard to case. It builds the date and time from those
 * parts and returns nothing if no match is found or the values give no valid date or time.
 */
#include "mail/in/HeaderDate.h"

#include <QRegularExpression>

namespace tv {

std::optional<QDateTime> readHeaderDate(const QString& text) {
    static const QRegularExpression form(
        QStringLiteral(
            "(\\d{1,2})\\s+(jan|feb|mar|apr|may|jun|jul|aug|sep|oct|nov|dec)[a-z]*\\s+(\\d{2,4})\\s+"
            "(\\d{1,2}):(\\d{1,2})(?::(\\d{1,2}))?"),
        QRegularExpression::CaseInsensitiveOption);
    static const QStringList months{"jan", "feb", "mar", "apr", "may", "jun",
                                    "jul", "aug", "sep", "oct", "nov", "dec"};
    const QRegularExpressionMatch m = form.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    int year = m.captured(3).toInt();
    if (m.captured(3).size() == 2)
        year += year < 50 ? 2000 : 1900;
    const QDate date(year, int(months.indexOf(m.captured(2).toLower())) + 1, m.captured(1).toInt());
    // Missing seconds are captured as empty, which toInt reads as 0.
    const QTime time(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt());
    if (!date.isValid() || !time.isValid())
        return std::nullopt;
    return QDateTime(date, time);
}

} // namespace tv
