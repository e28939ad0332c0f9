// The pruned depth-first search. It walks the tree of SearchShapes in the
// same slot order and computes every scale and radius with the same
// operations, so it stores the same chains in the same order. It only
// leaves out descents below which no chain can match:
//  - a radius that cannot grow to the target in the primitives left (each
//    step multiplies it by at most the largest |Outer| / Inner in use);
//  - a radius outside every window from which a product of at most that
//    many ratios Outer / Inner reaches the target (these closing radii are
//    known for one step from the start and for more steps once the search
//    has done more work than building them takes);
//  - a radius with a number of primitives left that has already given
//    nothing (what lies below a level depends only on its exact radius and
//    on how many primitives it may still add);
// and at the last level it tries only the entries whose ratio lands near
// the target. Every window is worked out in real numbers and then widened
// by far more than the rounding of the few operations of a chain can move a
// radius (a few units in the last place per step), so no chain that the
// literal search would match is ever cut.
#include "core/FastSearch.h"

#include "core/ClosingChains.h"
#include "core/ClosingRadii.h"
#include "core/DeadStates.h"
#include "core/ScaleGrid.h"
#include "core/detail/SearchSteps.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <vector>

namespace halvorn {
namespace {

// ---------------------------------------------------------------- bounds

// A computed radius exceeds the exact product of the ratios by far less
// than this per step.
constexpr double GrowthMargin = 1e-9;
// Room for the absolute rounding of subnormal radii in the growth bound: a
// chain of ten steps makes twenty roundings of at most 2^-1075 each, and
// later steps multiply them by at most 32767^10; that stays far below this.
constexpr double SubnormalRoom = 1e-250;
// Candidates tried between two yields.
constexpr std::int64_t YieldInterval = 1 << 16;
// Sets of closing radii are built from at most this many products, once the
// search has tried this many candidates per product (a product costs about
// as much as four candidates).
constexpr std::int64_t MaxClosingProducts = 1 << 17;
constexpr std::int64_t BuildWorkRatio = 4;
// Larger sets take the coarse form, which costs about half a candidate a
// product and is never stored product by product. It cuts so much that it
// is built once the work so far reaches an eighth of its products (the
// benchmark's slowest cases gain up to a fifth over waiting for half).
constexpr std::int64_t MaxCoarseProducts = std::int64_t{1} << 25;
constexpr std::int64_t CoarseProductsPerCandidate = 8;
// Levels of closing chains hold at most this many windows; building one
// costs about a candidate per window and step.
constexpr std::size_t MaxChainWindows = std::size_t{1} << 21;
// The next level is built once the descents that it or a deeper one would
// cut reach this share of the radii it starts from (each such descent
// costs as many candidates as the level costs per radius, and most of them
// are yet to come).
constexpr std::int64_t ChainShare = 8;
// ... and only while it costs at most this share of the work that the
// solution limit leaves.
constexpr std::int64_t HorizonShare = 2;
// With one primitive left the last level is cheaper than a look-up.
constexpr int MemoSteps = 2;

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

class FastSearch {
public:
    FastSearch(double target, Int16 kind, Int16 angle, Int16 maximum, std::string& status,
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

bool FastSearch::Prepare(bool includeNew) {
    if (!TakeCandidates(includeNew)) {
        return false;
    }
    PrepareBounds();
    return true;
}

bool FastSearch::TakeCandidates(bool includeNew) {
    const Int16 slots = ShapeCounts[kind_][angle_];
    if (slots > MaxShapes) {
        return false;
    }
    for (int slot = 1; slot <= slots; ++slot) {
        const ShapeRecord& record = Shapes[kind_][angle_][slot];
        if (!includeNew && record.IsNew) {
            continue;
        }
        if (record.Inner < 1) {
            return false;
        }
        const Candidate candidate{&record, static_cast<double>(record.Inner),
                                  static_cast<double>(record.Outer), 1.0 / record.Inner};
        ratios_[static_cast<std::size_t>(count_)] = {candidate.outer / candidate.inner,
                                                     static_cast<Int16>(count_)};
        candidates_[static_cast<std::size_t>(count_++)] = candidate;
    }
    std::sort(ratios_.begin(), ratios_.begin() + count_,
              [](const RatioEntry& a, const RatioEntry& b) { return a.ratio < b.ratio; });
    return true;
}

void FastSearch::PrepareBounds() {
    double growth = 0;
    for (int i = 0; i < count_; ++i) {
        const double ratio = ratios_[static_cast<std::size_t>(i)].ratio;
        growth = std::max(growth, std::fabs(ratio));
        if (distinct_.empty() || distinct_.back() != ratio) {
            distinct_.push_back(ratio);
        }
    }
    growth *= 1 + GrowthMargin;
    double power = 1;
    for (std::size_t steps = 1; steps < reach_.size(); ++steps) {
        power *= growth;
        reach_[steps] = std::max(reach_[steps - 1], power);
    }
    reachFloor_ = (std::fabs(target_) - ReachSlack) * (1 - GrowthMargin) - SubnormalRoom;
    coarseFits_ = CoarseFits(target_, distinct_);
    BuildClosing(1);
    PlanClosing();
}

void FastSearch::BuildClosing(int steps) {
    ClosingRadii& closing = closing_[static_cast<std::size_t>(steps)];
    const std::int64_t count = ProductCount(distinct_.size(), steps, MaxCoarseProducts);
    if (count <= MaxClosingProducts) {
        closing.Build(target_, ClosingProducts(distinct_, steps));
    } else {
        closing.BuildCoarse(target_, distinct_, steps, count);
    }
    counters_.closingWork += count;
    closingBuilt_ = steps;
    counters_.closingSteps = std::max(closingBuilt_, chainLevels_);
}

// The next level of closing chains, which answer for as many steps as the
// sets of closing radii and more sharply.
void FastSearch::ExtendChains() {
    const std::int64_t work = chainLevels_ == 0 ? count_ : chains_.NextWork();
    if (chainLevels_ == 0) {
        for (int i = 0; i < count_; ++i) {
            const Candidate& candidate = candidates_[static_cast<std::size_t>(i)];
            chainSteps_.push_back({candidate.inner, candidate.outer});
        }
        chainsServe_ = chains_.Start(from_, target_, maximum_, chainSteps_);
    } else {
        chainsServe_ = chains_.Extend(MaxChainWindows);
    }
    if (chainsServe_) {
        ++chainLevels_;
        counters_.closingWork += work;
        counters_.closingSteps = std::max(closingBuilt_, chainLevels_);
    }
}

// Deeper sets are built only for searches that have already done as much
// work as building them takes, and only while they stay small enough. The
// closing chains start once a search has shown it is not a short one; each
// next level once the descents that it would cut reach a share of its
// size. Sets of closing radii serve the levels the chains do not (yet).
void FastSearch::PlanClosing() {
    constexpr std::int64_t Never = std::numeric_limits<std::int64_t>::max();
    chainsNeeded_ = Never;
    std::int64_t chainWork = Never;
    const bool chainsGrow = chainsServe_ && chainLevels_ > 0 && chainLevels_ + 1 < maximum_ &&
                            WorthBuilding(chains_.NextWork());
    if (chainsServe_ && chainLevels_ == 0) {
        chainWork = tuning_.chainStart;
    } else if (chainsGrow) {
        chainsNeeded_ =
            tuning_.eager ? 0 : static_cast<std::int64_t>(chains_.Newest()) / ChainShare + 1;
        uncovered_ = 0;
        for (int s = chainLevels_ + 1; s <= MaxChain; ++s) {
            uncovered_ += expanded_[static_cast<std::size_t>(s)];
        }
        if (uncovered_ >= chainsNeeded_) {
            chainWork = 0;
        }
    }
    productWork_ = Never;
    const int steps = std::max(closingBuilt_, chainLevels_) + 1;
    const std::int64_t count = ProductCount(distinct_.size(), steps, MaxCoarseProducts);
    if (chainsGrow || steps >= maximum_) {
        // the chains will answer for these steps
    } else if (count <= MaxClosingProducts) {
        productWork_ = count * BuildWorkRatio;
    } else if (count <= MaxCoarseProducts && coarseFits_) {
        productWork_ = count / CoarseProductsPerCandidate;
    }
    const std::int64_t work = std::min(chainWork, productWork_);
    nextBuild_ = work == Never ? work : std::max(counters_.candidates + 1, work);
    nextEvent_ = std::min(nextYield_, nextBuild_);
}

// A search that finds chains at a steady rate stops at the solution limit;
// a set that costs more than a share of the work left until then would not
// pay.
bool FastSearch::WorthBuilding(std::int64_t work) const {
    if (SolutionCount == 0 || tuning_.eager) {
        return true;
    }
    const std::int64_t left =
        counters_.candidates * (MaxSolutions + 1 - SolutionCount) / SolutionCount;
    return work * HorizonShare <= left;
}

bool FastSearch::OnEvent() {
    const bool built = counters_.candidates >= nextBuild_;
    if (built) {
        const bool chainsDue =
            chainsServe_ && (chainLevels_ == 0 ? counters_.candidates >= tuning_.chainStart
                                               : uncovered_ >= chainsNeeded_);
        if (chainsDue) {
            ExtendChains();
        } else if (counters_.candidates >= productWork_) {
            BuildClosing(std::max(closingBuilt_, chainLevels_) + 1);
        }
        PlanClosing();
    }
    if (built || counters_.candidates >= nextYield_) {
        nextYield_ = counters_.candidates + YieldInterval;
        ++counters_.yields;
        host_.Yield();
        if (AbortSearch) {
            Stop();
        }
    }
    nextEvent_ = std::min(nextYield_, nextBuild_);
    return stopped_;
}

// Stores the chain that the candidate closes; true when that was the 101st
// solution, after which nothing more is shown.
bool FastSearch::Close(const Candidate& candidate, double scale, Int16 depth) {
    ShapeStack[depth] = {candidate.record->Name, angle_, scale, candidate.record->Inner,
                         candidate.record->Outer};
    StoreSolution(depth, kind_, status_, host_);
    if (AbortSearch) {
        Stop();
    }
    return stopped_;
}

bool FastSearch::MayReach(double radius, int steps) const {
    if (std::fabs(radius) * reach_[static_cast<std::size_t>(steps)] < reachFloor_) {
        return false;
    }
    if (steps <= chainLevels_) {
        return chains_.MayClose(radius, steps);
    }
    return steps > closingBuilt_ || closing_[static_cast<std::size_t>(steps)].Contains(radius);
}

void FastSearch::Level(double radius, Int16 depth) {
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
void FastSearch::LastLevel(double radius, Int16 depth) {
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
int FastSearch::MatchWindow(double radius, std::array<Int16, MaxShapes>& found) const {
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

} // namespace

std::string FindShapesFast(const SearchRequest& request, Host& host, FastSearchCounters& counters,
                           const FastSearchTuning& tuning) {
    const bool known = IsCatalogueIndex(request.kind, request.angle);
    const Int16 depthLimit = std::min<Int16>(request.maximum, MaxChain);
    std::string status;
    FastSearch search(request.outerRadius, request.kind, request.angle, depthLimit, status, host,
                      counters, tuning);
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
