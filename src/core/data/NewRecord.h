#pragma once

#include "core/data/TableDef.h"

#include <QDate>
#include <utility>
#include <vector>

namespace tv {

class Settings;

// The values a new record of the table starts with, from its fields' defaults, in field order.
std::vector<std::pair<QString, QVariant>> newRecordValues(const TableDef& def, const Settings& settings,
                                                          const QDate& today);

} // namespace tv
