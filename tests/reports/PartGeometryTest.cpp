// Places the real primitive and edge files of the LDraw library with the
// lines of turned and part-ready code, and checks where their vertices go,
// which side of every face shows, and that the edges lie on the rims.
#include "reports/LDrawEdges.h"
#include "reports/PartReady.h"
#include "tests/reports/PlacedPolygons.h"
#include "tests/reports/ShippedFamilies.h"
#include "tests/reports/SolutionFixture.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <numbers>
#include <optional>
#include <string>
#include <utility>

namespace halvorn {
namespace {

using namespace halvorn::testing;

// Rings and cones of every resolution, from the centre too.
constexpr FamilyRequest Families[] = {
    {2, 4, KindRing, "1-4", 3},
    {2, 5, KindCone, "1-4", 2},
    {3, 5, KindRing, "3-8", 2},
    {20, 23, KindRing, "48\\1-4", 2},
    {10, 12, KindCone, "48\\4-4", 2},
    {2, 4, KindRing, "8\\4-4", 2},
    {2, 4, KindRing, "4-4", 3},
    {3, 5, KindCone, "4-4", 3},
    // From the centre: a disc or a cone 0 first.
    {0, 3, KindRing, "4-4", 2},
    {0, 4, KindCone, "4-4", 2},
    {0, 12, KindCone, "48\\4-4", 2},
};

// Fills the table with the chains of `family`; false when none is found.
bool SearchFamily(const FamilyRequest& family) {
    SilentHost host;
    LoadShapes(HALVORN_SHIPPED_CATALOGUE, host);
    const SearchRequest request = family.Request();
    FindShapes(request, host);
    return request.angle != 0 && SolutionCount > 0;
}

LDrawParameters Parameters(Axis axis, std::string height, bool part) {
    LDrawParameters parameters;
    // Origin as the boxes hold it.
    parameters.TextOrigin = {"10", "-4", "2.5", std::move(height)};
    parameters.Orientation = axis;
    parameters.PartReady = part;
    return parameters;
}

std::string Code(Int16 solution, const LDrawParameters& parameters) {
    const LDrawCode code = parameters.PartReady
                               ? PartReadySolution(solution, parameters)
                               : LDrawCode{SolutionAsLDraw(solution, parameters), {}};
    EXPECT_FALSE(code.problem) << code.problem.message;
    return code.text;
}

std::vector<Point> PlacedVertices(const CodeLine& line) {
    std::vector<Point> placed;
    for (const Point& p :
         ReadVertices(PrimitiveFolder, LibraryFile(PrimitiveFolder, line.placement.name))) {
        placed.push_back(line.placement.Apply(p));
    }
    return placed;
}

std::vector<Polygon> PlacedPolygons(const std::string& code) {
    std::vector<Polygon> polygons;
    for (const CodeLine& line : ParseCode(code)) {
        if (line.colour != "24") {
            AddPolygons(PrimitiveFolder, LibraryFile(PrimitiveFolder, line.placement.name),
                        line.placement, line.inverted, polygons);
        }
    }
    return polygons;
}

// `p` turned about the axis through `origin` by the right-hand rule.
Point Turned(const Point& p, const Point& origin, Axis axis, double degrees) {
    const auto a = static_cast<std::size_t>(axis);
    const std::size_t first = (a + 1) % 3;
    const std::size_t second = (a + 2) % 3;
    const double radians = degrees * std::numbers::pi / 180;
    const double u = p[first] - origin[first];
    const double w = p[second] - origin[second];
    Point turned = p;
    turned[first] = origin[first] + u * std::cos(radians) - w * std::sin(radians);
    turned[second] = origin[second] + u * std::sin(radians) + w * std::cos(radians);
    return turned;
}

// A turn moves every vertex of every placed primitive by the angle about
// the axis (counterclockwise seen from the axis' positive end), and by
// nothing else; multiples of 90 degrees keep the matrix entries exact.
TEST(PartGeometryTest, TurnsPutThePrimitivesInTheirSector) {
    SKIP_WITHOUT_LIBRARY();
    for (const FamilyRequest& family : Families) {
        ASSERT_TRUE(SearchFamily(family)) << family.family;
        for (Int16 solution = 1; solution <= SolutionCount; ++solution) {
            for (const Axis axis : Axes) {
                for (const bool part : {false, true}) {
                    LDrawParameters parameters = Parameters(axis, "-3", part);
                    const std::vector<CodeLine> plain = ParseCode(Code(solution, parameters));
                    for (const int degrees : {0, 90, 180, 270, 30, -30}) {
                        SCOPED_TRACE(std::string(family.family) + " solution " +
                                     std::to_string(solution) + " axis " +
                                     std::to_string(static_cast<int>(axis)) + " turn " +
                                     std::to_string(degrees) + (part ? " part" : ""));
                        parameters.TextRotation = std::to_string(degrees);
                        const std::vector<CodeLine> turned = ParseCode(Code(solution, parameters));
                        ASSERT_EQ(turned.size(), plain.size());
                        for (std::size_t k = 0; k < turned.size(); ++k) {
                            const std::vector<Point> local =
                                ReadVertices(PrimitiveFolder,
                                             LibraryFile(PrimitiveFolder, plain[k].placement.name));
                            const std::vector<Point> from = PlacedVertices(plain[k]);
                            const std::vector<Point> to = PlacedVertices(turned[k]);
                            ASSERT_EQ(from.size(), to.size());
                            ASSERT_FALSE(from.empty());
                            for (std::size_t v = 0; v < from.size(); ++v) {
                                // Part-ready entries carry 3 decimals: each
                                // moves each coordinate by half a unit per
                                // local unit, in two coordinates.
                                const double reach = std::abs(local[v][0]) + std::abs(local[v][2]);
                                const double tolerance =
                                    part ? 1e-3 * reach + 1e-9 : 1e-9 * (1 + reach);
                                ASSERT_LT(Distance(to[v], Turned(from[v], Origin, axis, degrees)),
                                          tolerance)
                                    << "vertex " << v;
                            }
                            if (degrees % 90 == 0) {
                                const auto& m = turned[k].placement.matrix;
                                const auto& m0 = plain[k].placement.matrix;
                                int nonzero = 0;
                                for (std::size_t e = 0; e < 9; ++e) {
                                    nonzero += m[e] != 0 ? 1 : 0;
                                    ASSERT_TRUE(m[e] == 0 || std::ranges::any_of(m0, [&](double x) {
                                                    return x != 0 && std::abs(x) == std::abs(m[e]);
                                                }));
                                }
                                ASSERT_EQ(nonzero, 3);
                            }
                        }
                    }
                }
            }
        }
    }
}

// The right-hand angle about the axis through `origin`, in degrees from -180.
double AngleAbout(const Point& p, const Point& origin, Axis axis) {
    const auto a = static_cast<std::size_t>(axis);
    const std::size_t first = (a + 1) % 3;
    const std::size_t second = (a + 2) % 3;
    return std::atan2(p[second] - origin[second], p[first] - origin[first]) * 180 /
           std::numbers::pi;
}

// A quarter ring of the library turned by T lies in the quarter from T to
// T + 90 degrees of the right-hand angle about every axis, and reaches both
// of its ends.
TEST(PartGeometryTest, AQuarterRingCoversTheQuarterItIsTurnedTo) {
    SKIP_WITHOUT_LIBRARY();
    StoreSolutions({{{"1-4ring3.dat", 3, 4, 2}}});
    for (const Axis axis : Axes) {
        for (const int degrees : {0, 90, 180, 270, 30, -30}) {
            for (const bool part : {false, true}) {
                SCOPED_TRACE("axis " + std::to_string(static_cast<int>(axis)) + " turn " +
                             std::to_string(degrees) + (part ? " part" : ""));
                LDrawParameters parameters = Parameters(axis, "1", part);
                parameters.TextRotation = std::to_string(degrees);
                const std::vector<CodeLine> lines = ParseCode(Code(1, parameters));
                ASSERT_EQ(lines.size(), 1U);
                double least = 360;
                double most = -360;
                for (const Point& p : PlacedVertices(lines.front())) {
                    // Measured from the quarter's start, in -180..180.
                    double from = AngleAbout(p, Origin, axis) - degrees;
                    from -= 360 * std::round(from / 360);
                    least = std::min(least, from);
                    most = std::max(most, from);
                }
                EXPECT_NEAR(least, 0, 0.05);
                EXPECT_NEAR(most, 90, 0.05);
            }
        }
    }
}

// With the real primitives' own winding, every face shows the chosen side:
// rings up (towards the negative end of the axis) or down, cones outside or
// inside, on every axis, with either sign of Height and turned.
TEST(PartGeometryTest, EveryFaceShowsTheChosenSide) {
    SKIP_WITHOUT_LIBRARY();
    for (const FamilyRequest& family : Families) {
        ASSERT_TRUE(SearchFamily(family)) << family.family;
        for (Int16 solution = 1; solution <= SolutionCount; ++solution) {
            for (const Axis axis : Axes) {
                for (const char* height : {"2.5", "-0.75"}) {
                    for (const int side : {0, 1}) {
                        LDrawParameters parameters = Parameters(axis, height, true);
                        parameters.TextRotation = solution % 2 == 0 ? "90" : "0";
                        parameters.RingFace = side == 0 ? RingSide::Up : RingSide::Down;
                        parameters.ConeFace = side == 0 ? ConeSide::Outside : ConeSide::Inside;
                        SCOPED_TRACE(std::string(family.family) + " solution " +
                                     std::to_string(solution) + " axis " +
                                     std::to_string(static_cast<int>(axis)) + " height " + height +
                                     " side " + std::to_string(side));
                        const std::vector<Polygon> polygons =
                            PlacedPolygons(Code(solution, parameters));
                        ASSERT_FALSE(polygons.empty());
                        const auto a = static_cast<std::size_t>(axis);
                        for (const Polygon& polygon : polygons) {
                            double facing = 0;
                            if (family.kind == KindRing) {
                                facing = -polygon.visible[a];
                            } else {
                                Point radial = Minus(polygon.Centre(), Origin);
                                radial[a] = 0;
                                facing = DotOf(polygon.visible, radial);
                            }
                            ASSERT_GT(side == 0 ? facing : -facing, 0);
                        }
                    }
                }
            }
        }
    }
}

// Every vertex of an edge circle is a vertex of the rim of the placed
// primitive next to it, and every vertex of that rim is one of the circle's.
TEST(PartGeometryTest, EdgeCirclesLieOnTheRims) {
    SKIP_WITHOUT_LIBRARY();
    for (const FamilyRequest& family : Families) {
        ASSERT_TRUE(SearchFamily(family)) << family.family;
        for (Int16 solution = 1; solution <= SolutionCount; ++solution) {
            for (const Axis axis : Axes) {
                LDrawParameters parameters = Parameters(axis, "-2", true);
                parameters.Edges = true;
                parameters.TextRotation = "270";
                SCOPED_TRACE(std::string(family.family) + " solution " + std::to_string(solution) +
                             " axis " + std::to_string(static_cast<int>(axis)));
                const std::vector<CodeLine> lines = ParseCode(Code(solution, parameters));
                std::vector<CodeLine> shapes;
                std::vector<CodeLine> edges;
                for (const CodeLine& line : lines) {
                    (line.colour == "24" ? edges : shapes).push_back(line);
                }
                // A chain from the centre has no inner rim.
                const bool centre = family.inner == 0;
                ASSERT_EQ(edges.size(), centre ? 1U : 2U);
                const AxisFrame frame{Origin, axis};
                for (std::size_t e = 0; e < edges.size(); ++e) {
                    const bool inner = e == 0 && !centre;
                    const std::vector<Point> circle = PlacedVertices(edges[e]);
                    const std::vector<Point> next =
                        PlacedVertices(inner ? shapes.front() : shapes.back());
                    const double rim =
                        inner ? frame.Radius(*std::ranges::min_element(
                                    next, {}, [&](const Point& p) { return frame.Radius(p); }))
                              : frame.Radius(*std::ranges::max_element(
                                    next, {}, [&](const Point& p) { return frame.Radius(p); }));
                    std::vector<Point> rimPoints;
                    std::ranges::copy_if(next, std::back_inserter(rimPoints), [&](const Point& p) {
                        return std::abs(frame.Radius(p) - rim) < 1e-3 * rim;
                    });
                    const auto near = [&](const Point& p, const std::vector<Point>& among) {
                        return std::ranges::any_of(
                            among, [&](const Point& q) { return Distance(p, q) < 2e-3 * rim; });
                    };
                    ASSERT_FALSE(circle.empty());
                    for (const Point& p : circle) {
                        ASSERT_TRUE(near(p, rimPoints)) << p[0] << " " << p[1] << " " << p[2];
                    }
                    for (const Point& p : rimPoints) {
                        ASSERT_TRUE(near(p, circle)) << p[0] << " " << p[1] << " " << p[2];
                    }
                }
            }
        }
    }
}

// The edge circles that part-ready code names are the library's own: a
// family has one exactly when its folder holds the N-Dedge.dat of its
// fraction.
TEST(PartGeometryTest, EdgeFilesAreTheLibrarysEdgeCircles) {
    SKIP_WITHOUT_LIBRARY();
    const std::array<std::pair<std::string, std::string>, 3> folders{
        {{"", ""}, {"48", "48\\"}, {"8", "8\\"}}};
    int edges = 0;
    for (const auto& [folder, prefix] : folders) {
        for (int denominator = 1; denominator <= 48; ++denominator) {
            for (int numerator = 1; numerator <= denominator; ++numerator) {
                const std::string fraction =
                    std::to_string(numerator) + "-" + std::to_string(denominator);
                const std::string file = fraction + "edge.dat";
                const bool present =
                    std::filesystem::is_regular_file(PrimitiveFolder / folder / file);
                const std::optional<std::string> edge = EdgeFile(prefix + fraction + "ring1.dat");
                EXPECT_EQ(edge.has_value(), present) << prefix << file;
                if (edge) {
                    EXPECT_EQ(*edge, prefix + file);
                    ++edges;
                }
            }
        }
    }
    EXPECT_GT(edges, 0);
}

} // namespace
} // namespace halvorn
