// What both walks from the centre share; private to core.
#pragma once

#include "core/Catalogue.h"
#include "core/Host.h"
#include "core/Search.h"
#include "core/SolutionTable.h"

#include <string>

namespace halvorn::detail {

// The chain from the centre under construction, outermost first: slot d is
// the candidate at depth d.
extern SolutionRow InwardStack;

// Stores the chain of slots 1..depth of InwardStack, turned round so that
// the centre piece comes first, as any found chain is stored.
void StoreCentreChain(Int16 depth, Int16 kind, Int16 limit, std::string& status, Host& host);

// An entry or centre piece that can lie between the centre and a positive
// radius: one the request may use, with an outer radius above 0 to scale
// onto. (The reader refuses centre pieces without one.)
inline bool MayLieInward(const ShapeRecord& entry, bool includeNew) {
    return !IsEmptySlot(entry) && (includeNew || !entry.IsNew) && entry.Outer > 0;
}

// The outermost primitive must end within the match tolerance of the
// target, as the last one of a chain outward must: at large radii Outer *
// (target / Outer) can miss it by more than the tolerance.
inline bool EndsAtTarget(double target, double outer, double scale, Int16 depth) {
    return depth > 1 || SameRadius(target, outer * scale);
}

} // namespace halvorn::detail
