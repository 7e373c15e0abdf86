#pragma once

#include "core/data/TableDef.h"

namespace tv::schema {

// All tables, in the order the data model lists them.
const std::vector<TableDef>& allTables();

// The table of that logical name ("Users"); throws std::out_of_range when unknown.
const TableDef& table(const QString& name);

// Logical table names in the order open-all opens them.
const QStringList& openOrder();

// The index of Registrations and of Upgrades that covers what the reports add up.
inline const QString kSalesIndex = QStringLiteral("Sales");

} // namespace tv::schema
