// The search that the window runs: it gives for every catalogue and request
// exactly what FindShapes gives (table rows, list lines and their positions,
// status texts, final text), but skips the chains that cannot match.
#pragma once

#include "core/Host.h"
#include "core/Search.h"

#include <cstdint>
#include <string>

namespace halvorn {

// What one search did, for the benchmark and the tests.
struct FastSearchCounters {
    std::int64_t descents = 0;   // levels entered below the first
    std::int64_t candidates = 0; // catalogue entries whose scale was computed
    std::int64_t yields = 0;
};

std::string FindShapesFast(const SearchRequest& request, Host& host);
std::string FindShapesFast(const SearchRequest& request, Host& host, FastSearchCounters& counters);

} // namespace halvorn
