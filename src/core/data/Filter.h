#pragma once

#include "core/data/TableDef.h"

#include <memory>

namespace tv {

// A row condition built from safe pieces: field names are checked against the table's
// definition and every value is bound, so nothing from outside can change the SQL.
// Comparing with a null value means "is null" ("UserNum = NULL").
class Filter {
  public:
    Filter() = default; // matches every row

    static Filter equals(const QString& field, const QVariant& value);
    static Filter notEquals(const QString& field, const QVariant& value);
    static Filter equalsNoCase(const QString& field, const QString& value);

    // Parses the small filter language: `Field = value` and `Field <> value` with integers,
    // True, False, NULL or a quoted text, joined by and, or and parentheses.
    static Filter parse(const QString& text);

    Filter operator&&(const Filter& other) const;
    Filter operator||(const Filter& other) const;

    bool isEmpty() const { return !m_node; }

    // SQL for a WHERE clause; appends the values to bind. Throws std::invalid_argument
    // for a field the table does not have.
    QString sql(const TableDef& def, QVariantList& params) const;

    struct Node;

  private:
    explicit Filter(std::shared_ptr<const Node> node) : m_node(std::move(node)) {}
    std::shared_ptr<const Node> m_node;
};

} // namespace tv
