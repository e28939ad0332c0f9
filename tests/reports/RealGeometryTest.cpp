// Places the real primitive files of the LDraw library with the type-1
// lines the report writes and checks the joins on their actual vertices.
#include "tests/reports/Placement.h"
#include "tests/reports/ShippedFamilies.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace halvorn {
namespace {

using namespace halvorn::testing;

// The files hold 4 decimals; this covers their rounding at every radius.
constexpr double Loose = 1e-3;

// Holds a primitive's vertices after its type-1 line has moved them, with the smallest and largest
// distance from the axis among them. Place fills it, and the join checks read its inner and outer
// circles through AtRadius.
struct Placed {
    std::vector<Point> vertices;
    double minRadius = 0;
    double maxRadius = 0;
    // The centre of a disc or con0 is taken within Loose of 0.
    std::vector<Point> AtRadius(const AxisFrame& frame, double radius) const {
        // The tolerance grows with the radius, so radius 12 takes vertices within 0.012. At radius
        // 0 that product would be 0 and the strict comparison below would match nothing, hence the
        // fixed width.
        const double tolerance = radius > 0 ? Loose * radius : Loose;
        std::vector<Point> circle;
        std::copy_if(
            vertices.begin(), vertices.end(), std::back_inserter(circle),
            [&](const Point& p) { return std::abs(frame.Radius(p) - radius) < tolerance; });
        return circle;
    }
};

// Applies the placement to each of the primitive's own vertices and measures the results, so the
// radii include the scale of the line. `own` must hold at least one vertex, because both extremes
// are dereferenced.
Placed Place(const AxisFrame& frame, const Placement& placement, const std::vector<Point>& own) {
    Placed placed;
    for (const Point& p : own) {
        placed.vertices.push_back(placement.Apply(p));
    }
    const auto [least, most] = std::minmax_element(
        placed.vertices.begin(), placed.vertices.end(),
        [&](const Point& a, const Point& b) { return frame.Radius(a) < frame.Radius(b); });
    placed.minRadius = frame.Radius(*least);
    placed.maxRadius = frame.Radius(*most);
    return placed;
}

// Every vertex of the outer circle is a vertex of the next inner circle.
void ExpectSharedCircle(const AxisFrame& frame, const Placed& from, const Placed& to) {
    EXPECT_NEAR(from.maxRadius, to.minRadius, Loose * to.minRadius);
    const std::vector<Point> outer = from.AtRadius(frame, from.maxRadius);
    const std::vector<Point> inner = to.AtRadius(frame, to.minRadius);
    // On an empty circle the loop below would pass without comparing anything. A failure here
    // leaves only this function, so the caller goes on to its next join.
    ASSERT_FALSE(outer.empty());
    for (const Point& p : outer) {
        // Whole points are compared, so circles of equal radius still fail when their vertices are
        // turned against each other or lie apart along the axis. The match runs one way: extra
        // vertices on the inner circle are accepted.
        const bool shared = std::any_of(inner.begin(), inner.end(), [&](const Point& q) {
            return Distance(p, q) < Loose * to.minRadius;
        });
        EXPECT_TRUE(shared) << "outer vertex " << p[0] << " " << p[1] << " " << p[2];
    }
}

void ExpectAlong(const AxisFrame& frame, const std::vector<Point>& points, double along,
                 double tolerance) {
    for (const Point& p : points) {
        EXPECT_NEAR(frame.Along(p), along, tolerance);
    }
}

void ExpectConeStack(const AxisFrame& frame, const std::vector<Placed>& chain, int height) {
    const double tolerance = Loose * std::abs(height);
    ExpectAlong(frame, chain.front().AtRadius(frame, chain.front().minRadius), 0, tolerance);
    ExpectAlong(frame, chain.back().AtRadius(frame, chain.back().maxRadius), height, tolerance);
    for (const Placed& cone : chain) {
        // front() has a vertex to return because both radii were taken from vertices of this cone,
        // which AtRadius finds again. That one vertex gives the circle's position, and the
        // ExpectAlong calls below hold the rest of the circle to it.
        const double start = frame.Along(cone.AtRadius(frame, cone.minRadius).front());
        const double end = frame.Along(cone.AtRadius(frame, cone.maxRadius).front());
        // Multiplying by the height covers both signs: a cone from 0 to -4 in a stack of height -8
        // gives 32, while one pointing the wrong way gives a negative product. A height of 0 could
        // not pass.
        EXPECT_GT((end - start) * height, 0);
        ExpectAlong(frame, cone.AtRadius(frame, cone.minRadius), start, tolerance);
        ExpectAlong(frame, cone.AtRadius(frame, cone.maxRadius), end, tolerance);
    }
}

// False when a primitive of the solution is not in the library.
bool CheckSolution(const SearchRequest& request, Int16 solution, Axis axis, int height) {
    SCOPED_TRACE(Describe(request, solution, axis, height));
    // The lines come from the solution table, so a search must have filled it first. Parsing them
    // back means that the checks apply to the text the report writes.
    const std::vector<Placement> placements =
        ParsePlacements(SolutionAsLDraw(solution, ParametersFor(axis, height)));
    const AxisFrame frame{Origin, axis};
    std::vector<Placed> chain;
    for (const Placement& placement : placements) {
        const std::filesystem::path file = LibraryFile(PrimitiveFolder, placement.name);
        if (!std::filesystem::exists(file)) {
            // Leaves before any expectation has run, so a solution with a missing primitive counts
            // as unchecked, not as failed. Each caller decides how many of these it accepts.
            return false;
        }
        chain.push_back(Place(frame, placement, ReadVertices(PrimitiveFolder, file)));
    }
    EXPECT_FALSE(chain.empty());
    // The bound is relative, so for an inner radius of 0 it is 0 as well, and the first primitive
    // must have a vertex exactly on the axis.
    EXPECT_NEAR(chain.front().minRadius, request.innerRadius, Loose * request.innerRadius);
    EXPECT_NEAR(chain.back().maxRadius, request.outerRadius, Loose * request.outerRadius);
    for (std::size_t k = 0; k + 1 < chain.size(); ++k) {
        SCOPED_TRACE("join after slot " + std::to_string(k + 1));
        ExpectSharedCircle(frame, chain[k], chain[k + 1]);
    }
    if (request.kind == KindCone) {
        ExpectConeStack(frame, chain, height);
    } else {
        for (const Placed& ring : chain) {
            ExpectAlong(frame, ring.vertices, 0, Loose);
        }
    }
    return true;
}

TEST(RealGeometryTest, LibraryPrimitivesJoinUpAroundEveryAxis) {
    SKIP_WITHOUT_LIBRARY();
    for (const SearchRequest& request : Requests) {
        Search(request);
        int checked = 0;
        for (Int16 solution = 1; solution <= SolutionCount; ++solution) {
            for (const Axis axis : Axes) {
                for (const int height : Heights) {
                    checked += CheckSolution(request, solution, axis, height) ? 1 : 0;
                }
            }
        }
        // Missing primitives are tolerated here, but if every solution were skipped the loops
        // would pass without having checked anything.
        EXPECT_GT(checked, 0) << "no solution made of library primitives: "
                              << Describe(request, 0, Axis::Y, 0);
    }
}

// Families of the shipped catalogue, which lists only files of the library:
// every chain found must join up on them.
constexpr FamilyRequest FamilyRequests[] = {
    {20, 30, KindRing, "48\\4-4", 3},
    {9, 10, KindRing, "48\\4-4", 1}, // 48\\4-4ring9.dat: four
                                     // placed quarter rings
    {10, 13, KindCone, "48\\4-4", 3},
    {7, 9, KindCone, "48\\1-4", 2},
    {2, 4, KindRing, "1-16", 3},
    {2, 4, KindRing, "8\\4-4", 2},
};

TEST(RealGeometryTest, FamilyChainsOfTheShippedCatalogueJoinUpOnTheRealFiles) {
    SKIP_WITHOUT_LIBRARY();
    SilentHost host;
    // The catalogue has to be loaded before Request() is called, which looks the family up in it
    // and gives angle 0 if it is not there.
    LoadShapes(HALVORN_SHIPPED_CATALOGUE, host);
    for (const FamilyRequest& family : FamilyRequests) {
        const SearchRequest request = family.Request();
        ASSERT_NE(request.angle, 0) << family.family;
        FindShapes(request, host);
        ASSERT_GT(SolutionCount, 0) << Describe(request, 0, Axis::Y, 0);
        int checked = 0;
        for (Int16 solution = 1; solution <= SolutionCount; ++solution) {
            EXPECT_TRUE(ShapeName(solution, 1).starts_with(family.family))
                << ShapeName(solution, 1);
            for (const Axis axis : Axes) {
                for (const int height : Heights) {
                    checked += CheckSolution(request, solution, axis, height) ? 1 : 0;
                }
            }
        }
        // No skipped solution is accepted here: the count must be solutions times axes times
        // heights, so 5 solutions with 3 axes and 2 heights would need 30.
        EXPECT_EQ(checked, SolutionCount * static_cast<int>(Axes.size() * Heights.size()))
            << "a primitive of the catalogue is missing from the library";
    }
}

// Chains from the centre over the shipped catalogue, whose centre pieces
// are the library's discs and con0: the centre piece and the chain around
// it meet vertex for vertex, and the centre piece closes at radius 0.
struct CentreRequest {
    double outer;
    Int16 kind;
    const char* family;
    Int16 maximum;
    Int16 decimals;
};

constexpr CentreRequest CentreRequests[] = {
    {5, KindRing, "4-4", 3, 6},
    {3, KindRing, "1-4", 2, 3},
    {12, KindCone, "4-4", 3, 6},
    {60, KindCone, "48\\4-4", 6, 0},
};

TEST(RealGeometryTest, ChainsFromTheCentreJoinTheLibrarysDiscsAndCones) {
    SKIP_WITHOUT_LIBRARY();
    SilentHost host;
    LoadShapes(HALVORN_SHIPPED_CATALOGUE, host);
    for (const CentreRequest& centre : CentreRequests) {
        SearchRequest request{0,     centre.outer,  centre.kind, FamilyFromName(centre.family),
                              false, centre.maximum};
        request.decimals = centre.decimals;
        ASSERT_NE(request.angle, 0) << centre.family;
        FindShapes(request, host);
        ASSERT_GT(SolutionCount, 1) << Describe(request, 0, Axis::Y, 0);
        int checked = 0;
        for (Int16 solution = 1; solution <= SolutionCount; ++solution) {
            // The comparison can be exact, because an inner radius of 0 stays 0 at any finite
            // scale.
            EXPECT_EQ(ScaledInner(solution, 1), 0);
            for (const Axis axis : Axes) {
                for (const int height : Heights) {
                    checked += CheckSolution(request, solution, axis, height) ? 1 : 0;
                }
            }
        }
        EXPECT_EQ(checked, SolutionCount * static_cast<int>(Axes.size() * Heights.size()))
            << "a primitive of the catalogue is missing from the library";
    }
}

} // namespace
} // namespace halvorn
