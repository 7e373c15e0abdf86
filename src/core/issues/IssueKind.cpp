#include "issues/IssueKind.h"

namespace tv {

const IssueTable& IssueTable::of(IssueKind kind) {
    static const IssueTable bugs{IssueKind::Bug,
                                 QStringLiteral("Bugs"),
                                 QStringLiteral("BugTable"),
                                 QStringLiteral("BugTrackCustom"),
                                 QStringLiteral("FixedVersion"),
                                 QStringLiteral("Bug"),
                                 QStringLiteral("NoShowFixed"),
                                 {{QStringLiteral("Status"), 1, QStringLiteral("Status"), SettingKey::BugStatus},
                                  {QStringLiteral("ProblemType"), 2, QStringLiteral("Type"), SettingKey::BugType},
                                  {QStringLiteral("OS"), 3, QStringLiteral("OS"), SettingKey::BugOS}}};
    static const IssueTable requests{
        IssueKind::Request,
        QStringLiteral("Requests"),
        QStringLiteral("RequestsTable"),
        QStringLiteral("RequestTrackCustom"),
        QStringLiteral("ImplementedVersion"),
        QStringLiteral("Request"),
        QStringLiteral("NoShowImplemented"),
        {{QStringLiteral("Status"), 1, QStringLiteral("Status"), SettingKey::RequestStatus},
         {QStringLiteral("RequestType"), 2, QStringLiteral("Type"), SettingKey::RequestType}}};
    return kind == IssueKind::Bug ? bugs : requests;
}

} // namespace tv
