#include "core/issues/IssueReport.h"

#include "core/data/DataModule.h"
#include "core/data/TableStore.h"
#include "core/issues/IssueLookups.h"

#include <QRegularExpression>

namespace tv {

namespace {

// A text that wraps across the page: one band per paragraph, so that a long report breaks
// between pages at its paragraphs.
void addText(Report& report, const QString& text) {
    const QStringList paragraphs = text.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
    for (const QString& paragraph : paragraphs) {
        ReportLine& line = report.add(ReportLine::Band::Detail, {paragraph.isEmpty() ? QStringLiteral(" ") : paragraph});
        line.span = true;
        line.wrap = true;
    }
}

void addHeading(Report& report, const QString& caption) {
    report.add(ReportLine::Band::Group, {caption}).span = true;
}

} // namespace

Report IssueReport::build(DataModule& data, IssueKind kind, const Record& issue, const QString& productText) {
    const bool bug = kind == IssueKind::Bug;
    auto shown = [&](const char* field) {
        return data.displayText(issue, *issue.def().field(QLatin1String(field)));
    };
    auto dateText = [&](const char* field) {
        return data.dateFormats().shortDate(issue.value(QLatin1String(field)).toDate());
    };
    Report report;
    report.company = data.settings().textValue(SettingKey::Company);
    report.title = bug ? QStringLiteral("Bug Report") : QStringLiteral("Enhancement Request Report");
    report.subtitle = productText;
    report.headerNote = QStringLiteral("Issue # %1").arg(issue.integer(QStringLiteral("IssueNum")));
    report.columns = {{{}, 2}, {{}, 4}, {{}, 2}, {{}, 3}};

    addHeading(report, QStringLiteral("Description:"));
    addText(report, issue.text(QStringLiteral("Description")));

    // The fields below the description, two to a printed line; the export has them as one row.
    const QString reporter = IssueLookups::reporterText(data.database(), issue);
    using Fields = std::vector<std::pair<QString, QString>>; // caption, value
    const Fields fields = bug ? Fields{{QStringLiteral("Date Logged"), dateText("DateOpened")},
                                       {QStringLiteral("Status"), shown("Status")},
                                       {QStringLiteral("Affected Version"), shown("AffectedVersion")},
                                       {QStringLiteral("Bug Type"), shown("ProblemType")},
                                       {QStringLiteral("Date Fixed"), dateText("DateClosed")},
                                       {QStringLiteral("Priority"), shown("Priority")},
                                       {QStringLiteral("Fixed Version"), shown("FixedVersion")},
                                       {QStringLiteral("Operating System"), shown("OS")},
                                       {QStringLiteral("Reported By"), reporter}}
                              : Fields{{QStringLiteral("Date Logged"), dateText("DateOpened")},
                                       {QStringLiteral("Status"), shown("Status")},
                                       {QStringLiteral("Date Implemented"), dateText("DateClosed")},
                                       {QStringLiteral("Request Type"), shown("RequestType")},
                                       {QStringLiteral("Implemented Version"), shown("ImplementedVersion")},
                                       {QStringLiteral("Priority"), shown("Priority")},
                                       {QStringLiteral("Requested by"), reporter}};
    for (size_t i = 0; i < fields.size(); i += 2) {
        QStringList cells{fields[i].first, fields[i].second};
        if (i + 1 < fields.size())
            cells << fields[i + 1].first << fields[i + 1].second;
        ReportLine& line = report.add(ReportLine::Band::Detail, cells);
        line.ruleAbove = i == 0;
        line.ruleBelow = i + 2 >= fields.size();
    }
    addText(report, issue.text(QStringLiteral("Text")));
    if (!issue.isNull(QStringLiteral("Notes"))) {
        addHeading(report, QStringLiteral("Notes:"));
        addText(report, issue.text(QStringLiteral("Notes")));
    }

    report.csvHeader = {QStringLiteral("Issue #"), QStringLiteral("Description")};
    QStringList row{issue.text(QStringLiteral("IssueNum")), issue.text(QStringLiteral("Description"))};
    for (const auto& [caption, value] : fields) {
        report.csvHeader << caption;
        row << value;
    }
    report.csvHeader << QStringLiteral("Text") << QStringLiteral("Notes");
    row << issue.text(QStringLiteral("Text")) << issue.text(QStringLiteral("Notes"));
    report.lines.front().csv = row;
    return report;
}

std::vector<Report> IssueReport::buildAll(DataModule& data, IssueKind kind, const std::vector<qint64>& rowIds,
                                          const QString& productText) {
    const TableStore store(data.database(), IssueTable::of(kind).table);
    std::vector<Report> reports;
    for (qint64 rowId : rowIds)
        if (const std::optional<Record> issue = store.read(rowId))
            reports.push_back(build(data, kind, *issue, productText));
    return reports;
}

} // namespace tv
