/*
 * Shows a report in Qt's print preview and adds PDF and CSV export buttons to the preview's own
 * tool bar. Zoom, page flipping and printing all draw through paintRequested, which renders the
 * held copy of the report onto whatever printer the dialog passes, so every view comes from the
 * same Report. Each export asks for a save path, offering a file named after the report title in
 * the home folder, and hands the report to the matching writer. Cancelling the file prompt writes
 * nothing.
 */
#include "gui/reports/TReportPreviewForm.h"

#include "core/reports/ReportCsv.h"
#include "core/reports/ReportPdf.h"
#include "core/reports/ReportRenderer.h"
#include "gui/framework/CommandGuard.h"
#include "gui/framework/GuiTexts.h"
#include "gui/framework/PromptService.h"

#include <QDir>
#include <QLocale>
#include <QPageSize>
#include <QPrinter>
#include <QToolBar>

namespace tv {

TReportPreviewForm::TReportPreviewForm(Report report, QWidget* parent)
    : QPrintPreviewDialog(parent), m_report(std::move(report)),
      m_exportPdf(new QAction(WindowTexts::ExportPdfCaption, this)),
      m_exportCsv(new QAction(WindowTexts::ExportCsvCaption, this)) {
    setObjectName(QStringLiteral("TReportPreviewForm"));
    setWindowTitle(m_report.title);
    // Imperial US locales start on Letter paper and all others on A4; the user can still change it
    // in the preview's page setup.
    const bool usLetter = QLocale().measurementSystem() == QLocale::ImperialUSSystem;
    printer()->setPageSize(QPageSize(usLetter ? QPageSize::Letter : QPageSize::A4));
    printer()->setDocName(m_report.title);
    // Fires whenever the preview needs repainting and again for real printing, and a fresh
    // renderer draws the whole report each time.
    connect(this, &QPrintPreviewDialog::paintRequested, this,
            [this](QPrinter* target) { ReportRenderer(m_report).render(*target); });
    connectGuarded(m_exportPdf, &QAction::triggered, this, &TReportPreviewForm::exportPdf);
    connectGuarded(m_exportCsv, &QAction::triggered, this, &TReportPreviewForm::exportCsv);
    // The export buttons join the dialog's built-in tool bar only if one is found; otherwise they
    // are reachable only through exportPdfAction() and exportCsvAction().
    if (auto* toolBar = findChild<QToolBar*>()) {
        toolBar->addSeparator();
        toolBar->addAction(m_exportPdf);
        toolBar->addAction(m_exportCsv);
    }
    resize(900, 800);
}

TReportPreviewForm::~TReportPreviewForm() = default;

// Only spaces are replaced; a title "Monthly Sales" with "pdf" gives Monthly-Sales.pdf in the home
// folder.
QString TReportPreviewForm::suggestedFile(const QString& extension) const {
    QString name = m_report.title;
    name.replace(QLatin1Char(' '), QLatin1Char('-'));
    return QDir::home().filePath(name + QLatin1Char('.') + extension);
}

void TReportPreviewForm::exportPdf() {
    const QString path =
        prompt().chooseFile(this, {PromptService::FileDialog::Save, WindowTexts::ExportPdfCaption,
                                   suggestedFile(QStringLiteral("pdf")), WindowTexts::PdfFileFilter});
    // An empty path means the user cancelled the dialog.
    if (path.isEmpty())
        return;
    ReportPdf::save(m_report, path);
}

void TReportPreviewForm::exportCsv() {
    const QString path =
        prompt().chooseFile(this, {PromptService::FileDialog::Save, WindowTexts::ExportCsvCaption,
                                   suggestedFile(QStringLiteral("csv")), WindowTexts::CsvFileFilter});
    if (path.isEmpty())
        return;
    ReportCsv::save(m_report, path);
}

} // namespace tv
