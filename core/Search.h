// The search for chains of scaled primitives from an inner to an outer
// radius, and the rules every search shares for when a chain matches.
#pragma once

#include "core/Catalogue.h"
#include "core/FixedTables.h"
#include "core/Host.h"
#include "core/SolutionTable.h"

#include <string>

namespace halvorn {

inline constexpr double MatchTolerance = 0.00001;

// What one search is asked for, as the Find command reads it from its inputs.
struct SearchRequest {
    double innerRadius = 0;
    double outerRadius = 0;
    Int16 kind = KindRing;
    Int16 angle = 0; // the family: 1..6 the six fractions (AngleIndex), then FamilyName's
    bool includeNew = false;
    Int16 maximum = 3;

    // The request with the radii swapped when the inner one is the larger,
    // as the front ends pass it on.
    SearchRequest InnerToOuter() const;
};

// The chain under construction; slot d is the candidate at depth d.
extern SolutionRow ShapeStack;
extern bool AbortSearch;

bool SameRadius(double a, double b);
bool IsScaleUsable(double scale);

// The reference search: exhaustive and depth-first, in slot order, with two
// cuts (a radius at or beyond the target, a scale that is not usable) and a
// yield before every descent. Every faster search must match it.
std::string FindShapes(const SearchRequest& request, Host& host);

} // namespace halvorn
