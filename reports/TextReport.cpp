#include "reports/TextReport.h"

#include "core/SolutionTable.h"
#include "reports/ShapeColumns.h"

#include <charconv>

namespace halvorn {
namespace {
constexpr std::size_t NumberWidth = 4;

// The solution number right-aligned in 4 characters (a longer number keeps
// its last 4 digits) and " : ", or 7 blanks for the following lines.
std::string LeadIn(Int16 number) {
    if (number == 0) {
        return std::string(NumberWidth + 3, ' ');
    }
    std::array<char, 8> digits{};
    const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), number).ptr;
    std::string_view text(digits.data(), static_cast<std::size_t>(end - digits.data()));
    if (text.size() > NumberWidth) {
        text.remove_prefix(text.size() - NumberWidth);
    }
    return std::string(NumberWidth - text.size(), ' ') + std::string(text) + " : ";
}

std::string SolutionAsText(Int16 solution) {
    std::string text;
    for (int slot = 1; slot <= MaxChain; ++slot) {
        if (HasShape(solution, slot)) {
            const Int16 number = slot == 1 ? solution : Int16{0};
            text += ShapeLine(number, ShapeName(solution, slot), ShapeScale(solution, slot),
                              ScaledInner(solution, slot), ScaledOuter(solution, slot));
            text += LineEnd;
        }
    }
    return text + std::string(LineEnd);
}
} // namespace

std::string ShapeLine(Int16 number, std::string_view name, double scale, double inner,
                      double outer) {
    return LeadIn(number) + ShapeColumns(name, scale, inner, outer);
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
