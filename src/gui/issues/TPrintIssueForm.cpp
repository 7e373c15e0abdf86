#include "gui/issues/TPrintIssueForm.h"

#include "core/data/DataModule.h"
#include "core/data/TableStore.h"
#include "core/issues/IssueReport.h"
#include "gui/reports/TReportPreviewForm.h"
#include "gui/widgets/BusyCursor.h"

#include <optional>

namespace tv {

TPrintIssueForm::TPrintIssueForm(DataModule& data, IssueKind kind, const QString& productText)
    : m_data(data), m_kind(kind), m_productText(productText) {}

std::vector<Report> TPrintIssueForm::reports(const std::vector<qint64>& rowIds) const {
    const TableStore store(m_data.database(), IssueTable::of(m_kind).table);
    std::vector<Report> result;
    for (qint64 rowId : rowIds)
        if (const std::optional<Record> issue = store.read(rowId))
            result.push_back(IssueReport::build(m_data, m_kind, *issue, m_productText));
    return result;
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
