#pragma once

#include "core/issues/IssueKind.h"
#include "core/issues/IssueLookups.h"
#include "gui/framework/RecordViewField.h"

#include <functional>
#include <map>
#include <vector>

namespace tv {

class Cursor;
class DataModule;
class RecordView;

// The pick-lists of an issue's record view: the priority, the coded fields from the issue
// table's value list (only the entries of the field's type), the versions of the issue's
// product, and the reporting customer. Each fills its entries when it drops down.
class IssuePickLists {
  public:
    IssuePickLists(DataModule& data, Cursor& issue, IssueKind kind);

    void setView(RecordView* view) { m_view = view; }

    RecordViewField priority() const;
    RecordViewField coded(const QString& field) const;
    RecordViewField version(const QString& field) const;
    RecordViewField customer() const;

  private:
    using Entries = std::vector<std::pair<QString, QVariant>>;
    RecordViewField list(const QString& field, std::function<QString(const QVariant&)> shown,
                         std::function<Entries()> entries) const;
    std::function<QString(const QVariant&)> shownAsStored(const QString& field) const;
    static Entries entriesOf(const std::vector<IssueLookups::Entry>& lookups);

    DataModule& m_data;
    Cursor& m_issue;
    IssueKind m_kind;
    RecordView* m_view = nullptr;
    mutable std::map<QString, std::vector<QVariant>> m_values; // per field: what each entry stands for
};

} // namespace tv
