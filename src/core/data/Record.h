#pragma once

#include "core/data/TableDef.h"

#include <vector>

namespace tv {

// One row of a table: a value per field of its definition, and its row id (0 before it is stored).
class Record {
  public:
    explicit Record(const TableDef& def);

    const TableDef& def() const { return *m_def; }
    qint64 rowId() const { return m_rowId; }
    void setRowId(qint64 id) { m_rowId = id; }

    QVariant value(const QString& field) const; // throws std::out_of_range for an unknown field
    void setValue(const QString& field, const QVariant& value);
    bool isNull(const QString& field) const { return value(field).isNull(); }
    QString text(const QString& field) const { return value(field).toString(); }
    int integer(const QString& field) const { return value(field).toInt(); }
    double number(const QString& field) const { return value(field).toDouble(); }
    bool flag(const QString& field) const { return value(field).toBool(); }

    const QVariant& at(int fieldIndex) const { return m_values[size_t(fieldIndex)]; }
    void setAt(int fieldIndex, const QVariant& value) { m_values[size_t(fieldIndex)] = value; }
    void setAt(int fieldIndex, QVariant&& value) { m_values[size_t(fieldIndex)] = std::move(value); }
    void clear();

    bool operator==(const Record& other) const {
        return m_rowId == other.m_rowId && m_values == other.m_values;
    }

  private:
    int checkedIndex(const QString& field) const;

    const TableDef* m_def;
    std::vector<QVariant> m_values;
    qint64 m_rowId = 0;
};

} // namespace tv
