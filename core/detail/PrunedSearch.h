// The state of one pruned search and its steps; private to core. The walk
// is in FastSearch.cpp, the preparation and the schedule of its cuts in
// PrunedSearch.cpp.
#pragma once

#include "core/ClosingChains.h"
#include "core/ClosingRadii.h"
#include "core/DeadStates.h"
#include "core/FastSearch.h"
#include "core/detail/SearchSteps.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace halvorn::detail {

// ---------------------------------------------------------------- bounds

// A computed radius exceeds the exact product of the ratios by far less
// than this per step.
inline constexpr double GrowthMargin = 1e-9;
// Room for the absolute rounding of subnormal radii in the growth bound: a
// chain of ten steps makes twenty roundings of at most 2^-1075 each, and
// later steps multiply them by at most 32767^10; that stays far below this.
inline constexpr double SubnormalRoom = 1e-250;
// Candidates tried between two yields.
inline constexpr std::int64_t YieldInterval = 1 << 16;
// Sets of closing radii are built from at most this many products, once the
// search has tried this many candidates per product (a product costs about
// as much as four candidates).
inline constexpr std::int64_t MaxClosingProducts = 1 << 17;
inline constexpr std::int64_t BuildWorkRatio = 4;
// Larger sets take the coarse form, which costs about half a candidate a
// product and is never stored product by product. It cuts so much that it
// is built once the work so far reaches an eighth of its products (the
// benchmark's slowest cases gain up to a fifth over waiting for half).
inline constexpr std::int64_t MaxCoarseProducts = std::int64_t{1} << 25;
inline constexpr std::int64_t CoarseProductsPerCandidate = 8;
// Levels of closing chains hold at most this many windows; building one
// costs about a candidate per window and step.
inline constexpr std::size_t MaxChainWindows = std::size_t{1} << 21;
// The next level is built once the descents that it or a deeper one would
// cut reach this share of the radii it starts from (each such descent
// costs as many candidates as the level costs per radius, and most of them
// are yet to come).
inline constexpr std::int64_t ChainShare = 8;
// ... and only while it costs at most this share of the work that the
// solution limit leaves.
inline constexpr std::int64_t HorizonShare = 2;
// With one primitive left the last level is cheaper than a look-up.
inline constexpr int MemoSteps = 2;

// ---------------------------------------------------------------- search

struct Candidate {
    const ShapeRecord* record;
    double inner;
    double outer;
    double reciprocal; // 1 / inner
};

struct RatioEntry {
    double ratio; // Outer / Inner
    Int16 index;  // into the candidates, which are in slot order
};

class PrunedSearch {
public:
    PrunedSearch(double target, Int16 kind, Int16 angle, Int16 maximum, std::string& status,
                 Host& host, FastSearchCounters& counters, const FastSearchTuning& tuning)
        : target_(target), kind_(kind), angle_(angle), maximum_(maximum), status_(status),
          host_(host), counters_(counters), tuning_(tuning) {}

    // False when the catalogue or the request lies outside what the bounds
    // were worked out for.
    bool Prepare(bool includeNew);
    void Run(double innerRadius) {
        from_ = innerRadius;
        Level(innerRadius, 1);
    }

private:
    bool TakeCandidates(bool includeNew);
    void PrepareBounds();
    void Level(double radius, Int16 depth);
    void LastLevel(double radius, Int16 depth);
    // The growth bound and the closing radii.
    bool MayReach(double radius, int steps) const;
    bool Close(const Candidate& candidate, double scale, Int16 depth);
    // Counts the candidate; yields after every YieldInterval of them, and
    // builds the next set of closing radii once the work so far outweighs it.
    bool ShouldStop() {
        if (++counters_.candidates < nextEvent_) {
            return false;
        }
        return OnEvent();
    }
    bool OnEvent();
    // Ends the search as the literal one winds down at its next yield.
    void Stop() {
        NoteAborted(status_);
        stopped_ = true;
    }
    void BuildClosing(int steps);
    void ExtendChains();
    void PlanClosing();
    bool WorthBuilding(std::int64_t work) const;
    // A cheap superset of SameRadius with the target.
    bool NearTarget(double radius) const { return std::fabs(target_ - radius) < ReachSlack; }
    int MatchWindow(double radius, std::array<Int16, MaxShapes>& found) const;

    const double target_;
    double from_ = 0;
    const Int16 kind_;
    const Int16 angle_;
    const Int16 maximum_;
    std::string& status_;
    Host& host_;
    FastSearchCounters& counters_;
    const FastSearchTuning tuning_;

    std::array<Candidate, MaxShapes> candidates_{};
    int count_ = 0;
    std::array<RatioEntry, MaxShapes> ratios_{};
    std::array<double, MaxChain + 1> reach_{};
    double reachFloor_ = 0;
    std::vector<double> distinct_;               // the ratios in use, ascending, once each
    std::array<ClosingRadii, MaxChain> closing_; // [k]: the target within k steps
    int closingBuilt_ = 0;                       // closing_[1..closingBuilt_] are ready
    bool coarseFits_ = false;
    ClosingChains chains_;
    std::vector<ChainStep> chainSteps_;
    bool chainsServe_ = true; // until they cannot
    int chainLevels_ = 0;     // chains_ answers for 1..chainLevels_ steps
    // Descents to each number of steps left; the next level of chains is
    // built once those it would cut reach chainsNeeded_.
    std::array<std::int64_t, MaxChain + 1> expanded_{};
    std::int64_t chainsNeeded_ = std::numeric_limits<std::int64_t>::max();
    std::int64_t productWork_ = std::numeric_limits<std::int64_t>::max();
    std::int64_t uncovered_ = 0; // descents to more steps left than the chains answer for
    DeadStates dead_;
    std::int64_t nextYield_ = YieldInterval;
    std::int64_t nextBuild_ = std::numeric_limits<std::int64_t>::max();
    std::int64_t nextEvent_ = YieldInterval;
    bool stopped_ = false;
};

} // namespace halvorn::detail
