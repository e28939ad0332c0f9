// The table of found solutions, kept ordered by number of primitives, and
// its accessors, which never fail.
#pragma once

#include "core/Catalogue.h"
#include "core/FixedTables.h"

#include <array>
#include <string>

namespace halvorn {

// The limit of a search that asks for no other.
inline constexpr int MaxSolutions = 100;
// The largest limit a search can ask for: the rows the table holds.
inline constexpr int SolutionCapacity = 10000;
inline constexpr int MaxChain = 10; // slots per solution and in the search stack

struct PlacedShape {
    FixedName Name;
    Int16 Angle = 0;
    double Scale = 0;
    Int16 Inner = 0;
    Int16 Outer = 0;
};

using SolutionRow = OneBased<PlacedShape, MaxChain>;

// The rows in display order, 1..SolutionCapacity + 1; the last is a spare
// that only the move in MakeRoomForSolution reaches. A row number leads to
// its stored row through an order, so that opening a row near the top of a
// long table moves row numbers rather than whole rows.
class SolutionRows {
public:
    static constexpr int Rows = SolutionCapacity + 1;

    SolutionRows();
    SolutionRow& operator[](int row);
    const SolutionRow& operator[](int row) const;

    // Blanks rows 1..SolutionCapacity (not the spare).
    void Clear();
    // Moves rows first..last down by one and puts the row that was last + 1
    // at `first`, blanked.
    void OpenRow(int first, int last);

private:
    std::array<SolutionRow, Rows> stored_;
    std::array<Int16, Rows> order_;
    // Rows past this one were never reached since the last Clear, so they
    // are still blank.
    int reached_ = Rows;
};

// Solutions[row][slot].
extern SolutionRows Solutions;
extern Int16 SolutionCount;

void ClearSolutions();
Int16 MakeRoomForSolution(Int16 depth);
bool HasShape(int row, int slot);
std::string ShapeName(int row, int slot);
double ShapeScale(int row, int slot);
double ScaledInner(int row, int slot);
double ScaledOuter(int row, int slot);

} // namespace halvorn
