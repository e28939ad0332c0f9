#include "core/ClosingChains.h"

#include "core/Numbers.h"
#include "core/ScaleGrid.h"
#include "core/Search.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <span>
#include <utility>

namespace halvorn {
namespace {

// Why no radius from which a chain closes is left out, at any magnitude.
// With u = 2^-53, each operation rounds its exact result v to v(1 + d) + e,
// |d| <= u, and |e| <= 2^-1075 only where the result is subnormal. A step
// from a finite radius y computes s = y / Inner and z = Outer * s, and its
// scale is usable only when the 15-digit value S of s is a value that
// ListUsableScales lists, with |s - S| <= 5e-15 |s|. For z in [L, H], s
// lies between L / Outer and H / Outer up to two roundings of each and an
// absolute 2^-1074, so S lies within 6e-15 of itself beyond them, and y,
// whose quotient by Inner rounds to s, within 6e-15 of Inner * S and an
// absolute 32767 * 2^-1074. Every window here is widened by Relative (far
// more than those 6e-15 and the roundings of its own computation) and by
// Absolute (far more than any absolute term); where the scales are too
// many to list, the window takes every radius whose scale lies in the
// widened range. A match leaves |target - z| below the tolerance up to
// one rounding, which the first level's widening covers the same way.
constexpr double Relative = 1e-13;
constexpr double Absolute = 1e-300;
// Room for the roundings of the sizes that a search reaches.
constexpr double ReachRoom = 1e-9;
// More usable scales than this in one range take one window for them all.
constexpr std::size_t MostListed = 64;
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

Window Widened(double low, double high) {
    low = ClampToFinite(low);
    high = ClampToFinite(high);
    return {ClampToFinite(low - std::fabs(low) * Relative - Absolute),
            ClampToFinite(high + std::fabs(high) * Relative + Absolute)};
}

// Scales from 1e-4 up to 1e9, of either sign, are usable exactly on the
// multiples of 0.000001; counted in millionths, they are integers.
constexpr double Micro = 1e6;
constexpr double MicroLow = 100;   // 1e-4 in millionths
constexpr double MicroHigh = 1e15; // 1e9
// Points are integers up to 2^53, where every integer is a double.
constexpr double LargestPoint = 9007199254740992.0;
// A scale reached from a point lies within twice Relative of one computed
// value; below NearOne millionths that leaves one integer to try.
constexpr double NearLow = 100.01;
constexpr double NearHigh = MicroHigh * (1 - 1e-12);
constexpr double NearOne = 1e12;
Window PointWindow(double point) {
    const double radius = point / Micro;
    return Widened(radius, radius);
}

} // namespace

bool ClosingChains::Start(double from, double target, int maximum, std::vector<ChainStep> steps,
                          Int16 decimals) {
    levels_.clear();
    far_.clear();
    known_.Clear();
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
    const double room = std::fabs(target) * Relative + MatchTolerance * (1 + Relative);
    const Window match{ClampToFinite(target - MatchTolerance - room),
                       ClampToFinite(target + MatchTolerance + room)};
    Level level;
    for (const Step& step : steps_) {
        if (!AddBefore(match, step, level)) {
            return false;
        }
    }
    Pacer idle;
    return Finish(level, std::numeric_limits<std::size_t>::max(),
                  static_cast<std::int64_t>(steps_.size()), idle);
}

bool ClosingChains::Extend(std::size_t limit) {
    Pacer idle;
    return Extend(limit, idle);
}

// A level under construction is given up as soon as it outgrows its
// budget. Its points are held in one block as large as the budget (a step
// back from a large radius can find hundreds of them), its windows in one
// as large as one a window and step makes them (within the budget); only
// what is written takes memory, so that neither is often moved as it fills.
bool ClosingChains::Extend(std::size_t limit, Pacer& pacer) {
    const Level& last = levels_.back();
    const std::int64_t work = NextWork();
    pointLimit_ = std::min(RawPerLimit * limit, BuildingPointBytes / sizeof(double));
    spanLimit_ = std::min(RawPerLimit * limit, BuildingSpanBytes / sizeof(Window));
    overflow_ = false;
    if (SpansOutgrow(last.spans, pacer)) {
        return false;
    }
    Level level;
    level.points.reserve(pointLimit_);
    level.spans.reserve(std::min(spanLimit_, last.spans.size() * steps_.size()));
    const std::span<const double> points(last.points);
    for (const Step& step : steps_) {
        if (step.outer == 0) {
            continue; // a step to 0, and no point is 0
        }
        if (level.points.size() + points.size() > pointLimit_) {
            return false;
        }
        for (std::size_t first = 0; first < points.size(); first += PointsPerPiece) {
            AddBeforeAll(points.subspan(first, std::min(PointsPerPiece, points.size() - first)),
                         step, level);
            if (overflow_ || pacer.Step(static_cast<std::int64_t>(PointsPerPiece))) {
                return false;
            }
        }
    }
    // A window takes as long as many points: each counts as 64.
    for (const Window& span : last.spans) {
        for (const Step& step : steps_) {
            if (!AddBefore(span, step, level) || overflow_ || pacer.Step(WindowWork)) {
                return false;
            }
        }
    }
    return Finish(level, limit, work, pacer);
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
    return bytes;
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
// point as its nearest integer in millionths; the others are in far_.
void ClosingChains::Prefetch(double radius) const {
    const double micro = radius * Micro;
    if (std::fabs(micro) < 2 * NearOne) {
        known_.Prefetch(scale_grid::NearestSmall(micro));
    }
}

bool ClosingChains::MayClose(double radius, int steps) const {
    const double micro = radius * Micro;
    if (std::fabs(micro) < 2 * NearOne) {
        const int level = known_.LevelOf(scale_grid::NearestSmall(micro));
        if (level != 0 && level <= steps) {
            return true;
        }
    }
    const ClosingRadii& far = far_[static_cast<std::size_t>(steps - 1)];
    return far.WindowCount() != 0 && far.Contains(radius);
}

// The common case of the next function for all points at once, without a
// branch: a point whose scale is a size that leaves one integer to try.
void ClosingChains::AddBeforeAll(std::span<const double> points, const Step& step, Level& out) {
    using scale_grid::NearestSmall;
    std::vector<double>& found = out.points;
    std::size_t n = found.size();
    found.resize(n + points.size());
    int others = 0;
    // At 6 decimals every millionth is on the grid, and the loop stays as
    // short as it can be.
    const auto collect = [&](auto onGrid) {
        for (double point : points) {
            const double scale = point * step.perOuter;
            const double size = std::fabs(scale);
            const double j = NearestSmall(scale);
            const int quick =
                static_cast<int>(size > NearLow) & static_cast<int>(size < step.fewHigh);
            others |= 1 - quick;
            found[n] = j * step.inner;
            n += static_cast<std::size_t>(
                quick & static_cast<int>(std::fabs(j - scale) <= size * (2 * Relative)) &
                static_cast<int>(onGrid(j)));
        }
    };
    if (gridStep_ == 1) {
        collect([](double) { return true; });
    } else {
        collect([this](double j) { return OnGrid(j); });
    }
    found.resize(n);
    if (others != 0) {
        for (double point : points) {
            const double size = std::fabs(point * step.perOuter);
            if (!(size > NearLow && size < step.fewHigh)) {
                AddBefore(point, step, out);
            }
        }
    }
}

// From a point the scale lies within 2 * Relative of point / outer in
// millionths (the point's window, the roundings of the step and of the
// 15-digit text); below NearOne that leaves one integer to try.
inline void ClosingChains::AddBefore(double point, const Step& step, Level& out) {
    using namespace scale_grid;
    const double scale = point * step.perOuter;
    const double size = std::fabs(scale);
    if (!(size > NearLow && size < NearHigh)) {
        AddBefore(PointWindow(point), step, out);
        return;
    }
    const double reach = size * (2 * Relative);
    if (size < NearOne) {
        const double j = NearestSmall(scale);
        if (std::fabs(j - scale) <= reach && OnGrid(j)) {
            AddPoint(j, step, out);
        }
        return;
    }
    const double first = RoundUpSmall(scale - reach);
    const double last = RoundDownSmall(scale + reach);
    for (double j = first; j <= last && !overflow_; ++j) {
        if (OnGrid(j)) {
            AddPoint(j, step, out);
        }
    }
}

inline bool ClosingChains::OnGrid(double j) const {
    return gridStep_ == 1 || scale_grid::NearestSmall(j / gridStep_) * gridStep_ == j;
}

// The radius of j millionths times the inner radius, as a point where it
// is one.
inline void ClosingChains::AddPoint(double j, const Step& step, Level& out) {
    if (Full(out)) {
        overflow_ = true;
        return;
    }
    const double before = j * step.inner;
    if (std::fabs(before) < LargestPoint) {
        out.points.push_back(before);
    } else {
        const double radius = j / Micro * step.inner;
        out.spans.push_back(Widened(radius, radius));
    }
}

// The scales whose step lands in a window, widened.
Window ClosingChains::ScalesInto(const Window& reached, const Step& step) {
    double low = reached.low / step.outer;
    double high = reached.high / step.outer;
    if (low > high) {
        std::swap(low, high);
    }
    return Widened(low, high);
}

bool ClosingChains::InMillionths(const Window& scales) {
    return (scales.low * Micro >= MicroLow && scales.high * Micro < MicroHigh) ||
           (scales.high * Micro <= -MicroLow && scales.low * Micro > -MicroHigh);
}

// The usable scales of a window in millionths, in units of the decimal
// budget: every integer from the first to the last.
std::pair<double, double> ClosingChains::MicroRun(const Window& scales) const {
    return {scale_grid::RoundUpSmall(scales.low * Micro / gridStep_),
            scale_grid::RoundDownSmall(scales.high * Micro / gridStep_)};
}

// Whether the next function surely takes one window for all the scales
// whose step lands in `reached`.
bool ClosingChains::TakesOneSpan(const Window& reached, const Step& step) const {
    if (step.outer == 0) {
        return false;
    }
    const Window scales = ScalesInto(reached, step);
    if (InMillionths(scales)) {
        const auto [first, last] = MicroRun(scales);
        return last - first >= static_cast<double>(MostListed);
    }
    return SurelyMoreUsableScales(scales.low, scales.high, MostListed, decimals_);
}

// Each window of the last level takes at least one window of the next for
// every step whose scales it cannot list; when those alone pass the limit,
// the level would outgrow it whatever else it found, and is given up at
// once. True then, or when the search was aborted.
bool ClosingChains::SpansOutgrow(std::span<const Window> spans, Pacer& pacer) const {
    if (spans.size() * steps_.size() <= spanLimit_) {
        return false;
    }
    std::size_t sure = 0;
    for (const Window& span : spans) {
        for (const Step& step : steps_) {
            sure += static_cast<std::size_t>(TakesOneSpan(span, step));
        }
        if (sure > spanLimit_ || pacer.Step()) {
            return true;
        }
    }
    return false;
}

// Any window: the scales whose step lands in it, listed where they are
// few, or one window for the radii of them all.
bool ClosingChains::AddBefore(const Window& reached, const Step& step, Level& out) {
    if (step.outer == 0) {
        return !(reached.low <= 0 && reached.high >= 0);
    }
    const Window scales = ScalesInto(reached, step);
    const bool micro = InMillionths(scales);
    scales_.clear();
    if (micro) {
        // Counted in units of the decimal budget, then back in millionths.
        const auto [first, last] = MicroRun(scales);
        for (double j = first; j <= last && scales_.size() <= MostListed; ++j) {
            scales_.push_back(j * gridStep_);
        }
    }
    if (micro ? scales_.size() > MostListed
              : !ListUsableScales(scales.low, scales.high, MostListed, scales_, decimals_)) {
        overflow_ = overflow_ || Full(out);
        out.spans.push_back(Widened(scales.low * step.inner, scales.high * step.inner));
        return true;
    }
    for (double scale : scales_) {
        if (Full(out)) {
            overflow_ = true;
            return true;
        }
        if (micro) {
            AddPoint(scale, step, out);
        } else {
            const double radius = scale * step.inner;
            out.spans.push_back(Widened(radius, radius));
        }
    }
    return true;
}

// Keeps the points not known from an earlier level. Radii at or above the
// target are never descended from, so no chain passes through them.
//
// A radius that no search can reach with at least k steps left is of no
// use at level k, nor are the radii before it at level k + 1, which it
// would reach with k + 1 left; so it is known but not kept.
//
// A point that the table of known points has no room for ends the level
// (and every later one): without it, the look-up would take a point of a
// later level for one of an earlier.
bool ClosingChains::Finish(Level& level, std::size_t limit, std::int64_t work, Pacer& pacer) {
    const int k = Levels() + 1;
    const std::size_t found = level.points.size() + level.spans.size();
    const Window reach = Reach(k);
    std::vector<double>& fresh = level.points; // kept in place
    std::size_t kept = 0;
    for (double point : level.points) {
        const double radius = point / Micro;
        const double room = std::fabs(radius) * Relative + Absolute;
        const Window window{radius - room, radius + room};
        if (window.low < target_ && InReach(window, reach) && known_.Insert(point, k, pacer)) {
            fresh[kept++] = point;
        }
        if (pacer.Step()) {
            return false;
        }
    }
    fresh.resize(kept);
    if (known_.Full() || pacer.Check() || !SortByLow(level.spans, pacer)) {
        return false;
    }
    const auto below = std::partition_point(level.spans.begin(), level.spans.end(),
                                            [this](const Window& w) { return w.low < target_; });
    level.spans.erase(below, level.spans.end());
    level.spans.erase(std::remove_if(level.spans.begin(), level.spans.end(),
                                     [&](const Window& w) { return !InReach(w, reach); }),
                      level.spans.end());
    MergeSorted(level.spans);
    if (fresh.size() + level.spans.size() > limit || pacer.Check()) {
        return false;
    }
    std::vector<Window> far = level.spans;
    for (double point : fresh) {
        if (std::fabs(point) >= NearOne) {
            far.push_back(PointWindow(point));
        }
    }
    if (pacer.Check()) {
        return false;
    }
    if (!far_.empty()) {
        const std::vector<Window>& before = far_.back().Windows();
        far.insert(far.end(), before.begin(), before.end());
    }
    const std::size_t bytes = fresh.size() * sizeof(double) + level.spans.size() * sizeof(Window) +
                              far.size() * ClosingRadii::ExactBytesPerWindow;
    if (Bytes() + bytes > KeptBytes || pacer.Check()) {
        return false;
    }
    ClosingRadii windows;
    if (!windows.Build(std::move(far), pacer)) {
        return false;
    }
    far_.push_back(std::move(windows));
    level.spans.shrink_to_fit();
    level.points.shrink_to_fit();
    levels_.push_back(std::move(level));
    foundPerWork_ =
        static_cast<double>(found) / static_cast<double>(std::max<std::int64_t>(work, 1));
    return !pacer.Check();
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

bool ClosingChains::InReach(const Window& window, const Window& reach) const {
    return (window.high >= reach.low && window.low <= reach.high) ||
           (window.low <= -reach.low && window.high >= -reach.high);
}

} // namespace halvorn
