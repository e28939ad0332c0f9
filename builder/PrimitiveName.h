// What a file name in a library folder says about the primitive it holds:
// "4-4ring10.dat" is ring 10 of the full circle, "1-16con3.dat" cone 3 of a
// sixteenth; "4-4disc.dat" and "4-4con0.dat", number 0, are the centre
// pieces of rings and of cones. Every other name belongs to some other
// primitive.
#pragma once

#include "core/Catalogue.h"

#include <string>
#include <string_view>

namespace halvorn::builder {

// The largest radius number whose outer radius still fits a catalogue entry.
inline constexpr int LargestRadiusNumber = 32766;
// The problem of a name whose numbers are too long or whose radius is too large.
inline constexpr std::string_view NumbersOutOfRange = "the numbers in its name are out of range";

struct PrimitiveName {
    enum class Verdict { Other, Absurd, Primitive };
    Verdict verdict = Verdict::Other;
    std::string problem; // why an Absurd name cannot be catalogued
    int kind = 0;        // KindRing or KindCone
    int numerator = 0;
    int denominator = 0;
    int number = 0; // the radius in the name: ring N spans N to N + 1, a disc 0 to 1
};

// Why a fraction of the circle cannot be a primitive's; empty when it can.
std::string FractionProblem(int numerator, int denominator);

// Reads a file name lower-cased by AsciiLowerCase: library names are
// matched case-blind (A-Z only), as the library's own tools do on any file
// system. `prefix` ("", "48\", "8\") counts towards
// the catalogue's name width.
PrimitiveName ReadPrimitiveName(std::string_view fileName, std::string_view prefix);

} // namespace halvorn::builder
