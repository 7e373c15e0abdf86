#pragma once

#include "core/issues/IssueKind.h"

#include <QDate>
#include <QVariant>
#include <utility>
#include <vector>

namespace tv {

class Settings;

namespace IssueDefaults {

// The values a new issue of the product starts with: priority low, the default status and
// types of the settings, logged today, and for a bug the affected version given (the
// product's current one). The closing date is never set for the user.
std::vector<std::pair<QString, QVariant>> of(IssueKind kind, const Settings& settings, int productIndex,
                                             const QVariant& affectedVersion, const QDate& today);

} // namespace IssueDefaults

} // namespace tv
