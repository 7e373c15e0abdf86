/*
 * Looks up fields, indexes and lookup fields of a TableDef by linear search on their names,
 * returning a pointer into the definition's own vectors or null. primaryIndex and defaultIndex
 * throw std::logic_error when the definition lacks the index. fieldsAt throws std::out_of_range
 * for a schema version that has no field list.
 */
#include "core/data/TableDef.h"

#include <algorithm>
#include <stdexcept>

namespace tv {

namespace {

// The first element whose name matches wins, so a duplicated name resolves to its first entry. The
// pointer points into the vector.
template <typename Def> const Def* findByName(const std::vector<Def>& defs, const QString& name) {
    const auto it = std::find_if(defs.begin(), defs.end(), [&](const Def& def) { return def.name == name; });
    return it == defs.end() ? nullptr : &*it;
}

} // namespace

const FieldDef* TableDef::field(const QString& fieldName) const {
    return findByName(fields, fieldName);
}

int TableDef::fieldIndex(const QString& fieldName) const {
    const FieldDef* found = field(fieldName);
    // The position comes from pointer distance: the third field of the vector gives 2.
    return found ? int(found - fields.data()) : -1;
}

const IndexDef* TableDef::index(const QString& indexName) const {
    return findByName(indexes, indexName);
}

const IndexDef& TableDef::primaryIndex() const {
    // Returns the first index flagged primary. A table without one is a definition error and
    // throws.
    const auto it =
        std::find_if(indexes.begin(), indexes.end(), [](const IndexDef& def) { return def.primary; });
    if (it == indexes.end())
        throw std::logic_error("Table " + name.toStdString() + " has no primary index");
    return *it;
}

const IndexDef& TableDef::defaultIndex() const {
    // An empty activeIndex means the primary index. A name that matches no index throws instead of
    // falling back.
    if (activeIndex.isEmpty())
        return primaryIndex();
    const IndexDef* found = index(activeIndex);
    if (!found)
        throw std::logic_error("Table " + name.toStdString() + " has no index " + activeIndex.toStdString());
    return *found;
}

const FieldDef* TableDef::autoIncField() const {
    // Returns the first AutoInc field, or null when the table has none.
    const auto it = std::find_if(fields.begin(), fields.end(),
                                 [](const FieldDef& def) { return def.type == FieldType::AutoInc; });
    return it == fields.end() ? nullptr : &*it;
}

const LookupFieldDef* TableDef::lookupField(const QString& fieldName) const {
    return findByName(lookupFields, fieldName);
}

const std::vector<FieldDef>& TableDef::fieldsAt(int schemaVersion) const {
    // The current version is answered from fields, with no entry in olderFields needed. Every
    // other version must have one, or the throw names the table and the version.
    if (schemaVersion == version)
        return fields;
    const auto it = olderFields.find(schemaVersion);
    if (it == olderFields.end())
        throw std::out_of_range("Table " + name.toStdString() + " has no field list for schema version " +
                                std::to_string(schemaVersion));
    return it->second;
}

} // namespace tv
