#include "core/mail/in/MailDate.h"

#include <array>

namespace tv {

namespace {

// Positions are 1-based, as the date forms are described by character position.
class DateText {
  public:
    explicit DateText(QStringView text) : m_text(text) {}

    int size() const { return int(m_text.size()); }

    QChar at(int pos) const { return pos >= 1 && pos <= size() ? m_text[pos - 1] : QChar(); }
    bool isSpace(int pos) const { return at(pos) == QLatin1Char(' '); }
    bool isColon(int pos) const { return at(pos) == QLatin1Char(':'); }
    bool isDigit(int pos) const { return at(pos).isDigit(); }

    // A piece that would start before the text starts at its first character.
    QStringView piece(int start, int length) const {
        if (start < 1)
            start = 1;
        if (start > size())
            return {};
        return m_text.mid(start - 1, std::min(length, size() - start + 1));
    }

    QStringView view() const { return m_text; }

  private:
    QStringView m_text;
};

// A piece trimmed of spaces must be a plain run of digits.
std::optional<int> number(QStringView piece) {
    piece = piece.trimmed();
    if (piece.isEmpty() || piece.size() > 9)
        return std::nullopt;
    int value = 0;
    for (QChar c : piece) {
        if (!c.isDigit())
            return std::nullopt;
        value = value * 10 + c.digitValue();
    }
    return value;
}

int widenYear(int twoDigits) {
    return twoDigits < 50 ? 2000 + twoDigits : 1900 + twoDigits;
}

struct Clock {
    std::optional<int> hour, minute, second;
};

// Minutes or seconds starting at pos: one digit when a colon follows the first digit.
std::optional<int> timeField(const DateText& s, int pos) {
    return number(s.piece(pos, s.isColon(pos + 1) ? 1 : 2));
}

Clock clockFrom(const DateText& s, std::optional<int> hour, int hourColon) {
    const int minuteStart = hourColon + 1;
    const int minuteColon = minuteStart + (s.isColon(minuteStart + 1) ? 1 : 2);
    return {hour, timeField(s, minuteStart), timeField(s, minuteColon + 1)};
}

// Time whose hour starts at t.
Clock clockAt(const DateText& s, int t) {
    const int hourLength = s.isColon(t + 1) ? 1 : 2;
    return clockFrom(s, number(s.piece(t, hourLength)), t + hourLength);
}

// Time around the first colon anywhere in the text; none means midnight.
Clock clockAroundFirstColon(const DateText& s) {
    const int colon = int(s.view().indexOf(QLatin1Char(':'))) + 1;
    if (colon == 0)
        return {0, 0, 0};
    const std::optional<int> hour =
        s.isSpace(colon - 2) ? number(s.piece(colon - 1, 1)) : number(s.piece(colon - 2, 2));
    return clockFrom(s, hour, colon);
}

struct Calendar {
    std::optional<int> year, month, day;
};

std::optional<QDateTime> combine(const Calendar& date, const Clock& clock) {
    if (!date.year || !date.month || !date.day || !clock.hour || !clock.minute || !clock.second)
        return std::nullopt;
    const QDate d(*date.year, *date.month, *date.day);
    const QTime t(*clock.hour, *clock.minute, *clock.second);
    if (!d.isValid() || !t.isValid())
        return std::nullopt;
    // Kept as written: a local time would shift a time in the hour a clock change skips, and
    // working out the local zone costs more than reading the date.
    return QDateTime(d, t, Qt::UTC);
}

std::optional<QDateTime> withMonthName(const DateText& s, int month, int p) {
    const bool lastFourAreNumber = s.size() >= 4 && number(s.piece(s.size() - 3, 4)).has_value();
    if (s.isColon(p + 9) && lastFourAreNumber && !s.isDigit(p - 2)) {
        // Mon DD HH:MM:SS YYYY
        const Calendar date{number(s.piece(s.size() - 3, 4)), month,
                            number(s.isSpace(p + 5) ? s.piece(p + 4, 1) : s.piece(p + 4, 2))};
        return combine(date, clockAt(s, p + 7));
    }
    // DD Mon YYYY HH:MM:SS or DD Mon YY HH:MM:SS
    Calendar date{std::nullopt, month, number(s.isSpace(p - 3) ? s.piece(p - 2, 1) : s.piece(p - 3, 2))};
    int timeStart;
    if (s.isSpace(p + 6)) {
        const auto yy = number(s.piece(p + 4, 2));
        date.year = yy ? std::optional(widenYear(*yy)) : std::nullopt;
        timeStart = p + 7;
    } else {
        date.year = number(s.piece(p + 4, 4));
        timeStart = p + 9;
    }
    return combine(date, clockAt(s, timeStart));
}

std::optional<QDateTime> numeric(const DateText& s) {
    const int slash = int(s.view().indexOf(QLatin1Char('/')));
    int wordEnd = int(s.view().indexOf(QLatin1Char(' ')));
    if (wordEnd < 0)
        wordEnd = s.size();
    if (slash < 0 || slash > wordEnd)
        return std::nullopt;
    const int firstPart = slash;
    const int wordLength = wordEnd;
    Calendar date;
    if (firstPart == 4 && wordLength == 10) // YYYY/MM/DD
        date = {number(s.piece(1, 4)), number(s.piece(6, 2)), number(s.piece(9, 2))};
    else if (firstPart == 2 && wordLength == 10) // MM/DD/YYYY
        date = {number(s.piece(7, 4)), number(s.piece(1, 2)), number(s.piece(4, 2))};
    else if (firstPart == 1 && wordLength == 9) // M/DD/YYYY
        date = {number(s.piece(6, 4)), number(s.piece(1, 1)), number(s.piece(3, 2))};
    else if (firstPart == 1 && wordLength == 7) { // M/DD/YY
        const auto yy = number(s.piece(6, 2));
        date = {yy ? std::optional(widenYear(*yy)) : std::nullopt, number(s.piece(1, 1)),
                number(s.piece(3, 2))};
    } else
        return std::nullopt;
    return combine(date, clockAroundFirstColon(s));
}

} // namespace

std::optional<QDateTime> parseMailDate(QStringView text) {
    static const std::array<QLatin1String, 12> months{
        QLatin1String("JAN"), QLatin1String("FEB"), QLatin1String("MAR"), QLatin1String("APR"),
        QLatin1String("MAY"), QLatin1String("JUN"), QLatin1String("JUL"), QLatin1String("AUG"),
        QLatin1String("SEP"), QLatin1String("OCT"), QLatin1String("NOV"), QLatin1String("DEC")};
    const DateText s(text);
    for (int m = 0; m < 12; ++m) {
        const qsizetype at = text.indexOf(months[size_t(m)], 0, Qt::CaseInsensitive);
        if (at >= 0)
            return withMonthName(s, m + 1, int(at) + 1);
    }
    return numeric(s);
}

} // namespace tv
