/*
 * Formats one scaled primitive as fixed columns, with numbers made finite and fields cut or padded
 * to width.
 */
#include "reports/ShapeColumns.h"

#include "core/Numbers.h"
#include "core/SolutionTable.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace halvorn {
namespace {
constexpr std::size_t ScaleWidth = 10;
} // namespace

std::string FiniteText(double value) {
    constexpr double largest = std::numeric_limits<double>::max();
    // NaN is replaced first, because it compares false with both bounds and clamp would not catch
    // it.
    return NumberText(std::isnan(value) ? 0.0 : std::clamp(value, -largest, largest));
}

std::string FixedWidth(std::string_view text, std::size_t width) {
    std::string field(text.substr(0, width));
    // After the cut this can only lengthen the field.
    field.resize(width, ' ');
    return field;
}

std::string ShapeColumns(std::string_view name, double scale, double inner, double outer) {
    return FixedWidth(name, NameWidth) + " scale by " + FixedWidth(FiniteText(scale), ScaleWidth) +
           " (" + FiniteText(inner) + " - " + FiniteText(outer) + ")";
}

} // namespace halvorn
