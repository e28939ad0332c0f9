#include "core/PrunedSearch.h"

#include "core/detail/PrunedWalk.h"

namespace halvorn {

std::string FindShapesPruned(const SearchRequest& request, Host& host,
                             PrunedSearchCounters& counters, const PrunedSearchTuning& tuning) {
    const bool known = IsCatalogueIndex(request.kind, request.angle);
    std::string status;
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
