#include "reports/LDrawReport.h"

#include "core/Numbers.h"
#include "core/SolutionTable.h"
#include "reports/LDrawPlacement.h"
#include "reports/ShapeColumns.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace halvorn {
namespace {

constexpr std::string_view ZeroHeightWarning =
    "0 ****************************************************\r\n"
    "0 ** For cones with zero height, use rings instead! **\r\n"
    "0 ****************************************************\r\n";

// The nine matrix entries per axis, row by row: 'S' the scale, 'v' the entry
// that lays the primitive's own axis along the chosen one, '0' zero.
constexpr std::array<std::string_view, 3> MatrixLayouts = {"0v0S0000S", "S000v000S", "00SS000v0"};

// The sum of a solution's scales. Scales near the largest double can make
// the plain sum overflow; the ratios are then taken over the scales divided
// by 16, which is exact for such values, so every share stays finite.
class ScaleTotal {
public:
    explicit ScaleTotal(Int16 solution) {
        for (int slot = 1; slot <= MaxChain; ++slot) {
            if (HasShape(solution, slot)) {
                sum_ += ShapeScale(solution, slot);
                reducedSum_ += ShapeScale(solution, slot) / Reduction;
            }
        }
    }

    // The stretch of the axis that a cone of `scale` covers; 0 where no
    // finite share exists (a table whose scales sum to 0).
    double Share(double scale, Int16 height) const {
        const double ratio = std::isfinite(sum_) ? scale / sum_ : (scale / Reduction) / reducedSum_;
        const double share = ratio * height;
        return std::isfinite(share) ? share : 0.0;
    }

private:
    static constexpr double Reduction = 16;
    double sum_ = 0;
    double reducedSum_ = 0;
};

double MovedCoordinate(double coordinate, double share) {
    constexpr double largest = std::numeric_limits<double>::max();
    return std::clamp(coordinate + share, -largest, largest);
}

std::string TypeOneLine(const LDrawLine& line, Axis axis, std::string_view name) {
    std::string text = "1 16 ";
    for (const double coordinate : line.position) {
        text += ' ';
        text += FiniteText(coordinate);
    }
    const std::string s = FiniteText(line.scale);
    const std::string v = FiniteText(line.axisEntry);
    const std::string_view layout = MatrixLayouts[AxisIndex(axis)];
    for (std::size_t entry = 0; entry < layout.size(); ++entry) {
        text += entry % 3 == 0 ? "  " : " ";
        text += layout[entry] == 'S' ? s : layout[entry] == 'v' ? v : "0";
    }
    text += ' ';
    text += name;
    text += LineEnd;
    return text;
}

std::string CommentLines(Int16 solution) {
    std::string text;
    for (int slot = 1; slot <= MaxChain; ++slot) {
        if (HasShape(solution, slot)) {
            text += "0 -- ";
            text += ShapeColumns(ShapeName(solution, slot), ShapeScale(solution, slot),
                                 ScaledInner(solution, slot), ScaledOuter(solution, slot));
            text += LineEnd;
        }
    }
    return text;
}

std::string PlacementLines(Int16 solution, const LDrawParameters& parameters) {
    const LDrawLines lines = PlaceSolution(solution, parameters);
    std::string text;
    for (int slot = 1; slot <= MaxChain; ++slot) {
        if (lines[slot].present) {
            text += TypeOneLine(lines[slot], parameters.Orientation, ShapeName(solution, slot));
        }
    }
    return text;
}

} // namespace

bool IsCone(std::string_view name) {
    return name.find("con") != std::string_view::npos;
}

// An axis outside X, Y, Z (an unset choice) is taken as Y, the initial one.
std::size_t AxisIndex(Axis axis) {
    const auto index = static_cast<std::size_t>(axis);
    return index < MatrixLayouts.size() ? index : static_cast<std::size_t>(Axis::Y);
}

Position LDrawOrigin(const LDrawParameters& parameters) {
    const auto& boxes = parameters.TextOrigin;
    return {LeadingNumber(boxes[0]), LeadingNumber(boxes[1]), LeadingNumber(boxes[2])};
}

Int16 LDrawHeight(const LDrawParameters& parameters) {
    return ClampToInt16(LeadingNumber(parameters.TextOrigin[3]));
}

// Cones move the running position by their share before their line is
// written; rings stay where the position is and carry the sign of Height.
LDrawLines PlaceSolution(Int16 solution, const LDrawParameters& parameters) {
    LDrawLines lines;
    if (solution < 1 || solution > SolutionCount) {
        return lines;
    }
    const Int16 height = LDrawHeight(parameters);
    const ScaleTotal total(solution);
    const std::size_t moved = AxisIndex(parameters.Orientation);
    Position position = LDrawOrigin(parameters);
    for (int slot = 1; slot <= MaxChain; ++slot) {
        if (!HasShape(solution, slot)) {
            continue;
        }
        LDrawLine& line = lines[slot];
        line.present = true;
        line.cone = IsCone(ShapeName(solution, slot));
        line.scale = ShapeScale(solution, slot);
        line.axisEntry = height > 0 ? 1.0 : height < 0 ? -1.0 : 0.0;
        if (line.cone) {
            const double share = total.Share(line.scale, height);
            position[moved] = MovedCoordinate(position[moved], share);
            line.axisEntry = -share;
        }
        line.position = position;
    }
    return lines;
}

std::string SolutionAsLDraw(Int16 solution, const LDrawParameters& parameters) {
    if (solution < 1 || solution > SolutionCount) {
        return {};
    }
    std::string text = "0 Solution " + std::to_string(solution) + ":" + std::string(LineEnd);
    if (LDrawHeight(parameters) == 0 && IsCone(ShapeName(solution, 1))) {
        text += ZeroHeightWarning;
    }
    text += CommentLines(solution);
    text += PlacementLines(solution, parameters);
    return text;
}

std::string LDrawReport(Int16 listCount, const SelectedFn& selected,
                        const LDrawParameters& parameters) {
    std::string report;
    for (int i = 1; i <= listCount; ++i) {
        const auto index = static_cast<Int16>(i);
        if (selected(index)) {
            report += SolutionAsLDraw(index, parameters);
            report += LineEnd;
        }
    }
    return report;
}

} // namespace halvorn
