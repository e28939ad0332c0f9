// The walk of the pruned search. It walks the tree of the reference search
// (SearchShapes) in the same slot order and computes every scale and radius with the same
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
//  - in a family of whole multiples walked from a whole radius, where no
//    operation rounds, a radius that does not divide the target
//    (core/WholeMultiples.h);
//  - a radius with a number of primitives left that has already given
//    nothing (what lies below a depth depends only on its exact radius and
//    on how many primitives it may still add);
// and at the last depth it tries only the entries whose ratio lands near
// the target. Every window is worked out in real numbers and then widened
// by far more than the rounding of the few operations of a chain can move a
// radius (a few units in the last place per step), so no chain that the
// reference search would match is ever cut.
#include "core/detail/PrunedWalk.h"

#include "core/ScaleGrid.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>
#include <vector>

namespace halvorn::detail {

// Stores the chain that the candidate closes; true when that was one past
// the limit, after which nothing more is shown.
bool PrunedWalk::Close(const Candidate& candidate, double scale, Int16 depth) {
    ShapeStack[depth] = {candidate.record->Name, angle_, scale, candidate.record->Inner,
                         candidate.record->Outer};
    StoreSolution(depth, kind_, limit_, status_, host_);
    if (AbortSearch) {
        Stop();
    }
    return stopped_;
}

void PrunedWalk::Descend(double radius, Int16 depth) {
    if (depth >= maximum_) {
        LastDepth(radius, depth);
        return;
    }
    const int stepsLeft = maximum_ - depth;
    CandidateList& tried = tried_[static_cast<std::size_t>(depth)];
    const int n = MayBeUsableAt(radius, tried);
    if (schedule_.FetchesAhead(stepsLeft)) {
        // The look-ups of all their outer radii in the cuts' tables are
        // set under way before the first is tried.
        for (int k = 0; k < n; ++k) {
            const Candidate& candidate =
                candidates_[static_cast<std::size_t>(tried[static_cast<std::size_t>(k)])];
            schedule_.Prefetch(candidate.outer * (radius / candidate.inner), stepsLeft);
        }
    }
    // The candidates that the quick test passes over are counted along
    // with the next one tried, so that the count reaches each one tried as
    // though every candidate were counted in turn.
    int counted = 0;
    for (int k = 0; k < n; ++k) {
        const int i = tried[static_cast<std::size_t>(k)];
        if (ShouldStop(i + 1 - counted)) {
            return;
        }
        counted = i + 1;
        const Candidate& candidate = candidates_[static_cast<std::size_t>(i)];
        const double scale = radius / candidate.inner;
        const double scaledOuter = candidate.outer * scale;
        if (NearTarget(scaledOuter) && SameRadius(target_, scaledOuter)) {
            if (IsScaleUsableQuick(scale, grid_) && Close(candidate, scale, depth)) {
                return;
            }
            continue;
        }
        // The exact scale test comes after the cheaper cuts that reject
        // most of the scales it would accept; the whole multiples, which
        // act on few families, are asked last, once for each descent.
        if (!(scaledOuter < target_) || !schedule_.MayReach(scaledOuter, stepsLeft) ||
            !IsScaleUsableQuick(scale, grid_) ||
            (stepsLeft >= MemoSteps && dead_.IsDead(scaledOuter, stepsLeft)) ||
            !whole_.MayLeadToTarget(scaledOuter)) {
            continue;
        }
        ShapeStack[depth] = {candidate.record->Name, angle_, scale, candidate.record->Inner,
                             candidate.record->Outer};
        const Int16 before = SolutionCount;
        ++counters_.descents;
        if (schedule_.NoteDescent(stepsLeft)) {
            pacer_.AlsoAt(schedule_.NextBuild());
        }
        Descend(scaledOuter, static_cast<Int16>(depth + 1));
        if (stopped_) {
            return;
        }
        if (stepsLeft >= MemoSteps && SolutionCount == before) {
            dead_.MarkDead(scaledOuter, stepsLeft, pacer_.Builds());
        }
    }
    static_cast<void>(ShouldStop(count_ - counted));
}

// The candidates, in slot order, whose scale radius * (1 / Inner) may be
// usable (MayBeUsableScale). The test of every candidate is one loop
// without branches, which the compiler vectorizes, when all their scales
// lie in the range where it decides them alone.
int PrunedWalk::MayBeUsableAt(double radius, CandidateList& found) {
    using namespace scale_grid;
    int n = 0;
    // Rounding keeps the order of the products, so every scale lies
    // between these two.
    const double fewest = std::fabs(radius * fewestPer_);
    const double most = std::fabs(radius * mostPer_);
    if (!(most >= QuickScaleLow * NearRoom) || !(fewest < QuickScaleHigh / NearRoom)) {
        // All beyond the range on one side, where the test lets every
        // scale through.
        for (int i = 0; i < count_; ++i) {
            found[static_cast<std::size_t>(i)] = static_cast<Int16>(i);
        }
        return count_;
    }
    if (!InNearRange(fewest) || !InNearRange(most)) {
        for (int i = 0; i < count_; ++i) {
            const double scale = radius * reciprocals_[static_cast<std::size_t>(i)];
            found[static_cast<std::size_t>(n)] = static_cast<Int16>(i);
            n += static_cast<int>(MayBeUsableScale(scale, grid_));
        }
        return n;
    }
    const auto pairs = (static_cast<unsigned>(count_) + 1U) & ~1U;
    for (unsigned i = 0; i < pairs; ++i) {
        excess_[i] = NearGridExcess(std::fabs(radius * reciprocals_[i]), grid_);
    }
    for (int i = 0; i < count_; ++i) {
        found[static_cast<std::size_t>(n)] = static_cast<Int16>(i);
        n += static_cast<int>(excess_[static_cast<std::size_t>(i)] <= 0);
    }
    return n;
}

// The last depth can only close chains, so only the entries whose ratio
// lands near the target are tried, in slot order.
void PrunedWalk::LastDepth(double radius, Int16 depth) {
    CandidateList found;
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
            IsScaleUsableQuick(scale, grid_) && Close(candidate, scale, depth)) {
            return;
        }
    }
}

// The candidates, in slot order, whose Outer * (radius / Inner) may lie
// within the match tolerance of the target; all of them when the radius is 0.
int PrunedWalk::MatchWindow(double radius, CandidateList& found) const {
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

bool PrunedWalk::Prepare() {
    if (!TakeCandidates()) {
        return false;
    }
    std::array<double, MaxShapes> ratios{};
    std::vector<ChainStep> steps;
    steps.reserve(static_cast<std::size_t>(count_));
    for (int i = 0; i < count_; ++i) {
        ratios[static_cast<std::size_t>(i)] = ratios_[static_cast<std::size_t>(i)].ratio;
        const Candidate& candidate = candidates_[static_cast<std::size_t>(i)];
        steps.push_back({candidate.inner, candidate.outer});
    }
    whole_ = WholeMultiples::Of(from_, target_, steps);
    schedule_.Prepare({ratios.data(), static_cast<std::size_t>(count_)}, std::move(steps));
    pacer_.AlsoAt(schedule_.NextBuild());
    return true;
}

bool PrunedWalk::TakeCandidates() {
    const Int16 slots = ShapeCounts[kind_][angle_];
    if (slots > MaxShapes) {
        return false;
    }
    for (int slot = 1; slot <= slots; ++slot) {
        const ShapeRecord& record = Shapes[kind_][angle_][slot];
        if (IsEmptySlot(record) || (!includeNew_ && record.IsNew)) {
            continue;
        }
        if (record.Inner < 1) {
            return false;
        }
        const Candidate candidate{&record, static_cast<double>(record.Inner),
                                  static_cast<double>(record.Outer)};
        ratios_[static_cast<std::size_t>(count_)] = {candidate.outer / candidate.inner,
                                                     static_cast<Int16>(count_)};
        reciprocals_[static_cast<std::size_t>(count_)] = 1.0 / record.Inner;
        candidates_[static_cast<std::size_t>(count_++)] = candidate;
    }
    reciprocals_[static_cast<std::size_t>(count_)] = 0; // the pair of an odd last one
    if (count_ != 0) {
        const auto [fewest, most] =
            std::minmax_element(reciprocals_.begin(), reciprocals_.begin() + count_);
        fewestPer_ = *fewest;
        mostPer_ = *most;
    }
    std::sort(ratios_.begin(), ratios_.begin() + count_,
              [](const RatioEntry& a, const RatioEntry& b) { return a.ratio < b.ratio; });
    return true;
}

// A build that falls due is followed by a yield, so that the window is
// given its events as soon as the build is done.
bool PrunedWalk::OnEvent() {
    const bool built = schedule_.BuildDue();
    const bool aborted = pacer_.Event(built);
    pacer_.AlsoAt(schedule_.NextBuild());
    if (aborted) {
        Stop();
    }
    return stopped_;
}

} // namespace halvorn::detail
