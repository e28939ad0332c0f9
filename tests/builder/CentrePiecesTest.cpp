// The centre pieces: each family's disc and con0, which close a chain at
// radius 0, in sections of their own after those of the rings and cones.
#include "builder/LibraryScan.h"
#include "tests/builder/LibraryFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <sstream>
#include <string>

namespace halvorn::builder {
namespace {

// A quarter disc as the library draws one: triangles from the centre out to
// `radius`, in y = 0.
std::string Fan(double radius) {
    std::ostringstream text;
    constexpr double Pi = std::numbers::pi;
    for (int step = 0; step < 4; ++step) {
        const double a = Pi / 8 * step;
        const double b = Pi / 8 * (step + 1);
        text << "3 16 0 0 0 " << radius * std::cos(a) << " 0 " << radius * std::sin(a) << ' '
             << radius * std::cos(b) << " 0 " << radius * std::sin(b) << "\r\n";
    }
    return text.str();
}

TEST_F(LibraryFolderTest, CentrePiecesFollowTheRingAndConeSectionsFamilyByFamily) {
    Ring("p/4-4ring2.dat", 2, 3);
    Cone("p/4-4con1.dat", 1, 2);
    Write("p/4-4disc.dat", Primitive("Disc 1.0", Fan(1)));
    Cone("p/4-4con0.dat", 0, 1);
    Ring("p/1-16ring3.dat", 3, 4);
    Write("p/1-16disc.dat", Primitive("Disc 0.0625", Fan(1)));
    // A family with cones alone still takes its disc, and one with rings
    // alone its con0.
    Cone("p/48/4-4con5.dat", 5, 6);
    Write("p/48/4-4disc.dat", Primitive("Hi-Res Disc 1.0", Fan(1)));
    Ring("p/8/4-4ring3.dat", 3, 4);
    Cone("p/8/4-4con0.dat", 0, 1);
    const LibraryScan scan = Scan();
    EXPECT_TRUE(scan.messages.empty()) << scan.messages.front();
    EXPECT_EQ(CatalogueText(scan.families), "[ring4-4]\r\n4-4ring2.dat 2 3\r\n\r\n"
                                            "[ring1-16]\r\n1-16ring3.dat 3 4\r\n\r\n"
                                            "[ring8\\4-4]\r\n8\\4-4ring3.dat 3 4\r\n\r\n"
                                            "[cone4-4]\r\n4-4con1.dat 1 2\r\n\r\n"
                                            "[cone48\\4-4]\r\n48\\4-4con5.dat 5 6\r\n\r\n"
                                            "[centre-ring4-4]\r\n4-4disc.dat 0 1\r\n\r\n"
                                            "[centre-ring1-16]\r\n1-16disc.dat 0 1\r\n\r\n"
                                            "[centre-ring48\\4-4]\r\n48\\4-4disc.dat 0 1\r\n\r\n"
                                            "[centre-cone4-4]\r\n4-4con0.dat 0 1\r\n\r\n"
                                            "[centre-cone8\\4-4]\r\n8\\4-4con0.dat 0 1\r\n");
}

TEST_F(LibraryFolderTest, CentrePiecesAreCheckedAsRingsAndConesAre) {
    Ring("p/4-4ring2.dat", 2, 3);
    Write("p/4-4disc.dat", Primitive("Disc 1.0", Fan(2)));
    Cone("p/4-4con0.dat", 1, 2);
    Write("p/1-4disc.dat", Primitive("Disc 0.25", Quads(1, 2, false)));
    const LibraryScan scan = Scan();
    ASSERT_EQ(scan.messages.size(), 3u);
    EXPECT_EQ(scan.messages[0], "p/1-4disc.dat: its geometry is a ring from 1 to 2, its name "
                                "says ring from 0 to 1; left out");
    EXPECT_EQ(scan.messages[1], "p/4-4con0.dat: its geometry is a cone from 1 to 2, its name "
                                "says cone from 0 to 1; left out");
    EXPECT_EQ(scan.messages[2], "p/4-4disc.dat: its geometry is a ring from 0 to 2, its name "
                                "says ring from 0 to 1; left out");
    EXPECT_EQ(scan.leftOut, 3);
    EXPECT_EQ(CatalogueText(scan.families), "[ring4-4]\r\n4-4ring2.dat 2 3\r\n");
}

// A family of centre pieces alone has no chain to close: it is passed over,
// as the hi-res disc of a fraction without hi-res rings or cones.
TEST_F(LibraryFolderTest, CentrePiecesOfAFamilyWithoutRingsOrConesArePassedOver) {
    Ring("p/4-4ring2.dat", 2, 3);
    Write("p/8/3-4disc.dat", Primitive("Disc 0.75", Fan(1)));
    Cone("p/1-4con0.dat", 0, 1);
    const LibraryScan scan = Scan();
    EXPECT_TRUE(scan.messages.empty()) << scan.messages.front();
    EXPECT_EQ(CatalogueText(scan.families), "[ring4-4]\r\n4-4ring2.dat 2 3\r\n");
}

} // namespace
} // namespace halvorn::builder
