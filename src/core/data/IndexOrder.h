#pragma once

#include "core/data/Record.h"

namespace tv {

// The row order of one index (its fields, then the row id) and the SQL pieces for walking it:
// ORDER BY, and "comes after / before this key" conditions for keyset paging. Nulls sort first
// on ascending fields and last on descending ones, as SQLite orders them.
class IndexOrder {
  public:
    IndexOrder(const TableDef& def, const IndexDef& index);

    const IndexDef& index() const { return m_index; }
    QString orderBy(bool reversed = false) const;

    // The key of a record in this order: the stored index field values, then the row id.
    QVariantList keyOf(const Record& record) const;

    QString after(const QVariantList& key, QVariantList& params) const;
    QString before(const QVariantList& key, QVariantList& params) const;
    // Equality on the leading index fields (a range).
    QString equalsLeading(const QVariantList& values, QVariantList& params) const;
    // The leading field is at least this text (used for incremental search).
    QString leadingAtLeast(const QVariant& value, QVariantList& params) const;

  private:
    QString compare(const QVariantList& key, QVariantList& params, bool forward) const;

    const TableDef& m_def;
    const IndexDef& m_index;
    QStringList m_columns; // index columns with their collation, then rowid
};

} // namespace tv
