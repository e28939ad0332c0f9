// Primitive names read for making their files, and whole files of small
// shapes.
#include "builder/PrimitiveShape.h"
#include "builder/PrimitiveFile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace halvorn::builder {
namespace {

// Runs names through ReadShapeName and compares the outcome with literal tables, then has
// PrimitiveFileText write two small shapes and compares their entire text. A reading carries
// either a shape, from which the catalogue name and the title are derived, or a problem that says
// why the name was refused. The expected wording and numbers are spelled out in full, so a change
// to a message, a rounding or a line end shows up here.
struct GoodName {
    std::string name;
    ShapeKind kind;
    // The fraction stays as written and is not reduced: 2-4 is expected as 2 and 4, not as 1 and
    // 2.
    int numerator;
    int denominator;
    // Discs and edges have no number in their names and expect 0, but 0 is also a real value for a
    // cone, as in 48/11-48con0.dat.
    int number;
    // Taken from the folder before the name, with either slash: 48 is hi-res, 8 is lo-res, no
    // folder is normal.
    Resolution resolution;
    // Lower case, with a backslash after the folder and .dat added if absent. A shortened word is
    // kept: 4-4RIN28.DAT becomes 4-4rin28.dat, not 4-4ring28.dat.
    std::string libraryName;
    // The number is padded to two places, hence two blanks in "Ring  4". The fraction is rounded
    // to at most four decimals and keeps at least one: 1/12 gives 0.0833, 4/4 gives 1.0.
    std::string title;
};

TEST(PrimitiveShapeTest, ReadsNamesAsPartsWriteThem) {
    const std::vector<GoodName> names{
        {"4-4ring4.dat", ShapeKind::Ring, 4, 4, 4, Resolution::Normal, "4-4ring4.dat",
         "Ring  4 x 1.0"},
        {"4-4RIN28.DAT", ShapeKind::Ring, 4, 4, 28, Resolution::Normal, "4-4rin28.dat",
         "Ring 28 x 1.0"},
        {"3-16ri12", ShapeKind::Ring, 3, 16, 12, Resolution::Normal, "3-16ri12.dat",
         "Ring 12 x 0.1875"},
        {"1-4con37.dat", ShapeKind::Cone, 1, 4, 37, Resolution::Normal, "1-4con37.dat",
         "Cone 37 x 0.25"},
        {"48\\1-12cone3.dat", ShapeKind::Cone, 1, 12, 3, Resolution::HiRes, "48\\1-12cone3.dat",
         "Hi-Res Cone  3 x 0.0833"},
        {"48/11-48con0.dat", ShapeKind::Cone, 11, 48, 0, Resolution::HiRes, "48\\11-48con0.dat",
         "Hi-Res Cone  0 x 0.2292"},
        {"8\\3-8edge.dat", ShapeKind::Edge, 3, 8, 0, Resolution::LoRes, "8\\3-8edge.dat",
         "Lo-Res Circle 0.375"},
        {"8/4-4disc.dat", ShapeKind::Disc, 4, 4, 0, Resolution::LoRes, "8\\4-4disc.dat",
         "Lo-Res Disc 1.0"},
        {"48\\1-3edge.dat", ShapeKind::Edge, 1, 3, 0, Resolution::HiRes, "48\\1-3edge.dat",
         "Hi-Res Circle 0.3333"},
        {"2-4ring32766.dat", ShapeKind::Ring, 2, 4, 32766, Resolution::Normal, "2-4ring32766.dat",
         "Ring 32766 x 0.5"},
    };
    for (const GoodName& expected : names) {
        const ShapeReading reading = ReadShapeName(expected.name);
        // Must stop the test here, because the next line dereferences the shape; the rows after a
        // refused name are then not tried.
        ASSERT_TRUE(reading.shape) << expected.name << ": " << reading.problem;
        const PrimitiveShape& shape = *reading.shape;
        EXPECT_EQ(shape.kind, expected.kind) << expected.name;
        EXPECT_EQ(shape.numerator, expected.numerator) << expected.name;
        EXPECT_EQ(shape.denominator, expected.denominator) << expected.name;
        EXPECT_EQ(shape.number, expected.number) << expected.name;
        EXPECT_EQ(shape.resolution, expected.resolution) << expected.name;
        EXPECT_EQ(shape.LibraryName(), expected.libraryName);
        EXPECT_EQ(PrimitiveTitle(shape), expected.title);
    }
}

TEST(PrimitiveShapeTest, RefusesNamesOfNoShapeItCanMake) {
    // Some rows break two rules and so fix which is reported: 1111-4800 is no whole number of 48
    // segments, yet the length is named. The 18 characters include folder and extension:
    // 48\11-48ring1000.dat has 20, and would fit without either.
    std::vector<std::pair<std::string, std::string>> names{
        {"5-4ring1.dat", "the fraction in its name is more than the whole circle"},
        {"1-0ring1.dat", "the fraction in its name has a zero"},
        {"0-4disc.dat", "the fraction in its name has a zero"},
        {"5-4edge.dat", "the fraction in its name is more than the whole circle"},
        {"4-4ring32767.dat", "the numbers in its name are out of range (the catalogue holds "
                             "radius numbers up to 32766)"},
        {"4-4ring0.dat", "a ring of radius 0 is a disc: its name is N-Ddisc.dat"},
        {"1-3ring2.dat", "1-3 of the circle is not a whole number of the 16 segments of a "
                         "normal-resolution primitive"},
        {"8\\1-16disc.dat", "1-16 of the circle is not a whole number of the 8 segments of a "
                            "lo-res primitive"},
        {"48\\11-48ring1000.dat", "its name is longer than the catalogue's 18 characters"},
        {"01-8edge.dat", "a number in its name has a leading zero"},
        {"1-08disc.dat", "a number in its name has a leading zero"},
        {"48\\1111-4800edge.dat", "its name is longer than the catalogue's 18 characters"},
    };
    const std::string unknown = "not the name of a ring, cone, disc or edge primitive (such as "
                                "4-4ring4.dat, 48\\1-4con3.dat, 1-8disc.dat, 4-4edge.dat)";
    // These do not fit the pattern at all, such as a ring without a number, a disc with one or an
    // unknown folder, so they share one message. They must be added before the loop below runs.
    for (const std::string name : {"4-4cyli.dat", "4-4ring.dat", "4-4disc2.dat", "ring4.dat",
                                   "16\\4-4ring4.dat", "4-4ring4.dat.dat", "", "-4disc.dat"}) {
        names.emplace_back(name, unknown);
    }
    for (const auto& [name, problem] : names) {
        const ShapeReading reading = ReadShapeName(name);
        EXPECT_FALSE(reading.shape) << name;
        EXPECT_EQ(reading.problem, problem) << name;
    }
}

TEST(PrimitiveFileTest, WritesAWholeDisc) {
    // An eighth of 16 segments is two triangles, fanned out from the centre to rim points at 0,
    // 22.5 and 45 degrees on a circle of radius 1.
    EXPECT_EQ(PrimitiveFileText(*ReadShapeName("1-8disc.dat").shape),
              "0 Disc 0.125\r\n"
              "0 Name: 1-8disc.dat\r\n"
              "0 Author: Your Name [YourUserName]\r\n"
              "0 !LDRAW_ORG Unofficial_Primitive\r\n"
              "0 !LICENSE Licensed under CC BY 4.0 : see CAreadme.txt\r\n"
              "\r\n"
              "0 BFC CERTIFY CCW\r\n"
              "\r\n"
              "3 16 0 0 0 1 0 0 0.9239 0 0.3827\r\n"
              "3 16 0 0 0 0.9239 0 0.3827 0.7071 0 0.7071\r\n");
}

// Conditional lines at both ends of a partial cone look past the end along
// the tangent; between two quads, at the neighbouring points.
TEST(PrimitiveFileTest, WritesAWholeHiResCone) {
    // 1-24 of 48 segments is two steps of 7.5 degrees: two quads from radius 3 at height 1 to
    // radius 4 at height 0, and three conditional lines. The unit circle is rounded before it is
    // scaled: 4 x 0.9914 gives 3.9656, where the exact cosine would give 3.9658. The first line's
    // outer control point lies 3 x tan 7.5 degrees = 0.395 before the start.
    EXPECT_EQ(PrimitiveFileText(*ReadShapeName("48/1-24con3.dat").shape),
              "0 Hi-Res Cone  3 x 0.0417\r\n"
              "0 Name: 48\\1-24con3.dat\r\n"
              "0 Author: Your Name [YourUserName]\r\n"
              "0 !LDRAW_ORG Unofficial_48_Primitive\r\n"
              "0 !LICENSE Licensed under CC BY 4.0 : see CAreadme.txt\r\n"
              "\r\n"
              "0 BFC CERTIFY CCW\r\n"
              "\r\n"
              "4 16 3 1 0 2.9742 1 0.3915 3.9656 0 0.522 4 0 0\r\n"
              "4 16 2.9742 1 0.3915 2.8977 1 0.7764 3.8636 0 1.0352 3.9656 0 0.522\r\n"
              "0 // conditional lines\r\n"
              "5 24 3 1 0 4 0 0 3 1 -0.395 2.9742 1 0.3915\r\n"
              "5 24 2.9742 1 0.3915 3.9656 0 0.522 3 1 0 2.8977 1 0.7764\r\n"
              "5 24 2.8977 1 0.7764 3.8636 0 1.0352 2.9742 1 0.3915 2.7956 1 1.158\r\n");
}

} // namespace
} // namespace halvorn::builder
