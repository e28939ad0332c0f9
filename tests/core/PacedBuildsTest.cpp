// The builds of the pruned search's cuts yield through a pacer: without an
// Abort they build what they build without one, and an Abort at one of
// their yields stops them at once, holding nothing.
#include "core/ClosingChains.h"
#include "core/ClosingRadii.h"
#include "tests/support/RecordingHost.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <random>
#include <vector>

namespace halvorn {
namespace {

using testing::RecordingHost;

// A pacer that yields at every look at the clock, and a host that presses
// Abort at the given yield (never for 0).
class PacedBuild : public ::testing::Test {
protected:
    void AbortAt(int yieldNumber) {
        // The flag is only ever raised here, so once the chosen yield is reached it stays set for
        // every later yield too. Yields are counted over the life of the host, so a test that has
        // already built something must pass host.yields plus an offset.
        host.onYield = [yieldNumber](int n) { AbortSearch = AbortSearch || n == yieldNumber; };
    }
    // AbortSearch outlives the fixture; left set, it would stop the paced builds of the next test.
    void TearDown() override { AbortSearch = false; }

    RecordingHost host;
    std::int64_t yields = 0;
    // Must stay below host and yields: members are initialised in the order they are declared, and
    // the pacer is built from both.
    Pacer pacer{host, yields, Pacer::Clock::duration::zero()};
};

std::vector<Window> RandomWindows(std::size_t count) {
    // The fixed seed makes equal calls return equal windows. They come unsorted and may overlap,
    // and no high is below its low.
    std::mt19937_64 random(5);
    std::uniform_real_distribution<double> low(-1e6, 1e6);
    std::uniform_real_distribution<double> width(0, 3);
    std::vector<Window> windows;
    for (std::size_t i = 0; i < count; ++i) {
        const double l = low(random);
        windows.push_back({l, l + width(random)});
    }
    return windows;
}

TEST_F(PacedBuild, SortsAsAWholeSortWouldInPiecesThatYield) {
    std::vector<Window> windows = RandomWindows(300000);
    std::vector<Window> expected = windows;
    std::sort(expected.begin(), expected.end(),
              [](const Window& a, const Window& b) { return a.low < b.low; });
    ASSERT_TRUE(SortByLow(windows, pacer));
    // A sort done in one piece would give the right order too, so the number of yields is what
    // shows that it paused on the way.
    EXPECT_GT(host.yields, 10);
    EXPECT_EQ(yields, host.yields);
    ASSERT_EQ(windows.size(), expected.size());
    for (std::size_t i = 0; i < windows.size(); ++i) {
        // Only the lows are compared, because windows with equal lows may come out in either order
        // from both sorts.
        ASSERT_EQ(windows[i].low, expected[i].low) << i;
    }
}

// Lows of every sign and size, the infinities and both zeros, many alike,
// and a set whose lows are all one value.
TEST_F(PacedBuild, SortsLowsOfEverySizeAndSignAndLowsAllAlike) {
    constexpr double Infinity = std::numeric_limits<double>::infinity();
    // The sort must order negative, subnormal and infinite lows by value, which an ordering by raw
    // bits would not do for negatives. The two zeros compare equal, so their order among
    // themselves is free.
    const std::vector<double> lows{-Infinity, -1e300, -3.5, -1, -5e-324, -0.0, 0.0,
                                   5e-324,    1e-300, 1,    2, 7.25e15, 1e300, Infinity};
    std::mt19937_64 random(9);
    std::uniform_int_distribution<std::size_t> pick(0, lows.size() - 1);
    std::vector<Window> mixed;
    std::vector<Window> alike;
    for (std::size_t i = 0; i < 100000; ++i) {
        const double low = lows[pick(random)];
        mixed.push_back({low, low});
        // One low for all windows, with highs that differ, is the extreme case for a sort that
        // splits its input by low.
        alike.push_back({2.5, 2.5 + static_cast<double>(i)});
    }
    for (std::vector<Window>* windows : {&mixed, &alike}) {
        std::vector<Window> expected = *windows;
        std::sort(expected.begin(), expected.end(),
                  [](const Window& a, const Window& b) { return a.low < b.low; });
        ASSERT_TRUE(SortByLow(*windows, pacer));
        ASSERT_EQ(windows->size(), expected.size());
        for (std::size_t i = 0; i < windows->size(); ++i) {
            ASSERT_EQ((*windows)[i].low, expected[i].low) << i;
        }
    }
}

TEST_F(PacedBuild, ClosingRadiiAreTheSameWhenPacedAndEmptyWhenAborted) {
    const std::vector<double> ratios{1.25, 1.5, 2, 2.5, 3, 4, 5, 7, 8, 11, 13, 17};
    const int steps = 5;
    const std::int64_t products = ProductCount(ratios.size(), steps, 1 << 25);
    const double target = 1234.5;
    ClosingRadii idle;
    // The overload without a pacer gives the reference; the paced one below gets the same
    // arguments and must answer alike for every radius.
    idle.BuildCoarse(target, ratios, steps, products);
    ClosingRadii paced;
    ASSERT_TRUE(paced.BuildCoarse(target, ratios, steps, products, pacer));
    EXPECT_GT(host.yields, 3);
    const std::vector<Window> windows = RandomWindows(50000);
    ClosingRadii exact;
    exact.Build(windows);
    ClosingRadii exactPaced;
    ASSERT_TRUE(exactPaced.Build(windows, pacer));
    std::mt19937_64 random(8);
    std::uniform_real_distribution<double> radius(0, 2000);
    for (int i = 0; i < 100000; ++i) {
        const double r = radius(random);
        ASSERT_EQ(paced.Contains(r), idle.Contains(r)) << r;
        // Taking off 1000 moves the radii to -1000 up to 1000, so windows on both sides of zero
        // are asked about. The windows cover only about 4% of their range, so most answers are no
        // and some are yes.
        ASSERT_EQ(exactPaced.Contains(r - 1000), exact.Contains(r - 1000)) << r;
    }

    // The Abort falls on the second yield from here, inside BuildCoarse, after work has begun. The
    // flag then stays set, so the Build that follows is stopped as well.
    AbortAt(host.yields + 2);
    EXPECT_FALSE(paced.BuildCoarse(target, ratios, steps, products, pacer));
    EXPECT_FALSE(exactPaced.Build(windows, pacer));
    // Both objects held a finished build before this, so an aborted rebuild must drop the old
    // contents and not fall back on them.
    EXPECT_EQ(paced.Bytes() + exactPaced.Bytes(), 0U);
    for (int i = 0; i < 1000; ++i) {
        const double r = radius(random);
        ASSERT_FALSE(paced.Contains(r) || exactPaced.Contains(r - 1000)) << r;
    }
}

TEST_F(PacedBuild, AnAbortedLevelOfClosingChainsLeavesTheLevelsBefore) {
    std::vector<ChainStep> steps;
    // Each inner value gets a step to the next integer and one to its double; for 1 both are the
    // step to 2, so the list also holds a duplicate.
    for (int inner = 1; inner <= 40; ++inner) {
        steps.push_back({static_cast<double>(inner), inner + 1.0});
        steps.push_back({static_cast<double>(inner), 2.0 * inner});
    }
    const double target = 977.5;
    ClosingChains whole;
    ASSERT_TRUE(whole.Start(1, target, 6, steps));
    ASSERT_TRUE(whole.Extend(1 << 20, pacer));
    // Extend has to yield at least once, or the Abort set for the next yield below would never
    // come.
    EXPECT_GT(host.yields, 0);

    ClosingChains aborted;
    ASSERT_TRUE(aborted.Start(1, target, 6, steps));
    // This is the first yield of the second Extend, so the level being built is cut off before it
    // is complete.
    AbortAt(host.yields + 1);
    EXPECT_FALSE(aborted.Extend(1 << 20, pacer));
    EXPECT_EQ(aborted.Levels(), 1);
    for (double r = 1; r < target; r += 0.25) {
        // The second argument picks level 1, which both objects have from Start; the extra level
        // in whole must not change these answers. Steps of 0.25 are exact in binary, so r gathers
        // no rounding error.
        ASSERT_EQ(aborted.MayClose(r, 1), whole.MayClose(r, 1)) << r;
    }
}

} // namespace
} // namespace halvorn
