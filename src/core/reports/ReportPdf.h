#pragma once

#include "core/reports/Report.h"

namespace tv {

// Writes a report as a PDF file, whole or not at all; throws FileError with the message to
// show.
namespace ReportPdf {

void save(const Report& report, const QString& path);

} // namespace ReportPdf

} // namespace tv
