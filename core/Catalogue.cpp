// The in-memory catalogue of ring and cone primitives and its generated
// defaults for the radii 1 to 50 and the centre.
#include "core/Catalogue.h"

#include <algorithm>
#include <cstdio>

namespace halvorn {

OneBased<OneBased<OneBased<ShapeRecord, MaxShapes>, MaxFamilies>, KindCount> Shapes;
OneBased<OneBased<Int16, MaxFamilies>, KindCount> ShapeCounts;
OneBased<OneBased<OneBased<ShapeRecord, MaxCentrePieces>, MaxFamilies>, KindCount> CentrePieces;
OneBased<OneBased<Int16, MaxFamilies>, KindCount> CentreCounts;
// Starts at 6 because the six fractions are in use before a catalogue file adds others.
Int16 FamilyCount = AngleCount;
bool AbortLoading = false;

namespace {
// The position sets the index used throughout the tables: "1-8" is 1 and "4-4" is 6. FullCircle
// relies on "4-4" staying last.
constexpr std::array<std::string_view, AngleCount> AngleNames{"1-8", "1-4", "3-8",
                                                              "2-4", "3-4", "4-4"};
} // namespace

// Blanks go in first, so a short text is padded; the smaller of the two lengths keeps the copy
// within both the text and the 18 characters.
FixedName::FixedName(std::string_view text) {
    chars_.fill(' ');
    std::copy_n(text.begin(), std::min(text.size(), NameWidth), chars_.begin());
}

// Compared whole, which is quicker than character by character: the
// solution table asks it for every row it passes when it opens one.
bool FixedName::IsBlank() const {
    static constexpr std::array<char, NameWidth> Blank = [] {
        std::array<char, NameWidth> blank{};
        blank.fill(' ');
        return blank;
    }();
    return chars_ == Blank;
}

std::string AngleName(int angle) {
    if (angle < 1 || angle > AngleCount) {
        return {};
    }
    return std::string(AngleNames[static_cast<std::size_t>(angle - 1)]);
}

// Indices start at 1, which leaves 0 free to mean no match: "2-4" stands at position 3 and gives
// 4.
Int16 AngleFromName(std::string_view text) {
    const auto found = std::find(AngleNames.begin(), AngleNames.end(), text);
    return found == AngleNames.end() ? Int16{0}
                                     : static_cast<Int16>(found - AngleNames.begin() + 1);
}

namespace {

using NameBuffer = std::array<char, 32>;

// Writes the fraction's name followed by `word` into `buffer`. Nothing here
// allocates, so that the defaults are in place whatever memory is left.
std::string_view WriteFractionName(int angle, std::string_view word, NameBuffer& buffer) {
    const std::string_view fraction =
        angle >= 1 && angle <= AngleCount ? AngleNames[static_cast<std::size_t>(angle - 1)] : "";
    // The views need not end in a null character, so their lengths are passed as precisions.
    const int length =
        std::snprintf(buffer.data(), buffer.size(), "%.*s%.*s", static_cast<int>(fraction.size()),
                      fraction.data(), static_cast<int>(word.size()), word.data());
    // snprintf returns the length it needed, or a negative number on failure. Clamping to 0..31
    // keeps the view inside the buffer, which belongs to the caller and must outlive the view.
    return {buffer.data(),
            static_cast<std::size_t>(std::clamp(length, 0, static_cast<int>(buffer.size()) - 1))};
}

// The default's name without ".dat".
std::string_view WriteDefaultShapeName(int kind, int angle, int n, NameBuffer& buffer) {
    if (kind != KindRing && kind != KindCone) {
        return {};
    }
    NameBuffer word;
    // Rings drop the "g" from radius 10 on, which keeps the full name at eight characters:
    // "4-4ring9", then "4-4rin10". Cones use "con" throughout.
    std::snprintf(word.data(), word.size(), "%s%d",
                  kind == KindCone ? "con"
                  : n < 10         ? "ring"
                                   : "rin",
                  n);
    return WriteFractionName(angle, word.data(), buffer);
}

std::string_view WriteDefaultCentreName(int kind, int angle, NameBuffer& buffer) {
    if (kind != KindRing && kind != KindCone) {
        return {};
    }
    return WriteFractionName(angle, kind == KindCone ? "con0" : "disc", buffer);
}

// "4-4ring1.dat >NEW<": the file name, then the marker from the fourteenth
// character on.
FixedName DefaultRecordName(std::string_view name) {
    NameBuffer text;
    // The blanks fill name and ".dat" up to 13 characters: "4-4ring1" has 8, so one blank follows,
    // and "4-4con1" has 7, so two do. The five characters of the marker then end exactly at
    // NameWidth; a name longer than nine would push the marker past it.
    const int length =
        std::snprintf(text.data(), text.size(), "%.*s.dat%*s%.*s", static_cast<int>(name.size()),
                      name.data(), std::max(0, 9 - static_cast<int>(name.size())), "",
                      static_cast<int>(NewMarker.size()), NewMarker.data());
    return FixedName(std::string_view(text.data(), static_cast<std::size_t>(std::max(length, 0))));
}

} // namespace

std::string DefaultShapeName(int kind, int angle, int n) {
    NameBuffer buffer;
    // The view points into the local buffer, so it is copied before the buffer goes.
    return std::string(WriteDefaultShapeName(kind, angle, n, buffer));
}

std::string DefaultCentreName(int kind, int angle) {
    NameBuffer buffer;
    return std::string(WriteDefaultCentreName(kind, angle, buffer));
}

// The records themselves stay in the tables; it is the counts that put them out of use.
void ClearShapeCounts() {
    ShapeCounts.Fill({});
    CentreCounts.Fill({});
    FamilyCount = AngleCount;
}

// Overwrites slots 1 to 50 and the first centre piece of the six fractions. It leaves FamilyCount
// and other families alone, so a full reset needs ClearShapeCounts first.
void InitDefaultShapes() {
    for (int kind = 1; kind <= KindCount; ++kind) {
        for (int angle = 1; angle <= AngleCount; ++angle) {
            for (int n = 1; n <= DefaultShapes; ++n) {
                NameBuffer name;
                // The slot number is also the inner radius, and the outer is one more: slot 7 runs
                // from 7 to 8.
                Shapes[kind][angle][n] = {
                    DefaultRecordName(WriteDefaultShapeName(kind, angle, n, name)), true,
                    static_cast<Int16>(n), static_cast<Int16>(n + 1)};
            }
            ShapeCounts[kind][angle] = DefaultShapes;
            NameBuffer centre;
            // The generated centre piece runs from radius 0 to 1, where the shape in slot 1
            // begins.
            CentrePieces[kind][angle][1] = {
                DefaultRecordName(WriteDefaultCentreName(kind, angle, centre)), true, 0, 1};
            CentreCounts[kind][angle] = 1;
        }
    }
}

} // namespace halvorn
