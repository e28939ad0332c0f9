// The ordered table of the solutions of the last search.
#include "core/SolutionTable.h"

namespace halvorn {

OneBased<SolutionRow, MaxSolutions + 1> Solutions;
Int16 SolutionCount = 0;

namespace {
bool InRange(int row, int slot) {
    return row >= 1 && row <= SolutionCount && slot >= 1 && slot <= MaxChain;
}

void BlankRow(SolutionRow& row) {
    for (int slot = 1; slot <= MaxChain; ++slot) {
        row[slot].Name = FixedName();
        row[slot].Scale = 0;
    }
}
} // namespace

void ClearSolutions() {
    for (int row = 1; row <= MaxSolutions; ++row) {
        Solutions[row].Fill(PlacedShape{});
    }
    SolutionCount = 0;
}

// SolutionCount already counts the new solution, so row SolutionCount is
// blank and the move from the bottom up keeps every row whole.
Int16 MakeRoomForSolution(Int16 depth) {
    Int16 row = 1;
    while (row < SolutionCount && !HasShape(row, depth + 1)) {
        ++row;
    }
    for (int i = SolutionCount; i >= row; --i) {
        Solutions[i + 1] = Solutions[i];
    }
    BlankRow(Solutions[row]);
    return row;
}

bool HasShape(int row, int slot) {
    return InRange(row, slot) && !Solutions[row][slot].Name.IsBlank();
}

std::string ShapeName(int row, int slot) {
    return InRange(row, slot) ? Solutions[row][slot].Name.Text() : std::string();
}

double ShapeScale(int row, int slot) {
    return InRange(row, slot) ? Solutions[row][slot].Scale : 0.0;
}

double ScaledInner(int row, int slot) {
    return InRange(row, slot) ? Solutions[row][slot].Inner * Solutions[row][slot].Scale : 0.0;
}

double ScaledOuter(int row, int slot) {
    return InRange(row, slot) ? Solutions[row][slot].Outer * Solutions[row][slot].Scale : 0.0;
}

} // namespace halvorn
