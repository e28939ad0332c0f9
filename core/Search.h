// The search for chains of scaled primitives from an inner to an outer
// radius, and the rules every search shares for when a chain matches.
#pragma once

#include "core/Catalogue.h"
#include "core/FixedTables.h"
#include "core/Host.h"
#include "core/Numbers.h"
#include "core/SolutionTable.h"

#include <string>

namespace halvorn {

inline constexpr double MatchTolerance = 0.00001;
// The most decimals a usable scale can have.
inline constexpr Int16 MaxScaleDecimals = 6;

// What one search is asked for, as the Find command reads it from its inputs.
struct SearchRequest {
    double innerRadius = 0;
    double outerRadius = 0;
    Int16 kind = KindRing;
    Int16 angle = 0; // the family: 1..6 the six fractions (AngleIndex), then FamilyName's
    bool includeNew = false;
    Int16 maximum = 3;
    // A usable scale has at most this many decimals, 0..MaxScaleDecimals.
    Int16 decimals = MaxScaleDecimals;
    // The solutions stored before "Too many results", up to SolutionCapacity.
    Int16 limit = MaxSolutions;

    // The request with the radii swapped when the inner one is the larger,
    // as the front ends pass it on.
    SearchRequest InnerToOuter() const;
    // The request as a search takes it: the maximum held to the width of a
    // chain, the decimals to 0..MaxScaleDecimals, the limit to
    // 1..SolutionCapacity.
    SearchRequest Held() const;
};

// The chain under construction; slot d is the candidate at depth d.
extern SolutionRow ShapeStack;
extern bool AbortSearch;

bool SameRadius(double a, double b);
bool IsScaleUsable(double scale);
// Decided on the 15-digit text: at most `decimals` characters after its
// point.
inline bool IsScaleUsable(double scale, Int16 decimals) {
    return CharactersAfterPoint(scale) <= static_cast<std::size_t>(decimals);
}

// The reference search: exhaustive and depth-first, in slot order, with two
// cuts (a radius at or beyond the target, a scale that is not usable) and a
// yield before every descent. Every faster search must match it.
std::string FindShapes(const SearchRequest& request, Host& host);

} // namespace halvorn
