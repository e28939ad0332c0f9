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
// Within these radii nothing overflows or becomes subnormal in ten steps of
// at most 32767 each, so every rounding error stays relative. Requests
// beyond them keep only the cuts that hold at any magnitude: the growth
// bound, with room for the absolute rounding of subnormal radii (ten steps
// of at most 32767 each stay far below this), and the dead states, which
// are exact.
constexpr double LargestRadius = 1e100;
constexpr double SmallestRadius = 1e-100;
constexpr double SubnormalRoom = 1e-250;
// Candidates tried between two yields.
constexpr std::int64_t YieldInterval = 1 << 16;
// Sets of closing radii are built from at most this many products, once the
// search has tried this many candidates per product (a product costs about
// as much as four candidates).
constexpr std::int64_t MaxClosingProducts = 1 << 17;
constexpr std::int64_t BuildWorkRatio = 4;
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
               Host& host, FastSearchCounters& counters)
        : target_(target), kind_(kind), angle_(angle), maximum_(maximum), status_(status),
          host_(host), counters_(counters) {}

    // False when the catalogue or the request lies outside what the bounds
    // were worked out for.
    bool Prepare(double innerRadius, bool includeNew);
    void Run(double innerRadius) { Level(innerRadius, 1); }

private:
    bool TakeCandidates(bool includeNew);
    void PrepareBounds();
    void Level(double radius, Int16 depth);
    void LastLevel(double radius, Int16 depth);
    bool MayMatchBelow(double radius, int steps) const;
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
    void PlanClosing(int steps);
    // A cheap superset of SameRadius with the target.
    bool NearTarget(double radius) const { return std::fabs(target_ - radius) < ReachSlack; }
    int MatchWindow(double radius, std::array<Int16, MaxShapes>& found) const;
    int AllCandidates(std::array<Int16, MaxShapes>& found) const;

    const double target_;
    const Int16 kind_;
    const Int16 angle_;
    const Int16 maximum_;
    std::string& status_;
    Host& host_;
    FastSearchCounters& counters_;

    std::array<Candidate, MaxShapes> candidates_{};
    int count_ = 0;
    std::array<RatioEntry, MaxShapes> ratios_{};
    std::array<double, MaxChain + 1> reach_{};
    double reachFloor_ = 0;
    std::vector<double> distinct_;               // the ratios in use, ascending, once each
    std::array<ClosingRadii, MaxChain> closing_; // [k]: the target within k steps
    int closingBuilt_ = 0;                       // closing_[1..closingBuilt_] are ready
    bool windows_ = false;                       // the request lies where the windows' margins hold
    DeadStates dead_;
    std::int64_t nextYield_ = YieldInterval;
    std::int64_t nextBuild_ = std::numeric_limits<std::int64_t>::max();
    std::int64_t nextEvent_ = YieldInterval;
    bool stopped_ = false;
};

bool FastSearch::Prepare(double innerRadius, bool includeNew) {
    const auto inRange = [](double r) {
        const double magnitude = std::fabs(r);
        return r == 0 || (magnitude >= SmallestRadius && magnitude <= LargestRadius);
    };
    if (!TakeCandidates(includeNew)) {
        return false;
    }
    windows_ = inRange(innerRadius) && inRange(target_);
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
        if (IsEmptySlot(record) || (!includeNew && record.IsNew)) {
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
    if (windows_) {
        BuildClosing(1);
    }
}

void FastSearch::BuildClosing(int steps) {
    closing_[static_cast<std::size_t>(steps)].Build(target_, ClosingProducts(distinct_, steps));
    closingBuilt_ = steps;
    PlanClosing(steps + 1);
}

// Deeper sets are built only for searches that have already done as much
// work as building them takes, and only while they stay small.
void FastSearch::PlanClosing(int steps) {
    const std::int64_t count = ProductCount(distinct_.size(), steps, MaxClosingProducts);
    nextBuild_ = steps < maximum_ && count <= MaxClosingProducts
                     ? std::max(counters_.candidates + 1, count * BuildWorkRatio)
                     : std::numeric_limits<std::int64_t>::max();
    nextEvent_ = std::min(nextYield_, nextBuild_);
}

bool FastSearch::OnEvent() {
    const bool built = counters_.candidates >= nextBuild_;
    if (built) {
        BuildClosing(closingBuilt_ + 1);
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

bool FastSearch::MayMatchBelow(double radius, int steps) const {
    if (std::fabs(radius) * reach_[static_cast<std::size_t>(steps)] < reachFloor_) {
        return false;
    }
    if (steps <= closingBuilt_ && !closing_[static_cast<std::size_t>(steps)].Contains(radius)) {
        return false;
    }
    return steps < MemoSteps || !dead_.IsDead(radius, steps);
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
        if (!(scaledOuter < target_) || !IsScaleUsableFast(scale) ||
            !MayMatchBelow(scaledOuter, stepsLeft)) {
            continue;
        }
        ShapeStack[depth] = {candidate.record->Name, angle_, scale, candidate.record->Inner,
                             candidate.record->Outer};
        const Int16 before = SolutionCount;
        ++counters_.descents;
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
    const int n = windows_ ? MatchWindow(radius, found) : AllCandidates(found);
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

int FastSearch::AllCandidates(std::array<Int16, MaxShapes>& found) const {
    for (int i = 0; i < count_; ++i) {
        found[static_cast<std::size_t>(i)] = static_cast<Int16>(i);
    }
    return count_;
}

} // namespace

std::string FindShapesFast(const SearchRequest& request, Host& host, FastSearchCounters& counters) {
    const bool known = IsCatalogueIndex(request.kind, request.angle);
    const Int16 depthLimit = std::min<Int16>(request.maximum, MaxChain);
    std::string status;
    FastSearch search(request.outerRadius, request.kind, request.angle, depthLimit, status, host,
                      counters);
    if (known && !search.Prepare(request.innerRadius, request.includeNew)) {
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
