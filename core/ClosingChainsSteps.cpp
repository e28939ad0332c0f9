// The closing chains' steps back: from a point or a window of one level to
// the points and windows of the next, one entry at a time.
#include "core/ClosingChains.h"

#include "core/ScaleGrid.h"
#include "core/detail/ChainNumbers.h"

#include <cmath>
#include <cstdint>
#include <span>
#include <utility>

namespace halvorn {

using namespace detail;

namespace {

// More usable scales than this in one range take one window for them all.
constexpr std::size_t MostListed = 64;

} // namespace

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
// once. True then, or when the search was aborted. The windows of the
// largest radii hold the most scales, so they are counted first.
bool ClosingChains::SpansOutgrow(std::span<const Window> spans, Pacer& pacer) const {
    if (spans.size() * steps_.size() <= spanLimit_) {
        return false;
    }
    std::size_t sure = 0;
    for (auto it = spans.rbegin(); it != spans.rend(); ++it) {
        const Window& span = *it;
        for (const Step& step : steps_) {
            sure += static_cast<std::size_t>(TakesOneSpan(span, step));
        }
        if (sure > spanLimit_ || pacer.Step(static_cast<std::int64_t>(steps_.size()))) {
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

} // namespace halvorn
