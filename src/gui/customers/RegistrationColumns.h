#pragma once

#include <QStringList>
#include <utility>
#include <vector>

class QTableView;

namespace tv {

// The registrations grid's columns with their widths in characters, shared by the
// registrations window and the pick-registration dialog.
namespace RegistrationColumns {

const std::vector<std::pair<QString, int>>& withWidths();
QStringList fields();
void applyWidths(QTableView& grid);

} // namespace RegistrationColumns

} // namespace tv
