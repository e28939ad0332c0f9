/*
 * Checks the part-ready form of the LDraw code, along with the turn, the colour, the edge circles
 * and the placement that accompany it. Tests store solutions or search for them, set
 * LDrawParameters, and compare the text or the refusal that comes back in an LDrawCode. Numbers
 * are rounded to the chosen decimals before they are written, and cone heights are differences of
 * rounded running totals, so that stacks close without gaps. Input that would give an unreadable
 * field or a singular matrix yields a problem and no text. EdgeRims and EdgeFile, which decide
 * where circles go and which primitive draws them, are also tested on their own.
 */
#include "reports/PartReady.h"
#include "reports/LDrawEdges.h"
#include "reports/LDrawPlacement.h"
#include "tests/reports/Placement.h"
#include "tests/reports/SolutionFixture.h"

#include <gtest/gtest.h>

namespace halvorn {
namespace {

using namespace halvorn::testing;

// Sets only what the part-ready tests share: a zero origin, the Height text, the axis and the
// mode. Turn, colour, decimals, edges and faces keep their defaults.
LDrawParameters Part(std::string height, Axis axis = Axis::Y) {
    LDrawParameters parameters;
    parameters.TextOrigin = {"0", "0", "0", std::move(height)};
    parameters.Orientation = axis;
    parameters.PartReady = true;
    return parameters;
}

// The turn and colour change only what they name; at their defaults the
// code is the default code.
TEST(LDrawPlacementTextTest, TurnAndColourInTheDefaultCode) {
    StoreSolutions({RingChain});
    LDrawParameters parameters;
    parameters.TextRotation = "90";
    parameters.TextColour = "0x2ff8000";
    // The hexadecimal colour comes back with upper-case digits but a small x. The turn of 90
    // degrees moves the scale entries to the corners of the matrix and leaves the axis entry in
    // the centre.
    EXPECT_EQ(SolutionAsLDraw(1, parameters),
              "0 Solution 1:\r\n"
              "0 -- 4-4ring1.dat       scale by 2          (2 - 4)\r\n"
              "0 -- 4-4ring2.dat       scale by 2          (4 - 6)\r\n"
              "1 0x2FF8000  0 0 0  0 0 2  0 1 0  -2 0 0 4-4ring1.dat      \r\n"
              "1 0x2FF8000  0 0 0  0 0 2  0 1 0  -2 0 0 4-4ring2.dat      \r\n");
    // Both texts read as the default values: minus zero is no turn, and blanks around the colour
    // are dropped. The texts must not reach the output as typed.
    parameters.TextRotation = "-0";
    parameters.TextColour = " 16 ";
    EXPECT_EQ(SolutionAsLDraw(1, parameters), SolutionAsLDraw(1, LDrawParameters{}));
}

// One solution table with its parameters and the full text expected for solution 1; what only
// labels a failure.
struct TextCase {
    const char* what;
    std::vector<Solution> solutions;
    LDrawParameters parameters;
    std::string expected;
};

// Works on its own copy, so a case can start from Part and change a few fields within an
// initializer. The change is a plain function pointer, so the lambdas passed in cannot capture
// anything.
LDrawParameters With(LDrawParameters parameters, void (*change)(LDrawParameters&)) {
    change(parameters);
    return parameters;
}

TEST(PartReadyTextTest, WholeSolutionTexts) {
    // Equal scales give each cone a third of Height, which no number of decimals holds exactly, so
    // the rounding has to be shared out.
    const Solution threeCones = {
        {"4-4con2.dat", 2, 3, 1}, {"4-4con3.dat", 3, 4, 1}, {"4-4con4.dat", 4, 5, 1}};
    // Running totals are rounded first and the entries are their differences: for Height 1 the
    // totals 0.333, 0.667 and 1 give 0.333, 0.334 and 0.333. Rounding each third by itself would
    // end the stack at 0.999. Radii in the comments use the rounded scale too, so 2/3 gives 0.667
    // and 2 * 0.667 = 1.334.
    const std::vector<TextCase> cases = {
        {"rings, up, no padding, the new primitive named",
         {{{"4-4ring1.dat", 1, 2, 2}, {"4-4ring28.dat>NEW<", 2, 3, 0.25}}},
         Part("1"),
         "0 // Solution 1\r\n"
         "0 // 4-4ring1.dat scale 2 (2 - 4)\r\n"
         "0 // 4-4ring28.dat scale 0.25 (0.5 - 0.75)\r\n"
         "0 // New primitives, not in the library: 4-4ring28.dat\r\n"
         "1 16 0 0 0 2 0 0 0 1 0 0 0 2 4-4ring1.dat\r\n"
         "1 16 0 0 0 0.25 0 0 0 1 0 0 0 0.25 4-4ring28.dat\r\n"},
        {"rings of a negative height shown up need INVERTNEXT",
         {RingChain},
         Part("-1"),
         "0 // Solution 1\r\n"
         "0 // 4-4ring1.dat scale 2 (2 - 4)\r\n"
         "0 // 4-4ring2.dat scale 2 (4 - 6)\r\n"
         "0 BFC INVERTNEXT\r\n"
         "1 16 0 0 0 2 0 0 0 -1 0 0 0 2 4-4ring1.dat\r\n"
         "0 BFC INVERTNEXT\r\n"
         "1 16 0 0 0 2 0 0 0 -1 0 0 0 2 4-4ring2.dat\r\n"},
        {"three cones share a decimal height as rounded running totals",
         {threeCones},
         Part("1"),
         "0 // Solution 1\r\n"
         "0 // 4-4con2.dat scale 1 (2 - 3)\r\n"
         "0 // 4-4con3.dat scale 1 (3 - 4)\r\n"
         "0 // 4-4con4.dat scale 1 (4 - 5)\r\n"
         "1 16 0 0.333 0 1 0 0 0 -0.333 0 0 0 1 4-4con2.dat\r\n"
         "1 16 0 0.667 0 1 0 0 0 -0.334 0 0 0 1 4-4con3.dat\r\n"
         "1 16 0 1 0 1 0 0 0 -0.333 0 0 0 1 4-4con4.dat\r\n"},
        {"cones inside, 4 decimals, along Z downwards, edges at both rims",
         {threeCones},
         With(Part("-0.5", Axis::Z),
              [](LDrawParameters& p) {
                  // Each cone needs its own INVERTNEXT, since that statement acts only on the line
                  // that follows it. The edge lines get none.
                  p.ConeFace = ConeSide::Inside;
                  // At 4 decimals the totals of -0.5 are -0.1667, -0.3333 and -0.5, which makes
                  // the middle entry 0.1666.
                  p.Decimals = 4;
                  // An edge circle is scaled by the rim's radius, here 2 and 5, and stands at the
                  // start and at the end of the stack.
                  p.Edges = true;
                  // The offset in x must show in the edge lines as well as in the cone lines.
                  p.TextOrigin[0] = "1.25";
              }),
         "0 // Solution 1\r\n"
         "0 // 4-4con2.dat scale 1 (2 - 3)\r\n"
         "0 // 4-4con3.dat scale 1 (3 - 4)\r\n"
         "0 // 4-4con4.dat scale 1 (4 - 5)\r\n"
         "0 BFC INVERTNEXT\r\n"
         "1 16 1.25 0 -0.1667 0 0 1 1 0 0 0 0.1667 0 4-4con2.dat\r\n"
         "0 BFC INVERTNEXT\r\n"
         "1 16 1.25 0 -0.3333 0 0 1 1 0 0 0 0.1666 0 4-4con3.dat\r\n"
         "0 BFC INVERTNEXT\r\n"
         "1 16 1.25 0 -0.5 0 0 1 1 0 0 0 0.1667 0 4-4con4.dat\r\n"
         "1 24 1.25 0 0 0 0 2 2 0 0 0 1 0 4-4edge.dat\r\n"
         "1 24 1.25 0 -0.5 0 0 5 5 0 0 0 1 0 4-4edge.dat\r\n"},
        {"a scale with more decimals is flagged, a turn of 270 and a colour",
         {{{"2-4ring1.dat", 1, 2, 2.0 / 3}, {"2-4ring2.dat", 2, 3, 1}}},
         With(Part("1", Axis::X),
              [](LDrawParameters& p) {
                  p.TextRotation = "270";
                  // The colour applies to the rings only; edge lines keep colour 24.
                  p.TextColour = "4";
                  // The inner circle gets the radius 0.667 of the rounded scale, so it still lies
                  // on the rim as written.
                  p.Edges = true;
              }),
         "0 // Solution 1\r\n"
         "0 // 2-4ring1.dat scale 0.667 (0.667 - 1.334)\r\n"
         "0 // 2-4ring2.dat scale 1 (2 - 3)\r\n"
         "0 // Scale 0.666666666666667 of 2-4ring1.dat needs more than 3 decimals: "
         "written as 0.667, so its rims move\r\n"
         "1 4 0 0 0 0 1 0 0 0 0.667 -0.667 0 0 2-4ring1.dat\r\n"
         "1 4 0 0 0 0 1 0 0 0 1 -1 0 0 2-4ring2.dat\r\n"
         "1 24 0 0 0 0 1 0 0 0 0.667 -0.667 0 0 2-4edge.dat\r\n"
         "1 24 0 0 0 0 1 0 0 0 3 -3 0 0 2-4edge.dat\r\n"},
        {"each new primitive named once, in chain order",
         {{{"4-4ring2.dat>NEW<", 2, 3, 1},
           {"4-4ring12.dat>NEW<", 12, 13, 0.25},
           {"4-4ring2.dat>NEW<", 2, 3, 0.5}}},
         Part("1"),
         "0 // Solution 1\r\n"
         "0 // 4-4ring2.dat scale 1 (2 - 3)\r\n"
         "0 // 4-4ring12.dat scale 0.25 (3 - 3.25)\r\n"
         "0 // 4-4ring2.dat scale 0.5 (1 - 1.5)\r\n"
         "0 // New primitives, not in the library: 4-4ring2.dat, 4-4ring12.dat\r\n"
         "1 16 0 0 0 1 0 0 0 1 0 0 0 1 4-4ring2.dat\r\n"
         "1 16 0 0 0 0.25 0 0 0 1 0 0 0 0.25 4-4ring12.dat\r\n"
         "1 16 0 0 0 0.5 0 0 0 1 0 0 0 0.5 4-4ring2.dat\r\n"},
        {"a family without an edge circle says so",
         {{{"48\\13-16ring4.dat", 4, 5, 1}}},
         With(Part("2"), [](LDrawParameters& p) { p.Edges = true; }),
         "0 // Solution 1\r\n"
         "0 // 48\\13-16ring4.dat scale 1 (4 - 5)\r\n"
         "1 16 0 0 0 1 0 0 0 1 0 0 0 1 48\\13-16ring4.dat\r\n"
         "0 // No edge lines: the library has no edge primitive 48\\13-16edge.dat\r\n"},
    };
    for (const TextCase& c : cases) {
        // The table is filled anew for each case, so the solution asked for is number 1
        // throughout.
        StoreSolutions(c.solutions);
        const LDrawCode code = PartReadySolution(1, c.parameters);
        EXPECT_FALSE(code.problem) << c.what << ": " << code.problem.message;
        EXPECT_EQ(code.text, c.expected) << c.what;
    }
}

TEST(PartReadyTextTest, PartFileHasTheHeaderThenTheBody) {
    StoreSolutions({RingChain});
    LDrawParameters parameters = Part("1");
    parameters.Edges = true;
    // The body is that of the part-ready solution, but without its "Solution 1" line. RingChain is
    // flat, so both circles stand at 0, with the outer radii 2 and 6 of the chain as their scales.
    EXPECT_EQ(PartFile(1, parameters).text,
              "0 <Part description>\r\n"
              "0 Name: <file name>.dat\r\n"
              "0 Author: <Real Name> [<LDraw user name>]\r\n"
              "0 !LDRAW_ORG Unofficial_Part\r\n"
              "0 !LICENSE Licensed under CC BY 4.0 : see CAreadme.txt\r\n"
              "\r\n"
              "0 BFC CERTIFY CCW\r\n"
              "\r\n"
              "0 // 4-4ring1.dat scale 2 (2 - 4)\r\n"
              "0 // 4-4ring2.dat scale 2 (4 - 6)\r\n"
              "1 16 0 0 0 2 0 0 0 1 0 0 0 2 4-4ring1.dat\r\n"
              "1 16 0 0 0 2 0 0 0 1 0 0 0 2 4-4ring2.dat\r\n"
              "1 24 0 0 0 2 0 0 0 1 0 0 0 2 4-4edge.dat\r\n"
              "1 24 0 0 0 6 0 0 0 1 0 0 0 6 4-4edge.dat\r\n");
    // Without PartReady the file is part-ready all the same.
    LDrawParameters plain = parameters;
    // PartFile has to ignore the mode flag, or a part file could carry the padded default lines.
    plain.PartReady = false;
    EXPECT_EQ(PartFile(1, plain).text, PartFile(1, parameters).text);
    // A number without a row in the table gives no text at all, not a header with an empty body.
    EXPECT_EQ(PartFile(2, parameters).text, "");
}

// The field is the one the report must blame; None stands for a cause that lies in the solution
// and not in any input.
struct RefusalCase {
    std::vector<Solution> solutions;
    LDrawParameters parameters;
    LDrawField field;
};

// Nothing is written for a field that does not read or a matrix that would
// be singular; the report names the field.
TEST(PartReadyTextTest, RefusesWhatWouldNotBeAPart) {
    // At 3 decimals the scale 0.0004 rounds to 0, which would make the matrix singular although
    // every field reads well.
    const Solution tiny = {{"4-4ring1.dat", 1, 2, 0.0004}};
    // This and the colour helper leave PartReady at its default, so those cases show that a bad
    // turn or colour is refused in the default mode too.
    const auto rotation = [](std::string text) {
        LDrawParameters p;
        p.TextRotation = std::move(text);
        return p;
    };
    const auto colour = [](std::string text) {
        LDrawParameters p;
        p.TextColour = std::move(text);
        return p;
    };
    // Part-ready reading takes the whole text or nothing: "1,5" is refused here, where the default
    // code reads it as 1. A Height may also be too small for the chain and not just for itself:
    // "0.001" gives the first cone of scales 2 and 6 only 0.00025, which rounds to 0.
    const std::vector<RefusalCase> cases = {
        {{ConeChain}, Part("0"), LDrawField::Height},
        {{RingChain}, Part("-0"), LDrawField::Height},
        // Within the rounding tolerance of 0 but not 0: no unit of height, and
        // a ring would be written facing the other way.
        {{RingChain}, Part("1e-9"), LDrawField::Height},
        {{ConeChain}, Part("-1e-10"), LDrawField::Height},
        {{ConeChain}, Part("abc"), LDrawField::Height},
        {{ConeChain}, Part("1,5"), LDrawField::Height},
        {{ConeChain}, Part("inf"), LDrawField::Height},
        {{ConeChain}, Part("nan"), LDrawField::Height},
        {{ConeChain}, Part("0.0005"), LDrawField::Height},
        {{ConeChain}, Part("0.001"), LDrawField::Height}, // the first cone gets 0
        {{ConeChain}, Part("1e300"), LDrawField::Height},
        {{ConeChain},
         With(Part("1"), [](LDrawParameters& p) { p.TextOrigin[1] = "2x"; }),
         LDrawField::OriginY},
        {{tiny}, Part("1"), LDrawField::None},
        {{RingChain}, rotation("361"), LDrawField::Rotation},
        {{RingChain}, rotation("nan"), LDrawField::Rotation},
        {{RingChain}, rotation("-inf"), LDrawField::Rotation},
        {{RingChain}, rotation("90deg"), LDrawField::Rotation},
        {{RingChain}, rotation(""), LDrawField::Rotation},
        {{RingChain}, colour("512"), LDrawField::Colour},
        {{RingChain}, colour("-1"), LDrawField::Colour},
        {{RingChain}, colour("0x2FF80"), LDrawField::Colour},
        {{RingChain}, colour("0x2FF80GG"), LDrawField::Colour},
        {{RingChain}, colour("0x3FF8000"), LDrawField::Colour},
        {{RingChain}, colour("1.5"), LDrawField::Colour},
    };
    for (const RefusalCase& c : cases) {
        StoreSolutions(c.solutions);
        // Goes through the report and not through PartReadySolution, since the report handles both
        // modes used in the cases.
        const LDrawCode code = LDrawCodeReport(1, Checked({1}), c.parameters);
        EXPECT_TRUE(code.problem) << c.parameters.TextOrigin[3] << " " << c.parameters.TextRotation
                                  << " " << c.parameters.TextColour;
        EXPECT_EQ(code.problem.field, c.field) << code.problem.message;
        EXPECT_FALSE(code.problem.message.empty());
        // A refusal must not leave the lines written before the problem was found.
        EXPECT_EQ(code.text, "");
    }
}

TEST(PartReadyTextTest, ReportOfTheDefaultModeIsTheDefaultCode) {
    StoreSolutions({ConeChain, RingChain});
    // The default parameters have PartReady off, so this call takes the path of LDrawReport and
    // must give the same text.
    const LDrawCode code = LDrawCodeReport(2, Checked({1, 2}), LDrawParameters{});
    EXPECT_FALSE(code.problem);
    EXPECT_EQ(code.text, LDrawReport(2, Checked({1, 2}), LDrawParameters{}));
    const LDrawCode part = LDrawCodeReport(2, Checked({1, 2}), Part("2"));
    // Part-ready solutions are joined like the default ones, with an empty line after each, the
    // last included.
    EXPECT_EQ(part.text, PartReadySolution(1, Part("2")).text + "\r\n" +
                             PartReadySolution(2, Part("2")).text + "\r\n");
}

// Every number of every type-1 line: at most the chosen decimals, no
// trailing zero, no "-0", and a matrix that is not singular.
TEST(PartReadyNumbersTest, EveryNumberFitsTheDecimalsAndNoMatrixIsSingular) {
    // Searched chains bring many more scales and radii than hand-written rows could, among them
    // fractional radii and chains from the centre.
    const std::vector<SearchRequest> requests = {{2, 3, KindRing, 6, true, 3},
                                                 {2, 5, KindCone, 6, true, 3},
                                                 {1.5, 7.25, KindCone, 3, true, 3},
                                                 {0, 3, KindRing, 6, true, 2},
                                                 {0, 4, KindCone, 6, true, 2}};
    // Counts the checked lines, so that the test cannot pass on empty reports.
    int lines = 0;
    for (const SearchRequest& request : requests) {
        // The shape table is shared state as well: it is cleared and given its defaults before
        // each search, so that no request depends on the one before.
        ClearShapeCounts();
        InitDefaultShapes();
        SilentHost host;
        FindShapes(request, host);
        for (const int decimals : {3, 4}) {
            for (const char* height : {"0.5", "-2.25", "7", "-0.125"}) {
                for (const char* turn : {"0", "30", "-135"}) {
                    LDrawParameters parameters = Part(height, Axis::Z);
                    parameters.Decimals = decimals;
                    parameters.TextRotation = turn;
                    parameters.Edges = true;
                    // Selecting every number puts all solutions found into one report. A refusal
                    // of any of them would fail the test here, so the heights and scales have to
                    // fit 3 decimals.
                    const LDrawCode code = LDrawCodeReport(
                        SolutionCount, [](Int16) { return true; }, parameters);
                    ASSERT_FALSE(code.problem) << code.problem.message;
                    // Cuts off one line per pass. The step of size + 2 counts on a CRLF at the end
                    // of every line, the last one included; without it the step would go past the
                    // end of the text.
                    for (std::string_view text = code.text; !text.empty();) {
                        const std::string_view line = text.substr(0, text.find("\r\n"));
                        text.remove_prefix(line.size() + 2);
                        if (!line.starts_with("1 ")) {
                            continue;
                        }
                        ++lines;
                        std::vector<double> numbers;
                        // Skips the line type "1" and the blank after it.
                        std::size_t start = 2;
                        // The 13 words are the colour, three position numbers and nine matrix
                        // entries. The file name follows them, so a blank is found after the last
                        // number too.
                        for (int word = 0; word < 13; ++word) {
                            const std::size_t end = line.find(' ', start);
                            const std::string_view number = line.substr(start, end - start);
                            start = end + 1;
                            if (word == 0) {
                                continue; // the colour
                            }
                            // For "0.25" the point is at index 1, which leaves 4 - 1 - 1 = 2
                            // decimals. The last digit is checked only when there is a point, so a
                            // whole number such as 10 passes.
                            const std::size_t point = number.find('.');
                            ASSERT_TRUE(point == std::string_view::npos ||
                                        (number.size() - point - 1 <= std::size_t(decimals) &&
                                         number.back() != '0'))
                                << line;
                            // Compared as text, because "-0" read as a double equals 0 and would
                            // go unnoticed.
                            ASSERT_NE(number, "-0") << line;
                            numbers.push_back(std::stod(std::string(number)));
                        }
                        // The colour was not stored, so the position takes indices 0 to 2 and the
                        // matrix starts at 3, row by row.
                        const double* m = &numbers[3];
                        const double determinant = m[0] * (m[4] * m[8] - m[5] * m[7]) -
                                                   m[1] * (m[3] * m[8] - m[5] * m[6]) +
                                                   m[2] * (m[3] * m[7] - m[4] * m[6]);
                        ASSERT_NE(determinant, 0) << line;
                    }
                }
            }
        }
    }
    EXPECT_GT(lines, 1000);
}

// Cone stacks meet exactly: each cone starts where the one before ends and
// the last ends at Height, in the written decimals.
TEST(PartReadyNumbersTest, ConeStacksMeetAndEndAtTheHeight) {
    // The scales sum to 4 and are uneven, so rounding falls differently on each cone. At Height
    // 0.01 the totals 0.00175, 0.005, 0.00725 and 0.01 are written as 0.002, 0.005, 0.007 and
    // 0.01.
    StoreSolutions({{{"4-4con1.dat", 1, 2, 0.7},
                     {"4-4con2.dat", 2, 3, 1.3},
                     {"4-4con3.dat", 3, 4, 0.9},
                     {"4-4con4.dat", 4, 5, 1.1}}});
    for (const char* height : {"1", "-2.25", "0.01", "123.457"}) {
        const std::vector<Placement> lines =
            ParsePlacements(PartReadySolution(1, Part(height)).text);
        ASSERT_EQ(lines.size(), 4U);
        double start = 0;
        for (const Placement& line : lines) {
            // The cone's narrow end (local y 1) at the previous total.
            EXPECT_NEAR(line.position[1] + line.matrix[4], start, 1e-12) << height;
            // Takes the written position and not a computed one, so the next cone is measured
            // against the text itself.
            start = line.position[1];
        }
        // Compared exactly: the last total must be Height as typed, with no rounding left over.
        EXPECT_EQ(start, std::stod(height));
    }
}

// A step holds the inner radius, the outer radius and the rise of one cone, and a rim holds a
// radius and the height reached there. Heights are whole numbers, so their sums carry no rounding
// error.
struct CreaseCase {
    const char* what;
    std::vector<ConeStep> steps;
    std::vector<Rim> rims;
};

TEST(LDrawEdgesTest, RimsAtBothEndsAndCreasesOnlyWhereTheSlopeChanges) {
    // Slope is rise over width. Steps of 333, 334 and 333 over width 1 differ only by rounding and
    // must not give a crease, while 100/1, 200/2 and 10/1 give one at radius 4, where the height
    // is 100 + 200 = 300. An inner radius of 0 gives no rim, as there is no circle to draw.
    const std::vector<CreaseCase> cases = {
        {"rings: flat joints", {{2, 4, 0}, {4, 6, 0}}, {{2, 0}, {6, 0}}},
        {"one slope, totals rounded", {{2, 3, 333}, {3, 4, 334}, {4, 5, 333}}, {{2, 0}, {5, 1000}}},
        {"a steeper second cone", {{2, 3, 500}, {3, 4, 1500}}, {{2, 0}, {3, 500}, {4, 2000}}},
        {"a flatter third cone",
         {{1, 2, 100}, {2, 4, 200}, {4, 5, 10}},
         {{1, 0}, {4, 300}, {5, 310}}},
        {"downwards", {{1, 2, -100}, {2, 3, -300}}, {{1, 0}, {2, -100}, {3, -400}}},
        {"from the centre: no inner rim", {{0, 2, 200}, {2, 3, 100}}, {{3, 300}}},
        {"none", {}, {}},
    };
    for (const CreaseCase& c : cases) {
        const std::vector<Rim> rims = EdgeRims(c.steps);
        // The sizes must agree before the loop reads both lists by the same index.
        ASSERT_EQ(rims.size(), c.rims.size()) << c.what;
        for (std::size_t i = 0; i < rims.size(); ++i) {
            EXPECT_EQ(rims[i].radius, c.rims[i].radius) << c.what;
            EXPECT_EQ(rims[i].along, c.rims[i].along) << c.what;
        }
    }
}

TEST(LDrawEdgesTest, EdgeFilesOfTheLibraryByFamily) {
    // The folder prefix and the fraction are kept, and the rest of the name, shortened forms like
    // "rin" and "ri" included, gives way to "edge.dat". An empty second text stands for no edge
    // file: the fraction may lack one in its folder, as 13-16 does under 48, or the name may have
    // no fraction, as in "ring3.dat".
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"4-4ring3.dat", "4-4edge.dat"},
        {"1-4con10.dat", "1-4edge.dat"},
        {"48\\1-4ring20.dat", "48\\1-4edge.dat"},
        {"8\\4-4ring3.dat", "8\\4-4edge.dat"},
        {"1-16rin2.dat", "1-16edge.dat"},
        {"1-16ri19.dat", "1-16edge.dat"},
        {"48\\13-16ring4.dat", ""},
        {"8\\1-8ring2.dat", ""},
        {"11-16con3.dat", "11-16edge.dat"},
        {"48\\4-4disc.dat", "48\\4-4edge.dat"},
        {"4-4disc.dat", "4-4edge.dat"},
        {"ring3.dat", ""},
    };
    for (const auto& [file, edge] : cases) {
        EXPECT_EQ(EdgeFile(file).value_or(""), edge) << file;
    }
}

// The picture places by the same lines: part-ready ones by the decimal
// Height as written, the default ones by the rounded Height.
TEST(PartReadyPlacementTest, PlacesAsThePartReadyCodeIsWritten) {
    StoreSolutions(
        {{{"4-4con2.dat", 2, 3, 1}, {"4-4con3.dat", 3, 4, 1}, {"4-4con4.dat", 4, 5, 1}}});
    // A Height of 0.5 sets the two modes apart: part-ready code uses it as it is, while the
    // default code rounds halves to even and gets 0.
    LDrawParameters parameters = Part("0.5", Axis::X);
    parameters.TextOrigin[0] = "2";
    const LDrawLines part = PlaceSolution(1, parameters);
    // Lines are read from index 1, in chain order. The first total is 0.5 / 3 rounded to 0.167,
    // added to the origin 2.
    EXPECT_EQ(part[1].position, (Position{2.167, 0, 0}));
    EXPECT_EQ(part[1].axisEntry, -0.167);
    EXPECT_EQ(part[2].position, (Position{2.333, 0, 0}));
    // The difference of the written totals, 0.333 - 0.167 = 0.166, and not the rounded third
    // 0.167.
    EXPECT_EQ(part[2].axisEntry, -0.166);
    EXPECT_EQ(part[3].position, (Position{2.5, 0, 0}));
    // The slot after the last line is marked as not present, which shows where the chain ends.
    EXPECT_FALSE(part[4].present);
    parameters.PartReady = false;
    const LDrawLines plain = PlaceSolution(1, parameters);
    // With Height rounded to 0 even the last cone stays at the origin, and its axis entry is flat.
    EXPECT_EQ(plain[3].position, (Position{2, 0, 0}));
    EXPECT_EQ(plain[3].axisEntry, 0);
}

} // namespace
} // namespace halvorn
