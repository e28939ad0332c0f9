// The picture's geometry before any painting: fractions, the stacking of
// cone ends as the LDraw code moves them, the view of each axis.
#include "reports/PictureScene.h"
#include "tests/reports/SolutionFixture.h"

#include <gtest/gtest.h>

namespace halvorn {
namespace {

using namespace halvorn::testing;

// Checks the numbers behind a picture without painting one. The first test registers shape
// families by name and compares each angle's fraction with its expected numerator and denominator.
// The others store solutions in the shared table first, then let Scene build a picture from that
// table, so StoreSolutions must come before Scene. They compare cone levels and radii, ring bands,
// captions and legend text.
TEST(PictureSceneTest, FractionsFollowTheirNames) {
    ClearShapeCounts();
    ASSERT_EQ(AddFamily("1-16"), 7);
    ASSERT_EQ(AddFamily("48\\3-8"), 8);
    ASSERT_EQ(AddFamily("8\\4-4"), 9);
    // Fractions keep the denominator of the name unreduced, so 4-4 is expected as 4/4 and not 1/1.
    const std::vector<std::pair<Int16, std::pair<int, int>>> cases = {
        {1, {1, 8}}, {2, {1, 4}},  {3, {3, 8}}, {4, {2, 4}}, {5, {3, 4}},
        {6, {4, 4}}, {7, {1, 16}}, {8, {3, 8}}, {9, {4, 4}},
    };
    for (const auto& [angle, expected] : cases) {
        const Fraction fraction = ShapeFraction(angle);
        EXPECT_EQ(fraction.numerator, expected.first) << angle;
        EXPECT_EQ(fraction.denominator, expected.second) << angle;
        EXPECT_DOUBLE_EQ(fraction.Degrees(), 360.0 * expected.first / expected.second);
    }
    // With 7 to 9 added above, 10 is the first angle past the end; 0 and negative values have no
    // fraction either.
    for (const Int16 none : {Int16{0}, Int16{10}, Int16{-1}}) {
        EXPECT_FALSE(ShapeFraction(none).IsKnown()) << none;
        EXPECT_EQ(ShapeFraction(none).Degrees(), 0);
    }
    ClearShapeCounts();
}

PictureScene Scene(const std::string& height, Axis axis = Axis::Y) {
    PictureInput input;
    input.listCount = SolutionCount;
    input.selected = [](Int16) { return true; };
    input.lineText = [](Int16 index) { return "line " + std::to_string(index); };
    // The origin's Y is 5, yet the cone test expects level 0 at the first narrow end: levels are
    // relative to the origin.
    input.parameters.TextOrigin = {"0", "5", "0", height};
    input.parameters.Orientation = axis;
    input.angle = AngleFromName("4-4");
    return BuildPictureScene(input);
}

// Slot 1, the innermost, starts at the origin; each cone's wide end meets
// the narrow end of the next, in either direction along the axis.
TEST(PictureSceneTest, ConesStackFromTheOriginTowardsHeight) {
    StoreSolutions(
        {{{"4-4con1.dat", 1, 2, 1}, {"4-4con2.dat", 2, 3, 1}, {"4-4con1.dat", 1, 2, 3}}});
    for (const int height : {5, -5}) {
        const PictureScene scene = Scene(std::to_string(height));
        ASSERT_EQ(scene.solutions.size(), 1u);
        const std::vector<PictureCone>& cones = scene.solutions[0].cones;
        ASSERT_EQ(cones.size(), 3u);
        EXPECT_EQ(cones[0].level1, 0);
        EXPECT_EQ(cones[0].radius1, 1);
        EXPECT_EQ(cones[2].level0, height);
        EXPECT_EQ(cones[2].radius0, 6);
        for (std::size_t i = 0; i + 1 < cones.size(); ++i) {
            EXPECT_EQ(cones[i].level0, cones[i + 1].level1);
            EXPECT_EQ(cones[i].radius0, cones[i + 1].radius1);
        }
        // Height is shared out by scale: the middle cone has 1 of 1 + 1 + 3, so it spans 1 or -1.
        EXPECT_EQ(cones[1].level0 - cones[1].level1, height / 5.0);
        // The bounds give a size, so Height -5 also yields 5.
        EXPECT_EQ(scene.solutions[0].coneBounds.Height(), 5);
    }
}

TEST(PictureSceneTest, EachAxisHasItsView) {
    StoreSolutions({RingChain});
    const std::vector<std::pair<Axis, std::string>> views = {
        {Axis::X, "Looking along -X: +Y right, +Z up"},
        {Axis::Y, "Looking along +Y: +X right, +Z up"},
        {Axis::Z, "Looking along +Z: +Y right, +X up"},
    };
    for (const auto& [axis, view] : views) {
        const PictureScene scene = Scene("1", axis);
        EXPECT_EQ(scene.solutions[0].ringView, view);
        EXPECT_EQ(scene.solutions[0].caption, "line 1");
        ASSERT_EQ(scene.solutions[0].bands.size(), 2u);
        // A ring2 reaches from 2 to 3, which scale 2 turns into 4 to 6.
        EXPECT_EQ(scene.solutions[0].bands[1].inner, 4);
        EXPECT_EQ(scene.solutions[0].bands[1].outer, 6);
        EXPECT_EQ(scene.solutions[0].legend[1].text,
                  "4-4ring2.dat       scale by 2          (4 - 6)");
    }
}

} // namespace
} // namespace halvorn
