// The in-memory catalogue of ring and cone primitives per kind and family:
// generated defaults for the radii 1 to 50 of the six fractions and their
// centre pieces, which the catalogue file overrides and extends.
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
// The fraction "4-4", the whole circle: the last of the six.
inline constexpr Int16 FullCircle = AngleCount;
inline constexpr int MaxShapes = 500;    // catalogue slots per kind and family
inline constexpr int DefaultShapes = 50; // generated radii 1..50
inline constexpr std::size_t NameWidth = 18;
// What follows the file name of a generated (new) primitive in its name.
inline constexpr std::string_view NewMarker = ">NEW<";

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

// A family is a fraction of the circle at one resolution, as a section of
// the catalogue file names it after its kind: "4-4", "1-16", "48\4-4",
// "8\4-4". Families 1..6 are the six fractions of normal resolution in
// AngleIndex order; the file adds the others in the order it first names them.
inline constexpr int MaxFamilies = 100;
// "48\999-999", the longest name a family can have.
inline constexpr std::size_t FamilyNameWidth = 10;

// Shapes[kind][family][slot] and ShapeCounts[kind][family]. A family beyond
// the six keeps slots 1..50 for the inner radii 1..50 as the six do, but
// without defaults: a slot the file did not fill is empty (IsEmptySlot).
extern OneBased<OneBased<OneBased<ShapeRecord, MaxShapes>, MaxFamilies>, KindCount> Shapes;
extern OneBased<OneBased<Int16, MaxFamilies>, KindCount> ShapeCounts;
// Centre pieces close a chain at radius 0: a ring family's disc, a cone
// family's con0, each from radius 0 (Inner) to Outer.
// CentrePieces[kind][family][slot] and CentreCounts[kind][family]; the six
// fractions have generated ones, marked new, until the file names its own.
inline constexpr int MaxCentrePieces = 4;
extern OneBased<OneBased<OneBased<ShapeRecord, MaxCentrePieces>, MaxFamilies>, KindCount>
    CentrePieces;
extern OneBased<OneBased<Int16, MaxFamilies>, KindCount> CentreCounts;
// The families in use: 6, and one more for each that the file added.
extern Int16 FamilyCount;
// Set by AddShape when it refuses an entry; tested before every line.
extern bool AbortLoading;

std::string AngleName(int angle);
Int16 AngleFromName(std::string_view text);
std::string DefaultShapeName(int kind, int angle, int n);
// "4-4disc" for rings, "4-4con0" for cones.
std::string DefaultCentreName(int kind, int angle);
// Forgets the families beyond the six and sets every count, centre pieces'
// included, to 0.
void ClearShapeCounts();
void InitDefaultShapes();

// The name of a family in use ("" for any other index).
std::string FamilyName(int family);
// The family in use of that name, 0 when there is none.
Int16 FamilyFromName(std::string_view text);
// Whether the text names a family: an optional "48\" or "8\", then n-d with
// 1 <= n <= d, each of one to three digits without a leading zero.
bool IsFamilyName(std::string_view text);
// Whether the family holds entries or centre pieces of either kind.
bool FamilyHoldsEntries(int family);
// Adds the family of that valid name and returns its index; 0 when all
// MaxFamilies are in use.
Int16 AddFamily(std::string_view name);
// Makes slots 1..50 of the kind and a family beyond the six empty and sets
// its count to 50, ready for its first entry.
void OpenFamily(Int16 kind, Int16 family);
// A slot of a family without defaults that the file did not fill; the
// searches pass over it.
bool IsEmptySlot(const ShapeRecord& record);

} // namespace halvorn
