/*
 * Lays out and paints a Report on a paged device in two passes. paginate assigns each band, or
 * each piece of a wrapped band taller than a page, to a page number. render then replays that
 * placement, starting a new device page and repainting the header whenever the page number
 * changes. Both passes advance by the same Metrics::bandHeight, so their positions agree. render
 * returns the page count, or 0 when painting could not begin or end.
 */
#include "core/reports/ReportRenderer.h"

#include "core/base/StringRes.h"

#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QTextLayout>
#include <algorithm>
#include <cmath>

namespace tv {

// Sizes in device units for one device: the same numbers serve layout and painting.
struct ReportRenderer::Metrics {
    // unit turns points into device units (logicalDpiY / 72, about 4.17 at 300 dpi). Column
    // weights below 1 count as 1; for example, weights 2, 4 and 5 on a width of 2200 give edges 0,
    // 400, 1200 and 2200.
    explicit Metrics(const QPaintDevice& device, const std::vector<ReportColumn>& columns)
        : device(&device), width(device.width()), height(device.height()), unit(device.logicalDpiY() / 72.0) {
        company.setPointSizeF(12);
        company.setBold(true);
        title.setPointSizeF(14);
        title.setBold(true);
        subtitle.setPointSizeF(10);
        body.setPointSizeF(9);
        bold = body;
        bold.setBold(true);
        const auto lineOf = [&device](const QFont& font) { return QFontMetricsF(font, &device).height(); };
        companyHeight = lineOf(company);
        titleHeight = lineOf(title) * 1.2;
        subtitleHeight = lineOf(subtitle) * 1.2;
        lineHeight = lineOf(body) * 1.3;
        chartHeight = 160 * unit;
        gap = 4 * unit;
        padding = 3 * unit;
        // This must equal the y advance in paintPageHeader (company, title, subtitle, gap, column
        // heading, gap) so that bands start just below the header on every page.
        headerHeight = companyHeight + titleHeight + subtitleHeight + gap + lineHeight + gap;
        int total = 0;
        for (const ReportColumn& column : columns)
            total += std::max(1, column.weight);
        double x = 0;
        for (const ReportColumn& column : columns) {
            left.push_back(x);
            x += width * std::max(1, column.weight) / std::max(1, total);
            right.push_back(x);
        }
    }

    // A chart band has a fixed height, and an unwrapped band takes one line. A wrapped band takes
    // its measured wrapped height plus the extra spacing that lineHeight adds over one font line,
    // so a one-line wrapped text is exactly lineHeight. For example, with a font line of 30 and
    // lineHeight 39, three lines take 99.
    double bandHeight(const ReportLine& line) const {
        if (line.band == ReportLine::Band::Chart)
            return chartHeight;
        if (!line.wrap || line.cells.isEmpty())
            return lineHeight;
        const QFontMetricsF metrics(line.band == ReportLine::Band::Detail ? body : bold, device);
        const QRectF room(0, 0, width - 2 * padding, height);
        const double textHeight = metrics.boundingRect(room, Qt::TextWordWrap, line.cells.first()).height();
        return std::max(lineHeight, textHeight + lineHeight - metrics.height());
    }

    const QPaintDevice* device;
    double width, height, unit;
    QFont company, title, subtitle, body, bold;
    double companyHeight, titleHeight, subtitleHeight, lineHeight, chartHeight, gap, padding;
    double headerHeight;
    std::vector<double> left, right; // column edges
};

// y tracks where the next band would start on the current page; page numbering starts at 1,
// matching render.
std::vector<ReportRenderer::PlacedBand> ReportRenderer::paginate(const Metrics& metrics) const {
    std::vector<PlacedBand> placed;
    placed.reserve(m_report.lines.size());
    int page = 1;
    double y = metrics.headerHeight;
    const auto newPage = [&] {
        ++page;
        y = metrics.headerHeight;
    };
    for (const ReportLine& line : m_report.lines) {
        const double height = metrics.bandHeight(line);
        // Bands that are not wrapped, and wrapped bands that fit within one page's usable height,
        // are placed whole.
        if (!line.wrap || line.cells.isEmpty() || height <= metrics.height - metrics.headerHeight) {
            // A band that does not fit goes whole to the next page (unless it starts a page).
            if (y + height > metrics.height && y > metrics.headerHeight)
                newPage();
            placed.push_back({line, page});
            y += height;
            continue;
        }
        // Taller than a page: cut between its lines, the first piece filling this page. Each
        // piece leaves a line spare for the slack between two ways of measuring text.
        const WrappedText text = wrap(metrics, line);
        for (size_t first = 0; first < text.rows.size();) {
            // Counts the rows that fit in the rest of the page after keeping one line spare. For
            // example, a height of 3300, y of 3000, lineHeight 39 and rowHeight 30 give floor(261
            // / 30) = 8 rows.
            const size_t fit = size_t(std::max(0.0, std::floor((metrics.height - y - metrics.lineHeight) / text.rowHeight)));
            // With no room left below the page top, the piece moves to a fresh page and is
            // measured again there.
            if (fit == 0 && y > metrics.headerHeight) {
                newPage();
                continue;
            }
            // At least one row is taken, so the loop always advances even on a page too short for
            // one row.
            const size_t last = std::min(text.rows.size(), first + std::max<size_t>(fit, 1)) - 1;
            ReportLine piece = line;
            // The piece's text is the substring from its first row's start to its last row's end;
            // rules above and below stay only on the first and last pieces.
            piece.cells = {line.cells.first().mid(text.rows[first].first,
                                                  text.rows[last].second - text.rows[first].first)};
            piece.ruleAbove = line.ruleAbove && first == 0;
            piece.ruleBelow = line.ruleBelow && last + 1 == text.rows.size();
            // y advances by the piece's own measured height rather than fit * rowHeight; the spare
            // line absorbs the difference.
            y += metrics.bandHeight(piece);
            placed.push_back({std::move(piece), page});
            first = last + 1;
        }
    }
    return placed;
}

// The lines a wrapped band's text takes at the page width.
ReportRenderer::WrappedText ReportRenderer::wrap(const Metrics& metrics, const ReportLine& line) const {
    const QFont& font = line.band == ReportLine::Band::Detail ? metrics.body : metrics.bold;
    QTextLayout layout(line.cells.first(), font, metrics.device);
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    WrappedText text;
    layout.beginLayout();
    for (QTextLine row = layout.createLine(); row.isValid(); row = layout.createLine()) {
        row.setLineWidth(metrics.width - 2 * metrics.padding);
        text.rows.emplace_back(row.textStart(), row.textStart() + row.textLength());
    }
    layout.endLayout();
    const QFontMetricsF fontMetrics(font, metrics.device);
    text.rowHeight = std::max(fontMetrics.height(), fontMetrics.lineSpacing());
    return text;
}

int ReportRenderer::render(QPagedPaintDevice& device) const {
    QPainter painter;
    if (!painter.begin(&device))
        return 0;
    const Metrics metrics(device, m_report.columns);
    int page = 1;
    double y = metrics.headerHeight;
    // The first page's header is painted before any band, so an empty report still yields one
    // page.
    paintPageHeader(painter, metrics, page);
    for (const PlacedBand& band : paginate(metrics)) {
        if (band.page != page) {
            device.newPage();
            page = band.page;
            y = metrics.headerHeight;
            paintPageHeader(painter, metrics, page);
        }
        paintLine(painter, metrics, band.line, y);
        y += metrics.bandHeight(band.line);
    }
    // A failed end returns 0, which ReportPdf treats as a failure.
    return painter.end() ? page : 0;
}

void ReportRenderer::paintPageHeader(QPainter& painter, const Metrics& m, int page) const {
    QPen rule(Qt::black);
    rule.setWidthF(0.8 * m.unit);
    painter.setPen(rule);
    double y = 0;
    painter.setFont(m.company);
    painter.drawText(QRectF(0, y, m.width, m.companyHeight), Qt::AlignCenter, m_report.company);
    y += m.companyHeight;
    painter.setFont(m.title);
    painter.drawText(QRectF(0, y, m.width, m.titleHeight), Qt::AlignCenter, m_report.title);
    y += m.titleHeight;
    painter.setFont(m.subtitle);
    painter.drawText(QRectF(0, y, m.width, m.subtitleHeight), Qt::AlignCenter, m_report.subtitle);
    // The header note on the left and the page number on the right share the subtitle row; the
    // page number appears only from page 2 onwards.
    painter.drawText(QRectF(0, y, m.width, m.subtitleHeight), Qt::AlignLeft | Qt::AlignVCenter,
                     m_report.headerNote);
    if (page > 1)
        painter.drawText(QRectF(0, y, m.width, m.subtitleHeight), Qt::AlignRight | Qt::AlignVCenter,
                         QString(StringRes::ReportPage).arg(page));
    y += m.subtitleHeight;
    if (m_report.headerRules)
        painter.drawLine(QPointF(0, y + m.gap / 2), QPointF(m.width, y + m.gap / 2));
    y += m.gap;
    painter.setFont(m.bold);
    const QFontMetricsF metrics(m.bold, painter.device());
    for (size_t c = 0; c < m_report.columns.size(); ++c) {
        const ReportColumn& column = m_report.columns[c];
        // Column titles are elided to their cell width less padding, so a long title never runs
        // into its neighbour.
        const double width = m.right[c] - m.left[c] - 2 * m.padding;
        const QRectF cell(m.left[c] + m.padding, y, width, m.lineHeight);
        painter.drawText(cell, (column.figures ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter,
                         metrics.elidedText(column.title, Qt::ElideRight, width));
    }
    y += m.lineHeight;
    if (m_report.headerRules)
        painter.drawLine(QPointF(0, y + m.gap / 2), QPointF(m.width, y + m.gap / 2));
}

void ReportRenderer::paintLine(QPainter& painter, const Metrics& m, const ReportLine& line,
                               double top) const {
    // Rules sit on the band's top and bottom edges. A chart band without a chart paints only its
    // rules.
    const double bottom = top + m.bandHeight(line);
    if (line.ruleAbove)
        painter.drawLine(QPointF(0, top), QPointF(m.width, top));
    if (line.ruleBelow)
        painter.drawLine(QPointF(0, bottom), QPointF(m.width, bottom));
    if (line.band == ReportLine::Band::Chart) {
        if (line.chart)
            paintChart(painter, m, *line.chart, top);
        return;
    }
    const QFont& font = line.band == ReportLine::Band::Detail ? m.body : m.bold;
    painter.setFont(font);
    // A wrapped band paints only its first cell, across the full page width less padding.
    if (line.wrap && !line.cells.isEmpty()) {
        const QRectF room(m.padding, top, m.width - 2 * m.padding, bottom - top);
        painter.drawText(room, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, line.cells.first());
        return;
    }
    const QFontMetricsF metrics(font, painter.device());
    // Cells beyond the column count are ignored. A spanning line paints only its first cell,
    // left-aligned, from column 0's left edge to the page width.
    const qsizetype count =
        line.span ? 1 : std::min<qsizetype>(line.cells.size(), qsizetype(m_report.columns.size()));
    for (qsizetype c = 0; c < count; ++c) {
        if (line.cells[c].isEmpty())
            continue;
        const double width = (line.span ? m.width : m.right[c]) - m.left[c] - 2 * m.padding;
        const QRectF cell(m.left[c] + m.padding, top, width, m.lineHeight);
        const bool figures = !line.span && m_report.columns[c].figures;
        painter.drawText(cell, (figures ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter,
                         metrics.elidedText(line.cells[c], Qt::ElideRight, width));
    }
}

// Paints the caption, a baseline, then one bar per slot for min(labels, values) bars. Heights
// scale to the highest value, and negative values are drawn as zero. Each bar takes the middle 70%
// of its slot.
void ReportRenderer::paintChart(QPainter& painter, const Metrics& m, const BarChart& chart,
                                double top) const {
    painter.setFont(m.bold);
    painter.drawText(QRectF(0, top + m.gap, m.width, m.lineHeight), Qt::AlignCenter, chart.caption);
    const size_t bars = std::min(chart.labels.size(), qsizetype(chart.values.size()));
    if (bars == 0)
        return;
    painter.setFont(m.body);
    const QFontMetricsF metrics(m.body, painter.device());
    const double labelHeight = m.lineHeight;
    const double plotTop = top + m.gap + 2 * m.lineHeight;
    const double baseline = top + m.chartHeight - labelHeight - m.gap;
    const double slot = m.width / double(bars);
    const double highest = std::max(*std::max_element(chart.values.begin(), chart.values.end()), 0.0);
    const double widestLabel = std::max(metrics.horizontalAdvance(chart.labels.front()), 1.0);
    // Spacing is judged from the first label's width, since all labels are assumed similar. For
    // example, a width of 2200 with 24 bars gives a slot of about 91.7, and a label 120 wide plus
    // padding 12.5 gives ceil(132.5 / 91.7) = 2, so every second label is shown.
    const size_t labelEvery = std::max<size_t>(1, size_t(std::ceil((widestLabel + m.padding) / slot)));
    painter.drawLine(QPointF(0, baseline), QPointF(m.width, baseline));
    for (size_t i = 0; i < bars; ++i) {
        const double value = std::max(chart.values[i], 0.0);
        const double height = highest > 0 ? (baseline - plotTop) * value / highest : 0;
        const QRectF bar(i * slot + slot * 0.15, baseline - height, slot * 0.7, height);
        painter.fillRect(bar, QColor(70, 110, 160));
        // A value text is drawn only when it is narrower than its slot.
        if (qsizetype(i) < chart.valueTexts.size() && metrics.horizontalAdvance(chart.valueTexts[i]) < slot)
            painter.drawText(QRectF(i * slot, baseline - height - labelHeight, slot, labelHeight),
                             Qt::AlignCenter, chart.valueTexts[i]);
        // Each label's box is three slots wide and centred on its bar, so a label wider than one
        // slot can still show.
        if (i % labelEvery == 0)
            painter.drawText(QRectF(i * slot - slot, baseline, slot * 3, labelHeight), Qt::AlignCenter,
                             chart.labels[i]);
    }
}

} // namespace tv
