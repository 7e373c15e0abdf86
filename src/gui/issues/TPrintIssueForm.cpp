/*
 * Builds the issues' reports through IssueReport::buildAll and shows them one after another in
 * modal previews.
 */
#include "gui/issues/TPrintIssueForm.h"

#include "core/data/DataModule.h"
#include "core/issues/IssueReport.h"
#include "gui/reports/TReportPreviewForm.h"
#include "gui/widgets/BusyCursor.h"

#include <optional>

namespace tv {

TPrintIssueForm::TPrintIssueForm(DataModule& data, IssueKind kind, const QString& productText)
    : m_data(data), m_kind(kind), m_productText(productText) {}

std::vector<Report> TPrintIssueForm::reports(const std::vector<qint64>& rowIds) const {
    return IssueReport::buildAll(m_data, m_kind, rowIds, m_productText);
}

void TPrintIssueForm::preview(QWidget* parent, const std::vector<qint64>& rowIds) const {
    std::vector<Report> all;
    {
        BusyCursor busy;
        all = reports(rowIds);
    }
    for (Report& report : all) {
        TReportPreviewForm form(std::move(report), parent);
        form.exec();
    }
}

} // namespace tv
