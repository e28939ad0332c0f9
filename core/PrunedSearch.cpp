#include "core/PrunedSearch.h"

#include "core/CentreSearch.h"
#include "core/detail/PrunedWalk.h"

namespace halvorn {

// A request with inner radius 0 takes the walk from the centre.
std::string FindShapesPruned(const SearchRequest& requested, Host& host,
                             PrunedSearchCounters& counters, const PrunedSearchTuning& tuning) {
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
        WalkFromCentre(request, status, host, walked,
                       {detail::YieldInterval, detail::CheckInterval});
        counters.candidates = walked.candidates;
        counters.yields = walked.yields;
    } else if (known) {
        walk.Run();
    }
    const std::string final = FinalStatus(status, request.kind);
    host.Renumber();
    return final;
}

std::string FindShapesPruned(const SearchRequest& request, Host& host) {
    PrunedSearchCounters counters;
    return FindShapesPruned(request, host, counters);
}

} // namespace halvorn
