#include "core/DeadStates.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <map>
#include <random>
#include <vector>

namespace halvorn {
namespace {

// Random marks and look-ups against an ordered map of the same states:
// radii by their exact bits, a state dead for fewer steps as well.
TEST(DeadStatesTest, AnswersAsAMapOfTheMarkedStates) {
    std::mt19937_64 random(9);
    DeadStates dead;
    std::map<std::uint64_t, int> marked;
    std::vector<double> radii{0.0, -0.0, 1.0, std::nextafter(1.0, 2.0), 1e-320, 1e300};
    for (int i = 0; i < 20000; ++i) {
        radii.push_back(static_cast<double>(random() % 100000) / 64.0);
    }
    for (int i = 0; i < 200000; ++i) {
        const double radius = radii[random() % radii.size()];
        const int steps = 1 + static_cast<int>(random() % 9);
        const std::uint64_t bits = std::bit_cast<std::uint64_t>(radius);
        if (random() % 3 == 0) {
            dead.MarkDead(radius, steps);
            marked[bits] = std::max(marked[bits], steps);
        } else {
            const auto it = marked.find(bits);
            ASSERT_EQ(dead.IsDead(radius, steps), it != marked.end() && it->second >= steps)
                << radius << " " << steps;
        }
    }
    EXPECT_EQ(dead.Size(), marked.size());
}

// Once full the table keeps what it holds and reports the rest as alive,
// which only costs the search work.
TEST(DeadStatesTest, AFullTableKeepsItsStatesAndForgetsNewOnes) {
    DeadStates dead;
    std::int64_t n = 0;
    while (true) {
        const std::size_t before = dead.Size();
        dead.MarkDead(static_cast<double>(n), 2);
        if (dead.Size() == before) {
            break;
        }
        ++n;
    }
    EXPECT_GT(n, 1000000);
    EXPECT_FALSE(dead.IsDead(static_cast<double>(n), 2));
    for (std::int64_t k = 0; k < n; k += 997) {
        ASSERT_TRUE(dead.IsDead(static_cast<double>(k), 2)) << k;
        ASSERT_FALSE(dead.IsDead(static_cast<double>(k), 3)) << k;
    }
}

} // namespace
} // namespace halvorn
