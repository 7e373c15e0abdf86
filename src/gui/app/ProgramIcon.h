#pragma once

#include <QIcon>

namespace tv {

// The program's own window icon: "Tv" on a rounded blue tile, drawn at the sizes asked for.
QIcon programIcon();

} // namespace tv
