/*
 * Turns the name by which a part references a round primitive into a PrimitiveShape, or into the
 * reason why there is none. ReadShapeName lower-cases the text, takes off a resolution folder,
 * supplies the extension and hands the bare name to ReadRoundName, which leaves the numbers to
 * ReadPrimitiveName. The resolution comes in last, when the fraction is checked against its
 * segment count. What ReadShapeName returns holds either a shape or a problem.
 */
#include "builder/PrimitiveShape.h"

#include "builder/PrimitiveName.h"
#include "core/AsciiCase.h"

#include <array>
#include <utility>

namespace halvorn::builder {
namespace {

struct Folder {
    std::string_view prefix; // as a part writes it
    Resolution resolution;
};

// Longer prefixes first, so that "48\" is not read as "4" + "8\".
constexpr std::array<Folder, 4> Folders{{
    {"48\\", Resolution::HiRes},
    {"48/", Resolution::HiRes},
    {"8\\", Resolution::LoRes},
    {"8/", Resolution::LoRes},
}};

constexpr std::string_view Extension = ".dat";

// In the order of Resolution.
constexpr std::array<ResolutionFacts, 3> Resolutions{{
    {16, "", "", "normal-resolution", "", "Unofficial_Primitive"},
    {48, "48\\", "48", "hi-res", "Hi-Res ", "Unofficial_48_Primitive"},
    {8, "8\\", "8", "lo-res", "Lo-Res ", "Unofficial_8_Primitive"},
}};

constexpr std::string_view DiscEnding = "disc.dat";
constexpr std::string_view EdgeEnding = "edge.dat";

// Names as the catalogue builder reads them; an edge circle's name as the
// disc's of its fraction, which is as long and has the same numbers.
ShapeReading ReadRoundName(std::string_view fileName, std::string_view prefix) {
    ShapeReading reading;
    const bool edge = fileName.ends_with(EdgeEnding);
    std::string read(fileName);
    if (edge) {
        read.replace(read.size() - EdgeEnding.size(), EdgeEnding.size(), DiscEnding);
    }
    const PrimitiveName name = ReadPrimitiveName(read, prefix);
    if (name.verdict == PrimitiveName::Verdict::Other) {
        // Neither shape nor problem: ReadShapeName takes this empty reading as its cue for the
        // general message.
        return reading;
    }
    if (name.verdict == PrimitiveName::Verdict::Absurd) {
        reading.problem = name.problem;
        if (name.problem == NumbersOutOfRange) {
            reading.problem += " (the catalogue holds radius numbers up to " +
                               std::to_string(LargestRadiusNumber) + ")";
        }
        return reading;
    }
    // Tested on the rewritten name, so an edge counts as a disc too: that keeps it clear of the
    // radius 0 refusal below, and is why the kind is chosen with edge ahead of disc.
    const bool disc = std::string_view(read).ends_with(DiscEnding);
    if (name.kind == KindRing && name.number == 0 && !disc) {
        reading.problem = "a ring of radius 0 is a disc: its name is N-Ddisc.dat";
        return reading;
    }
    PrimitiveShape shape;
    shape.kind = edge                    ? ShapeKind::Edge
                 : disc                  ? ShapeKind::Disc
                 : name.kind == KindRing ? ShapeKind::Ring
                                         : ShapeKind::Cone;
    shape.numerator = name.numerator;
    shape.denominator = name.denominator;
    shape.number = name.number;
    reading.shape = std::move(shape);
    return reading;
}

} // namespace

const ResolutionFacts& FactsOf(Resolution resolution) {
    // The enumerator's value is the index, so a new or moved one needs its row at the same place
    // in the table.
    return Resolutions[static_cast<std::size_t>(resolution)];
}

int PrimitiveShape::CircleSegments() const {
    return FactsOf(resolution).segments;
}

int PrimitiveShape::Segments() const {
    // Multiplies before dividing, since the fraction alone would truncate to 0: 3-8 at 16 segments
    // gives 48 / 8 = 6. The denominator must not be 0, as it is in a default-constructed shape.
    return CircleSegments() * numerator / denominator;
}

std::string PrimitiveShape::LibraryName() const {
    return std::string(FactsOf(resolution).prefix) + fileName;
}

ShapeReading ReadShapeName(std::string_view name) {
    std::string fileName = AsciiLowerCase(name);
    Resolution resolution = Resolution::Normal;
    std::string_view prefix;
    for (const Folder& folder : Folders) {
        if (std::string_view(fileName).starts_with(folder.prefix)) {
            resolution = folder.resolution;
            // Taken from the facts, not from the matched entry, so that both slash spellings are
            // judged by the same prefix.
            prefix = FactsOf(resolution).prefix;
            fileName.erase(0, folder.prefix.size());
            break;
        }
    }
    if (!std::string_view(fileName).ends_with(Extension)) {
        fileName += Extension;
    }
    ShapeReading reading = ReadRoundName(fileName, prefix);
    if (!reading.shape && reading.problem.empty()) {
        reading.problem = "not the name of a ring, cone, disc or edge primitive "
                          "(such as 4-4ring4.dat, 48\\1-4con3.dat, 1-8disc.dat, 4-4edge.dat)";
    }
    if (!reading.shape) {
        return reading;
    }
    PrimitiveShape& shape = *reading.shape;
    shape.resolution = resolution;
    shape.fileName = std::move(fileName);
    // Widened because the numerator comes from the name and the product could pass an int. 1-16 is
    // accepted in hi-res, 48 % 16 being 0 (3 segments), but refused in lo-res, where 8 % 16 leaves
    // 8.
    const long long covered = static_cast<long long>(shape.CircleSegments()) * shape.numerator;
    if (covered % shape.denominator != 0) {
        reading.problem = std::to_string(shape.numerator) + "-" +
                          std::to_string(shape.denominator) +
                          " of the circle is not a whole number of the " +
                          std::to_string(shape.CircleSegments()) + " segments of a " +
                          std::string(FactsOf(resolution).words) + " primitive";
        reading.shape.reset();
    }
    return reading;
}

} // namespace halvorn::builder
