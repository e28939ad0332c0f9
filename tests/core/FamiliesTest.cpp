// Families beyond the six fractions: how sections name them, how they fill,
// their bound, and the searches over their empty slots.
#include "core/ModuleRings.h"
#include "core/PrunedSearch.h"
#include "tests/support/RecordingHost.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace halvorn {
namespace {

using testing::RecordingHost;
using Message = RecordingHost::Message;

TEST(FamilyNames, OnlyFractionsOfTheCircleAtAResolutionAreNames) {
    for (const char* name :
         {"1-16", "48\\4-4", "8\\4-4", "48\\1-48", "4-4", "999-999", "48\\11-48", "1-1"}) {
        EXPECT_TRUE(IsFamilyName(name)) << name;
    }
    // Each of these breaks some part of that form: a numerator of 0 or above its denominator, a
    // leading zero, a fourth digit, a sign, a space, a wrong separator, a repeated or different
    // prefix, or a part left out.
    for (const char* name :
         {"",      "4-4 ",      " 4-4",  "5-4",      "0-4",    "4-0",        "01-16",
          "1-016", "1000-1000", "48\\",  "48\\4-4]", "48/4-4", "16\\4-4",    "8\\",
          "-1-4",  "1--4",      "1-4-4", "a-b",      "4",      "48\\48\\4-4"}) {
        EXPECT_FALSE(IsFamilyName(name)) << name;
    }
}

TEST(FamilyNames, TheSixComeFirstAndOthersExistOnceAdded) {
    ClearShapeCounts();
    EXPECT_EQ(FamilyFromName("1-8"), 1);
    EXPECT_EQ(FamilyFromName("4-4"), 6);
    EXPECT_EQ(FamilyName(6), "4-4");
    // Looking up an unknown name gives 0 and adds nothing: AddFamily below still hands out 7, the
    // first number after the six.
    EXPECT_EQ(FamilyFromName("1-16"), 0);
    EXPECT_EQ(FamilyName(7), "");
    EXPECT_EQ(AddFamily("1-16"), 7);
    EXPECT_EQ(AddFamily("48\\4-4"), 8);
    EXPECT_EQ(FamilyFromName("48\\4-4"), 8);
    EXPECT_EQ(FamilyName(8), "48\\4-4");
    // Numbers outside 1 to FamilyCount give an empty name.
    EXPECT_EQ(FamilyName(0), "");
    EXPECT_EQ(FamilyName(9), "");
    EXPECT_EQ(AngleName(7), "") << "the fraction names stay the six";
    // Clearing the counts drops the added families too, so their numbers are free to be given out
    // again.
    ClearShapeCounts();
    EXPECT_EQ(FamilyCount, 6);
    EXPECT_EQ(FamilyFromName("1-16"), 0);
}

// The shape tables are global, so what a test sees is what its last Load left there; host collects
// the messages of the reading.
class FamilySectionTest : public ::testing::Test {
protected:
    void Load(const std::string& text) { LoadShapesFromText(text, host); }
    RecordingHost host;
};

// What one data line "x.dat 3 4" under a section stores: the kind and the
// family it goes to, or nothing ("" for the family).
struct SectionCase {
    const char* section;
    Int16 kind;
    const char* family;
};

// GoogleTest finds this by its name and argument types and prints the section in failure messages
// instead of the raw bytes of the struct.
void PrintTo(const SectionCase& c, std::ostream* out) {
    *out << c.section;
}

class SectionTableTest : public FamilySectionTest,
                         public ::testing::WithParamInterface<SectionCase> {};

TEST_P(SectionTableTest, SelectsItsFamilyOrNothing) {
    const SectionCase& c = GetParam();
    Load(std::string(c.section) + "\r\nx.dat 3 4\r\n");
    EXPECT_TRUE(host.messages.empty());
    // Looked up after the reading, because a family beyond the six has a number only once a line
    // was stored in it.
    const Int16 family = FamilyFromName(c.family);
    if (std::string_view(c.family).empty()) {
        EXPECT_EQ(FamilyCount, AngleCount);
        // A data line goes to the slot of its inner radius, so slot 3 still being new for each
        // kind and fraction shows that the line was dropped.
        for (int kind = 1; kind <= KindCount; ++kind) {
            for (int angle = 1; angle <= AngleCount; ++angle) {
                EXPECT_TRUE(Shapes[kind][angle][3].IsNew);
            }
        }
        return;
    }
    ASSERT_NE(family, 0);
    // A family beyond the six is the only one added here, so its number 7 is the count as well.
    EXPECT_EQ(FamilyCount, family > AngleCount ? family : AngleCount);
    EXPECT_EQ(Shapes[c.kind][family][3].Name.View(), FixedName("x.dat").View());
    EXPECT_FALSE(Shapes[c.kind][family][3].IsNew);
    // One stored line opens all the slots of the default radii, not just slot 3.
    EXPECT_EQ(ShapeCounts[c.kind][family], DefaultShapes);
    if (family > AngleCount) {
        // The sum minus the kind is the other kind: a family filled for rings gets no slots for
        // cones, and the reverse.
        EXPECT_EQ(ShapeCounts[KindRing + KindCone - c.kind][family], 0);
    }
}

// The six fractions are matched first, on three characters, so [ring1-48] means 1-4, while the
// prefix in [RING48\1-48] keeps it clear of that match. Other names must fill the whole space up
// to the bracket or the line end: [ring7-16]x passes, [ring1-16 extra] does not.
INSTANTIATE_TEST_SUITE_P(
    Sections, SectionTableTest,
    ::testing::Values(
        // The six fractions by characters 6 to 8 alone.
        SectionCase{"[ring4-4]", KindRing, "4-4"}, SectionCase{"[ring4-4 extra]", KindRing, "4-4"},
        SectionCase{"[ring1-48]", KindRing, "1-4"}, SectionCase{"[ring1-80]", KindRing, "1-8"},
        SectionCase{"[Cone2-4", KindCone, "2-4"},
        // Any other family up to "]" or the end of the line.
        SectionCase{"[ring1-16]", KindRing, "1-16"}, SectionCase{"[ring5-8]", KindRing, "5-8"},
        SectionCase{"[cone48\\4-4]", KindCone, "48\\4-4"},
        SectionCase{"[RING48\\1-48]", KindRing, "48\\1-48"},
        SectionCase{"[ring8\\4-4]", KindRing, "8\\4-4"},
        SectionCase{"  [cone8\\1-4]  ", KindCone, "8\\1-4"},
        SectionCase{"[ring3-16", KindRing, "3-16"}, SectionCase{"[ring7-16]x", KindRing, "7-16"},
        // Sections that name no family.
        SectionCase{"[ring 4-4]", 0, ""}, SectionCase{"[ring0-4]", 0, ""},
        SectionCase{"[ring5-4]", 0, ""}, SectionCase{"[ring48\\]", 0, ""},
        SectionCase{"[edges]", 0, ""}, SectionCase{"[ring1-16 extra]", 0, ""},
        SectionCase{"[ring48/4-4]", 0, ""}, SectionCase{"[ring01-16]", 0, ""},
        SectionCase{"[ring1000-1000]", 0, ""}, SectionCase{"[ring16\\4-4]", 0, ""},
        SectionCase{"[ring]", 0, ""}, SectionCase{"[ring", 0, ""}, SectionCase{"[disc1-16]", 0, ""},
        SectionCase{"ring1-16]", 0, ""}));

TEST_F(FamilySectionTest, AFamilyFillsItsSlotsByTheSixFractionsRules) {
    std::string text = "[ring1-16]\r\n1-16ring1.dat 1 2\r\n1-16rin7.dat 7 8\r\n";
    text += "[cone4-4]\r\n4-4con3.dat 3 4\r\n[ring1-16]\r\n1-16ring7.dat 7 8\r\n";
    // Inner radii 51 to 501 lie beyond the slots 1 to 50 and are appended from slot 51 on. The
    // first 450 fill the table up to 500, and the last, big450, brings the message.
    for (int i = 0; i < 451; ++i) {
        text += "big" + std::to_string(i) + ".dat " + std::to_string(51 + i) + " 99\r\n";
    }
    // This line would go to slot 2, but the reading has ended by then, which the check for empty
    // slots below confirms.
    text += "late.dat 2 3\r\n";
    Load(text);
    EXPECT_EQ(host.messages,
              (std::vector<Message>{{"Sorry, maximum number of 500 shapes reached.", "Warning"}}));
    const Int16 family = FamilyFromName("1-16");
    ASSERT_EQ(family, 7);
    EXPECT_EQ(ShapeCounts[KindRing][family], MaxShapes);
    EXPECT_EQ(Shapes[KindRing][family][1].Name.View(), FixedName("1-16ring1.dat").View());
    EXPECT_EQ(Shapes[KindRing][family][7].Name.View(), FixedName("1-16ring7.dat").View())
        << "a later line of the same radius replaces the earlier";
    // Radii without a line leave gaps that are empty yet not new, unlike the default shapes of the
    // six fractions.
    for (const int empty : {2, 3, 6, 8, 50}) {
        EXPECT_TRUE(IsEmptySlot(Shapes[KindRing][family][empty])) << empty;
        EXPECT_FALSE(Shapes[KindRing][family][empty].IsNew);
    }
    EXPECT_EQ(Shapes[KindRing][family][51].Name.View(), FixedName("big0.dat").View());
    EXPECT_EQ(Shapes[KindRing][family][500].Name.View(), FixedName("big449.dat").View());
    EXPECT_EQ(Shapes[KindCone][6][3].Name.View(), FixedName("4-4con3.dat").View());
    EXPECT_EQ(ShapeCounts[KindCone][family], 0);
}

TEST_F(FamilySectionTest, AZeroRadiusInAFamilyEndsTheLoading) {
    Load("[ring48\\4-4]\r\nfirst.dat 5 6\r\nzero.dat 0 1\r\n[ring4-4]\r\nafter.dat 7 8\r\n");
    EXPECT_EQ(host.messages,
              (std::vector<Message>{{"Sorry, radius (0) cannot be zero or negative.", "Warning"}}));
    EXPECT_EQ(Shapes[KindRing][FamilyFromName("48\\4-4")][5].Name.View(),
              FixedName("first.dat").View());
    // Slot 7 still holds its default shape, so the line after the zero radius was not stored.
    EXPECT_TRUE(Shapes[KindRing][6][7].IsNew);
}

TEST_F(FamilySectionTest, FamiliesAreAddedInTheOrderLinesFirstStoreIntoThem) {
    // The first section has no line, so 8\4-4 is stored into first and becomes 7, and 48\4-4
    // becomes 8 at its second section. Rings and cones share a family's number: the ring line of
    // 8\4-4 goes to 7 again.
    Load("[ring48\\4-4]\r\n[cone8\\4-4]\r\nc.dat 2 3\r\n[ring48\\4-4]\r\nr.dat 2 3\r\n"
         "[ring8\\4-4]\r\nd.dat 4 5\r\n[ring1-16]\r\n");
    EXPECT_TRUE(host.messages.empty());
    EXPECT_EQ(FamilyCount, 8);
    EXPECT_EQ(FamilyName(7), "8\\4-4");
    EXPECT_EQ(FamilyName(8), "48\\4-4");
    EXPECT_EQ(Shapes[KindCone][7][2].Name.View(), FixedName("c.dat").View());
    EXPECT_EQ(Shapes[KindRing][7][4].Name.View(), FixedName("d.dat").View());
    EXPECT_EQ(FamilyFromName("1-16"), 0) << "a section without lines adds nothing";
    Load("[ring1-16]\r\nx.dat 2 3\r\n");
    EXPECT_EQ(FamilyCount, 7) << "a new reading forgets the families of the last";
    EXPECT_EQ(FamilyName(7), "1-16");
    // Number 7 now means another family, so the cone count that 8\4-4 left there must be gone.
    EXPECT_EQ(ShapeCounts[KindCone][7], 0);
}

// 94 families beyond the six fill the table; a line of one more ends the
// reading with a message, as an entry beyond 500 does.
TEST_F(FamilySectionTest, AFamilyBeyondTheBoundEndsTheLoading) {
    std::string text;
    // Denominators 200 to 293 take the numbers 7 to 100.
    for (int d = 200; d < 294; ++d) {
        text += "[ring1-" + std::to_string(d) + "]\r\nx.dat 4 5\r\n";
    }
    // With the table full a known family still takes lines: 1-200 gets radius 60 in slot 51. The
    // first [ring1-294] has no line and does no harm; beyond.dat under the second one ends the
    // reading.
    text += "[cone1-200]\r\nagain.dat 60 61\r\n[ring1-294]\r\n[cone4-4]\r\nfits.dat 5 6\r\n"
            "[ring1-294]\r\nbeyond.dat 4 5\r\n[cone4-4]\r\nlast.dat 7 8\r\n";
    Load(text);
    EXPECT_EQ(host.messages, (std::vector<Message>{
                                 {"Sorry, maximum number of 100 families reached.", "Warning"}}));
    EXPECT_EQ(FamilyCount, MaxFamilies);
    EXPECT_EQ(FamilyName(MaxFamilies), "1-293");
    EXPECT_EQ(FamilyFromName("1-294"), 0);
    EXPECT_EQ(ShapeCounts[KindCone][7], 51);
    EXPECT_EQ(Shapes[KindCone][6][5].Name.View(), FixedName("fits.dat").View());
    EXPECT_TRUE(Shapes[KindCone][6][7].IsNew) << "nothing after the refused line is read";
}

TEST_F(FamilySectionTest, TextAndFileAreReadAlike) {
    // Mixes a lone CR, a lone LF, CR LF, a blank line and a last line without an end.
    const std::string text = "[ring1-16]\rr1.dat 1 2\nr2.dat 2 3\r\n\r\n[cone48\\4-4]\r\n"
                             "C3.DAT 3 4\n[ring4-4]\r\nlast.dat 4 5";
    const auto snapshot = [] {
        std::vector<std::string> seen;
        for (int kind = 1; kind <= KindCount; ++kind) {
            for (int family = 1; family <= FamilyCount; ++family) {
                for (int slot = 1; slot <= ShapeCounts[kind][family]; ++slot) {
                    const ShapeRecord& r = Shapes[kind][family][slot];
                    seen.push_back(FamilyName(family) + " " + r.Name.Text() + " " +
                                   std::to_string(r.Inner) + std::to_string(r.IsNew));
                }
            }
        }
        return seen;
    };
    Load(text);
    // Both readings write into the same global tables, so the first result is copied out before
    // the second replaces it.
    const auto fromText = snapshot();
    const auto folder = testing::MakeScratchFolder("halvorn-families");
    // Binary mode keeps the line ends as they are, and the unnamed stream closes at the end of the
    // statement, before LoadShapes opens the file.
    std::ofstream(folder / "catalogue.txt", std::ios::binary) << text;
    LoadShapes((folder / "catalogue.txt").string(), host);
    std::filesystem::remove_all(folder);
    EXPECT_TRUE(host.messages.empty());
    EXPECT_EQ(snapshot(), fromText);
    EXPECT_EQ(Shapes[KindRing][7][2].Name.View(), FixedName("r2.dat").View());
    EXPECT_EQ(Shapes[KindRing][6][4].Name.View(), FixedName("last.dat").View());
}

// The searches pass over the empty slots of a family as they pass over the
// new shapes of the six fractions: the same entries give the same chains.
TEST_F(FamilySectionTest, BothSearchesChainAFamilyPassingOverItsEmptySlots) {
    const std::string lines = "a.dat 2 3\r\nb.dat 4 5\r\nc.dat 5 6\r\nd.dat 8 9\r\n"
                              "e.dat 10 11\r\nf.dat 20 21\r\ng.dat 60 61\r\n";
    Load("[ring4-4]\r\n" + lines + "[ring1-16]\r\n" + lines);
    // New shapes are left out, so the default shapes of 4-4 are passed over just as the gaps of
    // 1-16 are. One possible chain is b.dat then c.dat at 0.5 each: 2 to 2.5 to 3.
    SearchRequest request{2, 3, KindRing, 6, false, 4};
    RecordingHost sixth;
    const std::string final = FindShapes(request, sixth);
    // Too few chains would let the comparisons below pass on next to nothing.
    ASSERT_GE(sixth.lines.size(), 3u) << final;

    request.angle = FamilyFromName("1-16");
    RecordingHost reference;
    EXPECT_EQ(FindShapes(request, reference), final);
    EXPECT_EQ(reference.lines, sixth.lines);
    EXPECT_EQ(reference.statuses, sixth.statuses);
    EXPECT_EQ(reference.yields, sixth.yields);
    RecordingHost pruned;
    EXPECT_EQ(FindShapesPruned(request, pruned), final);
    EXPECT_EQ(pruned.lines, reference.lines);
    EXPECT_EQ(pruned.statuses, reference.statuses);

    request.includeNew = true;
    RecordingHost withNew;
    EXPECT_EQ(FindShapesPruned(request, withNew), final) << "a family has no new shapes";
    EXPECT_EQ(withNew.lines, reference.lines);
    // The family was filled with rings alone, so its cone count is 0 and the search has nothing to
    // chain.
    request.kind = KindCone;
    EXPECT_EQ(FindShapes(request, withNew), "Sorry, no matching cones found.");
}

} // namespace
} // namespace halvorn
