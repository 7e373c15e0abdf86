#pragma once

#include <QDate>
#include <QLocale>
#include <QString>

namespace tv {

// The two date formats the program uses, taken from the regional settings once:
// a short form with two-digit day and month and a four-digit year in the system's
// order, and the system's long form without a leading weekday. The C (POSIX) locale has
// no regional order worth the name: it takes the ISO form, 2024-12-01.
class DateFormats {
  public:
    explicit DateFormats(const QLocale& locale);

    // Qt format strings: "MM/dd/yyyy", "dd.MM.yyyy", "MMMM d, yyyy" ...
    const QString& shortFormat() const { return m_shortFormat; }
    const QString& longFormat() const { return m_longFormat; }
    QString shortDate(QDate date) const;
    // Reads a date written in the short format, or in the ISO form (2024-12-01) that is read
    // everywhere; two-digit years are 1950 to 2049. Null when the text holds no such date.
    QDate parseShortDate(const QString& text) const;
    // What a date editor shows while empty: "MM/DD/YYYY", "DD.MM.YYYY", "YYYY-MM-DD".
    QString placeholder() const { return m_shortFormat.toUpper(); }
    QString longDate(QDate date) const;

    // A report's period: "from %1 to %2", "since %1", "up to %1", or "as of" today
    // when neither date is given. A null or invalid date is not given.
    QString rangeText(QDate from, QDate to, QDate today) const;

    // The characters between the first two fields of the short format.
    static QString dateSeparator(const QLocale& locale);
    // A format that starts with the weekday ("dddd" in any case) loses its first
    // five characters and then one leading blank.
    static QString withoutLeadingWeekday(const QString& longFormat);

  private:
    QLocale m_locale;
    QString m_shortFormat;
    QString m_longFormat;
    bool m_monthFirst = true;
    bool m_iso = false;
    QString m_separator;
};

} // namespace tv
