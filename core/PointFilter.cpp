#include "core/PointFilter.h"

#include <algorithm>
#include <array>

namespace halvorn {
namespace {

constexpr std::size_t BitsPerPoint = 16;
// Below this the filter takes so many other points that it seldom cuts.
constexpr std::size_t FewestBitsPerPoint = 4;
constexpr std::size_t BlockBytes = 64;
// Points far apart take blocks far apart, and a filter is far larger than
// a cache: AddAll first puts the points in order of the top GroupBits of
// their blocks, so that the adds of each group fall in a few lines of the
// filter, and the groups pass over it in order.
constexpr int GroupBits = 12;
constexpr std::size_t FewestToGroup = 4096;

} // namespace

std::size_t PointFilter::BytesFor(std::size_t points, std::size_t bytes) {
    const std::size_t wanted = points == 0 ? bytes : points / 8 * BitsPerPoint;
    std::size_t size = 2 * BlockBytes;
    while (size * 2 <= bytes && size < wanted) {
        size *= 2;
    }
    if (size > bytes || size / FewestBitsPerPoint * 8 < points) {
        return 0;
    }
    return size;
}

bool PointFilter::AddAll(std::span<const double> points, std::vector<double>& scratch,
                         Pacer& pacer) {
    if (shift_ > 64 - GroupBits || points.size() < FewestToGroup) {
        for (const double point : points) {
            Add(point);
        }
        return !pacer.Step(static_cast<std::int64_t>(points.size()));
    }
    std::array<std::size_t, (std::size_t{1} << GroupBits) + 1> next{};
    for (const double point : points) {
        ++next[GroupOf(point, GroupBits) + 1];
        if (pacer.Step()) {
            return false;
        }
    }
    for (std::size_t g = 1; g < next.size(); ++g) {
        next[g] += next[g - 1];
    }
    scratch.resize(points.size());
    for (const double point : points) {
        scratch[next[GroupOf(point, GroupBits)]++] = point;
        if (pacer.Step()) {
            return false;
        }
    }
    for (const double point : scratch) {
        Add(point);
        if (pacer.Step()) {
            return false;
        }
    }
    return true;
}

void PointFilter::Reset(std::size_t bytes) {
    blocks_.assign(std::bit_floor(std::max<std::size_t>(2, bytes / sizeof(Block))), Block{});
    shift_ = 64 - std::countr_zero(blocks_.size());
}

} // namespace halvorn
