#include "core/ClosingRadii.h"

#include "core/ChainStep.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

namespace halvorn {
namespace {

// The radius x lies where x * product lands within the match tolerance of
// the target, computed as a chain computes it.
bool ClosesExactly(double target, double radius, const std::vector<double>& products) {
    return std::any_of(products.begin(), products.end(), [&](double product) {
        return std::fabs(target - radius * product) < MatchTolerance;
    });
}

bool FarFromEvery(double target, double radius, const std::vector<double>& products) {
    return std::all_of(products.begin(), products.end(), [&](double product) {
        return std::fabs(target - radius * product) > 2 * ReachSlack;
    });
}

TEST(ClosingRadiiTest, ProductsAreEveryMultisetOnce) {
    std::vector<double> products = ClosingProducts({2, 3}, 2);
    std::sort(products.begin(), products.end());
    EXPECT_EQ(products, (std::vector<double>{2, 3, 4, 6, 9}));
    EXPECT_EQ(ProductCount(2, 2, 100), 5);
    EXPECT_EQ(ClosingProducts({0.5, 1.5, 2, 7}, 3).size(),
              static_cast<std::size_t>(ProductCount(4, 3, 100)));
    EXPECT_EQ(ProductCount(500, 8, 1 << 17), std::numeric_limits<std::int64_t>::max());
}

// Radii that close and radii near them, for random ratio sets of every
// sign: no closing radius is cut, and radii plainly outside are.
TEST(ClosingRadiiTest, KeepsEveryClosingRadiusAndCutsTheFarOnes) {
    std::mt19937_64 random(3);
    std::uniform_real_distribution<double> ratio(-3, 40);
    std::uniform_real_distribution<double> offset(-4 * ReachSlack, 4 * ReachSlack);
    int kept = 0;
    int cut = 0;
    for (int round = 0; round < 40; ++round) {
        std::vector<double> ratios;
        for (int i = 0; i < 1 + round % 12; ++i) {
            ratios.push_back(ratio(random));
        }
        std::sort(ratios.begin(), ratios.end());
        ratios.erase(std::unique(ratios.begin(), ratios.end()), ratios.end());
        const std::vector<double> products = ClosingProducts(ratios, 1 + round % 3);
        const double target = std::uniform_real_distribution<double>(0.5, 500)(random);
        ClosingRadii closing;
        closing.Build(target, products);
        for (double product : products) {
            for (int k = 0; k < 20; ++k) {
                const double radius = (target + offset(random)) / product;
                if (ClosesExactly(target, radius, products)) {
                    EXPECT_TRUE(closing.Contains(radius)) << radius << " for " << target;
                    ++kept;
                } else if (FarFromEvery(target, radius, products)) {
                    EXPECT_FALSE(closing.Contains(radius)) << radius << " for " << target;
                    ++cut;
                }
            }
        }
    }
    EXPECT_GT(kept, 1000);
    EXPECT_GT(cut, 1000);
}

TEST(ClosingRadiiTest, AZeroProductClosesOnlyANearZeroTarget) {
    ClosingRadii nearZero;
    nearZero.Build(MatchTolerance / 2, {0});
    EXPECT_TRUE(nearZero.Contains(-1e300));
    EXPECT_TRUE(nearZero.Contains(12345));
    ClosingRadii far;
    far.Build(1, {0, 2});
    EXPECT_EQ(far.WindowCount(), 1u);
    EXPECT_TRUE(far.Contains(0.5));
    EXPECT_FALSE(far.Contains(12345));
}

TEST(ClosingRadiiTest, OverlappingWindowsMergeAndGapsStayCut) {
    ClosingRadii closing;
    // 10 / 2 and 10 / 2.0000001 overlap; 10 / 4 stands alone.
    closing.Build(10, {2, 2.0000001, 4});
    EXPECT_EQ(closing.WindowCount(), 2u);
    EXPECT_TRUE(closing.Contains(5));
    EXPECT_TRUE(closing.Contains(10 / 2.0000001));
    EXPECT_TRUE(closing.Contains(2.5));
    EXPECT_FALSE(closing.Contains(3.75));
    EXPECT_FALSE(closing.Contains(6));
    EXPECT_FALSE(closing.Contains(1));
}

// The exact form answers as a scan of its windows would, at their ends and
// one step past them, wherever the windows crowd: towards the small end of
// their span (target / product), across 0 with both zeros, over hundreds
// of binades, or all in one.
TEST(ClosingRadiiTest, TheExactFormAnswersAsAScanOfItsWindows) {
    auto around = [](double centre, double halfWidth) {
        return Window{centre - halfWidth, centre + halfWidth};
    };
    std::vector<std::vector<Window>> sets;
    std::vector<Window> crowded;
    for (int a = 1; a <= 300; ++a) {
        for (int b = a; b <= 300; b += 7) {
            const double centre = 1.7e16 / (a * b);
            crowded.push_back(around(centre, centre * 1e-9));
        }
    }
    sets.push_back(crowded);
    sets.push_back({{-5, -2}, {-0.0, 0.0}, {0.0, 1e-300}, {3, 4}, {-1e-310, -1e-320}});
    sets.push_back({{0.0, 0.5}, {-3, -0.0}});
    sets.push_back({{0.0, 0.5}});
    sets.push_back({{-0.0, 2}});
    sets.push_back({around(1e-300, 1e-310), around(1, 1e-9), around(1e300, 1e290)});
    sets.push_back({{7, 7}});
    std::mt19937_64 random(5);
    for (int n = 0; n < 3; ++n) {
        std::vector<Window> mixed;
        for (int k = 0; k < 5000; ++k) {
            const double centre = std::uniform_real_distribution<double>(-1e6, 1e6)(random) *
                                  std::pow(10.0, random() % 5);
            mixed.push_back(around(centre, std::pow(10.0, static_cast<double>(random() % 8))));
        }
        sets.push_back(mixed);
    }
    for (const std::vector<Window>& windows : sets) {
        ClosingRadii closing;
        closing.Build(windows);
        const std::vector<Window>& merged = closing.Windows();
        auto scan = [&](double radius) {
            return std::any_of(merged.begin(), merged.end(), [radius](const Window& w) {
                return w.low <= radius && radius <= w.high;
            });
        };
        std::vector<double> radii{0.0, -0.0, 1e-320, -1e-320};
        for (const Window& w : merged) {
            const double inf = std::numeric_limits<double>::infinity();
            radii.insert(radii.end(), {w.low, w.high, std::nextafter(w.low, -inf),
                                       std::nextafter(w.high, inf), (w.low + w.high) / 2});
        }
        for (int k = 0; k < 2000; ++k) {
            const Window& w = merged[random() % merged.size()];
            radii.push_back(w.low * std::uniform_real_distribution<double>(0.999, 1.001)(random));
        }
        int inside = 0;
        for (const double radius : radii) {
            ASSERT_EQ(closing.Contains(radius), scan(radius)) << radius;
            inside += scan(radius) ? 1 : 0;
        }
        EXPECT_GT(inside, 0);
        EXPECT_LT(inside, static_cast<int>(radii.size()));
    }
}

// The coarse form holds every radius of every window, at the ends too, and
// still cuts most radii between the windows.
TEST(ClosingRadiiTest, TheCoarseFormHoldsEveryWindow) {
    std::mt19937_64 random(17);
    int cut = 0;
    int tried = 0;
    for (int round = 0; round < 30; ++round) {
        std::vector<double> ratios;
        for (int i = 0; i < 3 + round % 20; ++i) {
            ratios.push_back(std::uniform_real_distribution<double>(0.02, 60)(random));
        }
        std::sort(ratios.begin(), ratios.end());
        ratios.erase(std::unique(ratios.begin(), ratios.end()), ratios.end());
        const int steps = 1 + round % 3;
        const double target =
            std::pow(10.0, std::uniform_real_distribution<double>(-4, 120)(random));
        ASSERT_TRUE(CoarseFits(target, ratios));
        const std::vector<double> products = ClosingProducts(ratios, steps);
        ClosingRadii coarse;
        coarse.BuildCoarse(target, ratios, steps, static_cast<std::int64_t>(products.size()));
        ClosingRadii exact;
        exact.Build(target, products);
        for (double product : products) {
            Window window{};
            ASSERT_TRUE(WindowFor(target, product, window));
            for (double radius : {window.low, window.high, (window.low + window.high) / 2}) {
                ASSERT_TRUE(coarse.Contains(radius)) << radius << " for " << target;
            }
        }
        for (int k = 0; k < 2000; ++k) {
            const double radius = target / products[random() % products.size()] *
                                  std::uniform_real_distribution<double>(0.9, 1.1)(random);
            if (exact.Contains(radius)) {
                ASSERT_TRUE(coarse.Contains(radius)) << radius << " for " << target;
            } else {
                ++tried;
                cut += coarse.Contains(radius) ? 0 : 1;
            }
        }
    }
    EXPECT_GT(cut, tried / 2);
}

// Products of up to six ratios, each the end of its own row of longer
// ones: every window of each is held.
TEST(ClosingRadiiTest, TheCoarseFormHoldsEveryWindowOfLongProducts) {
    std::mt19937_64 random(29);
    for (int steps = 4; steps <= 6; ++steps) {
        std::vector<double> ratios;
        for (int i = 0; i < 9; ++i) {
            ratios.push_back(std::uniform_real_distribution<double>(0.5, 40)(random));
        }
        std::sort(ratios.begin(), ratios.end());
        const double target = 7.25e6;
        const std::vector<double> products = ClosingProducts(ratios, steps);
        ClosingRadii coarse;
        coarse.BuildCoarse(target, ratios, steps, static_cast<std::int64_t>(products.size()));
        for (double product : products) {
            Window window{};
            ASSERT_TRUE(WindowFor(target, product, window));
            for (double radius : {window.low, window.high}) {
                ASSERT_TRUE(coarse.Contains(radius)) << radius << " at " << steps << " steps";
            }
        }
    }
}

// Ratios that are small integers put many radii just beside windows of
// target / product. Where the windows are far narrower than the coarse
// bits, the coarse form keys window-wide ranges: it still holds every
// radius of every window, at the ends and one step inside them, and
// refuses nearly all radii that lie a little beside the windows.
TEST(ClosingRadiiTest, TheKeyedCoarseFormHoldsEveryWindowAndCutsTheirNeighbours) {
    std::vector<double> ratios;
    for (int n = 1; n <= 60; ++n) {
        ratios.push_back(n);
    }
    const int steps = 3;
    const std::vector<double> products = ClosingProducts(ratios, steps);
    std::mt19937_64 random(41);
    for (const double target : {7.25e6, 3958680082624000.0, 17113088640441024.0}) {
        ClosingRadii coarse;
        coarse.BuildCoarse(target, ratios, steps, static_cast<std::int64_t>(products.size()));
        ASSERT_TRUE(coarse.FarFromCache()) << target;
        ClosingRadii unkeyed;
        Pacer idle;
        ASSERT_TRUE(unkeyed.BuildCoarse(target, ratios, steps,
                                        static_cast<std::int64_t>(products.size()), idle, false));
        EXPECT_TRUE(unkeyed.WouldKey() && !unkeyed.FarFromCache() && !coarse.WouldKey()) << target;
        ClosingRadii exact;
        exact.Build(target, products);
        for (const double product : products) {
            Window window{};
            ASSERT_TRUE(WindowFor(target, product, window));
            const double inside[] = {window.low, std::nextafter(window.low, window.high),
                                     (window.low + window.high) / 2,
                                     std::nextafter(window.high, window.low), window.high};
            for (const double radius : inside) {
                ASSERT_TRUE(coarse.Contains(radius)) << radius << " for " << target;
            }
        }
        int cut = 0;
        int tried = 0;
        for (int k = 0; k < 20000; ++k) {
            const double beside = 1 + std::uniform_real_distribution<double>(-1e-6, 1e-6)(random);
            const double radius = target / products[random() % products.size()] * beside;
            if (exact.Contains(radius)) {
                ASSERT_TRUE(coarse.Contains(radius)) << radius << " for " << target;
            } else {
                ++tried;
                cut += coarse.Contains(radius) ? 0 : 1;
            }
        }
        EXPECT_GT(cut, tried * 9 / 10) << target;
    }
}

// Chains of ten steps that a search for the worst roundings found: the
// ends that they compute lie 2.6e-15 and more of themselves away from x
// times the product of the rounded ratios, above it and below, so that a
// margin narrower than the roundings leaves their start x outside the
// window. Every form holds x, with the ends near 2^54 and near 2^900.
struct EdgeChain {
    double from;
    ChainStep steps[10];
};
const EdgeChain EdgeChains[] = {
    {0x1.7a349dfc42d59p+475,
     {{14767, 7459},
      {11316, 8054},
      {13810, 28711},
      {18557, 6328},
      {21084, 29155},
      {7335, 15525},
      {9000, 22122},
      {19681, 30607},
      {7335, 15525},
      {8650, 28650}}},
    {0x1.5c50cd8e7a3e3p+308,
     {{5469, 13793},
      {25188, 31291},
      {20126, 21515},
      {30928, 27357},
      {7126, 3774},
      {25188, 31291},
      {11197, 15922},
      {14318, 29580},
      {9569, 20415},
      {3890, 20935}}},
    {0x1.ff9ca31a237ep+640,
     {{26254, 13476},
      {16587, 2228},
      {27342, 9667},
      {27342, 9667},
      {24203, 22369},
      {4892, 5089},
      {26254, 13476},
      {23261, 24688},
      {4617, 16954},
      {1652, 13695}}},
    {0x1.e5dbb7b24d0cap+403,
     {{29180, 18727},
      {22860, 2943},
      {29894, 30864},
      {19698, 20515},
      {16738, 25801},
      {15209, 32146},
      {15601, 31751},
      {4053, 15859},
      {6185, 24417},
      {775, 18656}}},
};

// How far x * product lies from the end, as a share of it: the product is
// worked out in full with a fused multiply (where it is not fused, within
// a unit in the last place), and the two are so near that their difference
// is exact.
double ShareBeside(double x, double product, double end) {
    const double high = x * product;
    const double low = std::fma(x, product, -high);
    return ((high - end) + low) / end;
}

TEST(ClosingRadiiTest, EveryFormHoldsTheStartOfChainsThatRoundingsPushToTheEdge) {
    for (const EdgeChain& chain : EdgeChains) {
        std::vector<double> ratios;
        for (const ChainStep& step : chain.steps) {
            ratios.push_back(step.outer / step.inner);
        }
        std::sort(ratios.begin(), ratios.end());
        double product = 1;
        for (const double ratio : ratios) {
            product *= ratio; // as ClosingProducts works it out
        }
        ratios.erase(std::unique(ratios.begin(), ratios.end()), ratios.end());
        const int steps = 10;
        const std::vector<double> products = ClosingProducts(ratios, steps);
        for (const int binade : {54, 900}) {
            auto end = [&chain](double x) {
                for (const ChainStep& step : chain.steps) {
                    x = step.outer * (x / step.inner); // as the walk computes a step
                }
                return x;
            };
            const double x = std::ldexp(chain.from, binade - std::ilogb(end(chain.from)));
            const double target = end(x);
            ASSERT_EQ(std::ilogb(target), binade);
            EXPECT_GT(std::fabs(ShareBeside(x, product, target)), 2.2e-15) << x;
            ClosingRadii exact;
            exact.Build(target, products);
            EXPECT_TRUE(exact.Contains(x)) << x << " -> " << target;
            Pacer idle;
            for (const bool keyed : {false, true}) {
                ClosingRadii coarse;
                ASSERT_TRUE(coarse.BuildCoarse(target, ratios, steps,
                                               static_cast<std::int64_t>(products.size()), idle,
                                               keyed));
                EXPECT_EQ(coarse.FarFromCache(), keyed);
                EXPECT_TRUE(coarse.Contains(x))
                    << x << " -> " << target << (keyed ? ", keyed" : "");
            }
        }
    }
}

} // namespace
} // namespace halvorn
