// The LDraw code report of the checked solutions, built as a whole text
// from the solution table. Every line ends with CR LF.
#pragma once

#include "core/FixedTables.h"
#include "reports/Selection.h"

#include <array>
#include <string>

namespace halvorn {

enum class Axis { X = 0, Y = 1, Z = 2 };

// The parameter row as typed: origin X, Y, Z and Height (the four boxes
// TextOrigin(0..3)), and the axis chosen in the orientation list.
struct LDrawParameters {
    std::array<std::string, 4> TextOrigin{"0", "0", "0", "1"};
    Axis Orientation = Axis::Y;
};

// The LDraw code of one solution; empty outside 1..SolutionCount.
std::string SolutionAsLDraw(Int16 solution, const LDrawParameters& parameters);
// The whole LDraw code report for list lines 1..listCount.
std::string LDrawReport(Int16 listCount, const SelectedFn& selected,
                        const LDrawParameters& parameters);

} // namespace halvorn
