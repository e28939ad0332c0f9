#include "core/PointLevels.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <random>
#include <vector>

namespace halvorn {
namespace {

// Random points against an ordered map, across many doublings of the
// table: a point keeps the first level that found it, and Clear forgets
// every point.
TEST(PointLevelsTest, KeepsTheFirstLevelOfEveryPointUntilCleared) {
    std::mt19937_64 random(21);
    PointLevels levels;
    for (int round = 0; round < 2; ++round) {
        std::map<double, int> first;
        for (int i = 0; i < 300000; ++i) {
            // Integers held as doubles, many of them far apart in their low bits.
            const double point =
                static_cast<double>(1 + random() % 400000) * (random() % 2 == 0 ? 1.0 : 1048576.0);
            const int level = 1 + static_cast<int>(random() % 9);
            const bool fresh = first.emplace(point, level).second;
            ASSERT_EQ(levels.Insert(point, level), fresh) << point;
            ASSERT_EQ(levels.LevelOf(point), first.at(point)) << point;
        }
        for (std::int64_t j = 1; j <= 400000; j += 37) {
            const double point = static_cast<double>(j);
            const auto it = first.find(point);
            ASSERT_EQ(levels.LevelOf(point), it == first.end() ? 0 : it->second) << point;
        }
        levels.Clear();
        for (const auto& [point, level] : first) {
            ASSERT_EQ(levels.LevelOf(point), 0) << point;
        }
    }
}

// The table of points has a bound: past it, it refuses points, says so,
// and keeps the level of every point it took.
TEST(PointLevelsTest, AFullTableRefusesPointsAndKeepsWhatItTook) {
    PointLevels levels;
    std::vector<double> taken;
    for (int i = 1; i <= 1200000 && !levels.Full(); ++i) {
        const double point = i * 3.0;
        if (levels.Insert(point, 1 + i % 7)) {
            taken.push_back(point);
        }
    }
    ASSERT_TRUE(levels.Full());
    EXPECT_GT(taken.size(), 500000U);
    EXPECT_FALSE(levels.Insert(1e15, 1));
    EXPECT_EQ(levels.LevelOf(1e15), 0);
    for (double point : taken) {
        const int i = static_cast<int>(point / 3);
        ASSERT_EQ(levels.LevelOf(point), 1 + i % 7) << point;
    }
}

} // namespace
} // namespace halvorn
