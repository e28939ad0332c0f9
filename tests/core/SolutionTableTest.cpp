/*
 * Fills the global solution table by hand, without a search, and checks the order of its rows, its
 * accessors and its clearing. StoreTestSolution makes room for a row and writes its slots, and the
 * tests read them back. The scale doubles as a label: a different one for each solution shows
 * which of them ended up in which row.
 */
#include "core/ModuleRings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <utility>
#include <vector>

namespace halvorn {
namespace {

// Stores a solution of `depth` primitives, each scaled by `scale`, as the
// search does: count first, then the row it is given.
Int16 StoreTestSolution(Int16 depth, double scale, const char* name = "4-4ring1.dat") {
    ++SolutionCount;
    const Int16 row = MakeRoomForSolution(depth);
    for (int slot = 1; slot <= depth; ++slot) {
        // With radii 1 and 2 the scaled inner radius equals the scale and the outer is twice it.
        // Slots past the depth are not written here, so they are blank only if MakeRoomForSolution
        // leaves them so.
        Solutions[row][slot] = {FixedName(name), 0, scale, 1, 2};
    }
    return row;
}

class SolutionTableTest : public ::testing::Test {
protected:
    // The table is global, so rows of an earlier test would otherwise shift the row numbers
    // expected here.
    void SetUp() override { ClearSolutions(); }
};

TEST_F(SolutionTableTest, AccessorsGiveTheirDefaultsOutOfRange) {
    EXPECT_EQ(SolutionCount, 0);
    EXPECT_FALSE(HasShape(1, 1));
    EXPECT_EQ(ShapeName(1, 1), "");
    StoreTestSolution(3, 0.5);
    // Rows and slots count from 1. Row 2 lies past the single stored solution, and slot 11 past
    // the ten slots of a row.
    for (const auto& [row, slot] : {std::pair{0, 1}, {2, 1}, {1, 0}, {1, 11}, {-1, -1}}) {
        EXPECT_FALSE(HasShape(row, slot));
        EXPECT_EQ(ShapeName(row, slot), "");
        EXPECT_EQ(ShapeScale(row, slot), 0);
        EXPECT_EQ(ScaledInner(row, slot), 0);
        EXPECT_EQ(ScaledOuter(row, slot), 0);
    }
}

TEST_F(SolutionTableTest, InRangeAccessorsReadTheStoredSlot) {
    StoreTestSolution(3, 0.5, "short.dat");
    for (int slot = 1; slot <= 3; ++slot) {
        EXPECT_TRUE(HasShape(1, slot));
        EXPECT_EQ(ShapeName(1, slot), "short.dat         ");
        EXPECT_EQ(ShapeScale(1, slot), 0.5);
        EXPECT_EQ(ScaledInner(1, slot), 0.5);
        EXPECT_EQ(ScaledOuter(1, slot), 1.0);
    }
    EXPECT_FALSE(HasShape(1, 4));
    // A blank slot within range reads as 18 spaces, the padded width of a name, whereas one out of
    // range gives an empty string.
    EXPECT_EQ(ShapeName(1, 4), std::string(18, ' '));
    EXPECT_EQ(ShapeScale(1, 10), 0);
}

TEST_F(SolutionTableTest, RowsStayOrderedByNumberOfPrimitives) {
    // Found as A (2 primitives), B (1), C (2), D (1): stored B, D, A, C.
    EXPECT_EQ(StoreTestSolution(2, 1), 1);
    EXPECT_EQ(StoreTestSolution(1, 2), 1);
    EXPECT_EQ(StoreTestSolution(2, 3), 3);
    EXPECT_EQ(StoreTestSolution(1, 4), 2);
    const double expected[] = {2, 4, 1, 3};
    for (int row = 1; row <= 4; ++row) {
        EXPECT_EQ(ShapeScale(row, 1), expected[row - 1]) << "row " << row;
    }
    // Row 1 held A, with two primitives, until B took it over, so A's second slot must not show
    // through.
    EXPECT_FALSE(HasShape(1, 2));
    EXPECT_TRUE(HasShape(3, 2));
}

TEST_F(SolutionTableTest, TheHundredthSolutionAtRowOneMovesTheOthersIntoTheSpare) {
    for (int i = 1; i <= 99; ++i) {
        StoreTestSolution(2, i);
    }
    // The single primitive goes before all 99 pairs, so the pair with scale i moves from row i to
    // row i + 1.
    EXPECT_EQ(StoreTestSolution(1, 1000), 1);
    EXPECT_EQ(SolutionCount, 100);
    EXPECT_EQ(ShapeScale(1, 1), 1000);
    for (int row = 2; row <= 100; ++row) {
        EXPECT_EQ(ShapeScale(row, 1), row - 1);
    }
    EXPECT_TRUE(Solutions[101][1].Name.IsBlank());

    ClearSolutions();
    EXPECT_EQ(SolutionCount, 0);
    EXPECT_FALSE(HasShape(1, 1));
    EXPECT_EQ(ShapeScale(100, 1), 0);
}

// A full table of mixed depths, found in random order, reads as the
// solutions sorted by depth with the finding order kept among equals.
TEST_F(SolutionTableTest, AFullTableOfTenThousandStaysOrderedAndClearsWhole) {
    std::mt19937 random(22);
    std::uniform_int_distribution<int> depths(1, MaxChain);
    std::vector<std::pair<int, int>> found; // depth, finding number
    for (int i = 1; i <= SolutionCapacity; ++i) {
        const int depth = depths(random);
        found.emplace_back(depth, i);
        StoreTestSolution(static_cast<Int16>(depth), i);
    }
    // A stable sort by depth alone keeps the finding order among equal depths, which is the order
    // the table must give.
    std::ranges::stable_sort(found, {}, &std::pair<int, int>::first);
    ASSERT_EQ(SolutionCount, SolutionCapacity);
    for (int row = 1; row <= SolutionCapacity; ++row) {
        const auto [depth, number] = found[static_cast<std::size_t>(row - 1)];
        ASSERT_EQ(ShapeScale(row, depth), number) << "row " << row;
        // At the full depth this asks for a slot beyond the row, which also reads as false.
        ASSERT_EQ(HasShape(row, depth + 1), false) << "row " << row;
    }
    EXPECT_TRUE(Solutions[SolutionCapacity + 1][1].Name.IsBlank());

    ClearSolutions();
    // Reads the array directly, since with a count of 0 the accessors would give their defaults
    // even over rows left uncleared.
    for (int row = 1; row <= SolutionCapacity; ++row) {
        for (int slot = 1; slot <= MaxChain; ++slot) {
            ASSERT_TRUE(Solutions[row][slot].Name.IsBlank()) << row << "/" << slot;
            ASSERT_EQ(Solutions[row][slot].Scale, 0) << row << "/" << slot;
        }
    }
}

} // namespace
} // namespace halvorn
