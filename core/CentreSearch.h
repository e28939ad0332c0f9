// Chains from the centre. A request with inner radius 0 is worked from its
// outer radius inward: each primitive is scaled so that its outer radius
// lands on the radius reached (scale = reached / Outer) and leaves its
// scaled inner radius as the next radius reached; a centre piece, scaled
// the same way, closes the chain at radius 0. Every scale follows the
// request's decimal rule. A chain is stored with its centre piece in slot
// 1, as every row runs from the inner radius out.
//
// Glossary
//   reached       the radius at which the next primitive inward ends; the
//                 request's outer radius at depth 1.
//   centre piece  a primitive from radius 0 (CentrePieces): a disc, a con0.
#pragma once

#include "core/Host.h"
#include "core/Search.h"

#include <cstdint>
#include <string>

namespace halvorn {

inline bool IsCentreRequest(const SearchRequest& request) {
    return request.innerRadius == 0;
}

// The reference: at every depth the centre pieces that close the chain, in
// slot order, then every catalogue entry in slot order, with a yield before
// every descent. The request is held (SearchRequest::Held).
void SearchFromCentre(const SearchRequest& request, std::string& status, Host& host);

// What the pruned walk from the centre did.
struct CentreWalkCounters {
    std::int64_t candidates = 0; // entries whose scale was computed
    std::int64_t yields = 0;
};

// The same chains in the same order as SearchFromCentre, leaving out the
// descents to a radius that has already given nothing with as many
// primitives left, yielding as the pruned search does. The request is held.
void WalkFromCentre(const SearchRequest& request, std::string& status, Host& host,
                    CentreWalkCounters& counters);

} // namespace halvorn
