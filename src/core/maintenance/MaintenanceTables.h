#pragma once

#include <QString>
#include <vector>

namespace tv {

// The tables repair, backup and restore report on, in the order of the progress window's
// check boxes, with the caption of each box.
struct MaintenanceTable {
    QString name;    // logical table name, "Users"
    QString caption; // check box caption, "Users"
    QString fileName() const { return name + QLatin1String(".DAT"); }
};

const std::vector<MaintenanceTable>& maintenanceTables();

} // namespace tv
