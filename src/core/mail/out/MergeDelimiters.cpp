#include "core/mail/out/MergeDelimiters.h"

#include "core/base/Settings.h"

namespace tv {

MergeDelimiters MergeDelimiters::fromSettings(const Settings& settings) {
    MergeDelimiters delimiters;
    // A hand-edited settings file may leave a delimiter empty: the default stands in for it.
    const QString start = settings.textValue(SettingKey::ReplyStartDelimiter);
    const QString end = settings.textValue(SettingKey::ReplyEndDelimiter);
    if (!start.isEmpty())
        delimiters.start = start.at(0);
    if (!end.isEmpty())
        delimiters.end = end.at(0);
    return delimiters;
}

} // namespace tv
