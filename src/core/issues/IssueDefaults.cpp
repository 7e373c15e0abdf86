#include "issues/IssueDefaults.h"

#include "base/Settings.h"

namespace tv {

std::vector<std::pair<QString, QVariant>> IssueDefaults::of(IssueKind kind, const Settings& settings,
                                                            int productIndex, const QVariant& affectedVersion,
                                                            const QDate& today) {
    const IssueTable& table = IssueTable::of(kind);
    std::vector<std::pair<QString, QVariant>> values{{QStringLiteral("ProductIndex"), productIndex},
                                                     {QStringLiteral("Priority"), 1}};
    if (kind == IssueKind::Bug)
        values.emplace_back(QStringLiteral("AffectedVersion"), affectedVersion);
    for (const IssueTable::CodedField& field : table.codedFields)
        values.emplace_back(field.field, settings.intValue(field.defaultSetting));
    values.emplace_back(QStringLiteral("DateOpened"), today);
    return values;
}

} // namespace tv
