// The LDraw code report of the checked solutions, built as a whole text
// from the solution table. Every line ends with CR LF.
#pragma once

#include "core/FixedTables.h"
#include "reports/Selection.h"

#include <array>
#include <string>

namespace halvorn {

enum class Axis { X = 0, Y = 1, Z = 2 };

// Which side of the surface a renderer that culls back faces shows: rings
// face up (towards the negative end of the axis, LDraw's up for Y) or down,
// cones face outside (away from the axis) or inside.
enum class RingSide { Up, Down };
enum class ConeSide { Outside, Inside };

// The parameter row as typed: origin X, Y, Z and Height (the four boxes
// TextOrigin(0..3)), and the axis chosen in the orientation list; then the
// turn about the axis in degrees and the colour code, and the part-ready
// choices, which leave the code as it is while PartReady is off.
struct LDrawParameters {
    std::array<std::string, 4> TextOrigin{"0", "0", "0", "1"};
    Axis Orientation = Axis::Y;
    std::string TextRotation = "0";
    std::string TextColour = "16";
    bool PartReady = false;
    // Decimals of every number in part-ready code: 3 (parts) or 4 (primitives).
    int Decimals = 3;
    RingSide RingFace = RingSide::Up;
    ConeSide ConeFace = ConeSide::Outside;
    bool Edges = false;
};

// The LDraw code of one solution; empty outside 1..SolutionCount.
std::string SolutionAsLDraw(Int16 solution, const LDrawParameters& parameters);
// The whole LDraw code report for list lines 1..listCount.
std::string LDrawReport(Int16 listCount, const SelectedFn& selected,
                        const LDrawParameters& parameters);

} // namespace halvorn
