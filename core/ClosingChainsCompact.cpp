// The compact level of the closing chains: the level that outgrew the
// budget of the exact ones, kept as a filter over its points' integers in
// millionths and its windows. It answers "may close" for every radius in
// the window of any of its points, as the exact level would: every point
// that the exact level would keep goes into the filter (or, at NearOne
// millionths and above, into the windows), none is left out for want of
// room, and the filter refuses no point it took. Radii it takes besides
// only weaken the cut; that is why the level is the last, since its points
// cannot be stepped back from.
#include "core/ClosingChains.h"

#include "core/detail/ChainNumbers.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <span>
#include <utility>

namespace halvorn {

using namespace detail;

namespace {

// Points given to the filter at once: enough to group them by their part
// of it, few enough to take a few milliseconds.
constexpr std::size_t DrainPiece = std::size_t{1} << 20;
static_assert(DrainPiece * sizeof(double) <= ClosingChains::BuildingSpanBytes / 2);

} // namespace

// For about `points` points of the level's own, all the room when that is
// 0. The filter takes the points of the exact levels as well, so that the
// look-up for the last level asks it alone. It keeps half the room that
// the exact levels leave of KeptBytes for the level's windows.
bool ClosingChains::StartCompact(std::size_t points, Pacer& pacer) {
    std::size_t held = 0;
    for (const Level& level : levels_) {
        held += level.points.size();
    }
    const std::size_t room = KeptBytes - std::min(KeptBytes, Bytes());
    const std::size_t bytes =
        PointFilter::BytesFor(points == 0 ? 0 : points + held, std::min(CompactBytes, room / 2));
    if (bytes == 0) {
        return false;
    }
    filter_.Reset(bytes);
    for (const Level& level : levels_) {
        for (const double point : level.points) {
            filter_.Add(point);
            if (pacer.Step()) {
                return false;
            }
        }
    }
    return true;
}

// The same points as Finish keeps, less the test against the known ones,
// which the filter does not need; in pieces, with a look at the pacer
// between them.
bool ClosingChains::Drain(Level& level, const Window& reach, Pacer& pacer) {
    std::vector<double>& points = level.points;
    for (std::size_t first = 0; first < points.size(); first += DrainPiece) {
        const std::size_t end = std::min(points.size(), first + DrainPiece);
        std::size_t kept = first;
        for (std::size_t i = first; i < end; ++i) {
            const double point = points[i];
            if (!MayServe(point, reach)) {
                continue;
            }
            if (std::fabs(point) < NearOne) {
                points[kept++] = point;
            } else if (level.spans.size() < spanLimit_) {
                level.spans.push_back(PointWindow(point));
            } else {
                return false;
            }
        }
        if (pacer.Step(static_cast<std::int64_t>(end - first)) ||
            !filter_.AddAll(std::span<const double>(points).subspan(first, kept - first), scratch_,
                            pacer)) {
            return false;
        }
    }
    points.clear();
    return true;
}

bool ClosingChains::FinishCompact(Level& level, const Window& reach, Pacer& pacer) {
    if (!Drain(level, reach, pacer) || pacer.Check() || !SortByLow(level.spans, pacer)) {
        return false;
    }
    std::vector<double>().swap(scratch_);
    std::vector<Window>& far = level.spans;
    KeepServing(far, reach);
    AddEarlierWindows(far);
    if (pacer.Check() || Bytes() + far.size() * ClosingRadii::ExactBytesPerWindow > KeptBytes) {
        return false;
    }
    ClosingRadii windows;
    if (!windows.Build(std::move(far), pacer)) {
        return false;
    }
    far_.push_back(std::move(windows));
    compact_ = true;
    return !pacer.Check();
}

} // namespace halvorn
