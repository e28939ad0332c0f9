// In the fast range (2e-4 up to 1e7) the 15-digit text of a scale has at
// most 6 decimals exactly when the rounded value is a multiple of 0.000001,
// so the distance to that grid decides every scale but those in a narrow
// band, which go to the text rule.
#include "core/ScaleGrid.h"

#include "core/ModuleRings.h"

#include <array>
#include <cmath>

namespace halvorn {
namespace {

// Fixed notation, and a 15-digit grid no coarser than 0.000001, hold for
// every scale in this range (rounding cannot leave it).
constexpr double FastScaleLow = 2e-4;
constexpr double FastScaleHigh = 1e7;
constexpr double Micro = 1e6;
// Rounding to 15 digits moves a value by at most 5e-15 of itself; with the
// error of the product by 1e6 that stays below 6e-15.
constexpr double FarFromGrid = 6e-15;
constexpr double ProductError = 2.3e-16;
// A scale computed as radius * (1 / Inner) lies within three units in the
// last place of radius / Inner, which moves it by less than 4e-16 of itself.
constexpr double NearFromGrid = 7e-15;
constexpr double NearRoom = 1 + 1e-12;
// Adding and taking away 2^52 rounds a smaller positive double to the
// nearest integer, halves to even, without a library call.
constexpr double IntegerRounder = 4503599627370496.0;

// For each decade from 10^7 down to 10^-4: the smallest magnitude surely in
// it or above, and 0.45 * 10^(e - 14) in units of 0.000001, just below half
// the spacing of the 15-digit grid there.
struct Decade {
    double floor;
    double halfGridMicro;
};
constexpr double Above = 1 + 1e-12;
constexpr std::array<Decade, 12> Decades{{
    {1e7 * Above, 0.45e-1},
    {1e6 * Above, 0.45e-2},
    {1e5 * Above, 0.45e-3},
    {1e4 * Above, 0.45e-4},
    {1e3 * Above, 0.45e-5},
    {1e2 * Above, 0.45e-6},
    {1e1 * Above, 0.45e-7},
    {1e0 * Above, 0.45e-8},
    {1e-1 * Above, 0.45e-9},
    {1e-2 * Above, 0.45e-10},
    {1e-3 * Above, 0.45e-11},
    {1e-4 * Above, 0.45e-12},
}};

double HalfGridMicro(double magnitude) {
    for (const Decade& decade : Decades) {
        if (magnitude >= decade.floor) {
            return decade.halfGridMicro;
        }
    }
    return 0;
}

// The distance, in units of 0.000001, from a magnitude in the fast range to
// the nearest multiple of 0.000001, and that magnitude in the same units.
struct GridDistance {
    double micro;
    double distance;
};

GridDistance DistanceToGrid(double magnitude) {
    const double micro = magnitude * Micro;
    return {micro, std::fabs(micro - ((micro + IntegerRounder) - IntegerRounder))};
}

bool InFastRange(double magnitude) {
    return magnitude >= FastScaleLow && magnitude < FastScaleHigh;
}

} // namespace

// A value farther from every multiple than rounding can move it is
// rejected; one nearer to a multiple than half the grid spacing rounds onto
// it and is accepted.
bool IsScaleUsableFast(double scale) {
    const double magnitude = std::fabs(scale);
    if (!InFastRange(magnitude)) {
        return IsScaleUsable(scale);
    }
    const GridDistance grid = DistanceToGrid(magnitude);
    if (grid.distance > FarFromGrid * grid.micro) {
        return false;
    }
    if (grid.distance + ProductError * grid.micro < HalfGridMicro(magnitude)) {
        return true;
    }
    return IsScaleUsable(scale);
}

// The same rejection with room for three more units in the last place, so
// that it can be asked before the division with radius * (1 / Inner).
bool MayBeUsableScale(double nearScale) {
    const double magnitude = std::fabs(nearScale);
    if (!(magnitude >= FastScaleLow * NearRoom && magnitude < FastScaleHigh / NearRoom)) {
        return true;
    }
    const GridDistance grid = DistanceToGrid(magnitude);
    return grid.distance <= NearFromGrid * grid.micro;
}

} // namespace halvorn
