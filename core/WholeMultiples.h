// The cut of a family of whole multiples: every entry's outer radius a whole
// multiple of its inner radius (a ratio N = Outer / Inner of 1, 2, 3...),
// walked from a whole radius that every inner radius divides.
//
// Why the chains of such a family are exact. Let g be the least common
// multiple of the inner radii, 2^z the largest power of two dividing g, and
// B = 2^(53 + z). A double holds every multiple of 2^z below B exactly.
// Take a radius r of the walk: a whole multiple of g, held exactly, below the
// target. For an entry (I, N I):
//  - the scale r / I is a whole number whose odd part divides that of r, so
//    it is a double and the division is exact;
//  - N I * (r / I) = N r is again a multiple of g; below B it is exact, and
//    at or beyond B its rounding is at least B, beyond the target and more
//    than the tolerance away from it.
// From the start on, every radius that the walk descends to and every radius
// it compares with the target is therefore the start times a product of
// ratios, computed without rounding: a whole number. A whole number lies
// within the match tolerance (far below 1/2) of the target only when it is
// the one whole number T nearest to the target, and only if that one is
// close enough. A chain through a radius r ends at r times a whole number,
// so it can match only if r divides T: every other radius is cut, and all
// are when there is no such T.
//
// The cut holds only within these bounds; Of gives an inactive cut, which
// drops nothing, for every family, start or target outside them.
#pragma once

#include "core/ChainStep.h"

#include <cstdint>
#include <span>

namespace halvorn {

class WholeMultiples {
public:
    // The cut for a walk from `from` to `target` over these entries.
    static WholeMultiples Of(double from, double target, std::span<const ChainStep> entries);

    bool Active() const { return active_; }
    // False when no chain through this radius can match. Asked only of the
    // radii the walk descends to, below the target: for an active cut these
    // are exact whole numbers, none of them 0.
    bool MayLeadToTarget(double radius) const {
        return !active_ ||
               (wholeTarget_ != 0 && wholeTarget_ % static_cast<std::uint64_t>(radius) == 0);
    }

private:
    bool active_ = false;
    std::uint64_t wholeTarget_ = 0; // 0 when no whole number is near enough
};

} // namespace halvorn
