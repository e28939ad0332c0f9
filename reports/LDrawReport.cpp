#include "reports/LDrawReport.h"

#include "core/Numbers.h"
#include "core/SolutionTable.h"
#include "reports/LDrawInput.h"
#include "reports/LDrawPlacement.h"
#include "reports/PartChain.h"
#include "reports/ShapeColumns.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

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

std::string TypeOneLine(const LDrawLine& line, const LDrawParameters& parameters,
                        std::string_view name) {
    std::string text = "1 " + ParameterColour(parameters) + " ";
    for (const double coordinate : line.position) {
        text += ' ';
        text += FiniteText(coordinate);
    }
    const Matrix matrix = PlacementMatrix(parameters.Orientation, line.scale, line.axisEntry,
                                          ParameterTurn(parameters));
    for (std::size_t entry = 0; entry < matrix.size(); ++entry) {
        text += entry % 3 == 0 ? "  " : " ";
        text += FiniteText(matrix[entry]);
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
            text += TypeOneLine(lines[slot], parameters, ShapeName(solution, slot));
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

Turn TurnOf(double degrees) {
    constexpr std::array<Turn, 4> quarters{{{1, 0}, {0, 1}, {-1, 0}, {0, -1}}};
    const double quarter = degrees / 90;
    if (std::isfinite(quarter) && quarter == std::floor(quarter)) {
        const auto index = static_cast<long long>(quarter) % 4;
        return quarters[static_cast<std::size_t>((index + 4) % 4)];
    }
    const double radians = degrees * std::numbers::pi / 180;
    return {std::cos(radians), std::sin(radians)};
}

Matrix PlacementMatrix(Axis axis, double scale, double axisEntry, const Turn& turn) {
    const std::string_view layout = MatrixLayouts[AxisIndex(axis)];
    Matrix laid{};
    for (std::size_t entry = 0; entry < layout.size(); ++entry) {
        laid[entry] = layout[entry] == 'S' ? scale : layout[entry] == 'v' ? axisEntry : 0.0;
    }
    // The turn about the axis whose index is `a`: the other two coordinates
    // p = (a + 1) % 3 and q = (a + 2) % 3 turn with p towards q.
    const std::size_t a = AxisIndex(axis);
    const std::size_t p = (a + 1) % 3;
    const std::size_t q = (a + 2) % 3;
    Matrix turning{};
    turning[a * 3 + a] = 1;
    turning[p * 3 + p] = turn.cosine;
    turning[q * 3 + q] = turn.cosine;
    turning[p * 3 + q] = -turn.sine;
    turning[q * 3 + p] = turn.sine;
    Matrix placed{};
    for (std::size_t row = 0; row < 3; ++row) {
        for (std::size_t column = 0; column < 3; ++column) {
            double sum = 0;
            for (std::size_t k = 0; k < 3; ++k) {
                // A zero of the turn leaves the entry out, even a huge one.
                if (turning[row * 3 + k] != 0) {
                    sum += turning[row * 3 + k] * laid[k * 3 + column];
                }
            }
            placed[row * 3 + column] = sum + 0.0;
        }
    }
    return placed;
}

Position LDrawOrigin(const LDrawParameters& parameters) {
    const auto& boxes = parameters.TextOrigin;
    return {LeadingNumber(boxes[0]), LeadingNumber(boxes[1]), LeadingNumber(boxes[2])};
}

Int16 LDrawHeight(const LDrawParameters& parameters) {
    return ClampToInt16(LeadingNumber(parameters.TextOrigin[3]));
}

// Part-ready code places by its rounded numbers and decimal Height.
LDrawLines PartReadyLines(Int16 solution, const PartChain& chain) {
    LDrawLines lines;
    std::size_t next = 0;
    const std::size_t moved = AxisIndex(chain.axis);
    for (int slot = 1; slot <= MaxChain && next < chain.primitives.size(); ++slot) {
        if (!HasShape(solution, slot)) {
            continue;
        }
        const PartPrimitive& primitive = chain.primitives[next++];
        const Matrix matrix = chain.LineMatrix(primitive);
        LDrawLine& line = lines[slot];
        line.present = true;
        line.cone = primitive.cone;
        line.scale = primitive.scale;
        line.axisEntry = matrix[moved * 3 + 1];
        for (std::size_t i = 0; i < line.position.size(); ++i) {
            const std::int64_t along = i == moved && primitive.cone ? primitive.along : 0;
            line.position[i] = chain.Value(chain.origin[i] + along);
        }
    }
    return lines;
}

// Cones move the running position by their share before their line is
// written; rings stay where the position is and carry the sign of Height.
// Part-ready code that can be written places as it is written.
LDrawLines PlaceSolution(Int16 solution, const LDrawParameters& parameters) {
    LDrawLines lines;
    if (solution < 1 || solution > SolutionCount) {
        return lines;
    }
    if (parameters.PartReady) {
        const PartChainResult part = ReadPartChain(solution, parameters);
        if (!part.problem) {
            return PartReadyLines(solution, part.chain);
        }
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
