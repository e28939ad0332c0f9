/*
 * Checks the default LDraw text byte for byte, with its padded columns and CRLF line ends. The
 * tests first fill a shared solution table through StoreSolutions, which replaces the rows it
 * held, and then ask for solutions by number, counted from 1. SolutionAsLDraw gives the text of
 * one solution, and LDrawReport strings together the texts of the checked ones with an empty line
 * after each. The expected numbers follow from two rules: a cone gets the part of Height that its
 * scale has in the sum of the scales, while a ring stays at the origin.
 */
#include "reports/LDrawReport.h"
#include "tests/reports/SolutionFixture.h"

#include <gtest/gtest.h>

namespace halvorn {
namespace {

using namespace halvorn::testing;

// Relies on the order of the first two members of LDrawParameters: the four texts with Height
// last, then the axis. Members after these keep their defaults.
LDrawParameters Parameters(std::string x, std::string y, std::string z, std::string height,
                           Axis axis = Axis::Y) {
    return {{std::move(x), std::move(y), std::move(z), std::move(height)}, axis};
}

// ConeChain as solution 1 at the default parameters, without the empty line that the report adds.
// A Height of 1 is split by the scales 2 and 6, so the cones get 2/8 = 0.25 and 6/8 = 0.75 and
// stand at the running totals 0.25 and 1.
constexpr std::string_view ConeCodeAtStart =
    "0 Solution 1:\r\n"
    "0 -- 4-4con2.dat        scale by 2          (4 - 6)\r\n"
    "0 -- 4-4con1.dat  >NEW< scale by 6          (6 - 12)\r\n"
    "1 16  0 0.25 0  2 0 0  0 -0.25 0  0 0 2 4-4con2.dat       \r\n"
    "1 16  0 1 0  6 0 0  0 -0.75 0  0 0 6 4-4con1.dat  >NEW<\r\n";

class LDrawReportTest : public ::testing::Test {
protected:
    void SetUp() override { StoreSolutions({ConeChain, RingChain}); }
};

TEST_F(LDrawReportTest, StacksConesAlongYAndLaysRingsFlatAtTheInitialParameters) {
    // A cone's matrix entry is its share negated, because the position marks its wide end and the
    // narrow end points back to the previous total: 1 - 0.75 = 0.25. A ring writes the sign of
    // Height there instead.
    EXPECT_EQ(LDrawReport(2, Checked({1, 2}), LDrawParameters{}),
              "0 Solution 1:\r\n"
              "0 -- 4-4con2.dat        scale by 2          (4 - 6)\r\n"
              "0 -- 4-4con1.dat  >NEW< scale by 6          (6 - 12)\r\n"
              "1 16  0 0.25 0  2 0 0  0 -0.25 0  0 0 2 4-4con2.dat       \r\n"
              "1 16  0 1 0  6 0 0  0 -0.75 0  0 0 6 4-4con1.dat  >NEW<\r\n"
              "\r\n"
              "0 Solution 2:\r\n"
              "0 -- 4-4ring1.dat       scale by 2          (2 - 4)\r\n"
              "0 -- 4-4ring2.dat       scale by 2          (4 - 6)\r\n"
              "1 16  0 0 0  2 0 0  0 1 0  0 0 2 4-4ring1.dat      \r\n"
              "1 16  0 0 0  2 0 0  0 1 0  0 0 2 4-4ring2.dat      \r\n"
              "\r\n");
}

TEST_F(LDrawReportTest, StacksConesDownwardsAlongZForANegativeHeight) {
    // From z = 5 the shares of -8 are -2 and -6, so the positions are 5 - 2 = 3 and 3 - 6 = -3,
    // and the negated entries become 2 and 6. For Z the entry stands in the last matrix row, while
    // x and y keep the origin.
    EXPECT_EQ(SolutionAsLDraw(1, Parameters("10", "0", "5", "-8", Axis::Z)),
              "0 Solution 1:\r\n"
              "0 -- 4-4con2.dat        scale by 2          (4 - 6)\r\n"
              "0 -- 4-4con1.dat  >NEW< scale by 6          (6 - 12)\r\n"
              "1 16  10 0 3  0 0 2  2 0 0  0 2 0 4-4con2.dat       \r\n"
              "1 16  10 0 -3  0 0 6  6 0 0  0 6 0 4-4con1.dat  >NEW<\r\n");
}

TEST_F(LDrawReportTest, WarnsAboveTheLinesOfConesOfZeroHeight) {
    // The negated share of zero must be written as 0 and not as -0. The warning belongs between
    // the heading and the comment lines.
    EXPECT_EQ(SolutionAsLDraw(1, Parameters("0", "0", "0", "0")),
              "0 Solution 1:\r\n"
              "0 ****************************************************\r\n"
              "0 ** For cones with zero height, use rings instead! **\r\n"
              "0 ****************************************************\r\n"
              "0 -- 4-4con2.dat        scale by 2          (4 - 6)\r\n"
              "0 -- 4-4con1.dat  >NEW< scale by 6          (6 - 12)\r\n"
              "1 16  0 0 0  2 0 0  0 0 0  0 0 2 4-4con2.dat       \r\n"
              "1 16  0 0 0  6 0 0  0 0 0  0 0 6 4-4con1.dat  >NEW<\r\n");
}

// One cone of scale 1 shows Height itself as its position and, negated, as
// its axis entry; one ring shows the sign of Height.
TEST(LDrawHeightTest, HeightTextsRoundHalvesToEvenAndClamp) {
    // A lone cone takes the whole Height whatever its scale, so its numbers show directly how the
    // text was read.
    StoreSolutions({{{"4-4con1.dat", 1, 2, 1}}, {{"4-4ring1.dat", 1, 2, 1}}});
    struct Case {
        std::string text;
        // The ring's sign is taken after rounding: "-0.5" gives 0 and not -1.
        std::string y, coneV, ringV;
    };
    // Reading stops where the text no longer fits a number, so "1,5" gives 1, and a text without a
    // number gives 0. The result is held within -32768 to 32767. Negating the lowest value must
    // give 32768, which a 16-bit integer cannot hold, so the entry needs a wider type.
    const std::vector<Case> cases = {
        {"2.5", "2", "-2", "1"},
        {"3.5", "4", "-4", "1"},
        {"0.5", "0", "0", "0"},
        {"-0.5", "0", "0", "0"},
        {"1,5", "1", "-1", "1"},
        {"abc", "0", "0", "0"},
        {"", "0", "0", "0"},
        {"-", "0", "0", "0"},
        {"-1", "-1", "1", "-1"},
        {"-1.5", "-2", "2", "-1"},
        {"99999", "32767", "-32767", "1"},
        {"-99999", "-32768", "32768", "-1"},
        {"1e999", "32767", "-32767", "1"},
        {"-1e999", "-32768", "32768", "-1"},
    };
    const std::string warning = "0 ****************************************************\r\n"
                                "0 ** For cones with zero height, use rings instead! **\r\n"
                                "0 ****************************************************\r\n";
    for (const Case& c : cases) {
        const LDrawParameters parameters = Parameters("0", "0", "0", c.text);
        // The warning depends on the rounded Height, so "0.5" brings it just as "0" does.
        EXPECT_EQ(SolutionAsLDraw(1, parameters),
                  "0 Solution 1:\r\n" + (c.y == "0" ? warning : "") +
                      "0 -- 4-4con1.dat        scale by 1          (1 - 2)\r\n"
                      "1 16  0 " +
                      c.y + " 0  1 0 0  0 " + c.coneV + " 0  0 0 1 4-4con1.dat       \r\n")
            << "Height text \"" << c.text << "\"";
        // The ring solution carries no warning, not even where Height rounds to 0.
        EXPECT_EQ(SolutionAsLDraw(2, parameters),
                  "0 Solution 2:\r\n"
                  "0 -- 4-4ring1.dat       scale by 1          (1 - 2)\r\n"
                  "1 16  0 0 0  1 0 0  0 " +
                      c.ringV + " 0  0 0 1 4-4ring1.dat      \r\n")
            << "Height text \"" << c.text << "\"";
    }
}

class ThreeConesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Scales 1, 1 and 2 split a Height of 4 without fractions. The same primitive comes twice
        // with different scales, so a line's share has to follow its place in the chain and not
        // its file name.
        StoreSolutions(
            {{{"4-4con2.dat", 2, 3, 1}, {"4-4con3.dat", 3, 4, 1}, {"4-4con2.dat", 2, 3, 2}}});
    }
};

TEST_F(ThreeConesTest, FillTheHeightAlongY) {
    EXPECT_EQ(SolutionAsLDraw(1, Parameters("0", "0", "0", "4", Axis::Y)),
              "0 Solution 1:\r\n"
              "0 -- 4-4con2.dat        scale by 1          (2 - 3)\r\n"
              "0 -- 4-4con3.dat        scale by 1          (3 - 4)\r\n"
              "0 -- 4-4con2.dat        scale by 2          (4 - 6)\r\n"
              "1 16  0 1 0  1 0 0  0 -1 0  0 0 1 4-4con2.dat       \r\n"
              "1 16  0 2 0  1 0 0  0 -1 0  0 0 1 4-4con3.dat       \r\n"
              "1 16  0 4 0  2 0 0  0 -2 0  0 0 2 4-4con2.dat       \r\n");
}

TEST_F(ThreeConesTest, FillTheHeightAlongX) {
    // Against the Y case the running totals 1, 2 and 4 move to the x column and the first two
    // matrix rows trade places. The axis entry stays in the middle column.
    EXPECT_EQ(SolutionAsLDraw(1, Parameters("0", "0", "0", "4", Axis::X)),
              "0 Solution 1:\r\n"
              "0 -- 4-4con2.dat        scale by 1          (2 - 3)\r\n"
              "0 -- 4-4con3.dat        scale by 1          (3 - 4)\r\n"
              "0 -- 4-4con2.dat        scale by 2          (4 - 6)\r\n"
              "1 16  1 0 0  0 -1 0  1 0 0  0 0 1 4-4con2.dat       \r\n"
              "1 16  2 0 0  0 -1 0  1 0 0  0 0 1 4-4con3.dat       \r\n"
              "1 16  4 0 0  0 -2 0  2 0 0  0 0 2 4-4con2.dat       \r\n");
}

// Slot 1 alone decides the warning; each line's own name decides its kind.
TEST(LDrawKindTest, EachLineIsPlacedByItsOwnName) {
    StoreSolutions({{{"4-4ring1.dat", 1, 2, 2}, {"4-4con2.dat", 2, 3, 2}},
                    {{"4-4con1.dat", 1, 2, 1}, {"4-4ring2.dat", 2, 3, 1}}});
    // Solution 1 also holds a cone of zero height, but its first slot is a ring, so it gets no
    // warning. Solution 2 is the reverse and gets one.
    EXPECT_EQ(LDrawReport(2, Checked({1, 2}), Parameters("1", "2", "3", "0")),
              "0 Solution 1:\r\n"
              "0 -- 4-4ring1.dat       scale by 2          (2 - 4)\r\n"
              "0 -- 4-4con2.dat        scale by 2          (4 - 6)\r\n"
              "1 16  1 2 3  2 0 0  0 0 0  0 0 2 4-4ring1.dat      \r\n"
              "1 16  1 2 3  2 0 0  0 0 0  0 0 2 4-4con2.dat       \r\n"
              "\r\n"
              "0 Solution 2:\r\n"
              "0 ****************************************************\r\n"
              "0 ** For cones with zero height, use rings instead! **\r\n"
              "0 ****************************************************\r\n"
              "0 -- 4-4con1.dat        scale by 1          (1 - 2)\r\n"
              "0 -- 4-4ring2.dat       scale by 1          (2 - 3)\r\n"
              "1 16  1 2 3  1 0 0  0 0 0  0 0 1 4-4con1.dat       \r\n"
              "1 16  1 2 3  1 0 0  0 0 0  0 0 1 4-4ring2.dat      \r\n"
              "\r\n");
    // The ring's scale counts in the sum, so the cone gets 6 * 2 / (2 + 2) = 3. The ring does not
    // advance the running total, though: the cone stands at 3 and not at 6.
    EXPECT_EQ(SolutionAsLDraw(1, Parameters("0", "0", "0", "6")),
              "0 Solution 1:\r\n"
              "0 -- 4-4ring1.dat       scale by 2          (2 - 4)\r\n"
              "0 -- 4-4con2.dat        scale by 2          (4 - 6)\r\n"
              "1 16  0 0 0  2 0 0  0 1 0  0 0 2 4-4ring1.dat      \r\n"
              "1 16  0 3 0  2 0 0  0 -3 0  0 0 2 4-4con2.dat       \r\n");
}

TEST(LDrawScaleTest, LongScaleIsCutOnlyInTheComment) {
    StoreSolutions({{{"4-4ring3.dat", 3, 4, 2.0 / 3}}});
    // The scale column of the comment keeps ten characters, while the matrix has 15 significant
    // digits. The radii come from the uncut scale: 4 * 2/3 is written as 2.66666666666667.
    EXPECT_EQ(SolutionAsLDraw(1, LDrawParameters{}),
              "0 Solution 1:\r\n"
              "0 -- 4-4ring3.dat       scale by 0.66666666 (2 - 2.66666666666667)\r\n"
              "1 16  0 0 0  0.666666666666667 0 0  0 1 0  0 0 0.666666666666667 "
              "4-4ring3.dat      \r\n");
}

TEST_F(LDrawReportTest, EveryCheckedSolutionStartsAtTheOrigin) {
    // Rows 1 and 3 hold the same chain, so their texts may differ only in the solution number. A
    // running total carried over from one solution to the next would show in the positions of the
    // third.
    StoreSolutions({ConeChain, RingChain, ConeChain});
    const std::string cone = std::string(ConeCodeAtStart) + "\r\n";
    std::string third = cone;
    third.replace(third.find("Solution 1"), 10, "Solution 3");
    // Each entry holds the count, the checked numbers and the expected text. The count bounds what
    // is asked for, so at a count of 2 the checked numbers 0 and 3 give nothing.
    ExpectReports({{3, {}, ""},
                   {3, {1, 3}, cone + third},
                   // A checked line without a table row gives only its empty line.
                   {5, {1, 5}, cone + "\r\n"},
                   {2, {0, 3}, ""}},
                  [](Int16 count, const SelectedFn& selected) {
                      return LDrawReport(count, selected, LDrawParameters{});
                  });
    EXPECT_EQ(SolutionAsLDraw(0, LDrawParameters{}), "");
    EXPECT_EQ(SolutionAsLDraw(4, LDrawParameters{}), "");
}

// Numbers beyond the range of a double, scaled radii and scale sums that
// overflow, and scales that sum to zero all still give finite numbers.
TEST(LDrawRangeTest, CodeHoldsOnlyFiniteNumbers) {
    StoreSolutions({{{"4-4con1.dat", 1, 2, 1e308}, {"4-4con1.dat", 1, 2, 1e308}},
                    {{"4-4con1.dat", 1, 2, 0}, {"4-4con1.dat", 1, 2, 0}},
                    {{"4-4con1.dat", 1, 2, 1e300},
                     {"4-4con2.dat", 2, 3, -1e300},
                     {"4-4con3.dat", 3, 4, 1e10}}});
    // Origin texts out of range become the largest double with their sign, and "1e-999" becomes 0.
    // A plain sum of the scales would overflow to infinity and make each share 0, yet each cone
    // must still get half of 4. A step of 2 is too small to change a y of that size.
    EXPECT_EQ(SolutionAsLDraw(1, Parameters("1e999", "-1e999", "1e-999", "4")),
              "0 Solution 1:\r\n"
              "0 -- 4-4con1.dat        scale by 1E+308     (1E+308 - 1.79769313486232E+308)\r\n"
              "0 -- 4-4con1.dat        scale by 1E+308     (1E+308 - 1.79769313486232E+308)\r\n"
              "1 16  1.79769313486232E+308 -1.79769313486232E+308 0  1E+308 0 0  0 -2 0  0 0 "
              "1E+308 4-4con1.dat       \r\n"
              "1 16  1.79769313486232E+308 -1.79769313486232E+308 0  1E+308 0 0  0 -2 0  0 0 "
              "1E+308 4-4con1.dat       \r\n");
    // With a scale sum of 0 there is nothing to divide by, so the shares are 0 and both cones stay
    // at y = 5.
    EXPECT_EQ(SolutionAsLDraw(2, Parameters("0", "5", "0", "4")),
              "0 Solution 2:\r\n"
              "0 -- 4-4con1.dat        scale by 0          (0 - 0)\r\n"
              "0 -- 4-4con1.dat        scale by 0          (0 - 0)\r\n"
              "1 16  0 5 0  0 0 0  0 0 0  0 0 0 4-4con1.dat       \r\n"
              "1 16  0 5 0  0 0 0  0 0 0  0 0 0 4-4con1.dat       \r\n");
    // The scales sum to 1e10, so the first share is 32767 * 1e300 / 1e10 = 3.2767e294. Adding it
    // to the largest double overflows and is held at that maximum. The second cone goes on from
    // the held value, which is why its position ends in 228 and not in 232 again.
    EXPECT_EQ(SolutionAsLDraw(3, Parameters("0", "1e999", "0", "32767")),
              "0 Solution 3:\r\n"
              "0 -- 4-4con1.dat        scale by 1E+300     (1E+300 - 2E+300)\r\n"
              "0 -- 4-4con2.dat        scale by -1E+300    (-2E+300 - -3E+300)\r\n"
              "0 -- 4-4con3.dat        scale by 1000000000 (30000000000 - 40000000000)\r\n"
              "1 16  0 1.79769313486232E+308 0  1E+300 0 0  0 -3.2767E+294 0  0 0 1E+300 "
              "4-4con1.dat       \r\n"
              "1 16  0 1.79769313486228E+308 0  -1E+300 0 0  0 3.2767E+294 0  0 0 -1E+300 "
              "4-4con2.dat       \r\n"
              "1 16  0 1.79769313486228E+308 0  10000000000 0 0  0 -32767 0  0 0 10000000000 "
              "4-4con3.dat       \r\n");
}

} // namespace
} // namespace halvorn
