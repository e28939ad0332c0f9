// The in-memory catalogue of ring and cone primitives per kind and fraction:
// generated defaults for the radii 1 to 50, which the catalogue file
// overrides and extends.
#pragma once

#include "core/FixedTables.h"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace halvorn {

inline constexpr Int16 KindRing = 1;
inline constexpr Int16 KindCone = 2;
inline constexpr int KindCount = 2;
inline constexpr int AngleCount = 6;
inline constexpr int MaxShapes = 500;    // catalogue slots per kind and fraction
inline constexpr int DefaultShapes = 50; // generated radii 1..50
inline constexpr std::size_t NameWidth = 18;

// A primitive name: exactly 18 characters, left-aligned, padded with blanks;
// a longer value keeps its first 18 characters.
class FixedName {
public:
    FixedName() { chars_.fill(' '); }
    explicit FixedName(std::string_view text);
    std::string_view View() const { return {chars_.data(), chars_.size()}; }
    std::string Text() const { return std::string(View()); }
    bool IsBlank() const;
    bool operator==(const FixedName&) const = default;

private:
    std::array<char, NameWidth> chars_;
};

struct ShapeRecord {
    FixedName Name;
    bool IsNew = false;
    Int16 Inner = 0;
    Int16 Outer = 0;
};

// Shapes[kind][angle][slot] and ShapeCounts[kind][angle].
extern OneBased<OneBased<OneBased<ShapeRecord, MaxShapes>, AngleCount>, KindCount> Shapes;
extern OneBased<OneBased<Int16, AngleCount>, KindCount> ShapeCounts;
// Set by AddShape when it refuses an entry; tested before every line.
extern bool AbortLoading;

std::string AngleName(int angle);
Int16 AngleFromName(std::string_view text);
std::string DefaultShapeName(int kind, int angle, int n);
void ClearShapeCounts();
void InitDefaultShapes();

} // namespace halvorn
