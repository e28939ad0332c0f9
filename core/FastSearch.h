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
    int closingSteps = 0;         // the most steps that the closing radii were built for
    std::int64_t closingWork = 0; // products or steps back worked out for them
};

// When the search builds its deeper cuts. The defaults suit the window; the
// tests build every cut from the first candidate on, so that the searches
// they compare pass through all of them.
struct FastSearchTuning {
    std::int64_t chainStart = 2000; // candidates tried before the closing chains start
    bool eager = false;             // each next level of them at once
};

std::string FindShapesFast(const SearchRequest& request, Host& host);
std::string FindShapesFast(const SearchRequest& request, Host& host, FastSearchCounters& counters,
                           const FastSearchTuning& tuning = {});

} // namespace halvorn
