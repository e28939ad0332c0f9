// Places the primitives' own geometry with the type-1 lines the report
// writes and checks that the chain joins up around the chosen axis.
#include "tests/reports/Placement.h"
#include "tests/reports/SolutionFixture.h"

#include <gtest/gtest.h>

#include <numbers>

namespace halvorn {
namespace {

using namespace halvorn::testing;

constexpr double Tight = 1e-9;

bool IsConeName(std::string_view name) {
    return name.find("con") != std::string_view::npos;
}

// The N of "4-4ringN.dat", "1-4rinN.dat" or "3-8conN.dat".
int OwnRadius(std::string_view name) {
    std::size_t at = name.find_first_of("0123456789", 3);
    int n = 0;
    std::from_chars(name.data() + at, name.data() + name.size(), n);
    return n;
}

// Ring N: circles of radius N and N + 1 at y = 0. Cone N: radius N + 1 at
// y = 0, radius N at y = 1. Points sampled over the first eighth of the
// circle, which every fraction covers.
std::vector<Point> Circle(const Placement& placement, double radius, double y) {
    std::vector<Point> points;
    for (int j = 0; j <= 4; ++j) {
        const double angle = j * std::numbers::pi / 16;
        points.push_back(placement.Apply({radius * std::cos(angle), y, radius * std::sin(angle)}));
    }
    return points;
}

struct Boundaries {
    std::vector<Point> inner;
    std::vector<Point> outer;
};

Boundaries BoundariesOf(const Placement& placement) {
    const std::string name = FileName(placement.name);
    const int n = OwnRadius(name);
    const double innerY = IsConeName(name) ? 1 : 0;
    return {Circle(placement, n, innerY), Circle(placement, n + 1, 0)};
}

// Every point of a boundary lies at one radius and one axial place.
void ExpectRound(const AxisFrame& frame, const std::vector<Point>& circle) {
    const double radius = frame.Radius(circle[0]);
    for (const Point& p : circle) {
        EXPECT_NEAR(frame.Radius(p), radius, Tight * radius);
        EXPECT_NEAR(frame.Along(p), frame.Along(circle[0]), Tight * radius);
    }
}

void ExpectJoined(const std::vector<Point>& outer, const std::vector<Point>& nextInner,
                  double size) {
    for (std::size_t j = 0; j < outer.size(); ++j) {
        EXPECT_LT(Distance(outer[j], nextInner[j]), Tight * size) << "point " << j;
    }
}

// A ring lies flat in the plane through the origin, its own axis along the
// chosen one with the sign of Height.
void ExpectFlatRing(const AxisFrame& frame, const Placement& placement, const Boundaries& ring,
                    int height) {
    for (const auto* circle : {&ring.inner, &ring.outer}) {
        for (const Point& p : *circle) {
            EXPECT_NEAR(frame.Along(p), 0, Tight);
        }
    }
    const AxisFrame own{placement.position, frame.axis};
    const Point normal = placement.Apply({0, 1, 0});
    EXPECT_NEAR(own.Radius(normal), 0, Tight);
    EXPECT_EQ(own.Along(normal), height > 0 ? 1 : -1);
}

void CheckSolution(const SearchRequest& request, Int16 solution, Axis axis, int height) {
    SCOPED_TRACE(Describe(request, solution, axis, height));
    const std::vector<Placement> placements =
        ParsePlacements(SolutionAsLDraw(solution, ParametersFor(axis, height)));
    int slots = 0;
    while (HasShape(solution, slots + 1)) {
        ++slots;
    }
    ASSERT_EQ(placements.size(), static_cast<std::size_t>(slots));

    const AxisFrame frame{Origin, axis};
    std::vector<Boundaries> chain;
    for (const Placement& placement : placements) {
        chain.push_back(BoundariesOf(placement));
        ExpectRound(frame, chain.back().inner);
        ExpectRound(frame, chain.back().outer);
    }
    EXPECT_NEAR(frame.Radius(chain.front().inner[0]), request.innerRadius,
                Tight * request.outerRadius);
    EXPECT_NEAR(frame.Radius(chain.back().outer[0]), request.outerRadius, MatchTolerance);
    for (std::size_t k = 0; k + 1 < chain.size(); ++k) {
        SCOPED_TRACE("join after slot " + std::to_string(k + 1));
        ExpectJoined(chain[k].outer, chain[k + 1].inner, request.outerRadius);
    }

    if (request.kind == KindRing) {
        for (std::size_t k = 0; k < chain.size(); ++k) {
            ExpectFlatRing(frame, placements[k], chain[k], height);
        }
        return;
    }
    // The cones fill origin..origin + Height, slot 1 at the origin, each one
    // a step in the direction of Height.
    EXPECT_NEAR(frame.Along(chain.front().inner[0]), 0, Tight);
    EXPECT_NEAR(frame.Along(chain.back().outer[0]), height, Tight * std::abs(height));
    for (const Boundaries& cone : chain) {
        EXPECT_GT((frame.Along(cone.outer[0]) - frame.Along(cone.inner[0])) * height, 0);
    }
}

TEST(GeometryTest, FoundChainsJoinUpAroundEveryAxis) {
    for (const SearchRequest& request : Requests) {
        Search(request);
        ASSERT_GT(SolutionCount, 1) << Describe(request, 0, Axis::Y, 0);
        for (Int16 solution = 1; solution <= SolutionCount; ++solution) {
            for (const Axis axis : Axes) {
                for (const int height : Heights) {
                    CheckSolution(request, solution, axis, height);
                }
            }
        }
    }
}

// A full row of ten cones from 0.5 to 5.5, beyond what the searches above
// reach.
TEST(GeometryTest, TenConesFillTheHeight) {
    Solution cones;
    for (Int16 n = 1; n <= MaxChain; ++n) {
        cones.push_back({"4-4con" + std::to_string(n) + ".dat", n, static_cast<Int16>(n + 1), 0.5});
    }
    StoreSolutions({cones});
    const SearchRequest request{0.5, 5.5, KindCone, 6, true, MaxChain};
    for (const Axis axis : Axes) {
        for (const int height : Heights) {
            CheckSolution(request, 1, axis, height);
        }
    }
}

} // namespace
} // namespace halvorn
