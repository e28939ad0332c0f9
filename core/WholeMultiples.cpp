#include "core/WholeMultiples.h"

#include "core/Search.h"

#include <bit>
#include <cmath>
#include <numeric>

namespace halvorn {
namespace {

// Whole numbers up to here fit the arithmetic below with room to spare.
constexpr double WholeLimit = 0x1p62;

bool IsWhole(double value) {
    return value >= 1 && value < WholeLimit && std::floor(value) == value;
}

} // namespace

WholeMultiples WholeMultiples::Of(double from, double target, std::span<const ChainStep> entries) {
    WholeMultiples cut;
    if (entries.empty() || !IsWhole(from) || !(target > 0 && target < WholeLimit)) {
        return cut;
    }
    const auto start = static_cast<std::uint64_t>(from);
    std::uint64_t divisor = 1; // the least common multiple of the inner radii
    for (const ChainStep& entry : entries) {
        if (!IsWhole(entry.inner) || !IsWhole(entry.outer) || entry.outer < entry.inner ||
            std::fmod(entry.outer, entry.inner) != 0) {
            return cut;
        }
        const auto inner = static_cast<std::uint64_t>(entry.inner);
        const std::uint64_t part = divisor / std::gcd(divisor, inner);
        if (part > start / inner) {
            return cut; // beyond the start, which it must divide
        }
        divisor = part * inner;
    }
    if (start % divisor != 0 || !(target < std::ldexp(1.0, 53 + std::countr_zero(divisor)))) {
        return cut;
    }
    cut.active_ = true;
    const double nearest = std::round(target);
    if (std::fabs(target - nearest) < MatchTolerance) {
        cut.wholeTarget_ = static_cast<std::uint64_t>(nearest);
    }
    return cut;
}

} // namespace halvorn
