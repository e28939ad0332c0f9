#include "core/PrunedSearch.h"

#include "core/CentreSearch.h"
#include "core/detail/PrunedWalk.h"

namespace halvorn {

std::string FindShapesPruned(const SearchRequest& requested, Host& host,
                             PrunedSearchCounters& counters, const PrunedSearchTuning& tuning) {
    const SearchRequest request = requested.Held();
    const bool known = IsCatalogueIndex(request.kind, request.angle);
    std::string status;
    if (known && IsCentreRequest(request)) {
        ClearSolutions();
        host.UpdateStatus("Please wait... ");
        AbortSearch = false;
        CentreWalkCounters centre;
        WalkFromCentre(request, status, host, centre, detail::YieldInterval);
        counters.candidates = centre.candidates;
        counters.yields = centre.yields;
        const std::string final = FinalStatus(status, request.kind);
        host.Renumber();
        return final;
    }
    detail::PrunedWalk walk(request, status, host, counters, tuning);
    if (known && !walk.Prepare()) {
        return FindShapes(request, host);
    }
    ClearSolutions();
    host.UpdateStatus("Please wait... ");
    AbortSearch = false;
    if (known) {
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
