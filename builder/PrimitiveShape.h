// The shape a primitive's name describes, for writing its file: a ring,
// cone, disc or edge circle over a fraction of the circle, at one of the
// library's three resolutions.
//
// Glossary:
//   segment  one of the equal steps the circle is drawn in: 16 at normal
//            resolution, 48 in hi-res ("48\"), 8 in lo-res ("8\");
//   number   N in "ringN" and "conN": ring N spans radius N to N + 1 at
//            y = 0; cone N runs from radius N + 1 at y = 0 to N at y = 1.
#pragma once

#include "builder/LibraryScan.h"

#include <optional>
#include <string>
#include <string_view>

namespace halvorn::builder {

enum class ShapeKind { Ring, Cone, Disc, Edge };

// What a resolution means for a primitive's file.
struct ResolutionFacts {
    int segments;            // to the whole circle
    std::string_view prefix; // in front of the name in a part: "48\"
    std::string_view folder; // under p/: "48"
    std::string_view words;  // in messages: "hi-res"
    std::string_view title;  // in front of the title: "Hi-Res "
    std::string_view status; // the unofficial file's !LDRAW_ORG type
};

const ResolutionFacts& FactsOf(Resolution resolution);

struct PrimitiveShape {
    ShapeKind kind = ShapeKind::Ring;
    int numerator = 0;
    int denominator = 0;
    int number = 0; // rings and cones only
    Resolution resolution = Resolution::Normal;
    std::string fileName; // lower case, without the resolution's folder: "4-4ring4.dat"

    int CircleSegments() const;
    // The segments the fraction covers.
    int Segments() const;
    // The name a part references it by: "48\4-4ring4.dat".
    std::string LibraryName() const;
};

struct ShapeReading {
    std::optional<PrimitiveShape> shape;
    std::string problem; // why the name describes no shape that can be written
};

// Reads a name as a part references it ("4-4ring4.dat", "48\1-4con3.dat",
// "48/1-4con3.dat", "8\4-4disc.dat"), case-blind, ".dat" optional; ring and
// cone names as the catalogue builder reads them.
ShapeReading ReadShapeName(std::string_view name);

} // namespace halvorn::builder
