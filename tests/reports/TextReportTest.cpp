/*
 * Compares the plain-text report, character for character and with its CRLF line ends, with blocks
 * written out by hand. Tests of TextReport first put known chains into the shared solution table,
 * then pass a list count and a predicate that says which list lines are checked. The report turns
 * each checked row into a block of one line per primitive and a blank line. ShapeLine, which takes
 * its values as arguments, is tested by itself for column widths and number formats.
 */
#include "reports/TextReport.h"
#include "tests/reports/SolutionFixture.h"

#include <gtest/gtest.h>

namespace halvorn {
namespace {

using namespace halvorn::testing;

// The radii in brackets are the primitive's own radii times its scale: 2 and 3 by 2 give 4 - 6,
// then 1 and 2 by 6 give 6 - 12. The marked name fills its 18 characters exactly.
constexpr std::string_view ConeBlock = "   1 : 4-4con2.dat        scale by 2          (4 - 6)\r\n"
                                       "       4-4con1.dat  >NEW< scale by 6          (6 - 12)\r\n"
                                       "\r\n";
constexpr std::string_view RingBlock = // as solution 2
    "   2 : 4-4ring1.dat       scale by 2          (2 - 4)\r\n"
    "       4-4ring2.dat       scale by 2          (4 - 6)\r\n"
    "\r\n";

class TextReportTest : public ::testing::Test {
protected:
    // Runs before each TEST_F and clears the table first, so rows left by another test cannot show
    // up. The cone chain becomes solution 1 and the ring chain solution 2.
    void SetUp() override { StoreSolutions({ConeChain, RingChain}); }
};

TEST_F(TextReportTest, PrintsOneBlockPerSolutionWithScalesAndScaledRadii) {
    EXPECT_EQ(TextReport(2, Checked({1, 2})),
              "   1 : 4-4con2.dat        scale by 2          (4 - 6)\r\n"
              "       4-4con1.dat  >NEW< scale by 6          (6 - 12)\r\n"
              "\r\n"
              "   2 : 4-4ring1.dat       scale by 2          (2 - 4)\r\n"
              "       4-4ring2.dat       scale by 2          (4 - 6)\r\n"
              "\r\n");
}

TEST_F(TextReportTest, PrintsTheCheckedSolutionsInListOrder) {
    // The predicate only answers for one line at a time, so the order of the blocks comes from the
    // report's own walk through the list.
    ExpectReports({{2, {}, ""},
                   {2, {2}, std::string(RingBlock)},
                   {2, {1, 2}, std::string(ConeBlock) + std::string(RingBlock)},
                   // Lines beyond the list count are never asked for.
                   {1, {1, 2}, std::string(ConeBlock)},
                   // A checked line without a table row adds nothing, not even a blank line.
                   {4, {0, 3, 4, 1}, std::string(ConeBlock)}},
                  TextReport);
}

// Past 9999 (a limit up to 10,000) the number is written whole, and the
// solution's other lines line up with its first.
TEST(TextReportNumbersTest, FiveDigitNumbersAreWrittenWhole) {
    StoreSolutions(std::vector<Solution>(10000, RingChain));
    // 9999 just fills the four-character number column. 10000 needs a fifth, so its first line
    // moves right by one and the next line is indented by 8 blanks instead of 7.
    EXPECT_EQ(TextReport(10000, Checked({9999, 10000})),
              "9999 : 4-4ring1.dat       scale by 2          (2 - 4)\r\n"
              "       4-4ring2.dat       scale by 2          (4 - 6)\r\n"
              "\r\n"
              "10000 : 4-4ring1.dat       scale by 2          (2 - 4)\r\n"
              "        4-4ring2.dat       scale by 2          (4 - 6)\r\n"
              "\r\n");
}

TEST_F(TextReportTest, EverySlotOfALongSolutionGetsItsLine) {
    Solution ten;
    for (Int16 n = 1; n <= 10; ++n) {
        ten.push_back({"r" + std::to_string(n) + ".dat", n, static_cast<Int16>(n + 1), 1});
    }
    // The first solution has a single primitive, so its blank line follows at once; its radii 3
    // and 4 at scale 0.5 print as 1.5 - 2.
    StoreSolutions({{{"4-4ring3.dat", 3, 4, 0.5}}, ten});
    EXPECT_EQ(TextReport(2, Checked({1, 2})),
              "   1 : 4-4ring3.dat       scale by 0.5        (1.5 - 2)\r\n"
              "\r\n"
              "   2 : r1.dat             scale by 1          (1 - 2)\r\n"
              "       r2.dat             scale by 1          (2 - 3)\r\n"
              "       r3.dat             scale by 1          (3 - 4)\r\n"
              "       r4.dat             scale by 1          (4 - 5)\r\n"
              "       r5.dat             scale by 1          (5 - 6)\r\n"
              "       r6.dat             scale by 1          (6 - 7)\r\n"
              "       r7.dat             scale by 1          (7 - 8)\r\n"
              "       r8.dat             scale by 1          (8 - 9)\r\n"
              "       r9.dat             scale by 1          (9 - 10)\r\n"
              "       r10.dat            scale by 1          (10 - 11)\r\n"
              "\r\n");
}

TEST(ShapeLineTest, KeepsItsColumnsWhateverTheValues) {
    struct Case {
        Int16 number;
        std::string name;
        double scale, inner, outer;
        std::string expected;
    };
    // ShapeLine alone keeps the last four digits of a number, so 12345 prints as 2345, and number
    // 0 leaves the number and colon blank, as on a solution's later lines. The radii arrive
    // already scaled and are printed as given, with up to 15 significant digits, while the scale
    // is cut to 10 characters.
    const std::vector<Case> cases = {
        {7, "a.dat", 1, 2, 3, "   7 : a.dat              scale by 1          (2 - 3)"},
        {100, "a.dat", 1, 2, 3, " 100 : a.dat              scale by 1          (2 - 3)"},
        {12345, "a.dat", 1, 2, 3, "2345 : a.dat              scale by 1          (2 - 3)"},
        {0, "a.dat", 1, 2, 3, "       a.dat              scale by 1          (2 - 3)"},
        // A longer name is cut to 18 characters.
        {1, "4-4ring12345678.dat >NEW<", 1, 2, 3,
         "   1 : 4-4ring12345678.da scale by 1          (2 - 3)"},
        // A long scale is cut to its column; the radii are never cut.
        {1, "a.dat", 1.0 / 3, 2.0 / 3, 1.0 / 3 + 1,
         "   1 : a.dat              scale by "
         "0.33333333 (0.666666666666667 - "
         "1.33333333333333)"},
        {1, "a.dat", 1e-5, -0.25, 1e15,
         "   1 : a.dat              scale by 1E-05      "
         "(-0.25 - 1E+15)"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ShapeLine(c.number, c.name, c.scale, c.inner, c.outer), c.expected);
    }
}

} // namespace
} // namespace halvorn
