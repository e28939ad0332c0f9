/*
 * Builds the placement of one solution in whole units of the last decimal, so that rounded cones
 * still meet without gaps and end exactly at Height. ReadPartChain checks the parameters, copies
 * them into the chain, collects the primitives slot by slot, stacks the cones and last tests the
 * matrices that result. The first problem ends the work and leaves the chain partly filled, so a
 * caller looks at the problem before using the chain. The members of PartChain then turn the
 * stored units into matrices and position texts.
 */
#include "reports/PartChain.h"

#include "core/Catalogue.h"
#include "core/Numbers.h"
#include "core/SolutionTable.h"
#include "reports/LDrawFacing.h"
#include "reports/PartNumbers.h"

#include <cmath>

namespace halvorn {
namespace {

// The marker of a new primitive begins with '>', which no file name holds;
// a long name may have lost the rest of it to the name's width.
constexpr char NewMarkerStart = NewMarker.front();

std::string PlainFile(std::string_view name) {
    if (const std::size_t marker = name.find(NewMarkerStart); marker != std::string_view::npos) {
        name = name.substr(0, marker);
    }
    const std::size_t end = name.find_last_not_of(' ');
    return std::string(name.substr(0, end == std::string_view::npos ? 0 : end + 1));
}

Matrix RoundedMatrix(const Matrix& matrix, int decimals) {
    Matrix rounded{};
    for (std::size_t entry = 0; entry < matrix.size(); ++entry) {
        // A small negative entry can round to negative zero; adding 0.0 makes it a plain zero.
        rounded[entry] = RoundedDecimal(matrix[entry], decimals) + 0.0;
    }
    return rounded;
}

std::string DecimalsText(int decimals) {
    return std::to_string(decimals) + " decimals";
}

// Cone k ends at round(Height * (scales 1..k) / (all scales)) units, the last
// one exactly at Height; its stretch is the difference of two such totals.
LDrawProblem StackCones(PartChain& chain) {
    double total = 0;
    for (const PartPrimitive& cone : chain.primitives) {
        total += cone.scale;
    }
    double running = 0;
    std::int64_t previous = 0;
    for (std::size_t k = 0; k < chain.primitives.size(); ++k) {
        PartPrimitive& cone = chain.primitives[k];
        // Rounding the running total instead of each share keeps rounding errors from adding up.
        // Three equal scales over 1000 units end at 333, 667 and 1000, so the stretches are 333,
        // 334 and 333. A negative Height gives negative ends and stretches in the same way.
        running += cone.scale;
        const bool last = k + 1 == chain.primitives.size();
        const double share = static_cast<double>(chain.height) * (running / total);
        const std::int64_t end = last ? chain.height : std::llround(share);
        cone.along = end;
        cone.stretch = end - previous;
        // Two ends on the same unit would give the cone an axis entry of 0. With a Height of 1
        // unit and two equal cones, the first share of 0.5 rounds to 1, and nothing is left for
        // the second.
        if (cone.stretch == 0) {
            return {LDrawField::Height, "Height is too small to give each of the " +
                                            std::to_string(chain.primitives.size()) +
                                            " cones a height with " + DecimalsText(chain.decimals)};
        }
        previous = end;
    }
    return {};
}

// The test uses the rounded matrix, as LineMatrix gives it. A scale can be finite and still fail:
// the determinant multiplies it by itself, so 1e200 overflows.
LDrawProblem CheckMatrices(const PartChain& chain) {
    for (const PartPrimitive& primitive : chain.primitives) {
        const Matrix matrix = chain.LineMatrix(primitive);
        const double determinant = Determinant(matrix);
        if (!std::isfinite(determinant) || determinant == 0) {
            return {LDrawField::None, "The matrix of " + primitive.file +
                                          " would be singular with " +
                                          DecimalsText(chain.decimals)};
        }
    }
    return {};
}

} // namespace

double PartChain::Value(std::int64_t units) const {
    return static_cast<double>(units) / std::pow(10.0, decimals);
}

Matrix PartChain::LineMatrix(const PartPrimitive& primitive) const {
    // A cone's line sits at the cone's far end and its entry reaches back to the previous one,
    // hence the minus: an end of 667 with a stretch of 334 reaches back to 333. A ring takes only
    // the sign of Height, which CheckParameters has kept from being 0.
    const double entry = primitive.cone ? Value(-primitive.stretch) : height > 0 ? 1.0 : -1.0;
    return RoundedMatrix(PlacementMatrix(axis, primitive.scale, entry, turn), decimals);
}

Matrix PartChain::EdgeMatrix(double radius) const {
    return RoundedMatrix(PlacementMatrix(axis, radius, 1, turn), decimals);
}

std::array<std::string, 3> PartChain::PositionTexts(std::int64_t along) const {
    std::array<std::string, 3> texts;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        // The shift is added in whole units before any text is made, so the sum is exact.
        texts[i] = UnitsText(origin[i] + (i == AxisIndex(axis) ? along : 0), decimals);
    }
    return texts;
}

PartChainResult ReadPartChain(Int16 solution, const LDrawParameters& parameters) {
    PartChainResult result;
    LDrawParameters part = parameters;
    // With PartReady off, CheckParameters would return before reading the origin and Height, and
    // the unguarded conversions below rely on that check.
    part.PartReady = true;
    result.problem = CheckParameters(part);
    if (result.problem) {
        return result;
    }
    PartChain& chain = result.chain;
    chain.decimals = part.Decimals;
    chain.axis = part.Orientation;
    chain.turn = ParameterTurn(part);
    chain.colour = ParameterColour(part);
    for (std::size_t i = 0; i < 3; ++i) {
        chain.origin[i] = ExactUnits(*DecimalNumber(part.TextOrigin[i]), chain.decimals).value();
    }
    chain.height = ExactUnits(*DecimalNumber(part.TextOrigin[3]), chain.decimals).value();
    for (int slot = 1; slot <= MaxChain; ++slot) {
        // Each filled slot adds one primitive, in slot order. PartReadyLines pairs primitives with
        // slots by counting the filled ones, so none may be skipped or reordered here.
        if (!HasShape(solution, slot)) {
            continue;
        }
        const std::string name = ShapeName(solution, slot);
        PartPrimitive primitive;
        primitive.file = PlainFile(name);
        primitive.isNew = name.find(NewMarkerStart) != std::string::npos;
        primitive.cone = IsCone(name);
        primitive.exactScale = ShapeScale(solution, slot);
        primitive.scale = RoundedDecimal(primitive.exactScale, chain.decimals);
        primitive.inner = Solutions[solution][slot].Inner;
        primitive.outer = Solutions[solution][slot].Outer;
        // Written as a negation so that a NaN scale is refused too. With 3 decimals a scale of
        // 0.0004 rounds to 0 and ends here; the product keeps the outer radius finite.
        if (!(primitive.scale > 0) || !std::isfinite(primitive.scale * primitive.outer)) {
            result.problem = {LDrawField::None, "The scale " + NumberText(primitive.exactScale) +
                                                    " of " + primitive.file +
                                                    " cannot be written with " +
                                                    DecimalsText(chain.decimals)};
            return result;
        }
        chain.primitives.push_back(primitive);
    }
    // The first primitive decides for the whole chain: either all are stacked, or all keep an
    // offset and stretch of 0.
    if (chain.Cones()) {
        result.problem = StackCones(chain);
    }
    if (!result.problem) {
        // This comes after the stacking because a cone's matrix takes its axis entry from the
        // stretch.
        result.problem = CheckMatrices(chain);
    }
    return result;
}

} // namespace halvorn
