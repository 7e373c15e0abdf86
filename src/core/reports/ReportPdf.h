#pragma once

#include "core/reports/Report.h"

namespace tv {

// Writes a report as a PDF file, whole or not at all: an empty result, else the message
// to show.
namespace ReportPdf {

QString save(const Report& report, const QString& path);

} // namespace ReportPdf

} // namespace tv
