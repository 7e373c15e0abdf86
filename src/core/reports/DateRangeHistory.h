#pragma once

#include "core/base/DateFormats.h"
#include "core/reports/DateRange.h"

#include <QStringList>

namespace tv {

class IniFile;

// The custom periods used before, kept as the keys of the date-range dialog's settings
// section: "FROM date", "TO date" or "from -> to" in the short date format. The list
// shows the newest first.
class DateRangeHistory {
  public:
    DateRangeHistory(IniFile& store, const DateFormats& dates);

    QStringList entries() const;

    // The text a period is remembered by; empty for a period open on both sides.
    QString textOf(const RangeEditors& editors) const;
    // The editors a remembered text gives back: only the dates it names, ticked.
    RangeEditors editorsOf(const QString& text) const;
    // Remembers a period unless it is already the newest entry.
    void remember(const RangeEditors& editors);

    static constexpr QLatin1String Section{"TGetDateRangeForm"};

  private:
    IniFile& m_store;
    const DateFormats& m_dates;
};

} // namespace tv
