// The in-memory catalogue of ring and cone primitives and its generated
// defaults for the radii 1 to 50.
#include "core/Catalogue.h"

#include <algorithm>

namespace halvorn {

OneBased<OneBased<OneBased<ShapeRecord, MaxShapes>, MaxFamilies>, KindCount> Shapes;
OneBased<OneBased<Int16, MaxFamilies>, KindCount> ShapeCounts;
Int16 FamilyCount = AngleCount;
bool AbortLoading = false;

namespace {
constexpr std::array<std::string_view, AngleCount> AngleNames{"1-8", "1-4", "3-8",
                                                              "2-4", "3-4", "4-4"};
constexpr std::string_view NewMarker = ">NEW<";
} // namespace

FixedName::FixedName(std::string_view text) {
    chars_.fill(' ');
    std::copy_n(text.begin(), std::min(text.size(), NameWidth), chars_.begin());
}

bool FixedName::IsBlank() const {
    return std::all_of(chars_.begin(), chars_.end(), [](char c) { return c == ' '; });
}

std::string AngleName(int angle) {
    if (angle < 1 || angle > AngleCount) {
        return {};
    }
    return std::string(AngleNames[static_cast<std::size_t>(angle - 1)]);
}

Int16 AngleFromName(std::string_view text) {
    const auto found = std::find(AngleNames.begin(), AngleNames.end(), text);
    return found == AngleNames.end() ? Int16{0}
                                     : static_cast<Int16>(found - AngleNames.begin() + 1);
}

std::string DefaultShapeName(int kind, int angle, int n) {
    if (kind == KindRing) {
        return AngleName(angle) + (n < 10 ? "ring" : "rin") + std::to_string(n);
    }
    if (kind == KindCone) {
        return AngleName(angle) + "con" + std::to_string(n);
    }
    return {};
}

void ClearShapeCounts() {
    ShapeCounts.Fill({});
    FamilyCount = AngleCount;
}

void InitDefaultShapes() {
    for (int kind = 1; kind <= KindCount; ++kind) {
        for (int angle = 1; angle <= AngleCount; ++angle) {
            for (int n = 1; n <= DefaultShapes; ++n) {
                const std::string base = DefaultShapeName(kind, angle, n);
                const std::string padding(9 - base.size(), ' ');
                Shapes[kind][angle][n] = {
                    FixedName(base + ".dat" + padding + std::string(NewMarker)), true,
                    static_cast<Int16>(n), static_cast<Int16>(n + 1)};
            }
            ShapeCounts[kind][angle] = DefaultShapes;
        }
    }
}

} // namespace halvorn
