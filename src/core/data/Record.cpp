/*
 * Keeps a record's values in a vector sized to its definition's field count. A value is reached by
 * name through the definition's field index, which throws for an unknown name.
 */
#include "core/data/Record.h"

#include <stdexcept>

namespace tv {

Record::Record(const TableDef& def) : m_def(&def), m_values(def.fields.size()) {}

int Record::checkedIndex(const QString& field) const {
    const int index = m_def->fieldIndex(field);
    if (index < 0)
        throw std::out_of_range(QStringLiteral("%1 has no field %2").arg(m_def->name, field).toStdString());
    return index;
}

QVariant Record::value(const QString& field) const {
    return m_values[size_t(checkedIndex(field))];
}

void Record::setValue(const QString& field, const QVariant& value) {
    m_values[size_t(checkedIndex(field))] = value;
}

// Values become null and the row id becomes 0, as before storing. The field count stays.
void Record::clear() {
    std::fill(m_values.begin(), m_values.end(), QVariant());
    m_rowId = 0;
}

} // namespace tv
