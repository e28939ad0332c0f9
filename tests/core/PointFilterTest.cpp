#include "core/PointFilter.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <random>
#include <set>
#include <span>
#include <vector>

namespace halvorn {
namespace {

// Integers held as doubles, as the closing chains keep them, near and far
// apart in their bits.
std::vector<double> RandomPoints(std::mt19937_64& random, std::size_t count) {
    std::vector<double> points;
    for (std::size_t i = 0; i < count; ++i) {
        const double scale = random() % 3 == 0 ? 1048576.0 : 1.0;
        points.push_back(static_cast<double>(1 + random() % 999999999999) * scale *
                         (random() % 5 == 0 ? -1.0 : 1.0));
    }
    return points;
}

// Whatever its size and however full, the filter holds every point it took,
// one by one or many at once;
// at the bits a point it is sized for it takes few others, and Reset and
// Clear forget every point.
TEST(PointFilterTest, HoldsEveryPointItTookAndFewOthers) {
    struct Case {
        std::size_t points;
        std::size_t bytes; // at most
        double mostOthers; // of the points it never took
    };
    const Case cases[] = {
        {1000, std::size_t{1} << 20, 0.005},
        {200000, std::size_t{128} << 10, 0.3}, // 5 bits a point
        {100000, std::size_t{16} << 20, 0.005},
        {5, 4096, 0.005},
    };
    std::mt19937_64 random(7);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.points);
        const std::size_t bytes = PointFilter::BytesFor(c.points, c.bytes);
        ASSERT_GT(bytes, 0U);
        ASSERT_LE(bytes, c.bytes);
        PointFilter filter;
        filter.Reset(bytes);
        EXPECT_EQ(filter.Bytes(), bytes);
        // One by one and all at once.
        const std::vector<double> taken = RandomPoints(random, c.points);
        const std::size_t half = taken.size() / 2;
        for (std::size_t i = 0; i < half; ++i) {
            filter.Add(taken[i]);
        }
        std::vector<double> scratch;
        Pacer pacer;
        ASSERT_TRUE(filter.AddAll(std::span<const double>(taken).subspan(half), scratch, pacer));
        for (const double point : taken) {
            ASSERT_TRUE(filter.MayHold(point)) << point;
        }
        const std::set<double> known(taken.begin(), taken.end());
        int others = 0;
        int asked = 0;
        for (const double point : RandomPoints(random, 100000)) {
            if (known.count(point) == 0) {
                ++asked;
                others += filter.MayHold(point) ? 1 : 0;
            }
        }
        EXPECT_LE(others, c.mostOthers * asked);
        filter.Reset(bytes);
        EXPECT_FALSE(filter.MayHold(taken.front()));
        filter.Add(taken.front());
        filter.Clear();
        EXPECT_FALSE(filter.MayHold(taken.front()));
        EXPECT_EQ(filter.Bytes(), 0U);
    }
}

// The size: 16 bits a point where they fit, all the room for a count not
// known, a power of two, and nothing where fewer than 4 bits a point fit.
TEST(PointFilterTest, IsSizedToItsPointsWithinItsRoom) {
    struct Case {
        std::size_t points;
        std::size_t room;
        std::size_t bytes;
    };
    const Case cases[] = {
        {1000, std::size_t{1} << 20, 2048},             // 2,000 bytes wanted
        {1 << 20, std::size_t{16} << 20, std::size_t{2} << 20}, // 2 MB wanted
        {1 << 20, std::size_t{1} << 20, std::size_t{1} << 20},  // 8 bits a point
        {1 << 20, (std::size_t{1} << 20) - 1, std::size_t{512} << 10}, // 4 bits a point
        {(1 << 21) + 8, std::size_t{1} << 20, 0},       // 4 bits a point do not fit
        {0, std::size_t{3} << 20, std::size_t{2} << 20},
        {0, 100, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PointFilter::BytesFor(c.points, c.room), c.bytes)
            << c.points << " points in " << c.room;
    }
}

} // namespace
} // namespace halvorn
