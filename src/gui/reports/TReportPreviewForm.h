#pragma once

#include "core/reports/Report.h"

#include <QPrintPreviewDialog>

class QAction;

namespace tv {

// The print preview of a report (zoom, pages, print) with its PDF and CSV exports.
class TReportPreviewForm : public QPrintPreviewDialog {
    Q_OBJECT
  public:
    explicit TReportPreviewForm(Report report, QWidget* parent = nullptr);
    ~TReportPreviewForm() override;

    const Report& report() const { return m_report; }
    QAction* exportPdfAction() const { return m_exportPdf; }
    QAction* exportCsvAction() const { return m_exportCsv; }

    // Ask for a file and write the report into it; errors are shown, never half a file.
    void exportPdf();
    void exportCsv();

  private:
    QString suggestedFile(const QString& extension) const;

    Report m_report;
    QAction* m_exportPdf;
    QAction* m_exportCsv;
};

} // namespace tv
