#pragma once

#include "core/reports/Report.h"

class QIODevice;

namespace tv {

// The exported form of a report: its CSV header, then the row of every band that carries
// figures, in print order. Amounts are plain numbers with two decimals, counts whole
// numbers, dates yyyy-mm-dd. A text cell a spreadsheet would take for a formula gets a
// leading apostrophe.
namespace ReportCsv {

QByteArray text(const Report& report);
// Writes the file whole or not at all; throws FileError with the message to show.
void save(const Report& report, const QString& path);

QString amount(double value);
QString count(qint64 value);

} // namespace ReportCsv

} // namespace tv
