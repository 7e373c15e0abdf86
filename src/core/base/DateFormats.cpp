/*
 * Builds the short and long date formats from a QLocale once, in the constructor, and afterwards
 * formats and parses dates from the stored fields. The C locale switches everything to the ISO
 * year-month-day form. For other locales only two things are kept: whether the system short format
 * starts with a month, and its separator. From these the short format is rebuilt with a two-digit
 * day and month and a four-digit year. shortDate and parseShortDate use those fields directly, and
 * rangeText builds period wording from longDate.
 */
#include "core/base/DateFormats.h"

#include "core/base/StringRes.h"

namespace tv {

namespace {

bool isFieldLetter(QChar c) {
    return c == QLatin1Char('d') || c == QLatin1Char('M') || c == QLatin1Char('y');
}

} // namespace

DateFormats::DateFormats(const QLocale& locale)
    : m_locale(locale), m_longFormat(withoutLeadingWeekday(locale.dateFormat(QLocale::LongFormat))) {
    const QString systemShort = locale.dateFormat(QLocale::ShortFormat);
    m_iso = locale.language() == QLocale::C;
    // The early return leaves m_monthFirst at its default; neither shortDate nor parseShortDate
    // reads it when m_iso is set.
    if (m_iso) {
        m_shortFormat = QStringLiteral("yyyy-MM-dd");
        m_separator = QStringLiteral("-");
        return;
    }
    // Only the first letter decides the order: "M/d/yy" counts as month first, while "yyyy/MM/dd"
    // counts as day first.
    m_monthFirst = systemShort.startsWith(QLatin1Char('M'), Qt::CaseInsensitive);
    m_separator = dateSeparator(locale);
    const QString& separator = m_separator;
    m_shortFormat =
        m_monthFirst
            ? QLatin1String("MM") + separator + QLatin1String("dd") + separator + QLatin1String("yyyy")
            : QLatin1String("dd") + separator + QLatin1String("MM") + separator + QLatin1String("yyyy");
}

QString DateFormats::dateSeparator(const QLocale& locale) {
    const QString format = locale.dateFormat(QLocale::ShortFormat);
    qsizetype start = 0;
    // Skips the first run of field letters and takes everything up to the next field letter.
    // "dd.MM.yyyy" gives '.', and "M/d/yy" gives '/'.
    while (start < format.size() && isFieldLetter(format[start]))
        ++start;
    qsizetype end = start;
    while (end < format.size() && !isFieldLetter(format[end]))
        ++end;
    // Literal text in a Qt format is quoted; the separator itself never is.
    QString separator = format.mid(start, end - start);
    // Quote marks are dropped, so "dd'.'MM" still gives '.'.
    separator.remove(QLatin1Char('\''));
    return separator;
}

QString DateFormats::withoutLeadingWeekday(const QString& longFormat) {
    if (!longFormat.startsWith(QLatin1String("dddd"), Qt::CaseInsensitive))
        return longFormat;
    // "dddd, MMMM d, yyyy" becomes " MMMM d, yyyy" here and "MMMM d, yyyy" after the blank is
    // removed.
    QString trimmed = longFormat.mid(5);
    if (trimmed.startsWith(QLatin1Char(' ')))
        trimmed.remove(0, 1);
    return trimmed;
}

// Grids show many dates: written digit by digit rather than through a format string.
QString DateFormats::shortDate(QDate date) const {
    if (!date.isValid())
        return {};
    // Each field is padded with zeros, so 5 March 2024 in a day-first locale with '.' gives
    // "05.03.2024". Years below 1000 are padded to four digits.
    auto twoDigits = [](int n) { return QString::number(n).rightJustified(2, QLatin1Char('0')); };
    if (m_iso)
        return QString::number(date.year()).rightJustified(4, QLatin1Char('0')) + m_separator +
               twoDigits(date.month()) + m_separator + twoDigits(date.day());
    const QString first = twoDigits(m_monthFirst ? date.month() : date.day());
    const QString second = twoDigits(m_monthFirst ? date.day() : date.month());
    return first + m_separator + second + m_separator +
           QString::number(date.year()).rightJustified(4, QLatin1Char('0'));
}

QDate DateFormats::parseShortDate(const QString& text) const {
    // The ISO form is understood whatever the regional order.
    const QDate iso = QDate::fromString(text.trimmed(), QStringLiteral("yyyy-MM-dd"));
    // In the C locale no other form is tried, so a null result is returned as it is.
    if (iso.isValid() || m_iso)
        return iso;
    // Any part that is not a whole number, or any count of parts other than three, rejects the
    // text.
    const QStringList parts = text.trimmed().split(m_separator);
    if (parts.size() != 3)
        return {};
    int fields[3];
    for (int i = 0; i < 3; ++i) {
        bool ok = false;
        fields[i] = parts[i].trimmed().toInt(&ok);
        if (!ok)
            return {};
    }
    int year = fields[2];
    // The written length decides, not the value: "24" gives 2024 and "75" gives 1975, while "0024"
    // stays year 24.
    if (parts[2].trimmed().size() <= 2)
        year += year < 50 ? 2000 : 1900;
    const int month = m_monthFirst ? fields[0] : fields[1];
    const int day = m_monthFirst ? fields[1] : fields[0];
    // An impossible combination such as 31.02.2024 gives an invalid date.
    return QDate(year, month, day);
}

QString DateFormats::longDate(QDate date) const {
    return m_locale.toString(date, m_longFormat);
}

QString DateFormats::rangeText(QDate from, QDate to, QDate today) const {
    const bool hasFrom = from.isValid();
    const bool hasTo = to.isValid();
    if (hasFrom && hasTo)
        return QString(StringRes::RangeFromTo).arg(longDate(from), longDate(to));
    if (hasFrom)
        return QString(StringRes::RangeSince).arg(longDate(from));
    if (hasTo)
        return QString(StringRes::RangeUpTo).arg(longDate(to));
    // With neither bound given, the caller's today is shown.
    return QString(StringRes::RangeAsOf).arg(longDate(today));
}

} // namespace tv
