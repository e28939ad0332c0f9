#include "core/ModuleRings.h"

#include <gtest/gtest.h>

namespace halvorn {
namespace {

// Stores a solution of `depth` primitives, each scaled by `scale`, as the
// search does: count first, then the row it is given.
Int16 StoreTestSolution(Int16 depth, double scale, const char* name = "4-4ring1.dat") {
    ++SolutionCount;
    const Int16 row = MakeRoomForSolution(depth);
    for (int slot = 1; slot <= depth; ++slot) {
        Solutions[row][slot] = {FixedName(name), 0, scale, 1, 2};
    }
    return row;
}

class SolutionTableTest : public ::testing::Test {
protected:
    void SetUp() override { ClearSolutions(); }
};

TEST_F(SolutionTableTest, AccessorsGiveTheirDefaultsOutOfRange) {
    EXPECT_EQ(SolutionCount, 0);
    EXPECT_FALSE(HasShape(1, 1));
    EXPECT_EQ(ShapeName(1, 1), "");
    StoreTestSolution(3, 0.5);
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
    EXPECT_FALSE(HasShape(1, 2));
    EXPECT_TRUE(HasShape(3, 2));
}

TEST_F(SolutionTableTest, TheHundredthSolutionAtRowOneMovesTheOthersIntoTheSpare) {
    for (int i = 1; i <= 99; ++i) {
        StoreTestSolution(2, i);
    }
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

} // namespace
} // namespace halvorn
