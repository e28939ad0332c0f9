// Where the LDraw code puts each primitive of a solution, as numbers: the
// LDraw code report writes these, and the picture draws them.
#pragma once

#include "core/SolutionTable.h"
#include "reports/LDrawReport.h"

#include <array>
#include <string_view>

namespace halvorn {

using Position = std::array<double, 3>;

// One type-1 line: the primitive's own Y axis is laid along the chosen axis
// with the factor `axisEntry`, its other two axes are scaled by `scale`.
struct LDrawLine {
    bool present = false;
    bool cone = false;
    Position position{};
    double scale = 0;
    double axisEntry = 0;
};

using LDrawLines = OneBased<LDrawLine, MaxChain>;

// A type-1 line's nine matrix entries, row by row.
using Matrix = std::array<double, 9>;

// A turn about the chosen axis by its cosine and sine; multiples of 90
// degrees hold exactly 0 and 1 or -1.
struct Turn {
    double cosine = 1;
    double sine = 0;
};
Turn TurnOf(double degrees);

// The matrix that lays the primitive's own Y axis along `axis` with the factor
// `axisEntry` and scales its other two axes by `scale`, then turns it about
// the axis by `turn` (right-hand rule: about Y, +X towards -Z; about X, +Y
// towards +Z; about Z, +X towards +Y). No entry is a negative zero.
Matrix PlacementMatrix(Axis axis, double scale, double axisEntry, const Turn& turn);

// A primitive is a cone when its name holds "con", whatever its section.
bool IsCone(std::string_view name);
// Which coordinate the chosen axis is; an unset choice counts as Y.
std::size_t AxisIndex(Axis axis);
// The origin and the rounded Height as the LDraw code reads its boxes.
Position LDrawOrigin(const LDrawParameters& parameters);
Int16 LDrawHeight(const LDrawParameters& parameters);
// The type-1 lines of `solution`, by slot; none outside 1..SolutionCount.
LDrawLines PlaceSolution(Int16 solution, const LDrawParameters& parameters);

} // namespace halvorn
