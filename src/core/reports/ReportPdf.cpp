/*
 * Renders a report into a PDF through writeWholeFile: Letter paper under the US measurement system
 * and A4 otherwise, 15 mm margins, 300 dpi. A render that reports zero pages makes the callback
 * return false.
 */
#include "core/reports/ReportPdf.h"

#include "core/base/FileError.h"
#include "core/base/StringRes.h"
#include "core/base/WholeFile.h"
#include "core/reports/ReportRenderer.h"

#include <QLocale>
#include <QPageSize>
#include <QPdfWriter>

namespace tv::ReportPdf {

void save(const Report& report, const QString& path) {
    const bool painted = writeWholeFile(path, [&report](QIODevice& file) {
        QPdfWriter writer(&file);
        writer.setTitle(report.title);
        const bool usLetter = QLocale().measurementSystem() == QLocale::ImperialUSSystem;
        writer.setPageSize(QPageSize(usLetter ? QPageSize::Letter : QPageSize::A4));
        writer.setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
        writer.setResolution(300);
        return ReportRenderer(report).render(writer) > 0;
    });
    // When writeWholeFile returns false, the path is reported through FileError.
    if (!painted)
        throw FileError(QString(StringRes::CannotPaintPdf).arg(path));
}

} // namespace tv::ReportPdf
