// The catalogue builder on the shared LDraw library and on small folders
// built for each case, hostile ones among them.
#include "builder/LibraryScan.h"
#include "tests/builder/LibraryFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace halvorn::builder {
namespace {

namespace fs = std::filesystem;

// Builds small libraries in a scratch folder, scans them and compares the catalogue text and the
// messages with what is expected; the last test does the same with the shared library and the
// shipped catalogue. Scan, from the fixture, also reads the catalogue back, so a test that uses it
// checks the round trip as well. The hostile files are parameters of one test that puts each
// beside a good ring 2 and expects one message, one file left out and an intact ring 2 section. A
// missing folder differs from a bad file: the scan then reports itself as not done and gives no
// families.
TEST_F(LibraryFolderTest, EmptyLibraryGivesAnEmptyCatalogue) {
    const LibraryScan scan = Scan();
    EXPECT_TRUE(scan.scanned);
    EXPECT_TRUE(scan.messages.empty());
    EXPECT_EQ(CatalogueText(scan.families), "");
}

TEST_F(LibraryFolderTest, FamiliesInCatalogueOrderEntriesByRadiusThenName) {
    Ring("p/8/4-4ring3.dat", 3, 4);
    Ring("p/48/4-4ring10.dat", 10, 11);
    Ring("p/48/1-48ring2.dat", 2, 3);
    Ring("p/5-8ring4.dat", 4, 5);
    Ring("p/1-16ring1.dat", 1, 2);
    Ring("p/4-4ring2.dat", 2, 3);
    // Upper case on disk, lower case in the catalogue, and 12 sorts after 2 as a number, not as
    // text.
    Ring("p/4-4RING12.DAT", 12, 13);
    Ring("p/1-8ring7.dat", 7, 8);
    Ring("p/2-4ring5.dat", 5, 6);
    // Shares radius 5 with 2-4ring5.dat, so the name decides and rin5 comes first.
    Ring("p/2-4rin5.dat", 5, 6);
    Cone("p/1-4con3.dat", 3, 4);
    Cone("p/48/4-4cone5.dat", 5, 6);
    EXPECT_EQ(Catalogue(), "[ring1-8]\r\n1-8ring7.dat 7 8\r\n\r\n"
                           "[ring2-4]\r\n2-4rin5.dat 5 6\r\n2-4ring5.dat 5 6\r\n\r\n"
                           "[ring4-4]\r\n4-4ring2.dat 2 3\r\n4-4ring12.dat 12 13\r\n\r\n"
                           "[ring1-16]\r\n1-16ring1.dat 1 2\r\n\r\n"
                           "[ring5-8]\r\n5-8ring4.dat 4 5\r\n\r\n"
                           "[ring48\\1-48]\r\n48\\1-48ring2.dat 2 3\r\n\r\n"
                           "[ring48\\4-4]\r\n48\\4-4ring10.dat 10 11\r\n\r\n"
                           "[ring8\\4-4]\r\n8\\4-4ring3.dat 3 4\r\n\r\n"
                           "[cone1-4]\r\n1-4con3.dat 3 4\r\n\r\n"
                           "[cone48\\4-4]\r\n48\\4-4cone5.dat 5 6\r\n");
}

TEST_F(LibraryFolderTest, LeavesOutOtherFilesAndObsoleteOnesSilently) {
    Ring("p/4-4ring2.dat", 2, 3);
    // Same radius as the good ring 2, but the title marks it obsolete, so it must not add a second
    // line for that radius.
    Ring("p/4-4rin2.dat", 2, 3, "~Ring  2 x 1.0 (Obsolete)");
    Write("p/4-4ri19.dat",
          "0 ~Moved to 4-4ring19\r\n1 16 0 0 0 1 0 0 0 1 0 0 0 1 4-4ring19.dat\r\n");
    Ring("p/4-4disc.dat", 0, 1, "~Disc 1.0 (Obsolete)");
    Ring("p/4-4edge.dat", 1, 2);
    Ring("p/4-4ndis.dat", 0, 1);
    Ring("p/ring3.dat", 3, 4);
    Ring("p/4-4ring2.txt", 2, 3);
    Write("p/4-4ring7.dat/readme", "a folder, not a file");
    Ring("parts/4-4ring5.dat", 5, 6);
    const LibraryScan scan = Scan();
    EXPECT_TRUE(scan.messages.empty()) << scan.messages.front();
    EXPECT_EQ(CatalogueText(scan.families), "[ring4-4]\r\n4-4ring2.dat 2 3\r\n");
}

TEST_F(LibraryFolderTest, FollowsReferencesThroughTheirPlacement) {
    Ring("p/48/1-4ring9.dat", 9, 10);
    // The full circle as four turned quarters, as the hi-res ring 9 is drawn;
    // the turns keep the radii, a shift would not.
    Write("p/48/4-4ring9.dat",
          Primitive("Hi-Res Ring  9 x 1.0", "1 16 0 0 0 1 0 0 0 1 0 0 0 1 48\\1-4ring9.dat\r\n"
                                            "1 16 0 0 0 0 0 -1 0 1 0 1 0 0 48\\1-4RING9.DAT\r\n"));
    // Scaling x and z by 2 turns 9 to 10 into 18 to 20; the inner radius fits the name and the
    // outer does not.
    Write("p/48/4-4ring18.dat",
          Primitive("Ring", "1 16 0 0 0 2 0 0 0 1 0 0 0 2 48\\1-4ring9.dat\r\n"));
    // The shift of 30 along x moves the corner (0, 9) to (30, 9), about 31.3 from the axis and
    // reported as 31, and (10, 0) to (40, 0), hence 31 to 40.
    Write("p/48/4-4ring4.dat",
          Primitive("Ring", "1 16 30 0 0 1 0 0 0 1 0 0 0 1 48\\1-4ring9.dat\r\n"));
    const LibraryScan scan = Scan();
    ASSERT_EQ(scan.messages.size(), 2u);
    EXPECT_EQ(scan.messages[0], "p/48/4-4ring18.dat: its geometry is a ring from 18 to 20, "
                                "its name says ring from 18 to 19; left out");
    EXPECT_EQ(scan.messages[1], "p/48/4-4ring4.dat: its geometry is a ring from 31 to 40, "
                                "its name says ring from 4 to 5; left out");
    EXPECT_EQ(CatalogueText(scan.families), "[ring48\\1-4]\r\n48\\1-4ring9.dat 9 10\r\n\r\n"
                                            "[ring48\\4-4]\r\n48\\4-4ring9.dat 9 10\r\n");
}

// Each case is one file next to a good one: the fault is named, the file is
// left out, and the rest of the catalogue is still written whole.
struct HostileFile {
    const char* name;
    std::string text;
    const char* message;
};

void PrintTo(const HostileFile& file, std::ostream* out) {
    *out << file.name;
}

class HostileFileTest : public LibraryFolderTest,
                        public ::testing::WithParamInterface<HostileFile> {};

TEST_P(HostileFileTest, IsNamedAndLeftOut) {
    Ring("p/4-4ring2.dat", 2, 3);
    Write(std::string("p/") + GetParam().name, GetParam().text);
    const LibraryScan scan = Scan();
    EXPECT_TRUE(scan.scanned);
    EXPECT_EQ(scan.leftOut, 1);
    ASSERT_EQ(scan.messages.size(), 1u);
    EXPECT_EQ(scan.messages[0], std::string("p/") + GetParam().name + ": " + GetParam().message);
    EXPECT_EQ(CatalogueText(scan.families), "[ring4-4]\r\n4-4ring2.dat 2 3\r\n");
}

const std::string GoodRing5 = Primitive("Ring", Quads(5, 6, false));

// Several cases sit close to the rule they break. The name 111-480ring1234.dat has 19 characters
// against a limit of 18. The scale 1e308 is itself a finite double, but times a radius of 2 it
// exceeds the largest, about 1.8e308, so the vertex cannot be measured. The file that refers to
// itself is stopped by the nesting limit. The length 12 covers the title, CR LF and four more
// bytes; without it the string would end at its null byte and the file would pass as text.
INSTANTIATE_TEST_SUITE_P(
    Faults, HostileFileTest,
    ::testing::Values(
        HostileFile{"4-4ring5.dat", Primitive("Ring", Quads(4, 5, false)),
                    "its geometry is a ring from 4 to 5, its name says ring from 5 to 6; left out"},
        HostileFile{"4-4con5.dat", Primitive("Cone", Quads(5, 7, true)),
                    "its geometry is a cone from 5 to 7, its name says cone from 5 to 6; left out"},
        HostileFile{"4-4ring6.dat", std::string("0 Ring\r\n\0\x01\x02\xff", 12) + GoodRing5,
                    "not a text file; left out"},
        HostileFile{"4-4ring5.dat", GoodRing5.substr(0, GoodRing5.size() - 20),
                    "line 8: cut short; left out"},
        HostileFile{"4-4ring5.dat", Primitive("Ring", "4 16 1 0 0 2 0 0 2 0 1 1 0 1,5\r\n"),
                    "line 5: \"1,5\" is not a number; left out"},
        HostileFile{"4-4ring5.dat", Primitive("Ring", "4 16 1 0 0 2 0 0 2 0 1 1 0 nan\r\n"),
                    "line 5: \"nan\" is not a number; left out"},
        HostileFile{"4-4ring5.dat", Primitive("Ring", "<html>Not found</html>\r\n"),
                    "line 5: not an LDraw line; left out"},
        HostileFile{"4-4ring5.dat", Primitive("Ring", "2 24 5 0 0 6 0 0\r\n"),
                    "no triangles or quads; left out"},
        HostileFile{"4-4ring5.dat", "", "no triangles or quads; left out"},
        HostileFile{"4-4ring5.dat",
                    Primitive("Ring", "1 16 0 0 0 1 0 0 0 1 0 0 0 1 4-4ring99.dat\r\n"),
                    "line 5: 4-4ring99.dat is missing from the library; left out"},
        HostileFile{"4-4ring5.dat",
                    Primitive("Ring", "1 16 0 0 0 1 0 0 0 1 0 0 0 1 4-4ring5.dat\r\n"),
                    "line 5: in 4-4ring5.dat, line 5: references nested more than 8 deep; "
                    "left out"},
        HostileFile{"4-4ring40000.dat", GoodRing5,
                    "the numbers in its name are out of range; left out"},
        HostileFile{"4-4ring99999999999999999999.dat", GoodRing5,
                    "the numbers in its name are out of range; left out"},
        HostileFile{"5-4ring5.dat", GoodRing5,
                    "the fraction in its name is more than the whole circle; left out"},
        HostileFile{"0-4ring5.dat", GoodRing5, "the fraction in its name has a zero; left out"},
        HostileFile{"4-0ring5.dat", GoodRing5, "the fraction in its name has a zero; left out"},
        HostileFile{"111-480ring1234.dat", GoodRing5,
                    "its name is longer than the catalogue's 18 characters; left out"},
        HostileFile{"4-4ring5.dat", Primitive("Ring", "4 16 1e30 0 0 6 0 0 0 0 6 0 0 5\r\n"),
                    "its geometry reaches 1e+30 from the axis, its name says ring from 5 to 6; "
                    "left out"},
        HostileFile{"4-4ring5.dat",
                    Primitive("Ring", "1 16 0 0 0 1e308 0 0 0 1 0 0 0 1e308 4-4ring2.dat\r\n"),
                    "line 5: in 4-4ring2.dat, line 5: a vertex lies too far from the axis to be "
                    "measured; left out"},
        HostileFile{"1-40ring3.dat", GoodRing5,
                    "its family 1-40 would be read back as 1-4; left out"},
        HostileFile{"1-80ring5.dat", GoodRing5,
                    "its family 1-80 would be read back as 1-8; left out"},
        HostileFile{"3-40con5.dat", GoodRing5,
                    "its family 3-40 would be read back as 3-4; left out"},
        HostileFile{"1-1000ring5.dat", GoodRing5,
                    "the catalogue cannot name its family 1-1000 (numbers of one to three digits); "
                    "left out"},
        HostileFile{"01-8ring5.dat", GoodRing5,
                    "a number in its name has a leading zero; left out"},
        HostileFile{"4-4ring05.dat", GoodRing5,
                    "a number in its name has a leading zero; left out"}));

TEST_F(LibraryFolderTest, WideReferencesStopWithinTheirBound) {
    // Three levels of 200 references each would draw 8 million quads.
    const auto hundredfold = [](const std::string& name) {
        std::string lines;
        // Each file repeats its reference 200 times, so the three levels make 200 x 200 x 200, or
        // 8 million, placements of c.dat. The nesting stays below the limit of 8, which leaves the
        // line count as the bound that must stop it.
        for (int i = 0; i < 200; ++i) {
            lines += "1 16 0 0 0 1 0 0 0 1 0 0 0 1 " + name + "\r\n";
        }
        return lines;
    };
    Write("p/4-4ring5.dat", Primitive("Ring", hundredfold("a.dat")));
    Write("p/a.dat", hundredfold("b.dat"));
    Write("p/b.dat", hundredfold("c.dat"));
    Write("p/c.dat", Quads(5, 6, false));
    const LibraryScan scan = Scan();
    // Only 4-4ring5.dat counts: a.dat, b.dat and c.dat do not have the name of a ring or cone and
    // so are not judged themselves.
    EXPECT_EQ(scan.leftOut, 1);
    ASSERT_EQ(scan.messages.size(), 1u);
    EXPECT_NE(scan.messages[0].find("more than 200000 lines with its references"),
              std::string::npos)
        << scan.messages[0];
    EXPECT_EQ(CatalogueText(scan.families), "");
}

// A folder the library must have is missing: no catalogue at all.
TEST_F(LibraryFolderTest, MissingFolderScansNothing) {
    Ring("p/4-4ring2.dat", 2, 3);
    // The removals add up. In the second pass p/8 is gone too, yet p/48 is named, and in the third
    // p is, so the message tells the first folder missing in the order p, p/48, p/8.
    for (const char* folder : {"p/8", "p/48", "p"}) {
        fs::remove_all(root_ / folder);
        const LibraryScan scan = Scan();
        EXPECT_FALSE(scan.scanned);
        ASSERT_EQ(scan.messages.size(), 1u);
        EXPECT_EQ(scan.messages[0], (root_ / folder).string() + ": no such folder");
        EXPECT_TRUE(scan.families.empty());
    }
    EXPECT_FALSE(ScanLibrary(root_ / "nowhere").scanned);
}

TEST_F(LibraryFolderTest, FileInPlaceOfAFolderScansNothing) {
    fs::remove_all(root_ / "p" / "48");
    Write("p/48", "not a folder");
    EXPECT_FALSE(Scan().scanned);
}

// The shared library gives the shipped catalogue, byte for byte.
TEST(SharedLibraryTest, GivesTheShippedCatalogue) {
    const fs::path library = HALVORN_LDRAW_DIR;
    if (!fs::is_directory(library / "p")) {
        GTEST_SKIP() << "no LDraw library at " << library;
    }
    // This test does not use the fixture, so it must ask for the read-back itself.
    const LibraryScan scan = ScanLibrary(library);
    ExpectReadsBack(scan.families);
    EXPECT_TRUE(scan.scanned);
    EXPECT_EQ(scan.leftOut, 0);
    EXPECT_TRUE(scan.messages.empty()) << scan.messages.front();
    const std::string shipped = ReadBytes(HALVORN_SHIPPED_CATALOGUE);
    // ReadBytes gives an empty string for a file it cannot open, so this tells an unreadable
    // catalogue from a differing one.
    ASSERT_FALSE(shipped.empty());
    // Compared inside EXPECT_TRUE so that a mismatch does not print both whole catalogues.
    EXPECT_TRUE(CatalogueText(scan.families) == shipped);
}

} // namespace
} // namespace halvorn::builder
