#include "core/issues/IssueKind.h"

namespace tv {

const IssueTable& IssueTable::of(IssueKind kind) {
    static const IssueTable bugs{IssueKind::Bug,
                                 QStringLiteral("Bugs"),
                                 QStringLiteral("BugTrackCustom"),
                                 QStringLiteral("FixedVersion"),
                                 QStringLiteral("Bug"),
                                 QStringLiteral("NoShowFixed"),
                                 {{QStringLiteral("Status"), 1, QStringLiteral("Status")},
                                  {QStringLiteral("ProblemType"), 2, QStringLiteral("Type")},
                                  {QStringLiteral("OS"), 3, QStringLiteral("OS")}}};
    static const IssueTable requests{
        IssueKind::Request,
        QStringLiteral("Requests"),
        QStringLiteral("RequestTrackCustom"),
        QStringLiteral("ImplementedVersion"),
        QStringLiteral("Request"),
        QStringLiteral("NoShowImplemented"),
        {{QStringLiteral("Status"), 1, QStringLiteral("Status")},
         {QStringLiteral("RequestType"), 2, QStringLiteral("Type")}}};
    return kind == IssueKind::Bug ? bugs : requests;
}

} // namespace tv
