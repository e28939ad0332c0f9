#include "reports/TextReport.h"

#include "core/SolutionTable.h"
#include "reports/ShapeColumns.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <string>

namespace halvorn {
namespace {
constexpr std::size_t NumberWidth = 4;

std::string NumberText(Int16 number) {
    std::array<char, 8> digits{};
    const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), number).ptr;
    return std::string(digits.data(), end);
}

// The solution number right-aligned in `width` characters and " : ", or
// width + 3 blanks for the following lines. A longer number keeps its last
// `width` digits when `cut`, else it is written whole.
std::string LeadIn(Int16 number, std::size_t width, bool cut) {
    if (number == 0) {
        return std::string(width + 3, ' ');
    }
    std::string text = NumberText(number);
    if (cut && text.size() > width) {
        text.erase(0, text.size() - width);
    }
    return std::string(width - std::min(width, text.size()), ' ') + text + " : ";
}

// 4 characters hold every number of a 100-solution list; a number past 9999
// widens its own block, so that it is written whole.
std::string SolutionAsText(Int16 solution) {
    const std::size_t width = std::max(NumberWidth, NumberText(solution).size());
    std::string text;
    for (int slot = 1; slot <= MaxChain; ++slot) {
        if (HasShape(solution, slot)) {
            const Int16 number = slot == 1 ? solution : Int16{0};
            text += LeadIn(number, width, false) +
                    ShapeColumns(ShapeName(solution, slot), ShapeScale(solution, slot),
                                 ScaledInner(solution, slot), ScaledOuter(solution, slot));
            text += LineEnd;
        }
    }
    return text + std::string(LineEnd);
}
} // namespace

std::string ShapeLine(Int16 number, std::string_view name, double scale, double inner,
                      double outer) {
    return LeadIn(number, NumberWidth, true) + ShapeColumns(name, scale, inner, outer);
}

std::string TextReport(Int16 listCount, const SelectedFn& selected) {
    std::string report;
    for (int i = 1; i <= listCount; ++i) {
        const auto index = static_cast<Int16>(i);
        if (selected(index) && i <= SolutionCount) {
            report += SolutionAsText(index);
        }
    }
    return report;
}

} // namespace halvorn
