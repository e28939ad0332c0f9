#include "core/PrunedSearch.h"

#include "core/CentreSearch.h"
#include "core/Platform.h"
#include "core/detail/PrunedWalk.h"

namespace halvorn {
namespace {

// A search that has tried this many candidates or built this much of its
// cuts may have held tens of megabytes.
constexpr std::int64_t LargeSearch = std::int64_t{1} << 20;

// A request with inner radius 0 takes the walk from the centre. Every table
// of the search belongs to the walk, and goes when this returns.
std::string Search(const SearchRequest& requested, Host& host, PrunedSearchCounters& counters,
                   const PrunedSearchTuning& tuning) {
    const SearchRequest request = requested.Held();
    const bool known = IsCatalogueIndex(request.kind, request.angle);
    const bool centre = known && IsCentreRequest(request);
    std::string status;
    detail::PrunedWalk walk(request, status, host, counters, tuning);
    if (known && !centre && !walk.Prepare()) {
        return FindShapes(request, host);
    }
    ClearSolutions();
    host.UpdateStatus("Please wait... ");
    AbortSearch = false;
    if (centre) {
        CentreWalkCounters walked;
        WalkFromCentre(request, status, host, walked);
        counters.candidates = walked.candidates;
        counters.yields = walked.yields;
    } else if (known) {
        walk.Run();
    }
    const std::string final = FinalStatus(status, request.kind);
    host.Renumber();
    return final;
}

} // namespace

// A large search, finished or stopped, leaves the window no larger than it
// was before.
std::string FindShapesPruned(const SearchRequest& request, Host& host,
                             PrunedSearchCounters& counters, const PrunedSearchTuning& tuning) {
    std::string final = Search(request, host, counters, tuning);
    if (counters.candidates >= LargeSearch || counters.closingWork >= LargeSearch) {
        platform::ReturnFreedMemory();
    }
    return final;
}

std::string FindShapesPruned(const SearchRequest& request, Host& host) {
    PrunedSearchCounters counters;
    return FindShapesPruned(request, host, counters);
}

} // namespace halvorn
