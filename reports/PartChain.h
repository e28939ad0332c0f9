// A solution as part-ready code places it: every number already rounded to
// the chosen decimals, lengths along the axis in whole units of the last
// decimal, cone positions as rounded running totals of Height.
#pragma once

#include "core/FixedTables.h"
#include "reports/LDrawInput.h"
#include "reports/LDrawPlacement.h"
#include "reports/LDrawReport.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace halvorn {

struct PartPrimitive {
    std::string file; // without padding and marker
    bool isNew = false;
    bool cone = false;
    double exactScale = 0; // as the search found it
    double scale = 0;      // rounded to the decimals
    Int16 inner = 0;
    Int16 outer = 0;
    // Where the line sits along the axis and its axis entry, in units; a
    // ring has entry ±1 whole (not units) and sits at the origin.
    std::int64_t along = 0;
    std::int64_t stretch = 0;
};

struct PartChain {
    int decimals = 3;
    Axis axis = Axis::Y;
    Turn turn;
    std::string colour;
    std::array<std::int64_t, 3> origin{}; // in units
    std::int64_t height = 0;              // in units
    std::vector<PartPrimitive> primitives;

    // A count of units as the double nearest to the decimal it writes.
    double Value(std::int64_t units) const;
    bool Cones() const { return !primitives.empty() && primitives.front().cone; }
    // The line's matrix with every entry rounded to the decimals.
    Matrix LineMatrix(const PartPrimitive& primitive) const;
    // An edge circle of `radius` placed flat about the axis, rounded.
    Matrix EdgeMatrix(double radius) const;
    // The origin moved `along` units along the axis, as three texts.
    std::array<std::string, 3> PositionTexts(std::int64_t along) const;
};

struct PartChainResult {
    PartChain chain;
    LDrawProblem problem;
};

// The part-ready placement of `solution` (1..SolutionCount), or the problem
// that keeps it from being written: a field that does not read, a scale that
// rounds to 0, a Height too small to give every cone a stretch.
PartChainResult ReadPartChain(Int16 solution, const LDrawParameters& parameters);

} // namespace halvorn
