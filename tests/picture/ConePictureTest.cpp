// Cones in profile: each trapezoid's corners at the radii and levels that
// the LDraw code's type-1 lines give its ends, read back from the code text.
#include "tests/picture/PictureTestSupport.h"
#include "tests/reports/Placement.h"

#include <gtest/gtest.h>

#include <regex>

namespace halvorn {
namespace {

using namespace halvorn::testing;

constexpr double EdgePixels = 2.5;

// One end of a cone: its radius and its distance along the axis from the
// origin. A cone file "conN" has radius N + 1 at its own y = 0 and N at y = 1.
struct ConeEnd {
    double radius;
    double level;
};

std::array<ConeEnd, 2> ConeEnds(const Placement& line, Axis axis, const Point& origin) {
    std::smatch match;
    const std::string name = FileName(line.name);
    EXPECT_TRUE(std::regex_search(name, match, std::regex("con([0-9]+)\\.dat"))) << name;
    const double n = std::stod(match[1]);
    const auto a = static_cast<std::size_t>(axis);
    const Point start = line.Apply({0, 0, 0});
    const Point end = line.Apply({0, 1, 0});
    // The scale is the length that the own X axis becomes.
    const double scale = Distance(line.Apply({1, 0, 0}), start);
    return {{{(n + 1) * scale, start[a] - origin[a]}, {n * scale, end[a] - origin[a]}}};
}

struct ConeCase {
    Axis axis;
    std::string height;
    std::array<std::string, 3> origin;
};

TEST(ConePictureTest, TrapezoidCornersLieAtTheEndsOfTheLDrawLines) {
    const std::vector<ConeCase> cases = {
        {Axis::Y, "1", {"0", "0", "0"}},
        {Axis::Z, "-8", {"10", "0", "5"}},
        {Axis::X, "4", {"-3", "2", "1"}},
        {Axis::Y, "300", {"0", "0", "0"}},
    };
    for (const ConeCase& c : cases) {
        SCOPED_TRACE("axis " + std::to_string(static_cast<int>(c.axis)) + ", Height " + c.height);
        StoreSolutions(
            {ConeChain,
             {{"4-4con1.dat", 1, 2, 1}, {"4-4con2.dat", 2, 3, 1}, {"4-4con3.dat", 3, 4, 1}}});
        const LDrawParameters parameters = Parameters(c.axis, c.height, c.origin);
        const Rendered picture(CheckedScene(parameters, AngleFromName("4-4")));
        ASSERT_EQ(picture.layout.Solutions().size(), 2u);
        const Point origin = {std::stod(c.origin[0]), std::stod(c.origin[1]),
                              std::stod(c.origin[2])};
        for (Int16 solution = 1; solution <= 2; ++solution) {
            const picture::FigureFrame& frame =
                picture.layout.Solutions()[static_cast<std::size_t>(solution - 1)].cone;
            ASSERT_GT(frame.unitsY, 0);
            // The axis points up on the screen.
            ASSERT_LT(frame.ToPixel(0, 1).y(), frame.ToPixel(0, 0).y());
            const std::vector<Placement> lines =
                ParsePlacements(SolutionAsLDraw(solution, parameters));
            for (std::size_t slot = 1; slot <= lines.size(); ++slot) {
                const auto ends = ConeEnds(lines[slot - 1], c.axis, origin);
                for (std::size_t end = 0; end < 2; ++end) {
                    const ConeEnd& here = ends[end];
                    const ConeEnd& there = ends[1 - end];
                    // A row a little way from the corner towards the other end,
                    // where the side through both corners crosses it.
                    const double rise = std::abs(frame.ToPixel(0, there.level).y() -
                                                 frame.ToPixel(0, here.level).y());
                    ASSERT_GT(rise, 4 * EdgePixels);
                    const double t = EdgePixels / rise;
                    const double radius = here.radius + (there.radius - here.radius) * t;
                    const double level = here.level + (there.level - here.level) * t;
                    for (const double side : {-1.0, 1.0}) {
                        const QPointF edge = frame.ToPixel(side * radius, level);
                        const QPointF inside = edge - QPointF(side * EdgePixels, 0);
                        const QPointF outside = edge + QPointF(side * EdgePixels, 0);
                        EXPECT_EQ(picture.At(inside), Colour(static_cast<int>(slot)))
                            << "solution " << solution << " slot " << slot << " end " << end;
                        EXPECT_EQ(picture.At(outside), BackgroundColour())
                            << "solution " << solution << " slot " << slot << " end " << end;
                    }
                }
            }
        }
    }
}

} // namespace
} // namespace halvorn
