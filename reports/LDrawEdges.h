// Edge lines of a chain: the library's edge circle of the chain's family
// (4-4edge.dat, 48\1-4edge.dat, ...) at its inner and outer rim and at every
// crease, where two cones of different slope meet.
//
// Glossary: a rim is a circle of the chain given by its radius and its
// distance along the axis from the origin, both in units of the last
// decimal of the code.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace halvorn {

// The family part of a primitive's file name: "48\1-4" of "48\1-4con10.dat";
// empty when the name is not a ring, cone or disc of a fraction.
std::string FamilyOfFile(std::string_view file);

// The edge circle of the family of `file` in the library 2024-05 (the same
// resolution and fraction), or nothing when the library has none.
std::optional<std::string> EdgeFile(std::string_view file);

struct Rim {
    double radius = 0;
    std::int64_t along = 0;
};

// One step of a cone stack: its radii as written and its stretch along the
// axis, in units.
struct ConeStep {
    double inner = 0;
    double outer = 0;
    std::int64_t stretch = 0;
};

// The rims that carry edges: the first inner (unless it is the centre) and
// the last outer one, and between them every joint whose two cones differ in
// slope by more than the rounding of their stretches to whole units explains.
std::vector<Rim> EdgeRims(const std::vector<ConeStep>& steps);

} // namespace halvorn
