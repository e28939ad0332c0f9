#include "core/ClosingChains.h"
#include "core/ModuleRings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

namespace halvorn {
namespace {

// A walk by the rules of the reference search: every radius a chain from the
// start reaches, with the fewest further steps that close on the target
// from there (0 when none do within the maximum).
class ForwardWalk {
public:
    ForwardWalk(const std::vector<ChainStep>& steps, double target, int maximum)
        : steps_(steps), target_(target), maximum_(maximum) {}

    struct Reached {
        double radius;
        int depth;   // steps taken to it
        int closing; // fewest steps that close from it, 0 for none
    };

    std::vector<Reached> From(double start) {
        reached_.clear();
        Walk(start, 0);
        return reached_;
    }

private:
    // The fewest steps closing from `radius`, which `depth` steps reached.
    int Walk(double radius, int depth) {
        int fewest = 0;
        for (const ChainStep& step : steps_) {
            const double scale = radius / step.inner;
            if (!IsScaleUsable(scale)) {
                continue;
            }
            const double next = step.outer * scale;
            int closing = 0;
            if (SameRadius(target_, next)) {
                closing = 1;
            } else if (depth + 1 < maximum_ && next < target_) {
                const int after = Walk(next, depth + 1);
                closing = after == 0 ? 0 : after + 1;
            }
            if (closing != 0 && (fewest == 0 || closing < fewest)) {
                fewest = closing;
            }
        }
        if (depth > 0) {
            reached_.push_back({radius, depth, fewest});
        }
        return fewest;
    }

    const std::vector<ChainStep>& steps_;
    double target_;
    int maximum_;
    std::vector<Reached> reached_;
};

struct Case {
    std::vector<ChainStep> steps;
    double start;
    double target;
};

// Small catalogues of every sign, with targets where a random chain of them
// ends, nudged to the edges of the tolerance, at several magnitudes.
Case RandomCase(std::mt19937& random, double magnitude) {
    auto between = [&random](int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random);
    };
    Case c;
    const int size = between(2, 9);
    for (int i = 0; i < size; ++i) {
        const int inner = between(1, 40);
        int outer = inner + between(1, inner);
        if (between(0, 9) == 0) {
            outer = between(-inner, inner);
        }
        c.steps.push_back({static_cast<double>(inner), static_cast<double>(outer)});
    }
    const double starts[] = {1, 2, 1.5, 0.5, 3, 10, 0.25, 7.2, 4.75};
    c.start = starts[between(0, 8)] * magnitude;
    double radius = c.start;
    for (int k = between(1, 5); k > 0; --k) {
        const ChainStep& step = c.steps[static_cast<std::size_t>(between(0, size - 1))];
        const double scale = radius / step.inner;
        if (IsScaleUsable(scale)) {
            radius = step.outer * scale;
        }
    }
    const double nudges[] = {0, 0, 0.9e-5, -0.9e-5, 1.1e-5};
    c.target = radius + (magnitude == 1 ? nudges[between(0, 4)] : 0);
    return c;
}

// Every radius from which the rules close a chain within the steps left
// must be kept by every level that allows that many steps.
TEST(ClosingChainsTest, KeepsEveryRadiusFromWhichAChainCloses) {
    std::mt19937 random(17);
    const double magnitudes[] = {1, 1, 1, 1e100, 3.7e-90, 2.5e200, 1e-250};
    constexpr int Maximum = 5;
    int closing = 0;
    int cut = 0;
    for (int round = 0; round < 7000; ++round) {
        const Case c = RandomCase(random, magnitudes[round % 7]);
        ClosingChains chains;
        if (!chains.Start(c.start, c.target, Maximum, c.steps)) {
            continue;
        }
        while (chains.Levels() < Maximum - 1 && chains.Extend(1 << 20)) {
        }
        ASSERT_EQ(chains.Levels(), Maximum - 1);
        ForwardWalk walk(c.steps, c.target, Maximum);
        for (const ForwardWalk::Reached& r : walk.From(c.start)) {
            const int left = Maximum - r.depth;
            if (r.closing == 0) {
                cut += chains.MayClose(r.radius, left) ? 0 : 1;
                continue;
            }
            ++closing;
            for (int steps = r.closing; steps <= left; ++steps) {
                EXPECT_TRUE(chains.MayClose(r.radius, steps))
                    << "radius " << r.radius << " closes in " << r.closing << " of " << steps
                    << " steps, start " << c.start << ", target " << c.target;
            }
        }
    }
    EXPECT_GT(closing, 2000);
    EXPECT_GT(cut, 2000); // and the levels do cut
}

// A level that outgrows its limit is built compact, as the last: on random
// catalogues at every magnitude it takes every radius that the exact level
// takes, wherever the walk reaches, and still cuts most of the others. It
// turns compact midway, once its points are counted, and, at radii near
// 1e10 where one step back finds many points, is built anew after an
// exact level that lost some.
TEST(ClosingChainsTest, ACompactLevelTakesEveryRadiusTheExactOneTakes) {
    std::mt19937 random(29);
    const double magnitudes[] = {1, 1, 3e9, 1e100, 3.7e-90, 2.5e200, 1e-250};
    const std::size_t limits[] = {1, 3, 12, 40};
    constexpr int Maximum = 5;
    int compact = 0;
    int taken = 0;
    int exactCut = 0;
    int compactCut = 0;
    for (int round = 0; round < 1500; ++round) {
        const Case c = RandomCase(random, magnitudes[round % 7]);
        ClosingChains exact;
        ClosingChains small;
        if (!exact.Start(c.start, c.target, Maximum, c.steps) ||
            !small.Start(c.start, c.target, Maximum, c.steps)) {
            continue;
        }
        while (exact.Levels() < Maximum - 1 && exact.Extend(1 << 20)) {
        }
        if (exact.Levels() != Maximum - 1) {
            continue; // windows beyond the exact form's budget
        }
        const std::size_t limit = limits[round % 4];
        while (small.Levels() < Maximum - 1 && !small.Compact() && small.Extend(limit)) {
        }
        if (!small.Compact()) {
            continue; // no level outgrew the limit, or the windows alone did
        }
        ++compact;
        EXPECT_FALSE(small.Extend(1 << 20)) << "a level after the compact one";
        const int last = small.Levels();
        ForwardWalk walk(c.steps, c.target, Maximum);
        for (const ForwardWalk::Reached& r : walk.From(c.start)) {
            for (int steps = 1; steps <= last; ++steps) {
                const bool may = exact.MayClose(r.radius, steps);
                ASSERT_TRUE(!may || small.MayClose(r.radius, steps))
                    << "radius " << r.radius << " at " << steps << " steps of " << last
                    << ", start " << c.start << ", target " << c.target;
                if (steps == last) {
                    taken += may ? 1 : 0;
                    exactCut += may ? 0 : 1;
                    compactCut += small.MayClose(r.radius, steps) ? 0 : 1;
                }
            }
        }
    }
    EXPECT_GT(compact, 100);
    EXPECT_GT(taken, 500);
    EXPECT_GT(compactCut, exactCut * 9 / 10) << exactCut;
}

// The levels reach the match tolerance and no further: with a ring that
// doubles, 4 and 2 close on 8 in one and two steps for a target just
// within the tolerance of 8, at any magnitude, and are cut for one just
// beyond it (beyond the 1e-13 of the target that the widening adds).
TEST(ClosingChainsTest, LevelsEndAtTheMatchTolerance) {
    struct Edge {
        double scale;  // of the radii
        double offset; // of the target from 8 * scale
        bool closes;
    };
    const Edge cases[] = {
        {1, 0.99999e-5, true},     {1, -0.99999e-5, true},   {1, 1.00001e-5, false},
        {1, -1.00001e-5, false},   {1, 1.5e-5, false},       {1e6, 0.9999e-5, true},
        {1e6, -1.2e-5, false},    {0.001, 0.99999e-5, true}, {0.001, 1.00001e-5, false},
    };
    const std::vector<ChainStep> steps{{1, 2}};
    for (const Edge& c : cases) {
        const double target = 8 * c.scale + c.offset;
        ASSERT_EQ(SameRadius(target, 8 * c.scale), c.closes) << target;
        ClosingChains chains;
        ASSERT_TRUE(chains.Start(c.scale, target, 4, steps));
        ASSERT_TRUE(chains.Extend(100));
        EXPECT_EQ(chains.MayClose(4 * c.scale, 1), c.closes) << target;
        EXPECT_EQ(chains.MayClose(2 * c.scale, 2), c.closes) << target;
    }
}

TEST(ClosingChainsTest, AStepToZeroServesOnlyTargetsAwayFromZero) {
    const std::vector<ChainStep> steps{{1, 2}, {3, 0}};
    ClosingChains chains;
    EXPECT_FALSE(chains.Start(1, MatchTolerance / 2, 4, steps));
    EXPECT_FALSE(chains.Start(1, std::nan(""), 4, steps));
    ASSERT_TRUE(chains.Start(1, 8, 4, steps));
    ASSERT_TRUE(chains.Extend(100));
    EXPECT_TRUE(chains.MayClose(4, 1));
    EXPECT_TRUE(chains.MayClose(2, 2));
    EXPECT_FALSE(chains.MayClose(2, 1));
    EXPECT_FALSE(chains.MayClose(3, 2));
}

// Radii that no search from the start reaches with enough steps left are
// not kept. With a ring that doubles, 4 and 2 close on 8 in one and two
// steps; a search from 1 reaches them, one from 3 (which only grows, by
// at most 2^3 in three steps) reaches neither.
TEST(ClosingChainsTest, KeepsOnlyRadiiTheSearchCanReach) {
    const std::vector<ChainStep> steps{{1, 2}};
    ClosingChains near;
    ASSERT_TRUE(near.Start(1, 8, 4, steps));
    ASSERT_TRUE(near.Extend(100));
    EXPECT_TRUE(near.MayClose(4, 1));
    EXPECT_TRUE(near.MayClose(2, 2));
    ClosingChains far;
    ASSERT_TRUE(far.Start(3, 8, 4, steps));
    ASSERT_TRUE(far.Extend(100));
    EXPECT_FALSE(far.MayClose(4, 2));
    EXPECT_FALSE(far.MayClose(2, 2));
    ClosingChains shorter;
    ASSERT_TRUE(shorter.Start(2, 8, 2, steps)); // 4 is reached with one step left
    EXPECT_TRUE(shorter.MayClose(4, 1));
    ClosingChains tooShort;
    ASSERT_TRUE(tooShort.Start(1, 8, 2, steps)); // 4 is reached with none left
    EXPECT_FALSE(tooShort.MayClose(4, 1));
}

// At radii where every window takes one window for all its scales, a
// level holds a window for each window before and each step with a
// nonzero outer radius: it is built while those fit the share of a level
// being built, and given up once they pass it.
TEST(ClosingChainsTest, GivesUpALevelOnlyWhenItsWindowsOutgrowTheirShare) {
    const std::size_t held = ClosingChains::BuildingSpanBytes / sizeof(Window);
    const auto side = static_cast<int>(std::lround(std::sqrt(static_cast<double>(held))));
    ASSERT_EQ(static_cast<std::size_t>(side) * static_cast<std::size_t>(side), held);
    struct Steps {
        int real;
        int toZero;
        bool built;
    };
    const Steps cases[] = {{side, 0, true}, {side, 1, true}, {side + 1, 1, false}};
    for (const Steps& c : cases) {
        std::vector<ChainStep> steps;
        for (int i = 0; i < c.real; ++i) {
            steps.push_back({1, 2 + 0.2 * i / side});
        }
        for (int i = 0; i < c.toZero; ++i) {
            steps.push_back({1, 0});
        }
        ClosingChains chains;
        ASSERT_TRUE(chains.Start(1e12, 1.8e14, 10, steps));
        ASSERT_EQ(chains.Newest(), static_cast<std::size_t>(c.real));
        EXPECT_EQ(chains.Extend(std::size_t{1} << 21), c.built) << c.real << " steps";
        EXPECT_EQ(chains.Levels(), c.built ? 2 : 1);
    }
}

// A step back from a large radius lists many scales, one from a small
// radius few: the estimate of the next level's cost follows what the last
// level found per radius and step.
TEST(ClosingChainsTest, CostsTheNextLevelByWhatTheLastFound) {
    std::vector<ChainStep> steps;
    for (int inner = 1; inner <= 50; ++inner) {
        steps.push_back({static_cast<double>(inner), inner + 1.0});
    }
    ClosingChains small;
    ASSERT_TRUE(small.Start(100, 977.5, 8, steps));
    ClosingChains large;
    ASSERT_TRUE(large.Start(1.2e8, 1.49e9, 8, steps));
    const auto perStep = [](const ClosingChains& chains) {
        return static_cast<double>(chains.NextCost()) / static_cast<double>(chains.NextWork());
    };
    ASSERT_GT(large.Newest(), 10 * steps.size()); // many radii found a step
    EXPECT_GT(perStep(large), 5 * perStep(small));
    EXPECT_GT(perStep(small), 0);
}

} // namespace
} // namespace halvorn
