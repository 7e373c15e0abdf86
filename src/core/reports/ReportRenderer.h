#pragma once

#include "core/reports/Report.h"

#include <utility>
#include <vector>

class QPagedPaintDevice;
class QPaintDevice;
class QPainter;

namespace tv {

// Lays a report out on the pages of any paged device (printer, preview, PDF): the page
// header and the column header on every page, "Page" and its number from the second page
// on, then the bands, each kept whole on one page; a wrapped text taller than a page is cut
// between its lines, its first piece filling the page it starts on.
class ReportRenderer {
  public:
    explicit ReportRenderer(const Report& report) : m_report(report) {}

    // Paints every page; the number of pages, or 0 when the device cannot be painted on.
    int render(QPagedPaintDevice& device) const;
  private:
    struct Metrics;
    struct PlacedBand {
        ReportLine line;
        int page = 1;
    };
    struct WrappedText {
        std::vector<std::pair<int, int>> rows; // start and end of each line in the text
        double rowHeight = 0;
    };
    std::vector<PlacedBand> paginate(const Metrics& metrics) const;
    WrappedText wrap(const Metrics& metrics, const ReportLine& line) const;
    void paintPageHeader(QPainter& painter, const Metrics& metrics, int page) const;
    void paintLine(QPainter& painter, const Metrics& metrics, const ReportLine& line, double top) const;
    void paintChart(QPainter& painter, const Metrics& metrics, const BarChart& chart, double top) const;

    const Report& m_report;
};

} // namespace tv
