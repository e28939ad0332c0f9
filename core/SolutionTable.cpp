// The ordered table of the solutions of the last search.
#include "core/SolutionTable.h"

#include <algorithm>
#include <cassert>
#include <numeric>

namespace halvorn {

SolutionRows Solutions;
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

std::size_t Index(int row) {
    assert(row >= 1 && row <= SolutionRows::Rows);
    return static_cast<std::size_t>(row - 1);
}
} // namespace

SolutionRows::SolutionRows() {
    std::iota(order_.begin(), order_.end(), Int16{0});
}

SolutionRow& SolutionRows::operator[](int row) {
    reached_ = std::max(reached_, row);
    return stored_[static_cast<std::size_t>(order_[Index(row)])];
}

const SolutionRow& SolutionRows::operator[](int row) const {
    return stored_[static_cast<std::size_t>(order_[Index(row)])];
}

void SolutionRows::Clear() {
    for (int row = 1; row <= std::min(reached_, SolutionCapacity); ++row) {
        (*this)[row].Fill(PlacedShape{});
    }
    reached_ = 0;
}

void SolutionRows::OpenRow(int first, int last) {
    reached_ = std::max(reached_, last + 1);
    const auto begin = order_.begin() + static_cast<std::ptrdiff_t>(Index(first));
    const auto end = order_.begin() + static_cast<std::ptrdiff_t>(Index(last + 1));
    const Int16 opened = *end;
    std::copy_backward(begin, end, end + 1);
    *begin = opened;
    BlankRow((*this)[first]);
}

void ClearSolutions() {
    Solutions.Clear();
    SolutionCount = 0;
}

// SolutionCount already counts the new solution, so row SolutionCount is
// blank and the move from the bottom up keeps every row whole. The rows are
// ordered, so the first row with more primitives than `depth` is found by
// halving rows 1..SolutionCount - 1.
Int16 MakeRoomForSolution(Int16 depth) {
    int first = 1;
    int last = SolutionCount; // the first row known to be longer, or the blank one
    while (first < last) {
        const int middle = first + (last - first) / 2;
        if (HasShape(middle, depth + 1)) {
            last = middle;
        } else {
            first = middle + 1;
        }
    }
    Solutions.OpenRow(first, SolutionCount);
    return static_cast<Int16>(first);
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
