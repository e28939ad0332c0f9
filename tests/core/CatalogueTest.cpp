/*
 * Checks the naming helpers, the generated default tables and the fixed-width name type, with no
 * catalogue file or host involved. The table test clears the counts before it calls
 * InitDefaultShapes and then walks each kind, fraction and slot.
 */
#include "core/ModuleRings.h"

#include <gtest/gtest.h>

namespace halvorn {
namespace {

TEST(AngleNames, ConvertBetweenIndexAndText) {
    const char* names[] = {"1-8", "1-4", "3-8", "2-4", "3-4", "4-4"};
    for (int angle = 1; angle <= AngleCount; ++angle) {
        EXPECT_EQ(AngleName(angle), names[angle - 1]);
        EXPECT_EQ(AngleFromName(names[angle - 1]), angle);
    }
    EXPECT_EQ(AngleName(0), "");
    EXPECT_EQ(AngleName(7), "");
    // Only the bare three characters match: a blank at either end, a stray bracket, an unknown
    // fraction or another separator gives 0, which no angle uses.
    for (const char* text : {"", " 4-4", "4-4 ", "4-4]", "5-8", "4/4"}) {
        EXPECT_EQ(AngleFromName(text), 0) << '"' << text << '"';
    }
}

TEST(DefaultShapeName, SwitchesFromRingToRinAtTen) {
    // The shorter "rin" makes room for the second digit, so ring names stay at 8 characters; cones
    // use "con" throughout.
    EXPECT_EQ(DefaultShapeName(1, 6, 9), "4-4ring9");
    EXPECT_EQ(DefaultShapeName(1, 6, 10), "4-4rin10");
    EXPECT_EQ(DefaultShapeName(2, 2, 3), "1-4con3");
    EXPECT_EQ(DefaultShapeName(2, 4, 50), "2-4con50");
    EXPECT_EQ(DefaultShapeName(0, 6, 1), "");
    EXPECT_EQ(DefaultShapeName(3, 6, 1), "");
}

TEST(InitDefaultShapes, FillsFiftyNewEntriesPerKindAndFraction) {
    ClearShapeCounts();
    InitDefaultShapes();
    for (int kind = 1; kind <= KindCount; ++kind) {
        for (int angle = 1; angle <= AngleCount; ++angle) {
            EXPECT_EQ(ShapeCounts[kind][angle], 50);
            for (int slot = 1; slot <= 50; ++slot) {
                const ShapeRecord& record = Shapes[kind][angle][slot];
                EXPECT_TRUE(record.IsNew);
                EXPECT_EQ(record.Inner, slot);
                EXPECT_EQ(record.Outer, slot + 1);
                // Characters 0 to 12 hold the padded file name, so the marker fills offsets 13 to
                // 17 of the 18.
                EXPECT_EQ(record.Name.View().substr(13), ">NEW<");
            }
        }
    }
    EXPECT_EQ(Shapes[1][6][1].Name.View(), "4-4ring1.dat >NEW<");
    EXPECT_EQ(Shapes[1][1][10].Name.View(), "1-8rin10.dat >NEW<");
    EXPECT_EQ(Shapes[2][2][3].Name.View(), "1-4con3.dat  >NEW<");
    EXPECT_EQ(Shapes[2][4][50].Name.View(), "2-4con50.dat >NEW<");
}

TEST(FixedName, CutsAndPadsToEighteenCharacters) {
    EXPECT_EQ(FixedName("abc").View(), "abc               ");
    EXPECT_EQ(FixedName("a-name-longer-than-eighteen").View(), "a-name-longer-than");
    EXPECT_TRUE(FixedName().IsBlank());
    EXPECT_FALSE(FixedName("  x").IsBlank());
}

} // namespace
} // namespace halvorn
