/*
 * Runs the search on small catalogues and checks its final text, what it shows the host and the
 * rows it leaves. Each test starts from the default shapes, which some replace through UseRings.
 * The rows lie in a global table read through accessors, while the host lasts for the whole test,
 * so its lines are cleared before those of a later search are compared.
 */
#include "core/ModuleRings.h"
#include "tests/support/RecordingHost.h"
#include "tests/support/SearchFixtures.h"

#include <gtest/gtest.h>

#include <vector>

namespace halvorn {
namespace {

using testing::RecordingHost;
using testing::UseRings;
using Lines = std::vector<std::string>;

class SearchTest : public ::testing::Test {
protected:
    void SetUp() override {
        ClearShapeCounts();
        InitDefaultShapes();
    }

    std::string Find(double inner, double outer, Int16 maximum, bool includeNew = true,
                     Int16 kind = KindRing) {
        return FindShapes({inner, outer, kind, 6, includeNew, maximum}, host);
    }

    RecordingHost host;
};

TEST_F(SearchTest, FromTwoToThreeFindsOneRingThenThreePairsInSlotOrder) {
    EXPECT_EQ(Find(2, 3, 2), "4 solutions found.");
    EXPECT_EQ(host.lines,
              (Lines{"1: 1 ring (scaled by 1)", "2: 2 rings (scaled by 0.5, 0.5)",
                     "3: 2 rings (scaled by 0.4, 0.6)", "4: 2 rings (scaled by 0.25, 0.75)"}));
    EXPECT_EQ(host.statuses,
              (Lines{"Please wait... ", "Please wait... 1 solutions found.",
                     "Please wait... 2 solutions found.", "Please wait... 3 solutions found.",
                     "Please wait... 4 solutions found."}));
    EXPECT_EQ(host.renumbers, 1);
    EXPECT_EQ(SolutionCount, 4);
    EXPECT_EQ(ShapeName(2, 1), "4-4ring4.dat >NEW<");
    EXPECT_EQ(ShapeName(2, 2), "4-4ring5.dat >NEW<");
    // Both rings are scaled by 0.5: the chain starts at 4 * 0.5 = 2 and ends at 6 * 0.5 = 3.
    EXPECT_EQ(ScaledInner(2, 1), 2);
    EXPECT_EQ(ScaledOuter(2, 1), ScaledInner(2, 2));
    EXPECT_EQ(ScaledOuter(2, 2), 3);
    EXPECT_EQ(Solutions[2][1].Angle, 0);
}

TEST_F(SearchTest, NewShapesAndTheMaximumLimitTheChains) {
    // The same request gives four solutions with new shapes allowed, so each of those chains holds
    // at least one new shape.
    EXPECT_EQ(Find(2, 3, 2, false), "Sorry, no matching rings found.");
    EXPECT_TRUE(host.lines.empty());
    EXPECT_EQ(Find(2, 3, 2, false, KindCone), "Sorry, no matching cones found.");

    host.lines.clear();
    EXPECT_EQ(Find(2, 3, 1), "1 solutions found.");
    EXPECT_EQ(host.lines, (Lines{"1: 1 ring (scaled by 1)"}));
    EXPECT_EQ(host.yields, 0); // a search of one primitive never yields

    host.lines.clear();
    EXPECT_EQ(Find(2, 3, 1, true, KindCone), "1 solutions found.");
    EXPECT_EQ(host.lines, (Lines{"1: 1 cone (scaled by 1)"}));
}

TEST_F(SearchTest, ASolutionOfFewerPrimitivesFoundLaterGoesFirst) {
    // The first ring doubles the radius, so two of it go 1, 2, 4 with scales 1 and 2; the second
    // ring spans 1 to 4 alone and takes row 1.
    UseRings({{1, 2}, {1, 4}});
    EXPECT_EQ(Find(1, 4, 2), "2 solutions found.");
    EXPECT_EQ(host.lines, (Lines{"1: 1 ring (scaled by 1)", "2: 2 rings (scaled by 1, 2)"}));
    EXPECT_EQ(ShapeName(1, 1), FixedName("r1.dat").Text());
    EXPECT_FALSE(HasShape(1, 2));
}

TEST_F(SearchTest, TheMatchToleranceIsStrictAndAbsolute) {
    EXPECT_TRUE(SameRadius(3, 3.000009));
    EXPECT_FALSE(SameRadius(3, 3.00002));
    UseRings({{1, 3}});
    EXPECT_EQ(Find(1, 3.000009, 1), "1 solutions found.");
    EXPECT_EQ(Find(1, 3.00002, 1), "Sorry, no matching rings found.");

    // UseRings replaced the catalogue, so the default shapes have to be loaded again.
    SetUp();
    host.lines.clear();
    // The tolerance does not shrink with the radii: at scale 2E-06 an inner radius of 50 lands on
    // 0.0001, and a ring one unit wide ends only 0.000002 further out, which still matches.
    Find(0.0001, 0.0001, 1);
    EXPECT_TRUE(std::any_of(host.lines.begin(), host.lines.end(), [](const std::string& l) {
        return l.ends_with(": 1 ring (scaled by 2E-06)");
    }));
}

TEST_F(SearchTest, ScalesWithAtMostSixDecimalsInTheirTextAreUsable) {
    // The decimals are counted in the text, not the value: 1.5e-7 passes with one decimal before
    // its exponent, while 1.23456789e-7 has eight and fails.
    const std::pair<double, bool> cases[] = {
        {0.123456, true}, {0.1234567, false}, {2, true},         {0.6000000000000001, true},
        {2.0 / 3, false}, {1.5e-7, true},     {2e-5, true},      {1.23456789e-7, false},
        {123456.5, true}, {1e20, true},       {0.0000001, true}, {1.000001, true},
    };
    for (const auto& [scale, usable] : cases) {
        EXPECT_EQ(IsScaleUsable(scale), usable) << NumberText(scale);
    }
}

TEST_F(SearchTest, TheHundredSolutionLimitKeepsExactlyAHundred) {
    const std::string status = Find(1, 3, 4);
    EXPECT_EQ(status, "Too many results, 100 solutions found.");
    EXPECT_EQ(SolutionCount, 100);
    EXPECT_EQ(host.lines.size(), 100u);
    EXPECT_EQ(host.lines.back().substr(0, 5), "100: ");
    EXPECT_EQ(host.statuses.back(), "Please wait... 100 solutions found.");
    // Counts the filled slots of neighbouring rows; no row may hold fewer primitives than the one
    // above it.
    for (int row = 2; row <= 100; ++row) {
        int before = 0, here = 0;
        while (HasShape(row - 1, before + 1)) {
            ++before;
        }
        while (HasShape(row, here + 1)) {
            ++here;
        }
        EXPECT_LE(before, here) << "row " << row;
    }
}

TEST_F(SearchTest, AbortStopsAtTheNextYieldAndKeepsTheRows) {
    host.onYield = [](int yieldNumber) {
        if (yieldNumber == 200) {
            AbortSearch = true;
        }
    };
    const std::string status = Find(1, 3, 4);
    // Without a solution before the abort, the checks on kept rows would prove nothing.
    ASSERT_GT(SolutionCount, 0);
    EXPECT_LT(SolutionCount, 100);
    EXPECT_EQ(status, "Aborted, " + std::to_string(SolutionCount) + " solutions found.");
    EXPECT_EQ(host.lines.size(), static_cast<std::size_t>(SolutionCount));

    // Stopped before it finds anything, this search must also leave none of the earlier search's
    // rows.
    host.onYield = [](int) { AbortSearch = true; };
    EXPECT_EQ(Find(1, 100, 3), "Aborted, 0 solutions found.");
    EXPECT_FALSE(HasShape(1, 1));
}

TEST_F(SearchTest, AMaximumAboveTheChainWidthIsHeldToTen) {
    // Each ring doubles the radius, so 1024 takes ten rings and 2048 eleven, which a maximum of 12
    // would allow if it were not held to ten.
    UseRings({{1, 2}});
    EXPECT_EQ(Find(1, 2048, 12), "Sorry, no matching rings found.");
    EXPECT_EQ(Find(1, 1024, 12), "1 solutions found.");
    EXPECT_TRUE(HasShape(1, 10));
    EXPECT_EQ(ScaledOuter(1, 10), 1024);
}

} // namespace
} // namespace halvorn
