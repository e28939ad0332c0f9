// The numbers of the closing chains: how far their windows are widened
// and where their radii are kept as points; private to core.
#pragma once

#include "core/ClosingRadii.h"
#include "core/Numbers.h"

#include <cmath>

namespace halvorn::detail {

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
inline constexpr double Relative = 1e-13;
inline constexpr double Absolute = 1e-300;
inline Window Widened(double low, double high) {
    low = ClampToFinite(low);
    high = ClampToFinite(high);
    return {ClampToFinite(low - std::fabs(low) * Relative - Absolute),
            ClampToFinite(high + std::fabs(high) * Relative + Absolute)};
}

// Scales from 1e-4 up to 1e9, of either sign, are usable exactly on the
// multiples of 0.000001; counted in millionths, they are integers.
inline constexpr double Micro = 1e6;
inline constexpr double MicroLow = 100;   // 1e-4 in millionths
inline constexpr double MicroHigh = 1e15; // 1e9
// Points are integers up to 2^53, where every integer is a double.
inline constexpr double LargestPoint = 9007199254740992.0;
// A scale reached from a point lies within twice Relative of one computed
// value; below NearOne millionths that leaves one integer to try.
inline constexpr double NearLow = 100.01;
inline constexpr double NearHigh = MicroHigh * (1 - 1e-12);
inline constexpr double NearOne = 1e12;
inline Window PointWindow(double point) {
    const double radius = point / Micro;
    return Widened(radius, radius);
}

} // namespace halvorn::detail
