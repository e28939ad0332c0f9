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

#include "core/detail/SearchSteps.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

namespace halvorn {
namespace {

// ---------------------------------------------------------------- scales

// Fixed notation, and a 15-digit grid no coarser than 0.000001, hold for
// every scale in this range (rounding cannot leave it).
constexpr double FastScaleLow = 2e-4;
constexpr double FastScaleHigh = 1e7;
constexpr double Micro = 1e6;
// Rounding to 15 digits moves a value by at most 5e-15 of itself; with the
// error of the product by 1e6 that stays below 6e-15.
constexpr double FarFromGrid = 6e-15;
constexpr double ProductError = 2.3e-16;
// A scale computed as radius * (1 / Inner) lies within three units in the
// last place of radius / Inner, which moves it by less than 4e-16 of itself.
constexpr double NearFromGrid = 7e-15;
constexpr double NearRoom = 1 + 1e-12;
// Adding and taking away 2^52 rounds a smaller positive double to the
// nearest integer, halves to even, without a library call.
constexpr double IntegerRounder = 4503599627370496.0;

// For each decade from 10^7 down to 10^-4: the smallest magnitude surely in
// it or above, and 0.45 * 10^(e - 14) in units of 0.000001, just below half
// the spacing of the 15-digit grid there.
struct Decade {
    double floor;
    double halfGridMicro;
};
constexpr double Above = 1 + 1e-12;
constexpr std::array<Decade, 12> Decades{{
    {1e7 * Above, 0.45e-1},
    {1e6 * Above, 0.45e-2},
    {1e5 * Above, 0.45e-3},
    {1e4 * Above, 0.45e-4},
    {1e3 * Above, 0.45e-5},
    {1e2 * Above, 0.45e-6},
    {1e1 * Above, 0.45e-7},
    {1e0 * Above, 0.45e-8},
    {1e-1 * Above, 0.45e-9},
    {1e-2 * Above, 0.45e-10},
    {1e-3 * Above, 0.45e-11},
    {1e-4 * Above, 0.45e-12},
}};

double HalfGridMicro(double magnitude) {
    for (const Decade& decade : Decades) {
        if (magnitude >= decade.floor) {
            return decade.halfGridMicro;
        }
    }
    return 0;
}

} // namespace

namespace {

// The distance, in units of 0.000001, from a magnitude in the fast range to
// the nearest multiple of 0.000001, and that magnitude in the same units.
struct GridDistance {
    double micro;
    double distance;
};

GridDistance DistanceToGrid(double magnitude) {
    const double micro = magnitude * Micro;
    return {micro, std::fabs(micro - ((micro + IntegerRounder) - IntegerRounder))};
}

bool InFastRange(double magnitude) {
    return magnitude >= FastScaleLow && magnitude < FastScaleHigh;
}

} // namespace

// In the fast range the 15-digit text of a scale has at most 6 decimals
// exactly when the rounded value is a multiple of 0.000001. A value farther
// from every multiple than rounding can move it is rejected; one nearer to a
// multiple than half the grid spacing rounds onto it and is accepted; the
// narrow band between goes to the text rule.
bool IsScaleUsableFast(double scale) {
    const double magnitude = std::fabs(scale);
    if (!InFastRange(magnitude)) {
        return IsScaleUsable(scale);
    }
    const GridDistance grid = DistanceToGrid(magnitude);
    if (grid.distance > FarFromGrid * grid.micro) {
        return false;
    }
    if (grid.distance + ProductError * grid.micro < HalfGridMicro(magnitude)) {
        return true;
    }
    return IsScaleUsable(scale);
}

// The same rejection with room for three more units in the last place, so
// that it can be asked before the division with radius * (1 / Inner).
bool MayBeUsableScale(double nearScale) {
    const double magnitude = std::fabs(nearScale);
    if (!(magnitude >= FastScaleLow * NearRoom && magnitude < FastScaleHigh / NearRoom)) {
        return true;
    }
    const GridDistance grid = DistanceToGrid(magnitude);
    return grid.distance <= NearFromGrid * grid.micro;
}

namespace {

// ---------------------------------------------------------------- bounds

// A computed radius exceeds the exact product of the ratios by far less
// than this per step.
constexpr double GrowthMargin = 1e-9;
// A chain is cut only when it cannot come within twice the match tolerance.
constexpr double ReachSlack = 2 * MatchTolerance;
constexpr double WindowMargin = 1e-9;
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

// The radii x for which x * product may lie within the match tolerance of
// the target; everything when the product is 0 and 0 itself matches.
struct Window {
    double low;
    double high;
};

bool WindowFor(double target, double product, Window& window) {
    if (product == 0) {
        window = {-std::numeric_limits<double>::infinity(),
                  std::numeric_limits<double>::infinity()};
        return std::fabs(target) < ReachSlack;
    }
    double low = (target - ReachSlack) / product;
    double high = (target + ReachSlack) / product;
    if (low > high) {
        std::swap(low, high);
    }
    window = {low - std::fabs(low) * WindowMargin, high + std::fabs(high) * WindowMargin};
    return true;
}

// The radii from which some product of at most a given number of ratios
// reaches the target: sorted, merged windows.
class ClosingRadii {
public:
    void Build(double target, const std::vector<double>& products) {
        windows_.clear();
        windows_.reserve(products.size());
        for (double product : products) {
            Window window{};
            if (WindowFor(target, product, window)) {
                windows_.push_back(window);
            }
        }
        std::sort(windows_.begin(), windows_.end(),
                  [](const Window& a, const Window& b) { return a.low < b.low; });
        std::size_t kept = 0;
        for (const Window& window : windows_) {
            if (kept > 0 && window.low <= windows_[kept - 1].high) {
                windows_[kept - 1].high = std::max(windows_[kept - 1].high, window.high);
            } else {
                windows_[kept++] = window;
            }
        }
        windows_.resize(kept);
        BuildBuckets();
    }

    bool Contains(double radius) const {
        const std::size_t bucket = BucketOf(radius);
        const auto after =
            std::upper_bound(windows_.begin() + firstInBucket_[bucket],
                             windows_.begin() + firstInBucket_[bucket + 1], radius,
                             [](double value, const Window& window) { return value < window.low; });
        return after != windows_.begin() && radius <= (after - 1)->high;
    }

private:
    // Equal-width buckets over the low ends narrow the binary search to a
    // few windows. BucketOf never decreases as the radius grows, so the
    // windows whose low end is at most a radius always end in its bucket.
    void BuildBuckets() {
        const double span = windows_.empty() ? 0 : windows_.back().low - windows_.front().low;
        buckets_ = std::isfinite(span) && span > 0 ? windows_.size() : 1;
        base_ = windows_.empty() ? 0 : windows_.front().low;
        perBucket_ = buckets_ > 1 ? static_cast<double>(buckets_) / span : 0;
        firstInBucket_.assign(buckets_ + 1, 0);
        for (const Window& window : windows_) {
            ++firstInBucket_[BucketOf(window.low) + 1];
        }
        for (std::size_t b = 1; b <= buckets_; ++b) {
            firstInBucket_[b] += firstInBucket_[b - 1];
        }
    }

    std::size_t BucketOf(double radius) const {
        const double position = (radius - base_) * perBucket_;
        if (!(position > 0)) {
            return 0;
        }
        const auto last = static_cast<double>(buckets_ - 1);
        return position >= last ? buckets_ - 1 : static_cast<std::size_t>(position);
    }

    std::vector<Window> windows_;
    std::vector<std::uint32_t> firstInBucket_; // windows in the buckets before
    std::size_t buckets_ = 1;
    double base_ = 0;
    double perBucket_ = 0;
};

// Radii, by their exact bits, below which nothing matched, each with the
// most primitives that were still allowed there (fewer give nothing too).
// The table grows by doubling up to 32 MB and then keeps what it holds; it
// lives for one search.
class DeadStates {
public:
    bool IsDead(double radius, int steps) const {
        return cells_ && cells_[Find(Key(radius))].steps >= steps;
    }

    void MarkDead(double radius, int steps) {
        if (used_ >= limit_ && !Grow()) {
            return;
        }
        const std::uint64_t key = Key(radius);
        Cell& cell = cells_[Find(key)];
        if (cell.steps == 0) {
            cell.key = key;
            ++used_;
        }
        cell.steps = std::max(cell.steps, steps);
    }

private:
    struct Cell {
        std::uint64_t key = 0;
        int steps = 0; // 0: empty
    };
    static constexpr int FirstBits = 12;
    static constexpr int LastBits = 21; // 2^21 cells of 16 bytes: 32 MB

    static std::uint64_t Key(double radius) { return std::bit_cast<std::uint64_t>(radius); }

    // The cell holding the key, or the empty cell where it would go.
    std::size_t Find(std::uint64_t key) const {
        auto at = static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ULL) >> (64 - bits_));
        while (cells_[at].steps != 0 && cells_[at].key != key) {
            at = (at + 1) & mask_;
        }
        return at;
    }

    bool Grow() {
        if (bits_ == LastBits) {
            return false;
        }
        const std::size_t oldSize = cells_ ? mask_ + 1 : 0;
        const std::unique_ptr<Cell[]> old = std::move(cells_);
        bits_ = bits_ == 0 ? FirstBits : bits_ + 1;
        mask_ = (std::size_t{1} << bits_) - 1;
        limit_ = (mask_ + 1) / 4 * 3;
        cells_ = std::make_unique<Cell[]>(mask_ + 1);
        for (std::size_t i = 0; i < oldSize; ++i) {
            if (old[i].steps != 0) {
                cells_[Find(old[i].key)] = old[i];
            }
        }
        return true;
    }

    std::unique_ptr<Cell[]> cells_;
    int bits_ = 0;
    std::size_t mask_ = 0;
    std::size_t used_ = 0;
    std::size_t limit_ = 0;
};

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
    if (windows_) {
        BuildClosing(1);
    }
}

// The products of 1..left ratios taken from `from` on (each multiset once).
void AppendProducts(const std::vector<double>& ratios, std::size_t from, int left, double product,
                    std::vector<double>& out) {
    for (std::size_t i = from; i < ratios.size(); ++i) {
        const double next = product * ratios[i];
        out.push_back(next);
        if (left > 1) {
            AppendProducts(ratios, i, left - 1, next, out);
        }
    }
}

// The number of multisets of 1..steps out of `kinds`: C(kinds + steps, steps) - 1.
std::int64_t ProductCount(std::size_t kinds, int steps) {
    double count = 1;
    for (int k = 1; k <= steps; ++k) {
        count = count * static_cast<double>(kinds + static_cast<std::size_t>(k)) / k;
    }
    return count > static_cast<double>(MaxClosingProducts)
               ? std::numeric_limits<std::int64_t>::max()
               : static_cast<std::int64_t>(count) - 1;
}

void FastSearch::BuildClosing(int steps) {
    std::vector<double> products;
    products.reserve(static_cast<std::size_t>(ProductCount(distinct_.size(), steps)));
    AppendProducts(distinct_, 0, steps, 1.0, products);
    closing_[static_cast<std::size_t>(steps)].Build(target_, products);
    closingBuilt_ = steps;
    PlanClosing(steps + 1);
}

// Deeper sets are built only for searches that have already done as much
// work as building them takes, and only while they stay small.
void FastSearch::PlanClosing(int steps) {
    const std::int64_t count = ProductCount(distinct_.size(), steps);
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
