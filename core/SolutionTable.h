// The table of found solutions, kept ordered by number of primitives, and
// its accessors, which never fail.
#pragma once

#include "core/Catalogue.h"
#include "core/FixedTables.h"

#include <string>

namespace halvorn {

inline constexpr int MaxSolutions = 100;
inline constexpr int MaxChain = 10; // slots per solution and in the search stack

struct PlacedShape {
    FixedName Name;
    Int16 Angle = 0;
    double Scale = 0;
    Int16 Inner = 0;
    Int16 Outer = 0;
};

using SolutionRow = OneBased<PlacedShape, MaxChain>;

// Solutions[row][slot]. Row 101 is a spare that only the move in
// MakeRoomForSolution reaches.
extern OneBased<SolutionRow, MaxSolutions + 1> Solutions;
extern Int16 SolutionCount;

void ClearSolutions();
Int16 MakeRoomForSolution(Int16 depth);
bool HasShape(int row, int slot);
std::string ShapeName(int row, int slot);
double ShapeScale(int row, int slot);
double ScaledInner(int row, int slot);
double ScaledOuter(int row, int slot);

} // namespace halvorn
