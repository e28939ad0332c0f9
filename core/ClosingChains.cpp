#include "core/ClosingChains.h"

#include "core/Numbers.h"
#include "core/ScaleGrid.h"
#include "core/Search.h"
#include "core/detail/ChainNumbers.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <span>
#include <utility>

namespace halvorn {
namespace {

using namespace detail;

// Room for the roundings of the sizes that a search reaches.
constexpr double ReachRoom = 1e-9;
// A level stops once it has found this many times more points than it may
// keep, repeats included.
constexpr std::size_t RawPerLimit = 8;
// What a level costs, in candidates of the search: a point's step back a
// fifth of one, a window's four (its scales are counted or listed, and
// its windows widened and sorted), each radius found eight fifths (kept,
// looked up, sorted). Measured on searches whose levels reach millions.
constexpr double PointStepCost = 0.2;
constexpr double WindowStepCost = 4;
constexpr double FoundCost = 1.6;
// Points stepped back from at once between two looks at the pacer.
constexpr std::size_t PointsPerPiece = std::size_t{1} << 10;
constexpr std::int64_t WindowWork = 64;
// Points that a compact level gathers before it gives them to its filter.
constexpr std::size_t CompactPiece = std::size_t{1} << 20;

} // namespace

bool ClosingChains::Start(double from, double target, int maximum, std::vector<ChainStep> steps,
                          Int16 decimals) {
    levels_.clear();
    far_.clear();
    known_.Clear();
    filter_.Clear();
    compact_ = false;
    pointLimit_ = std::numeric_limits<std::size_t>::max();
    spanLimit_ = pointLimit_;
    overflow_ = false;
    if (!std::isfinite(target) || !std::isfinite(from)) {
        return false;
    }
    from_ = from;
    target_ = target;
    maximum_ = maximum;
    decimals_ = std::clamp<Int16>(decimals, 0, MaxScaleDecimals);
    gridStep_ = 1;
    for (int d = decimals_; d < MaxScaleDecimals; ++d) {
        gridStep_ *= 10;
    }
    std::sort(steps.begin(), steps.end(), [](const ChainStep& a, const ChainStep& b) {
        return a.inner != b.inner ? a.inner < b.inner : a.outer < b.outer;
    });
    steps.erase(std::unique(steps.begin(), steps.end(),
                            [](const ChainStep& a, const ChainStep& b) {
                                return a.inner == b.inner && a.outer == b.outer;
                            }),
                steps.end());
    steps_.clear();
    fewest_ = std::numeric_limits<double>::infinity();
    most_ = 0;
    for (const ChainStep& step : steps) {
        steps_.push_back({step.inner, step.outer, 1 / step.outer,
                          std::min(NearOne, LargestPoint / step.inner / 2)});
        fewest_ = std::min(fewest_, std::fabs(step.outer) / step.inner);
        most_ = std::max(most_, std::fabs(step.outer) / step.inner);
    }
    // A match is a computed |target - z| below the tolerance, one rounding
    // from the exact difference: the window reaches Relative beyond the
    // tolerance and the target, and no further, so that radii that only
    // come near the target are cut at once.
    const double room = std::fabs(target) * Relative + MatchTolerance * Relative;
    const Window match{ClampToFinite(target - MatchTolerance - room),
                       ClampToFinite(target + MatchTolerance + room)};
    Level level;
    for (const Step& step : steps_) {
        if (!AddBefore(match, step, level)) {
            return false;
        }
    }
    Pacer idle;
    if (Finish(level, std::numeric_limits<std::size_t>::max(), idle) != Outcome::Built) {
        return false;
    }
    foundPerWork_ = static_cast<double>(found_) / static_cast<double>(steps_.size());
    return true;
}

bool ClosingChains::Extend(std::size_t limit) {
    Pacer idle;
    return Extend(limit, idle);
}

// A level under construction turns compact as soon as it outgrows its
// budget: the points found so far go into the filter, and so does every
// later piece of them once stepped back from. Its points are held in one
// block as large as the budget (a step back from a large radius can find
// hundreds of them), its windows in one as large as one a window and step
// makes them (within the budget); only what is written takes memory, so
// that neither is often moved as it fills. A point that a full level could
// not take is lost, and the level is then built anew in the compact form.
bool ClosingChains::Extend(std::size_t limit, Pacer& pacer) {
    if (compact_) {
        return false;
    }
    const std::int64_t work = NextWork();
    Outcome outcome = BuildLevel(limit, pacer, false);
    if (outcome == Outcome::Outgrown) {
        outcome = BuildLevel(limit, pacer, true);
    }
    if (!compact_) {
        filter_.Clear();
    }
    if (outcome == Outcome::Built) {
        foundPerWork_ =
            static_cast<double>(found_) / static_cast<double>(std::max<std::int64_t>(work, 1));
    }
    return outcome == Outcome::Built;
}

// Points lost to a full level are found again in the compact form; windows
// that outgrow their budget outgrow it in either form.
ClosingChains::Outcome ClosingChains::Overflowed(bool compact, const Level& level) const {
    return compact || level.spans.size() >= spanLimit_ ? Outcome::Failed : Outcome::Outgrown;
}

ClosingChains::Outcome ClosingChains::BuildLevel(std::size_t limit, Pacer& pacer, bool compact) {
    const Level& last = levels_.back();
    pointLimit_ = std::min(RawPerLimit * limit, BuildingPointBytes / sizeof(double));
    spanLimit_ = std::min(RawPerLimit * limit, BuildingSpanBytes / sizeof(Window));
    overflow_ = false;
    if (SpansOutgrow(last.spans, pacer)) {
        return Outcome::Failed; // in either form
    }
    const Window reach = Reach(Levels() + 1);
    const auto turnCompact = [&](std::size_t points) {
        compact = true;
        pointLimit_ = std::numeric_limits<std::size_t>::max();
        return StartCompact(points, pacer);
    };
    Level level;
    level.spans.reserve(std::min(spanLimit_, last.spans.size() * steps_.size()));
    const std::span<const double> points(last.points);
    if (compact) {
        if (!turnCompact(0)) {
            return Outcome::Failed;
        }
    } else {
        level.points.reserve(pointLimit_);
    }
    for (const Step& step : steps_) {
        if (step.outer == 0) {
            continue; // a step to 0, and no point is 0
        }
        if (!compact && level.points.size() + points.size() > pointLimit_) {
            // How many more the steps to come give is not known: the
            // filter takes all the room it may.
            if (!turnCompact(0) || !Drain(level, reach, pacer)) {
                return Outcome::Failed;
            }
            std::vector<double>().swap(level.points);
        }
        for (std::size_t first = 0; first < points.size(); first += PointsPerPiece) {
            AddBeforeAll(points.subspan(first, std::min(PointsPerPiece, points.size() - first)),
                         step, level);
            if (overflow_) {
                return Overflowed(compact, level);
            }
            if (pacer.Step(static_cast<std::int64_t>(PointsPerPiece)) ||
                (compact && level.points.size() >= CompactPiece && !Drain(level, reach, pacer))) {
                return Outcome::Failed;
            }
        }
    }
    // A window takes as long as many points: each counts as 64.
    for (const Window& span : last.spans) {
        for (const Step& step : steps_) {
            if (!AddBefore(span, step, level) || pacer.Step(WindowWork)) {
                return Outcome::Failed;
            }
            if (overflow_) {
                return Overflowed(compact, level);
            }
        }
        if (compact && !Drain(level, reach, pacer)) {
            return Outcome::Failed;
        }
    }
    if (compact) {
        return FinishCompact(level, reach, pacer) ? Outcome::Built : Outcome::Failed;
    }
    const Outcome outcome = Finish(level, limit, pacer);
    if (outcome != Outcome::Outgrown) {
        return outcome;
    }
    return StartCompact(level.points.size(), pacer) && FinishCompact(level, reach, pacer)
               ? Outcome::Built
               : Outcome::Failed;
}

std::size_t ClosingChains::BytesOf(const Level& level) {
    return level.points.capacity() * sizeof(double) + level.spans.capacity() * sizeof(Window);
}

std::size_t ClosingChains::Bytes() const {
    std::size_t bytes = 0;
    for (const Level& level : levels_) {
        bytes += BytesOf(level);
    }
    for (const ClosingRadii& far : far_) {
        bytes += far.Bytes();
    }
    return bytes + filter_.Bytes();
}

std::int64_t ClosingChains::NextWork() const {
    const Level& last = levels_.back();
    return static_cast<std::int64_t>((last.points.size() + last.spans.size()) * steps_.size());
}

std::int64_t ClosingChains::NextCost() const {
    const Level& last = levels_.back();
    const auto steps = static_cast<double>(steps_.size());
    const double pointSteps = static_cast<double>(last.points.size()) * steps;
    const double windowSteps = static_cast<double>(last.spans.size()) * steps;
    const double found = (pointSteps + windowSteps) * foundPerWork_;
    return static_cast<std::int64_t>(pointSteps * PointStepCost + windowSteps * WindowStepCost +
                                     found * FoundCost);
}

std::size_t ClosingChains::Newest() const {
    return levels_.back().points.size() + levels_.back().spans.size();
}

// A radius in the window of a point below NearOne millionths has that
// point as its nearest integer in millionths; the others are in far_. The
// compact level answers for every point alone.
void ClosingChains::Prefetch(double radius, int steps) const {
    const double micro = radius * Micro;
    if (std::fabs(micro) < 2 * NearOne) {
        const double point = scale_grid::NearestSmall(micro);
        if (steps > static_cast<int>(levels_.size())) {
            filter_.Prefetch(point);
        } else {
            known_.Prefetch(point);
        }
    }
}

bool ClosingChains::MayClose(double radius, int steps) const {
    const double micro = radius * Micro;
    if (std::fabs(micro) < 2 * NearOne) {
        const double point = scale_grid::NearestSmall(micro);
        if (steps > static_cast<int>(levels_.size())) {
            if (filter_.MayHold(point)) {
                return true;
            }
        } else {
            const int level = known_.LevelOf(point);
            if (level != 0 && level <= steps) {
                return true;
            }
        }
    }
    const ClosingRadii& far = far_[static_cast<std::size_t>(steps - 1)];
    return far.WindowCount() != 0 && far.Contains(radius);
}

// Keeps the points not known from an earlier level. Radii at or above the
// target are never descended from, so no chain passes through them.
//
// A radius that no search can reach with at least k steps left is of no
// use at level k, nor are the radii before it at level k + 1, which it
// would reach with k + 1 left; so it is known but not kept.
//
// A point that the table of known points has no room for ends the exact
// levels: without it, the look-up would take a point of a later level for
// one of an earlier. It is kept in the level's points all the same, which
// then go to the compact form; so are the points of a level that outgrows
// its budget here (Outgrown).
ClosingChains::Outcome ClosingChains::Finish(Level& level, std::size_t limit, Pacer& pacer) {
    const int k = Levels() + 1;
    found_ = level.points.size() + level.spans.size();
    const Window reach = Reach(k);
    std::vector<double>& fresh = level.points; // kept in place
    std::size_t kept = 0;
    for (double point : level.points) {
        if (MayServe(point, reach) && (known_.Insert(point, k, pacer) || known_.Full())) {
            fresh[kept++] = point;
        }
        if (pacer.Step()) {
            return Outcome::Failed;
        }
    }
    fresh.resize(kept);
    if (pacer.Check() || !SortByLow(level.spans, pacer)) {
        return Outcome::Failed;
    }
    KeepServing(level.spans, reach);
    if (pacer.Check()) {
        return Outcome::Failed;
    }
    if (known_.Full() || fresh.size() + level.spans.size() > limit) {
        return Outcome::Outgrown;
    }
    std::vector<Window> far = level.spans;
    for (double point : fresh) {
        if (std::fabs(point) >= NearOne) {
            far.push_back(PointWindow(point));
        }
    }
    if (pacer.Check()) {
        return Outcome::Failed;
    }
    AddEarlierWindows(far);
    const std::size_t bytes = fresh.size() * sizeof(double) + level.spans.size() * sizeof(Window) +
                              far.size() * ClosingRadii::ExactBytesPerWindow;
    if (pacer.Check()) {
        return Outcome::Failed;
    }
    if (Bytes() + bytes > KeptBytes) {
        return Outcome::Outgrown;
    }
    ClosingRadii windows;
    if (!windows.Build(std::move(far), pacer)) {
        return Outcome::Failed;
    }
    far_.push_back(std::move(windows));
    level.spans.shrink_to_fit();
    level.points.shrink_to_fit();
    levels_.push_back(std::move(level));
    return pacer.Check() ? Outcome::Failed : Outcome::Built;
}

// A radius of the window of a point may serve only below the target and
// within the sizes that a search reaches.
bool ClosingChains::MayServe(double point, const Window& reach) const {
    const double radius = point / Micro;
    const double room = std::fabs(radius) * Relative + Absolute;
    const Window window{radius - room, radius + room};
    return window.low < target_ && InReach(window, reach);
}

// The windows of a level, sorted by their low ends, less those that cannot
// serve, merged.
void ClosingChains::KeepServing(std::vector<Window>& spans, const Window& reach) const {
    spans.erase(std::partition_point(spans.begin(), spans.end(),
                                     [this](const Window& w) { return w.low < target_; }),
                spans.end());
    spans.erase(std::remove_if(spans.begin(), spans.end(),
                               [&](const Window& w) { return !InReach(w, reach); }),
                spans.end());
    MergeSorted(spans);
}

// A level's windows in far_ answer for the earlier levels too.
void ClosingChains::AddEarlierWindows(std::vector<Window>& far) const {
    if (!far_.empty()) {
        const std::vector<Window>& before = far_.back().Windows();
        far.insert(far.end(), before.begin(), before.end());
    }
}

// The sizes of the radii that a search reaches in 1 to maximum - k steps:
// each step multiplies a size by |outer| / inner up to two roundings, far
// less than the room left here.
Window ClosingChains::Reach(int level) const {
    double low = std::fabs(from_);
    double high = low;
    Window reach{std::numeric_limits<double>::infinity(), 0};
    for (int steps = 1; steps <= maximum_ - level; ++steps) {
        low *= fewest_;
        high *= most_;
        reach = {std::min(reach.low, low), std::max(reach.high, high)};
    }
    return {reach.low * (1 - ReachRoom) - Absolute, reach.high * (1 + ReachRoom) + Absolute};
}

} // namespace halvorn
