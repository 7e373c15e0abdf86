#pragma once

#include "core/issues/IssueKind.h"
#include "core/reports/Report.h"

#include <vector>

class QWidget;

namespace tv {

class DataModule;

// The printed reports of issues, one per issue: each is shown in the print preview in turn,
// from where it is printed or saved as PDF.
class TPrintIssueForm {
  public:
    TPrintIssueForm(DataModule& data, IssueKind kind, const QString& productText);

    // The reports of the issues in the order given; issues deleted meanwhile are left out.
    std::vector<Report> reports(const std::vector<qint64>& rowIds) const;
    void preview(QWidget* parent, const std::vector<qint64>& rowIds) const;

  private:
    DataModule& m_data;
    IssueKind m_kind;
    QString m_productText;
};

class TPrintBugForm : public TPrintIssueForm {
  public:
    TPrintBugForm(DataModule& data, const QString& productText)
        : TPrintIssueForm(data, IssueKind::Bug, productText) {}
};

class TPrintRequestForm : public TPrintIssueForm {
  public:
    TPrintRequestForm(DataModule& data, const QString& productText)
        : TPrintIssueForm(data, IssueKind::Request, productText) {}
};

} // namespace tv
