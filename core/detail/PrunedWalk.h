// The walk of the pruned search over the tree of chains; private to core.
// It holds what the walk needs at every candidate; the cuts worked out from
// the target, and when they are built, are its CutSchedule's.
#pragma once

#include "core/DeadStates.h"
#include "core/PrunedSearch.h"
#include "core/ScaleGrid.h"
#include "core/WholeMultiples.h"
#include "core/detail/CutSchedule.h"
#include "core/detail/SearchSteps.h"
#include "core/detail/WalkPacer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>

namespace halvorn::detail {

// With one primitive left the last depth is cheaper than a look-up.
inline constexpr int MemoSteps = 2;

struct Candidate {
    const ShapeRecord* record;
    double inner;
    double outer;
};

struct RatioEntry {
    double ratio; // Outer / Inner
    Int16 index;  // into the candidates, which are in slot order
};

// Indices into the candidates, in slot order.
using CandidateList = std::array<Int16, MaxShapes>;

class PrunedWalk {
public:
    PrunedWalk(const SearchRequest& request, std::string& status, Host& host,
               PrunedSearchCounters& counters, const PrunedSearchTuning& tuning)
        : from_(request.innerRadius), target_(request.outerRadius), kind_(request.kind),
          angle_(request.angle), maximum_(std::min<Int16>(request.maximum, MaxChain)),
          limit_(request.limit), grid_(DecimalGrid::For(request.decimals)),
          includeNew_(request.includeNew), status_(status), host_(host), counters_(counters),
          pacer_(host, counters.candidates, counters.yields),
          schedule_(request, maximum_, counters, tuning, pacer_.Builds()) {}

    // False when the catalogue or the request lies outside what the bounds
    // were worked out for.
    bool Prepare();
    void Run() { Descend(from_, 1); }

private:
    bool TakeCandidates();
    void Descend(double radius, Int16 depth);
    void LastDepth(double radius, Int16 depth);
    bool Close(const Candidate& candidate, double scale, Int16 depth);
    int MayBeUsableAt(double radius, CandidateList& found);
    // Counts `tried` candidates on the pacer, and lets the schedule build
    // what is due.
    bool ShouldStop(std::int64_t tried = 1) { return pacer_.Count(tried) && OnEvent(); }
    bool OnEvent();
    // Ends the search as the reference one winds down at its next yield.
    void Stop() {
        NoteAborted(status_);
        stopped_ = true;
    }
    // A cheap superset of SameRadius with the target.
    bool NearTarget(double radius) const { return std::fabs(target_ - radius) < ReachSlack; }
    int MatchWindow(double radius, CandidateList& found) const;

    const double from_;
    const double target_;
    const Int16 kind_;
    const Int16 angle_;
    const Int16 maximum_; // the request's, held to the width of a chain
    const Int16 limit_;
    const DecimalGrid grid_;
    const bool includeNew_;
    std::string& status_;
    Host& host_;
    PrunedSearchCounters& counters_;
    WalkPacer pacer_;

    std::array<Candidate, MaxShapes> candidates_{};
    int count_ = 0;
    std::array<RatioEntry, MaxShapes> ratios_{}; // ascending
    // The reciprocals of the candidates apart, and room for the quick test
    // of a scale for each of them, both held to an even count that the
    // vectorized loop over them takes in pairs; the smallest and largest.
    std::array<double, MaxShapes + 1> reciprocals_;
    std::array<double, MaxShapes + 1> excess_;
    double fewestPer_ = 0;
    double mostPer_ = 0;
    // [depth]: the candidates that the quick scale test lets through there.
    std::array<CandidateList, MaxChain + 1> tried_;
    CutSchedule schedule_;
    WholeMultiples whole_;
    DeadStates dead_;
    bool stopped_ = false;
};

} // namespace halvorn::detail
