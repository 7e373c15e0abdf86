#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace tv {

enum class IssueKind { Bug, Request };

// What differs between the two issue tables: their names, their value lists and coded
// fields, and the version that marks an issue as done (fixed or implemented).
struct IssueTable {
    // A field whose number is an entry of the table's value list.
    struct CodedField {
        QString field;          // "Status"
        int type;               // the entries' Type
        QString filterKey;      // the part of the filter setting names: "Status", "Type", "OS"
    };

    IssueKind kind;
    QString table;      // "Bugs"
    QString valueTable; // "BugTrackCustom"
    QString doneVersion; // "FixedVersion": set means fixed
    QString settingPrefix; // "Bug": the filter keys of the window section
    QString hideDoneKey;   // "NoShowFixed"
    std::vector<CodedField> codedFields;

    static const IssueTable& of(IssueKind kind);
};

// The sort entries of the issue lists, in the order they are offered; each is an index of
// the issue tables, and every one of them starts with the product.
namespace IssueSort {

enum Entry { ByNumber, ByNumberDescending, ByPriority, ByPriorityDescending };
inline const QStringList indexes = {QStringLiteral("IssueNum"), QStringLiteral("IssueNumDesc"),
                                    QStringLiteral("Priority"), QStringLiteral("PriorityDesc")};
inline const QStringList captions = {QStringLiteral("Issue #"), QStringLiteral("Issue # (Descending)"),
                                     QStringLiteral("Priority"), QStringLiteral("Priority (Descending)")};
constexpr Entry defaultEntry = ByNumberDescending;
inline bool byPriority(int entry) {
    return entry == ByPriority || entry == ByPriorityDescending;
}

} // namespace IssueSort

} // namespace tv
