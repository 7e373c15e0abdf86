#pragma once

#include "reports/Report.h"

#include <vector>

class QPagedPaintDevice;
class QPaintDevice;
class QPainter;

namespace tv {

// Lays a report out on the pages of any paged device (printer, preview, PDF): the page
// header and the column header on every page, "Page" and its number from the second page
// on, then the bands, each kept whole on one page; a wrapped text taller than a page is cut
// between its lines into bands that fit.
class ReportRenderer {
  public:
    explicit ReportRenderer(const Report& report) : m_report(report) {}

    // Paints every page; the number of pages, or 0 when the device cannot be painted on.
    int render(QPagedPaintDevice& device) const;
  private:
    struct Metrics;
    std::vector<ReportLine> fittedBands(const Metrics& metrics) const;
    std::vector<ReportLine> cutToPages(const Metrics& metrics, const ReportLine& line) const;
    std::vector<int> layout(const Metrics& metrics, const std::vector<ReportLine>& bands) const;
    void paintPageHeader(QPainter& painter, const Metrics& metrics, int page) const;
    void paintLine(QPainter& painter, const Metrics& metrics, const ReportLine& line, double top) const;
    void paintChart(QPainter& painter, const Metrics& metrics, const BarChart& chart, double top) const;

    const Report& m_report;
};

} // namespace tv
