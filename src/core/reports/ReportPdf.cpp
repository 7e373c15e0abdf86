#include "reports/ReportPdf.h"

#include "base/StringRes.h"
#include "reports/ReportRenderer.h"

#include <QLocale>
#include <QPageSize>
#include <QPdfWriter>
#include <QSaveFile>

namespace tv::ReportPdf {

QString save(const Report& report, const QString& path) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return QString(StringRes::CannotWriteFile).arg(path, file.errorString());
    {
        QPdfWriter writer(&file);
        writer.setTitle(report.title);
        const bool usLetter = QLocale().measurementSystem() == QLocale::ImperialUSSystem;
        writer.setPageSize(QPageSize(usLetter ? QPageSize::Letter : QPageSize::A4));
        writer.setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
        writer.setResolution(300);
        if (ReportRenderer(report).render(writer) == 0)
            return QString(StringRes::CannotPaintPdf).arg(path);
    }
    if (!file.commit())
        return QString(StringRes::CannotWriteFile).arg(path, file.errorString());
    return {};
}

} // namespace tv::ReportPdf
