// The families of the catalogue beyond the six fractions: their names, in
// the order the catalogue file adds them, and their empty slots.
#include "core/Catalogue.h"

#include <algorithm>

namespace halvorn {
namespace {

struct FamilyLabel {
    std::array<char, FamilyNameWidth> chars{};
    std::size_t size = 0;
    std::string_view View() const { return {chars.data(), size}; }
};

// Labels of the families 7..FamilyCount; 1..6 are named by AngleName.
OneBased<FamilyLabel, MaxFamilies> Labels;

constexpr std::size_t MaxDigits = 3;

// Takes a number of one to three digits without a leading zero.
bool TakeNumber(std::string_view& rest, int& value) {
    std::size_t length = 0;
    while (length < rest.size() && rest[length] >= '0' && rest[length] <= '9') {
        ++length;
    }
    if (length == 0 || length > MaxDigits || rest.front() == '0') {
        return false;
    }
    value = 0;
    for (std::size_t i = 0; i < length; ++i) {
        value = value * 10 + (rest[i] - '0');
    }
    rest.remove_prefix(length);
    return true;
}

} // namespace

std::string FamilyName(int family) {
    if (family >= 1 && family <= AngleCount) {
        return AngleName(family);
    }
    if (family > AngleCount && family <= FamilyCount) {
        return std::string(Labels[family].View());
    }
    return {};
}

Int16 FamilyFromName(std::string_view text) {
    if (const Int16 angle = AngleFromName(text); angle != 0) {
        return angle;
    }
    for (int family = AngleCount + 1; family <= FamilyCount; ++family) {
        if (Labels[family].View() == text) {
            return static_cast<Int16>(family);
        }
    }
    return 0;
}

bool IsFamilyName(std::string_view text) {
    for (const std::string_view prefix : {"48\\", "8\\"}) {
        if (text.starts_with(prefix)) {
            text.remove_prefix(prefix.size());
            break;
        }
    }
    int numerator = 0;
    int denominator = 0;
    if (!TakeNumber(text, numerator) || !text.starts_with('-')) {
        return false;
    }
    text.remove_prefix(1);
    return TakeNumber(text, denominator) && text.empty() && numerator <= denominator;
}

bool FamilyHoldsEntries(int family) {
    return family >= 1 && family <= FamilyCount &&
           (ShapeCounts[KindRing][family] > 0 || ShapeCounts[KindCone][family] > 0 ||
            CentreCounts[KindRing][family] > 0 || CentreCounts[KindCone][family] > 0);
}

Int16 AddFamily(std::string_view name) {
    if (FamilyCount >= MaxFamilies || name.size() > FamilyNameWidth) {
        return 0;
    }
    ++FamilyCount;
    FamilyLabel& label = Labels[FamilyCount];
    label.size = name.size();
    std::copy(name.begin(), name.end(), label.chars.begin());
    return FamilyCount;
}

void OpenFamily(Int16 kind, Int16 family) {
    for (int slot = 1; slot <= DefaultShapes; ++slot) {
        Shapes[kind][family][slot] = ShapeRecord{};
    }
    ShapeCounts[kind][family] = DefaultShapes;
}

// Radii 0 and 0, which the file cannot store: passing over such a slot
// changes nothing a search shows, since its scale would be infinite and its
// scaled outer radius not a number.
bool IsEmptySlot(const ShapeRecord& record) {
    return record.Inner == 0 && record.Outer == 0;
}

} // namespace halvorn
