#pragma once

#include "core/data/Filter.h"
#include "core/issues/IssueKind.h"

#include <vector>

namespace tv {

class IniFile;
class Settings;

// The filter choices of one issue list: hide done issues, and per priority and per coded
// field a tick and a chosen value. In force is the conjunction of the ticked parts.
struct IssueFilter {
    struct Choice {
        bool on = false;
        int value = 0; // priority: position 0..2; coded fields: the entry's IndexNum
    };

    IssueKind kind = IssueKind::Bug;
    bool hideDone = false;
    Choice priority{false, 2};
    std::vector<Choice> coded; // one per IssueTable::codedFields, in that order

    explicit IssueFilter(IssueKind kind = IssueKind::Bug);

    bool isEmpty() const;
    // "FixedVersion IS NULL", "Priority=3", "Status=2" ... joined by and, the values bound;
    // empty when nothing is ticked.
    Filter filter() const;

    // The saved choices of the window section; the values default to the new-issue defaults.
    static IssueFilter read(const IniFile& file, const QString& section, IssueKind kind,
                            const Settings& settings);
    void write(IniFile& file, const QString& section) const;
};

} // namespace tv
