// What the catalogue reader holds bounds what the builder writes: no more
// families than the reader keeps, no more entries than a family's slots, and
// one entry for names that differ in case alone.
#include "builder/LibraryScan.h"
#include "core/Catalogue.h"
#include "tests/builder/LibraryFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <string>

namespace halvorn::builder {
namespace {

TEST_F(LibraryFolderTest, FamiliesBeyondWhatTheReaderHoldsAreLeftOut) {
    // 1-200 to 1-349: 150 families besides the six, which are always there.
    for (int denominator = 200; denominator < 350; ++denominator) {
        Ring("p/1-" + std::to_string(denominator) + "ring1.dat", 1, 2);
    }
    Ring("p/4-4ring2.dat", 2, 3);
    const LibraryScan scan = Scan();
    // In catalogue order the smaller fractions come first: 1-349 down to
    // 1-256 are kept.
    const int kept = MaxFamilies - AngleCount;
    ASSERT_EQ(scan.families.size(), 1u + kept);
    EXPECT_EQ(scan.families.back().family.Name(), "1-" + std::to_string(350 - kept));
    ASSERT_EQ(scan.messages.size(), 150u - kept);
    EXPECT_EQ(scan.leftOut, 150 - kept);
    EXPECT_EQ(scan.messages.front(), "p/1-" + std::to_string(350 - kept - 1) +
                                         "ring1.dat: the catalogue holds no more than 100 "
                                         "families; left out");
}

TEST_F(LibraryFolderTest, EntriesBeyondAFamilysSlotsAreLeftOut) {
    // Slots 1 to 50 take the radii 1 to 50; the larger ones fill the rest.
    const int beyond = MaxShapes - DefaultShapes;
    for (int radius = 49; radius <= DefaultShapes + beyond + 2; ++radius) {
        Ring("p/48/4-4ring" + std::to_string(radius) + ".dat", radius, radius + 1);
    }
    const LibraryScan scan = Scan();
    ASSERT_EQ(scan.families.size(), 1u);
    EXPECT_EQ(scan.families[0].entries.size(), 2u + beyond);
    ASSERT_EQ(scan.messages.size(), 2u);
    EXPECT_EQ(scan.messages[0], "p/48/4-4ring501.dat: its family's 500 catalogue slots are "
                                "full; left out");
    EXPECT_EQ(scan.leftOut, 2);
}

TEST_F(LibraryFolderTest, NamesThatDifferInCaseAloneGiveOneEntry) {
    Ring("p/4-4RING2.DAT", 2, 3);
    Ring("p/4-4ring2.dat", 2, 3);
    Ring("p/4-4ring60.dat", 60, 61);
    Ring("p/4-4Ring60.dat", 60, 61);
    if (std::distance(fs::directory_iterator(root_ / "p"), fs::directory_iterator()) != 6) {
        GTEST_SKIP() << "this file system takes names that differ in case for one";
    }
    const LibraryScan scan = Scan();
    EXPECT_EQ(CatalogueText(scan.families),
              "[ring4-4]\r\n4-4ring2.dat 2 3\r\n4-4ring60.dat 60 61\r\n");
    ASSERT_EQ(scan.messages.size(), 2u);
    EXPECT_EQ(scan.messages[0],
              "p/4-4ring2.dat: another file of p has this name when case is ignored; left out");
    EXPECT_EQ(scan.messages[1],
              "p/4-4ring60.dat: another file of p has this name when case is ignored; left out");
}

} // namespace
} // namespace halvorn::builder
