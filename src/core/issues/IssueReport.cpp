#include "issues/IssueReport.h"

#include "data/DataModule.h"
#include "issues/IssueLookups.h"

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

    const QString reporter = IssueLookups::reporterText(data.database(), issue);
    using Band = ReportLine::Band;
    if (bug) {
        report.add(Band::Detail, {QStringLiteral("Date Logged"), dateText("DateOpened"), QStringLiteral("Status"),
                                  shown("Status")})
            .ruleAbove = true;
        report.add(Band::Detail, {QStringLiteral("Affected Version"), shown("AffectedVersion"),
                                  QStringLiteral("Bug Type"), shown("ProblemType")});
        report.add(Band::Detail, {QStringLiteral("Date Fixed"), dateText("DateClosed"), QStringLiteral("Priority"),
                                  shown("Priority")});
        report.add(Band::Detail, {QStringLiteral("Fixed Version"), shown("FixedVersion"),
                                  QStringLiteral("Operating System"), shown("OS")});
        report.add(Band::Detail, {QStringLiteral("Reported By"), reporter}).ruleBelow = true;
    } else {
        report.add(Band::Detail, {QStringLiteral("Date Logged"), dateText("DateOpened"), QStringLiteral("Status"),
                                  shown("Status")})
            .ruleAbove = true;
        report.add(Band::Detail, {QStringLiteral("Date Implemented"), dateText("DateClosed"),
                                  QStringLiteral("Request Type"), shown("RequestType")});
        report.add(Band::Detail, {QStringLiteral("Implemented Version"), shown("ImplementedVersion"),
                                  QStringLiteral("Priority"), shown("Priority")});
        report.add(Band::Detail, {QStringLiteral("Requested by"), reporter}).ruleBelow = true;
    }
    addText(report, issue.text(QStringLiteral("Text")));
    if (!issue.isNull(QStringLiteral("Notes"))) {
        addHeading(report, QStringLiteral("Notes:"));
        addText(report, issue.text(QStringLiteral("Notes")));
    }
    return report;
}

} // namespace tv
