#include "core/PointFilter.h"

#include <algorithm>

namespace halvorn {
namespace {

constexpr std::size_t BitsPerPoint = 16;
// Below this the filter takes so many other points that it seldom cuts.
constexpr std::size_t FewestBitsPerPoint = 4;
constexpr std::size_t BlockBytes = 64;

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

void PointFilter::Reset(std::size_t bytes) {
    blocks_.assign(std::bit_floor(std::max<std::size_t>(2, bytes / sizeof(Block))), Block{});
    shift_ = 64 - std::countr_zero(blocks_.size());
}

} // namespace halvorn
