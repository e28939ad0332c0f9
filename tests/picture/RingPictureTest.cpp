// Rings: each band where the real library file, placed by the LDraw code's
// own type-1 line, puts the primitive, seen looking along the chosen axis.
#include "tests/picture/PictureTestSupport.h"
#include "tests/reports/Placement.h"
#include "tests/reports/ShippedFamilies.h"

#include <gtest/gtest.h>

#include <numbers>

namespace halvorn {
namespace {

using namespace halvorn::testing;

// The two world axes that appear to the right and up in the view along each
// chosen axis: the primitive's own X to the right, its own Z up, as its line
// lays them (X-axis: own X on world Y; Y-axis: on X; Z-axis: on Y).
struct ViewAxes {
    std::size_t right;
    std::size_t up;
};
constexpr std::array<ViewAxes, 3> Views = {{{1, 2}, {0, 2}, {1, 0}}};

constexpr double Degree = std::numbers::pi / 180;
// Samples keep off the antialiased edges by this much.
constexpr double EdgeDegrees = 3;
constexpr double EdgePixels = 2.5;

// A primitive as the picture shows it, from the file placed by its line.
struct PlacedBand {
    double minAngle = 360;
    double maxAngle = 0;
    double minRadius = 1e300;
    double maxRadius = 0;
};

PlacedBand PlaceFile(const Placement& line, ViewAxes view) {
    PlacedBand band;
    for (const Point& own :
         ReadVertices(PrimitiveFolder, LibraryFile(PrimitiveFolder, line.name))) {
        const Point world = line.Apply(own);
        const double right = world[view.right] - line.position[view.right];
        const double up = world[view.up] - line.position[view.up];
        double angle = std::atan2(up, right) / Degree;
        if (angle < -1e-6) {
            angle += 360;
        }
        band.minAngle = std::min(band.minAngle, angle);
        band.maxAngle = std::max(band.maxAngle, angle);
        band.minRadius = std::min(band.minRadius, std::hypot(right, up));
        band.maxRadius = std::max(band.maxRadius, std::hypot(right, up));
    }
    return band;
}

// The rows of the figure hold nothing else, left or right of it; above and
// below it stand its texts.
bool InFigureRows(const picture::FigureFrame& frame, QPointF point) {
    return point.y() >= frame.rect.top() && point.y() <= frame.rect.bottom();
}

QPointF AtPolar(const picture::FigureFrame& frame, double radius, double degrees) {
    return frame.ToPixel(radius * std::cos(degrees * Degree), radius * std::sin(degrees * Degree));
}

// Three rings from 2 to 5 in `angle`, all in the library at every fraction.
void StoreRings(Int16 angle) {
    const std::string fraction = AngleName(angle);
    StoreSolutions({{{fraction + "ring2.dat", 2, 3, 1},
                     {fraction + "ring3.dat", 3, 4, 1},
                     {fraction + "ring4.dat", 4, 5, 1}}});
}

TEST(RingPictureTest, EveryBandLiesWhereTheLibraryFilePutsIt) {
    SKIP_WITHOUT_LIBRARY();
    for (Int16 angle = 1; angle <= AngleCount; ++angle) {
        for (const Axis axis : {Axis::X, Axis::Y, Axis::Z}) {
            SCOPED_TRACE(AngleName(angle) + " along axis " +
                         std::to_string(static_cast<int>(axis)));
            StoreRings(angle);
            const LDrawParameters parameters = Parameters(axis, "1", {"10", "-20", "5"});
            const std::vector<Placement> lines = ParsePlacements(SolutionAsLDraw(1, parameters));
            ASSERT_EQ(lines.size(), 3u);
            const Rendered picture(CheckedScene(parameters, angle));
            ASSERT_EQ(picture.layout.Solutions().size(), 1u);
            const picture::FigureFrame& frame = picture.layout.Solutions()[0].ring;
            ASSERT_GT(frame.unitsX, 0);
            // Up in the view is up on the screen.
            ASSERT_LT(frame.ToPixel(0, 1).y(), frame.ToPixel(0, 0).y());

            const bool whole = AngleName(angle) == "4-4";
            for (std::size_t slot = 1; slot <= lines.size(); ++slot) {
                const PlacedBand band =
                    PlaceFile(lines[slot - 1], Views[static_cast<std::size_t>(axis)]);
                // The files start every sector on the own X axis.
                EXPECT_NEAR(band.minAngle, 0, 1e-3);
                if (!whole) {
                    EXPECT_NEAR(band.maxAngle,
                                360 * ShapeFraction(angle).numerator /
                                    ShapeFraction(angle).denominator,
                                0.1);
                }
                const double middle = (band.minRadius + band.maxRadius) / 2;
                const double last = whole ? 360 : band.maxAngle;
                for (double a = 0; a < 360; a += 2) {
                    const QPointF point = AtPolar(frame, middle, a);
                    const QRgb seen = picture.At(point);
                    if (a > EdgeDegrees && a < last - EdgeDegrees) {
                        EXPECT_EQ(seen, Colour(static_cast<int>(slot)))
                            << "slot " << slot << " at " << a;
                    } else if (a > last + EdgeDegrees && a < 360 - EdgeDegrees &&
                               InFigureRows(frame, point)) {
                        EXPECT_TRUE(seen == BackgroundColour() || seen == OutsideImage)
                            << "slot " << slot << " at " << a;
                    }
                }
                const double a = last / 2;
                const double edge = EdgePixels / frame.unitsX;
                if (slot == 1) {
                    EXPECT_EQ(picture.At(AtPolar(frame, band.minRadius - edge, a)),
                              BackgroundColour());
                }
                if (slot == lines.size()) {
                    EXPECT_EQ(picture.At(AtPolar(frame, band.maxRadius + edge, a)),
                              BackgroundColour());
                }
                EXPECT_EQ(picture.At(AtPolar(frame, band.minRadius + edge, a)),
                          Colour(static_cast<int>(slot)));
                EXPECT_EQ(picture.At(AtPolar(frame, band.maxRadius - edge, a)),
                          Colour(static_cast<int>(slot)));
            }
        }
    }
}

// The same points at twice the pixels: the image doubles, the bands stay.
TEST(RingPictureTest, TwiceTheDevicePixelsShowTheSameBands) {
    StoreSolutions({{{"3-8ring2.dat", 2, 3, 1}, {"3-8ring3.dat", 3, 4, 1}}});
    const Int16 angle = AngleFromName("3-8");
    const PictureScene scene = CheckedScene(Parameters(Axis::Y, "1"), angle);
    const Rendered single(scene, 1);
    const Rendered twice(scene, 2);
    EXPECT_EQ(twice.image.width(), 2 * single.image.width());
    EXPECT_EQ(twice.image.height(), 2 * single.image.height());
    const picture::FigureFrame& frame = twice.layout.Solutions()[0].ring;
    for (double a = 10; a < 130; a += 5) {
        EXPECT_EQ(twice.At(AtPolar(frame, 2.5, a)), Colour(1)) << a;
        EXPECT_EQ(twice.At(AtPolar(frame, 3.5, a)), Colour(2)) << a;
    }
    for (double a = 145; a < 170; a += 5) {
        EXPECT_EQ(twice.At(AtPolar(frame, 3, a)), BackgroundColour()) << a;
    }
    // One logical pixel inside the outer edge is two device pixels: still
    // the band's colour, with no blur reaching that far.
    EXPECT_EQ(twice.At(AtPolar(frame, 4 - 1.0 / frame.unitsX, 60)), Colour(2));
}

} // namespace
} // namespace halvorn
