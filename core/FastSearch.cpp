// The pruned depth-first search. It walks the tree of SearchShapes in the
// same slot order and computes every scale and radius with the same
// operations, so it stores the same chains in the same order. It only
// leaves out descents below which no chain can match:
//  - a radius that cannot grow to the target in the primitives left (each
//    step multiplies it by at most the largest |Outer| / Inner in use);
//  - a radius from which no chain of at most that many steps, each with a
//    usable scale, reaches the target: the closing chains, worked back
//    from the target level by level once a search proves long enough to
//    gain from them; before that, and wherever they cannot serve, a radius
//    outside every window from which a product of at most that many
//    ratios Outer / Inner reaches the target (the closing radii);
//  - a radius with a number of primitives left that has already given
//    nothing (what lies below a level depends only on its exact radius and
//    on how many primitives it may still add);
// and at the last level it tries only the entries whose ratio lands near
// the target. Every window is worked out in real numbers and then widened
// by far more than the rounding of the few operations of a chain can move a
// radius (a few units in the last place per step), so no chain that the
// literal search would match is ever cut.
#include "core/FastSearch.h"

#include "core/ScaleGrid.h"
#include "core/detail/PrunedSearch.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace halvorn {
namespace detail {

// Stores the chain that the candidate closes; true when that was the 101st
// solution, after which nothing more is shown.
bool PrunedSearch::Close(const Candidate& candidate, double scale, Int16 depth) {
    ShapeStack[depth] = {candidate.record->Name, angle_, scale, candidate.record->Inner,
                         candidate.record->Outer};
    StoreSolution(depth, kind_, status_, host_);
    if (AbortSearch) {
        Stop();
    }
    return stopped_;
}

bool PrunedSearch::MayReach(double radius, int steps) const {
    if (std::fabs(radius) * reach_[static_cast<std::size_t>(steps)] < reachFloor_) {
        return false;
    }
    if (steps <= chainLevels_) {
        return chains_.MayClose(radius, steps);
    }
    return steps > closingBuilt_ || closing_[static_cast<std::size_t>(steps)].Contains(radius);
}

void PrunedSearch::Level(double radius, Int16 depth) {
    if (depth >= maximum_) {
        LastLevel(radius, depth);
        return;
    }
    const int stepsLeft = maximum_ - depth;
    for (int i = 0; i < count_; ++i) {
        if (ShouldStop()) {
            return;
        }
        const Candidate& candidate = candidates_[static_cast<std::size_t>(i)];
        if (!MayBeUsableScale(radius * candidate.reciprocal)) {
            continue;
        }
        const double scale = radius / candidate.inner;
        const double scaledOuter = candidate.outer * scale;
        if (NearTarget(scaledOuter) && SameRadius(target_, scaledOuter)) {
            if (IsScaleUsableFast(scale) && Close(candidate, scale, depth)) {
                return;
            }
            continue;
        }
        // The exact scale test comes after the cheaper cuts that reject
        // most of the scales it would accept.
        if (!(scaledOuter < target_) || !MayReach(scaledOuter, stepsLeft) ||
            !IsScaleUsableFast(scale) ||
            (stepsLeft >= MemoSteps && dead_.IsDead(scaledOuter, stepsLeft))) {
            continue;
        }
        ShapeStack[depth] = {candidate.record->Name, angle_, scale, candidate.record->Inner,
                             candidate.record->Outer};
        const Int16 before = SolutionCount;
        ++counters_.descents;
        ++expanded_[static_cast<std::size_t>(stepsLeft)];
        if (stepsLeft > chainLevels_ && ++uncovered_ >= chainsNeeded_) {
            nextBuild_ = std::min(nextBuild_, counters_.candidates + 1);
            nextEvent_ = std::min(nextEvent_, nextBuild_);
        }
        Level(scaledOuter, static_cast<Int16>(depth + 1));
        if (stopped_) {
            return;
        }
        if (stepsLeft >= MemoSteps && SolutionCount == before) {
            dead_.MarkDead(scaledOuter, stepsLeft);
        }
    }
}

// The last level can only close chains, so only the entries whose ratio
// lands near the target are tried, in slot order.
void PrunedSearch::LastLevel(double radius, Int16 depth) {
    std::array<Int16, MaxShapes> found;
    const int n = MatchWindow(radius, found);
    for (int k = 0; k < n; ++k) {
        if (ShouldStop()) {
            return;
        }
        const Candidate& candidate =
            candidates_[static_cast<std::size_t>(found[static_cast<std::size_t>(k)])];
        const double scale = radius / candidate.inner;
        const double scaledOuter = candidate.outer * scale;
        if (NearTarget(scaledOuter) && SameRadius(target_, scaledOuter) &&
            IsScaleUsableFast(scale) && Close(candidate, scale, depth)) {
            return;
        }
    }
}

// The candidates, in slot order, whose Outer * (radius / Inner) may lie
// within the match tolerance of the target; all of them when the radius is 0.
int PrunedSearch::MatchWindow(double radius, std::array<Int16, MaxShapes>& found) const {
    Window window{};
    if (!WindowFor(target_, radius, window)) {
        return 0;
    }
    const auto begin = ratios_.begin();
    const auto end = ratios_.begin() + count_;
    const auto first = std::lower_bound(begin, end, window.low,
                                        [](const RatioEntry& e, double v) { return e.ratio < v; });
    const auto last = std::upper_bound(first, end, window.high,
                                       [](double v, const RatioEntry& e) { return v < e.ratio; });
    int n = 0;
    for (auto it = first; it != last; ++it) {
        found[static_cast<std::size_t>(n++)] = it->index;
    }
    std::sort(found.begin(), found.begin() + n);
    return n;
}

} // namespace detail

std::string FindShapesFast(const SearchRequest& request, Host& host, FastSearchCounters& counters,
                           const FastSearchTuning& tuning) {
    const bool known = IsCatalogueIndex(request.kind, request.angle);
    const Int16 depthLimit = std::min<Int16>(request.maximum, MaxChain);
    std::string status;
    detail::PrunedSearch search(request.outerRadius, request.kind, request.angle, depthLimit,
                                status, host, counters, tuning);
    if (known && !search.Prepare(request.includeNew)) {
        return FindShapes(request, host);
    }
    ClearSolutions();
    host.UpdateStatus("Please wait... ");
    AbortSearch = false;
    if (known) {
        search.Run(request.innerRadius);
    }
    const std::string final = FinalStatus(status, request.kind);
    host.Renumber();
    return final;
}

std::string FindShapesFast(const SearchRequest& request, Host& host) {
    FastSearchCounters counters;
    return FindShapesFast(request, host, counters);
}

} // namespace halvorn
