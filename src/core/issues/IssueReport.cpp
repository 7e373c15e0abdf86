/*
 * Lays out one issue as a Report: a heading and the description, then caption-value pairs two to a
 * line with rules around them, then the report text and optional notes. One CSV row is attached to
 * the first line. Paragraph bands let long texts break between pages. buildAll reads each row id
 * and builds reports only for the rows still stored.
 */
#include "core/issues/IssueReport.h"

#include "core/data/DataModule.h"
#include "core/data/FieldNames.h"
#include "core/data/TableStore.h"
#include "core/issues/IssueLookups.h"

#include <QRegularExpression>

namespace tv {

namespace {

// A text that wraps across the page: one band per paragraph, so that a long report breaks
// between pages at its paragraphs.
void addText(Report& report, const QString& text) {
    // CRLF comes first in the pattern so it counts as one break, not two breaks with an empty
    // paragraph between.
    const QStringList paragraphs = text.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
    for (const QString& paragraph : paragraphs) {
        // An empty paragraph gets one space, so a blank line still has text in its band.
        ReportLine& line = report.add(ReportLine::Band::Detail, {paragraph.isEmpty() ? QStringLiteral(" ") : paragraph});
        line.span = true;
        line.wrap = true;
    }
}

void addHeading(Report& report, const QString& caption) {
    // A Group band spanning every column.
    report.add(ReportLine::Band::Group, {caption}).span = true;
}

} // namespace

Report IssueReport::build(DataModule& data, IssueKind kind, const Record& issue, const QString& productText) {
    const bool bug = kind == IssueKind::Bug;
    // Coded and version fields are shown by their display text, looked up from the issue's field
    // definitions.
    auto shown = [&](const QString& field) { return data.displayText(issue, *issue.def().field(field)); };
    auto dateText = [&](const QString& field) {
        return data.dateFormats().shortDate(issue.value(field).toDate());
    };
    Report report;
    report.company = data.settings().textValue(SettingKey::Company);
    report.title = bug ? QStringLiteral("Bug Report") : QStringLiteral("Enhancement Request Report");
    report.subtitle = productText;
    report.headerNote = QStringLiteral("Issue # %1").arg(issue.integer(fields::Bugs::IssueNum));
    // Four untitled columns of widths 2, 4, 2 and 3: caption, value, caption, value.
    report.columns = {{{}, 2}, {{}, 4}, {{}, 2}, {{}, 3}};

    addHeading(report, QStringLiteral("Description:"));
    addText(report, issue.text(fields::Bugs::Description));

    // The fields below the description, two to a printed line; the export has them as one row.
    const QString reporter = IssueLookups::reporterText(data.database(), issue);
    using Fields = std::vector<std::pair<QString, QString>>; // caption, value
    const Fields shownFields =
        bug ? Fields{{QStringLiteral("Date Logged"), dateText(fields::Bugs::DateOpened)},
                     {fields::Bugs::Status, shown(fields::Bugs::Status)},
                     {QStringLiteral("Affected Version"), shown(fields::Bugs::AffectedVersion)},
                     {QStringLiteral("Bug Type"), shown(fields::Bugs::ProblemType)},
                     {QStringLiteral("Date Fixed"), dateText(fields::Bugs::DateClosed)},
                     {fields::Bugs::Priority, shown(fields::Bugs::Priority)},
                     {QStringLiteral("Fixed Version"), shown(fields::Bugs::FixedVersion)},
                     {QStringLiteral("Operating System"), shown(fields::Bugs::OS)},
                     {QStringLiteral("Reported By"), reporter}}
            : Fields{{QStringLiteral("Date Logged"), dateText(fields::Bugs::DateOpened)},
                     {fields::Bugs::Status, shown(fields::Bugs::Status)},
                     {QStringLiteral("Date Implemented"), dateText(fields::Bugs::DateClosed)},
                     {QStringLiteral("Request Type"), shown(fields::Requests::RequestType)},
                     {QStringLiteral("Implemented Version"), shown(fields::Requests::ImplementedVersion)},
                     {fields::Bugs::Priority, shown(fields::Bugs::Priority)},
                     {QStringLiteral("Requested by"), reporter}};
    // A bug's nine pairs give lines at 0, 2, 4, 6 and 8, the last with two cells only; a request's
    // seven pairs end at 6.
    for (size_t i = 0; i < shownFields.size(); i += 2) {
        QStringList cells{shownFields[i].first, shownFields[i].second};
        if (i + 1 < shownFields.size())
            cells << shownFields[i + 1].first << shownFields[i + 1].second;
        ReportLine& line = report.add(ReportLine::Band::Detail, cells);
        // The rule goes above the first line and below the last: at i = 8 of nine, 8 + 2 >= 9.
        line.ruleAbove = i == 0;
        line.ruleBelow = i + 2 >= shownFields.size();
    }
    // The report text follows the pairs without a heading.
    addText(report, issue.text(fields::Bugs::Text));
    if (!issue.isNull(fields::Bugs::Notes)) {
        addHeading(report, QStringLiteral("Notes:"));
        addText(report, issue.text(fields::Bugs::Notes));
    }

    // The same captions and values as the printed lines, in one row: Issue #, Description, the
    // pairs, Text, Notes.
    report.csvHeader = {QStringLiteral("Issue #"), QStringLiteral("Description")};
    QStringList row{issue.text(fields::Bugs::IssueNum), issue.text(fields::Bugs::Description)};
    for (const auto& [caption, value] : shownFields) {
        report.csvHeader << caption;
        row << value;
    }
    report.csvHeader << QStringLiteral("Text") << QStringLiteral("Notes");
    row << issue.text(fields::Bugs::Text) << issue.text(fields::Bugs::Notes);
    // The first line is the Description heading, which always exists, so the row is attached
    // there.
    report.lines.front().csv = row;
    return report;
}

std::vector<Report> IssueReport::buildAll(DataModule& data, IssueKind kind, const std::vector<qint64>& rowIds,
                                          const QString& productText) {
    const TableStore store(data.database(), IssueTable::of(kind).table);
    std::vector<Report> reports;
    // Row ids that no longer read back are skipped, so the result can be shorter than rowIds.
    for (qint64 rowId : rowIds)
        if (const std::optional<Record> issue = store.read(rowId))
            reports.push_back(build(data, kind, *issue, productText));
    return reports;
}

} // namespace tv
