#pragma once

#include "core/salesimport/SalesMapping.h"

#include <vector>

namespace tv {

// The mappings of payment services' own export files, offered beside the user's.
const std::vector<SalesMapping>& builtInMappings();

} // namespace tv
