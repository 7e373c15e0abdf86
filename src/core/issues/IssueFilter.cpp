/*
 * Turns an issue list's filter choices into one combined Filter and keeps them in a window's ini
 * section. The keys are the kind's setting prefix plus a field part. Read and write use the same
 * keys in the same order, so a written filter reads back unchanged apart from the priority clamp.
 */
#include "core/issues/IssueFilter.h"

#include "core/base/IniFile.h"
#include "core/base/Settings.h"
#include "core/data/FieldNames.h"
#include "core/data/Schema.h"

#include <algorithm>

namespace tv {

namespace {

// With prefix "Bug" and part "Status" this gives "BugStatusFilterAllow", the tick.
QString allowKey(const IssueTable& table, const QString& part) {
    return table.settingPrefix + part + QStringLiteral("FilterAllow");
}

// Same example: "BugStatusFilter", the chosen value.
QString valueKey(const IssueTable& table, const QString& part) {
    return table.settingPrefix + part + QStringLiteral("Filter");
}

} // namespace

// One choice per coded field of the kind, each off with value 0.
IssueFilter::IssueFilter(IssueKind kind) : kind(kind), coded(IssueTable::of(kind).codedFields.size()) {}

bool IssueFilter::isEmpty() const {
    if (hideDone || priority.on)
        return false;
    for (const Choice& choice : coded)
        if (choice.on)
            return false;
    return true;
}

Filter IssueFilter::filter() const {
    const IssueTable& table = IssueTable::of(kind);
    Filter result;
    // The first part is taken as it is and later ones are and-joined, so an empty Filter is never
    // combined.
    auto add = [&result](const Filter& part) { result = result.isEmpty() ? part : (result && part); };
    if (hideDone)
        add(Filter::equals(table.doneVersion, QVariant()));
    if (priority.on)
        add(Filter::equals(fields::Bugs::Priority, priority.value + 1));
    for (size_t i = 0; i < coded.size(); ++i)
        if (coded[i].on)
            add(Filter::equals(table.codedFields[i].field, coded[i].value));
    return result;
}

IssueFilter IssueFilter::read(const IniFile& file, const QString& section, IssueKind kind,
                              const Settings& settings) {
    const IssueTable& table = IssueTable::of(kind);
    IssueFilter f(kind);
    f.hideDone = file.readBool(section, table.hideDoneKey, false);
    f.priority.on = file.readBool(section, allowKey(table, fields::Bugs::Priority), false);
    // A saved value outside 0..2 is pulled in, so 5 becomes 2 and -1 becomes 0; a missing value
    // gives 2.
    f.priority.value = std::clamp(file.readInt(section, valueKey(table, fields::Bugs::Priority), 2), 0, 2);
    for (size_t i = 0; i < f.coded.size(); ++i) {
        const IssueTable::CodedField& field = table.codedFields[i];
        f.coded[i].on = file.readBool(section, allowKey(table, field.filterKey), false);
        // The entry a new issue starts with.
        const SettingKey initial = schema::table(table.table).field(field.field)->initial.setting;
        // With no saved value, the filter starts on the setting that gives new issues this field's
        // entry.
        f.coded[i].value =
            file.readInt(section, valueKey(table, field.filterKey), settings.intValue(initial));
    }
    return f;
}

void IssueFilter::write(IniFile& file, const QString& section) const {
    const IssueTable& table = IssueTable::of(kind);
    file.writeBool(section, table.hideDoneKey, hideDone);
    file.writeBool(section, allowKey(table, fields::Bugs::Priority), priority.on);
    file.writeInt(section, valueKey(table, fields::Bugs::Priority), priority.value);
    for (size_t i = 0; i < coded.size(); ++i) {
        const IssueTable::CodedField& field = table.codedFields[i];
        file.writeBool(section, allowKey(table, field.filterKey), coded[i].on);
        file.writeInt(section, valueKey(table, field.filterKey), coded[i].value);
    }
}

} // namespace tv
