#pragma once

#include "core/salesimport/SalesImport.h"
#include "core/salesimport/SalesMapping.h"

namespace tv {

// A first mapping for a file no mapping fits: each value taken from the first column whose
// header names it ("Customer Email" gives the e-mail address), the date format and decimal
// separator from the first row. The user corrects it before it is used.
SalesMapping guessMapping(const SalesImport::SalesTable& table);

} // namespace tv
