// Which solutions a report shows: the lines of the result list that are
// checked.
#pragma once

#include "core/FixedTables.h"

#include <functional>

namespace halvorn {

// Whether list line `index` (1-based) is checked; false outside 1..count.
using SelectedFn = std::function<bool(Int16 index)>;

} // namespace halvorn
