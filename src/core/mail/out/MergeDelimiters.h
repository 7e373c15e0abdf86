#pragma once

#include <QChar>

namespace tv {

class Settings;

// The one-character start and end of a merge token ("[" and "]" unless the settings say otherwise).
struct MergeDelimiters {
    QChar start = QLatin1Char('[');
    QChar end = QLatin1Char(']');

    static MergeDelimiters fromSettings(const Settings& settings);
};

} // namespace tv
