#pragma once

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

namespace tv {

// A column of a report's body: its heading, its share of the page width, and whether it
// holds figures (right-aligned).
struct ReportColumn {
    QString title;
    int weight = 1;
    bool figures = false;
};

// Bars drawn across the page: one label and one value per bar.
struct BarChart {
    QString caption;
    QStringList labels;
    std::vector<double> values;
    QStringList valueTexts; // shown above the bars
};

// One band of the body. Detail bands are plain, group and summary bands bold; a chart
// band spans the page.
struct ReportLine {
    enum class Band { Detail, Group, Summary, Chart };

    Band band = Band::Detail;
    QStringList cells; // one per column; missing cells are blank
    bool ruleAbove = false;
    bool ruleBelow = false;
    bool span = false; // the first cell runs across all columns
    bool wrap = false; // with span: the text wraps over as many lines as it needs
    QStringList csv;   // the line's exported row; empty when it carries no figures
    std::shared_ptr<const BarChart> chart;
};

// What a report is: the texts of its page header, its columns and its bands in print order.
// The renderer lays it out on pages; the CSV export writes the bands' rows.
struct Report {
    QString company;
    QString title;
    QString subtitle;
    QString headerNote; // on the subtitle line, at the left (an issue's number)
    std::vector<ReportColumn> columns;
    bool headerRules = true; // rules below the page header and the column header
    QStringList csvHeader;
    std::vector<ReportLine> lines;

    ReportLine& add(ReportLine::Band band, QStringList cells, QStringList csv = {}) {
        lines.push_back({band, std::move(cells), false, false, false, false, std::move(csv), nullptr});
        return lines.back();
    }
};

} // namespace tv
