// The quick form of the usable-scale rule that the pruned search asks for
// every candidate: most scales are decided by their distance to the grid
// of their decimal budget (0.000001 at 6 decimals), without writing their
// text. The common paths are inline, since the search asks them millions
// of times.
#pragma once

#include "core/Search.h"

#include <cmath>
#include <cstddef>
#include <vector>

namespace halvorn {
namespace scale_grid {

// Fixed notation, and a 15-digit grid no coarser than 0.000001, hold for
// every scale in this range (rounding cannot leave it).
inline constexpr double QuickScaleLow = 2e-4;
inline constexpr double QuickScaleHigh = 1e7;
inline constexpr double Micro = 1e6;
// Rounding to 15 digits moves a value by at most 5e-15 of itself; with the
// error of the product by 1e6 that stays below 6e-15.
inline constexpr double FarFromGrid = 6e-15;
inline constexpr double ProductError = 2.3e-16;
// A scale computed as radius * (1 / Inner) lies within three units in the
// last place of radius / Inner, which moves it by less than 4e-16 of itself.
inline constexpr double NearFromGrid = 7e-15;
inline constexpr double NearRoom = 1 + 1e-12;
// Adding and taking away 2^52 rounds a smaller positive double to the
// nearest integer, halves to even, without a library call.
inline constexpr double IntegerRounder = 4503599627370496.0;

// Adding and taking away 1.5 * 2^52 rounds a double below 2^51 in size to
// the nearest integer, of either sign.
inline constexpr double SignedRounder = 6755399441055744.0;

inline double NearestSmall(double value) {
    return (value + SignedRounder) - SignedRounder;
}
inline double RoundUpSmall(double value) {
    const double nearest = NearestSmall(value);
    return nearest < value ? nearest + 1 : nearest;
}
inline double RoundDownSmall(double value) {
    const double nearest = NearestSmall(value);
    return nearest > value ? nearest - 1 : nearest;
}

// The distance, in units of the grid (0.000001 at 6 decimals), from a
// magnitude in the quick range to the nearest multiple of the unit, and
// that magnitude in the same units.
struct GridDistance {
    double micro;
    double distance;
};

inline GridDistance DistanceToGrid(double magnitude, double units) {
    const double micro = magnitude * units;
    return {micro, std::fabs(micro - ((micro + IntegerRounder) - IntegerRounder))};
}

inline bool InQuickRange(double magnitude) {
    return magnitude >= QuickScaleLow && magnitude < QuickScaleHigh;
}

// Just below half the spacing of the 15-digit grid at a magnitude of the
// quick range, in units of 0.000001.
double HalfGridMicro(double magnitude);
// The rule for scales outside the quick range.
bool IsUsableOutsideQuickRange(double scale, Int16 decimals);

} // namespace scale_grid

// The grid of the usable scales of a decimal budget in the quick range: the
// multiples of 10^-decimals, counted in units of 10^-decimals.
struct DecimalGrid {
    Int16 decimals = MaxScaleDecimals;
    double units = scale_grid::Micro; // 10^decimals
    double halfShare = 1;             // HalfGridMicro in these units: 10^(decimals - 6)

    static DecimalGrid For(Int16 decimals);
};

// Always the answer of IsScaleUsable, but without writing the text for
// scales that are plainly far from any multiple of 0.000001 or plainly on
// one: a value farther from every multiple than rounding can move it is
// rejected; one nearer to a multiple than half the grid spacing rounds onto
// it and is accepted.
inline bool IsScaleUsableQuick(double scale, const DecimalGrid& decimal = {}) {
    using namespace scale_grid;
    const double magnitude = std::fabs(scale);
    if (!InQuickRange(magnitude)) {
        return IsUsableOutsideQuickRange(scale, decimal.decimals);
    }
    const GridDistance grid = DistanceToGrid(magnitude, decimal.units);
    if (grid.distance > FarFromGrid * grid.micro) {
        return false;
    }
    if (grid.distance + ProductError * grid.micro < HalfGridMicro(magnitude) * decimal.halfShare) {
        return true;
    }
    return IsScaleUsable(scale, decimal.decimals);
}

namespace scale_grid {

// Whether the magnitude of a scale computed as radius * (1 / Inner) lies
// where NearGridExcess decides it.
inline bool InNearRange(double magnitude) {
    return magnitude >= QuickScaleLow * NearRoom && magnitude < QuickScaleHigh / NearRoom;
}
// Positive only when no scale within three units in the last place of a
// magnitude in the near range is usable. Its sign alone is the answer, so
// that a loop over many scales has no branch and vectorizes.
inline double NearGridExcess(double magnitude, const DecimalGrid& decimal) {
    const GridDistance grid = DistanceToGrid(magnitude, decimal.units);
    // The difference of two unequal finite doubles is never 0 and keeps
    // the sign of the comparison.
    return grid.distance - NearFromGrid * grid.micro;
}

} // namespace scale_grid

// False only when no scale within three units in the last place of the
// given one is usable: lets a search reject a scale before dividing.
inline bool MayBeUsableScale(double nearScale, const DecimalGrid& decimal = {}) {
    using namespace scale_grid;
    const double magnitude = std::fabs(nearScale);
    return !InNearRange(magnitude) || NearGridExcess(magnitude, decimal) <= 0;
}

// Appends to `found` every value that the text of a scale usable with
// `decimals` may stand for between low and high (a multiple of
// 10^-decimals in fixed notation, a short mantissa in exponent form), each
// as the double nearest to it but for one rounding. False, with `found` as
// it was, when that would be more than `limit` values, or when the range
// reaches to within 1e-280 of 0, where they are too dense to list.
bool ListUsableScales(double low, double high, std::size_t limit, std::vector<double>& found,
                      Int16 decimals = MaxScaleDecimals);
// True only when ListUsableScales would find more than `limit` values: a
// quick answer from the width of the range alone, false where it cannot
// tell.
bool SurelyMoreUsableScales(double low, double high, std::size_t limit,
                            Int16 decimals = MaxScaleDecimals);

} // namespace halvorn
