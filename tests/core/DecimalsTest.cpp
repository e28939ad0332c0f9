// The decimal budget: the text rule at 0 to 6 decimals, its quick form in
// the pruned search, the usable scales it lists, and searches under it.
#include "core/ModuleRings.h"
#include "core/PrunedSearch.h"
#include "core/ScaleGrid.h"
#include "tests/support/RecordingHost.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

namespace halvorn {
namespace {

using testing::RecordingHost;
using Lines = std::vector<std::string>;

// The fewest decimals at which each scale is usable (7: at none).
TEST(DecimalsTest, AScaleIsUsableFromTheCharactersAfterItsPoint) {
    // A scale must be refused at every budget below fewest and accepted from there on. 7 lies past
    // the largest budget, so such a scale is refused throughout.
    struct Case {
        double scale;
        int fewest;
    };
    // The rule counts characters of the text: 1.5e-7 is written 1.5E-07, with the five characters
    // 5E-07 after the point, so it needs 5, while 2e-5 is written 2E-05, has no point and needs 0.
    // 0.6000000000000001 is written 0.6 at 15 digits and needs 1.
    for (const Case& c : {Case{12, 0},
                          {0.5, 1},
                          {0.6000000000000001, 1},
                          {0.125, 3},
                          {0.328125, 6},
                          {1.0 / 3, 7},
                          {1234567.5, 1},
                          {1.5e-7, 5},
                          {2e-5, 0},
                          {1.25e99, 6},
                          {1.2e100, 6},
                          {3e100, 0},
                          {-0.25, 2}}) {
        for (Int16 decimals = 0; decimals <= MaxScaleDecimals; ++decimals) {
            EXPECT_EQ(IsScaleUsable(c.scale, decimals), decimals >= c.fewest)
                << NumberText(c.scale) << " at " << decimals;
        }
        // Without a budget the answer is that of the largest one.
        EXPECT_EQ(IsScaleUsable(c.scale), c.fewest <= MaxScaleDecimals) << NumberText(c.scale);
    }
}

// Near every grid value, at every magnitude, the quick form and the
// search's guard before dividing agree with the text rule.
TEST(DecimalsTest, TheQuickRuleAgreesWithTheTextAtEveryBudget) {
    std::mt19937_64 random(22);
    std::uniform_real_distribution<double> exponent(-12, 20);
    std::uniform_int_distribution<int> ulps(-4, 4);
    int usable = 0;
    for (Int16 decimals = 0; decimals <= MaxScaleDecimals; ++decimals) {
        const DecimalGrid grid = DecimalGrid::For(decimals);
        for (int i = 0; i < 40000; ++i) {
            const double magnitude = std::pow(10.0, exponent(random));
            // Units run from 1 down to 1e-8, finer than the six decimals of the largest budget, so
            // values on both sides of the rule turn up. A magnitude under half a unit rounds to 0.
            const double unit = std::pow(10.0, -(i % 9));
            double scale = std::round(magnitude / unit) * unit;
            // Moves the scale by up to four neighbouring doubles, upward for a positive count and
            // toward zero for a negative one, since rounding to text may or may not absorb so
            // small a change.
            for (int k = ulps(random); k != 0; k += k > 0 ? -1 : 1) {
                scale = std::nextafter(scale, k > 0 ? INFINITY : 0.0);
            }
            const bool expected = IsScaleUsable(scale, decimals);
            usable += expected ? 1 : 0;
            ASSERT_EQ(IsScaleUsableQuick(scale, grid), expected)
                << NumberText(scale) << " at " << decimals;
            // The guard is a one-way filter: it may let an unusable scale through, but refusing a
            // usable one would lose chains, so it is held to the usable ones alone.
            if (expected) {
                ASSERT_TRUE(MayBeUsableScale(scale, grid)) << NumberText(scale);
            }
        }
    }
    // Of the 280000 scales drawn (7 budgets of 40000) enough must be usable, or two forms that
    // refuse nearly everything would agree as well.
    EXPECT_GT(usable, 20000);
}

// Between two values, every scale usable at the budget is listed, and
// only those.
TEST(DecimalsTest, ListedScalesAreTheUsableOnesOfTheBudget) {
    for (Int16 decimals : {Int16{0}, Int16{3}, Int16{4}, Int16{6}}) {
        for (const auto& [low, high] : {std::pair{0.99, 1.02},
                                        {2.4994, 2.5006},
                                        {123.4, 123.6},
                                        {1.19e99, 1.31e99},
                                        {4.9e-6, 5.2e-6},
                                        {1.15e-100, 1.35e-100}}) {
            std::vector<double> listed;
            // The widest list here, 123.4 to 123.6 at six decimals, has about 200000 scales, below
            // the 500000 passed.
            ASSERT_TRUE(ListUsableScales(low, high, 500000, listed, decimals));
            for (const double scale : listed) {
                EXPECT_TRUE(IsScaleUsable(scale, decimals))
                    << NumberText(scale) << " at " << decimals;
                EXPECT_GE(scale, low * (1 - 1e-12));
                EXPECT_LE(scale, high * (1 + 1e-12));
            }
            // Filtering the list of the full budget by the text rule gives the expected count. The
            // loop above showed that nothing listed is unusable, so equal counts mean that nothing
            // is missing either, given lists without repeats.
            std::vector<double> finer;
            ASSERT_TRUE(ListUsableScales(low, high, 500000, finer));
            std::size_t usable = 0;
            for (const double scale : finer) {
                usable += IsScaleUsable(scale, decimals) ? 1 : 0;
            }
            EXPECT_EQ(listed.size(), usable) << low << " at " << decimals;
        }
    }
}

// The generated rings c to c + 1: from 2 to 3 they give 1, 0.5 + 0.5,
// 0.4 + 0.6 and 0.25 + 0.75, fewer as the budget shrinks.
TEST(DecimalsTest, TheBudgetKeepsOnlyChainsOfCleanScales) {
    struct Case {
        Int16 decimals;
        Lines lines;
    };
    // 0.25 and 0.75 have two characters after the point, so a budget of 1 drops row 4; 0.5, 0.4
    // and 0.6 have one, so a budget of 0 leaves the single ring.
    const Case cases[] = {
        {6,
         {"1: 1 ring (scaled by 1)", "2: 2 rings (scaled by 0.5, 0.5)",
          "3: 2 rings (scaled by 0.4, 0.6)", "4: 2 rings (scaled by 0.25, 0.75)"}},
        {2,
         {"1: 1 ring (scaled by 1)", "2: 2 rings (scaled by 0.5, 0.5)",
          "3: 2 rings (scaled by 0.4, 0.6)", "4: 2 rings (scaled by 0.25, 0.75)"}},
        {1,
         {"1: 1 ring (scaled by 1)", "2: 2 rings (scaled by 0.5, 0.5)",
          "3: 2 rings (scaled by 0.4, 0.6)"}},
        {0, {"1: 1 ring (scaled by 1)"}},
    };
    // The plus turns the lambda into a plain function pointer, the type FindShapes decays to, so
    // both searches fit one list.
    for (const auto search :
         {FindShapes, +[](const SearchRequest&r, Host&h) { return FindShapesPruned(r, h); }}) {
        for (const Case& c : cases) {
            ClearShapeCounts();
            InitDefaultShapes();
            SearchRequest request{2, 3, KindRing, 6, true, 2};
            request.decimals = c.decimals;
            RecordingHost host;
            EXPECT_EQ(search(request, host), std::to_string(c.lines.size()) + " solutions found.");
            EXPECT_EQ(host.lines, c.lines) << "at " << c.decimals;
        }
    }
}

} // namespace
} // namespace halvorn
