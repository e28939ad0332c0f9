// Centre pieces in the catalogue: the generated ones of the six fractions,
// the "[centre-...]" sections of the file, and what the reader refuses there.
#include "core/ModuleRings.h"
#include "tests/support/RecordingHost.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace halvorn {
namespace {

using testing::RecordingHost;
using Message = RecordingHost::Message;

// Everything the catalogue holds outside its centre pieces.
struct CatalogueImage {
    std::vector<std::string> lines;
    bool operator==(const CatalogueImage&) const = default;
};

// Flattens the family list and each ring and cone record to text, so that two loads can be
// compared with one ==. Centre pieces are left out, which lets a test show that loading them
// disturbs nothing else. The tables are global, so an image has to be taken before the next load.
CatalogueImage ShapesImage() {
    CatalogueImage image;
    image.lines.push_back(std::to_string(FamilyCount));
    for (int kind = 1; kind <= KindCount; ++kind) {
        for (int family = 1; family <= FamilyCount; ++family) {
            image.lines.push_back(FamilyName(family) + " " +
                                  std::to_string(ShapeCounts[kind][family]));
            for (int slot = 1; slot <= ShapeCounts[kind][family]; ++slot) {
                const ShapeRecord& r = Shapes[kind][family][slot];
                image.lines.push_back(r.Name.Text() + (r.IsNew ? " new " : " ") +
                                      std::to_string(r.Inner) + " " + std::to_string(r.Outer));
            }
        }
    }
    return image;
}

class CentrePiecesTest : public ::testing::Test {
protected:
    // Feeds the text to the reader directly, without a file. Each call rebuilds the tables from
    // the defaults.
    void Load(const std::string& text) { LoadShapesFromText(text, host); }
    // Inner has to be 0 for generated and loaded pieces alike, so only the outer radius is a
    // parameter.
    static void ExpectPiece(Int16 kind, Int16 family, int slot, std::string_view name, bool isNew,
                            Int16 outer) {
        const ShapeRecord& piece = CentrePieces[kind][family][slot];
        EXPECT_EQ(piece.Name.View(), FixedName(name).View()) << kind << "/" << family;
        EXPECT_EQ(piece.IsNew, isNew) << name;
        EXPECT_EQ(piece.Inner, 0) << name;
        EXPECT_EQ(piece.Outer, outer) << name;
    }
    RecordingHost host;
};

TEST_F(CentrePiecesTest, TheSixFractionsHaveAGeneratedDiscAndConeMarkedNew) {
    Load("");
    for (int angle = 1; angle <= AngleCount; ++angle) {
        EXPECT_EQ(CentreCounts[KindRing][angle], 1);
        EXPECT_EQ(CentreCounts[KindCone][angle], 1);
        // The fraction's 3 characters, 8 of "disc.dat" and 2 blanks bring the marker to offset 13,
        // as in the default shapes.
        ExpectPiece(KindRing, static_cast<Int16>(angle), 1, AngleName(angle) + "disc.dat  >NEW<",
                    true, 1);
        ExpectPiece(KindCone, static_cast<Int16>(angle), 1, AngleName(angle) + "con0.dat  >NEW<",
                    true, 1);
    }
    EXPECT_EQ(DefaultCentreName(KindRing, 6), "4-4disc");
    EXPECT_EQ(DefaultCentreName(KindCone, 2), "1-4con0");
}

TEST_F(CentrePiecesTest, SectionsOfCentrePiecesReplaceTheGeneratedOnesOfTheirFamily) {
    // The outer radius identifies a piece within its section. For cone 1-4, radius 1 takes slot 1,
    // radius 3 slot 2, and the second radius 1 overwrites slot 1, so three lines leave two pieces.
    Load("[ring4-4]\r\n4-4ring1.dat 1 2\r\n\r\n"
         "[centre-ring4-4]\r\n4-4disc.dat 0 1\r\n\r\n"
         "[centre-cone48\\4-4]\r\n48\\4-4con0.dat 0 1\r\n\r\n"
         "[Centre-Cone1-4]\r\n1-4CON0.DAT 0 1\r\nbig.dat 0 3\r\n1-4con0b.dat 0 1\r\n");
    EXPECT_TRUE(host.messages.empty());
    ExpectPiece(KindRing, 6, 1, "4-4disc.dat", false, 1);
    EXPECT_EQ(CentreCounts[KindRing][6], 1);
    const Int16 hiRes = FamilyFromName("48\\4-4");
    // The first family beyond the six fractions gets the next number, 7.
    ASSERT_EQ(hiRes, 7);
    EXPECT_EQ(CentreCounts[KindCone][hiRes], 1);
    // Only the six fractions get generated pieces, so this family has no ring piece.
    EXPECT_EQ(CentreCounts[KindRing][hiRes], 0);
    EXPECT_EQ(ShapeCounts[KindCone][hiRes], 0);
    EXPECT_TRUE(FamilyHoldsEntries(hiRes)) << "a family of centre pieces alone is in use";
    ExpectPiece(KindCone, hiRes, 1, "48\\4-4con0.dat", false, 1);
    ASSERT_EQ(CentreCounts[KindCone][2], 2);
    ExpectPiece(KindCone, 2, 1, "1-4con0b.dat", false, 1) /* the later of outer radius 1 */;
    ExpectPiece(KindCone, 2, 2, "big.dat", false, 3);
    // Sections replace by kind as well as by family: ring 4-4 was loaded, cone 4-4 keeps its
    // generated piece.
    ExpectPiece(KindCone, 6, 1, "4-4con0.dat  >NEW<", true, 1);
    ExpectPiece(KindRing, 2, 1, "1-4disc.dat  >NEW<", true, 1);
}

TEST_F(CentrePiecesTest, SectionsOfCentrePiecesLeaveEverythingElseAsItWas) {
    const std::string rings = "[ring4-4]\r\n4-4ring1.dat 1 2\r\n4-4rin66.dat 66 67\r\n"
                              "[cone48\\4-4]\r\n48\\4-4con1.dat 1 2\r\n";
    Load(rings);
    const CatalogueImage without = ShapesImage();
    // The centre sections stand before and after the others, so a selection carried over in either
    // direction would change the image. The last one names a family that the cone section has
    // already added, so the family count stays the same too.
    Load("[centre-ring4-4]\r\n4-4disc.dat 0 1\r\n" + rings +
         "[centre-cone48\\4-4]\r\n48\\4-4con0.dat 0 1\r\n");
    EXPECT_TRUE(host.messages.empty());
    EXPECT_EQ(ShapesImage(), without);
}

// A refused centre line ends the reading as a refused entry does: what came
// before stays, nothing after it is read.
TEST_F(CentrePiecesTest, BadCentreLinesEndTheReadingWithTheirReason) {
    struct Case {
        const char* line;
        const char* message;
    };
    // The inner radius must be exactly 0 and the outer at least 1. A line without numbers reads as
    // 0 and 0, which passes the first rule and fails the second.
    for (const Case& c :
         {Case{"x.dat 5 6", "Sorry, a centre piece starts at radius 0, not at (5)."},
          Case{"x.dat -1 1", "Sorry, a centre piece starts at radius 0, not at (-1)."},
          Case{"x.dat 0 0", "Sorry, radius (0) cannot be zero or negative."},
          Case{"x.dat 0 -2", "Sorry, radius (-2) cannot be zero or negative."},
          Case{"x.dat", "Sorry, radius (0) cannot be zero or negative."}}) {
        host.messages.clear();
        Load(std::string("[centre-ring2-4]\r\nfirst.dat 0 2\r\n") + c.line +
             "\r\n[centre-ring4-4]\r\nafter.dat 0 1\r\n");
        EXPECT_EQ(host.messages, (std::vector<Message>{{c.message, "Warning"}})) << c.line;
        // Still 1: first.dat took the place of the generated disc, and the refused line added
        // nothing.
        EXPECT_EQ(CentreCounts[KindRing][4], 1) << c.line;
        ExpectPiece(KindRing, 4, 1, "first.dat", false, 2);
        ExpectPiece(KindRing, 6, 1, "4-4disc.dat  >NEW<", true, 1);
    }
}

TEST_F(CentrePiecesTest, APieceBeyondTheFourOfAFamilyEndsTheReading) {
    // It takes five different outer radii to run out of room, since a repeated one would replace a
    // piece instead of adding it.
    Load("[centre-ring4-4]\r\na.dat 0 1\r\nb.dat 0 2\r\nc.dat 0 3\r\nd.dat 0 4\r\n"
         "e.dat 0 5\r\n[centre-ring1-4]\r\nafter.dat 0 1\r\n");
    EXPECT_EQ(
        host.messages,
        (std::vector<Message>{{"Sorry, maximum number of 4 centre pieces reached.", "Warning"}}));
    EXPECT_EQ(CentreCounts[KindRing][6], MaxCentrePieces);
    ExpectPiece(KindRing, 6, 4, "d.dat", false, 4);
    ExpectPiece(KindRing, 2, 1, "1-4disc.dat  >NEW<", true, 1);
}

// Sections the reader cannot place are passed over without a message, as
// those of the other kinds are.
TEST_F(CentrePiecesTest, CentreSectionsThatNameNoFamilyArePassedOver) {
    for (const char* section : {"[centre-ring9-8]", "[centre-disc4-4]", "[centre-ring]",
                                "[centre-]", "[centre ring4-4]", "[centre-ring 4-4]"}) {
        host.messages.clear();
        Load(std::string(section) + "\r\nx.dat 0 1\r\n[centre-ring1-8]\r\ny.dat 0 1\r\n");
        EXPECT_TRUE(host.messages.empty()) << section;
        // A section that cannot be placed adds no family, so the count stays at six.
        EXPECT_EQ(FamilyCount, AngleCount) << section;
        // Starts at 2 because y.dat replaces the generated disc of 1-8, which also shows that
        // reading goes on after the section passed over.
        for (int angle = 2; angle <= AngleCount; ++angle) {
            ExpectPiece(KindRing, static_cast<Int16>(angle), 1,
                        AngleName(angle) + "disc.dat  >NEW<", true, 1);
        }
        ExpectPiece(KindRing, 1, 1, "y.dat", false, 1);
    }
}

} // namespace
} // namespace halvorn
