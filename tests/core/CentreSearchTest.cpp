// Chains from the centre (inner radius 0): worked from the outer radius
// inward, closed by a centre piece and stored with it first; the reference
// search and the pruned one alike.
#include "core/CentreSearch.h"
#include "core/ModuleRings.h"
#include "core/PrunedSearch.h"
#include "tests/support/RecordingHost.h"
#include "tests/support/SearchFixtures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace halvorn {
namespace {

using testing::RecordingHost;
using testing::UseRings;
using Lines = std::vector<std::string>;

using Search = std::string (*)(const SearchRequest&, Host&);

std::string Pruned(const SearchRequest& request, Host& host) {
    return FindShapesPruned(request, host);
}

struct Named {
    const char* name;
    Search search;
};
const Named Searches[] = {{"reference", FindShapes}, {"pruned", Pruned}};

// Rings 4-4: r1 from 1 to 2, r2 from 2 to 3; one disc from 0 to 1.
void UseTwoRingsAndADisc(bool discIsNew = false) {
    ClearShapeCounts();
    InitDefaultShapes();
    UseRings({{1, 2}, {2, 3}});
    CentrePieces[KindRing][6][1] = {FixedName("disc.dat"), discIsNew, 0, 1};
    CentreCounts[KindRing][6] = 1;
}

SearchRequest FromCentre(double outer, Int16 maximum, Int16 decimals = MaxScaleDecimals) {
    SearchRequest request{0, outer, KindRing, 6, false, maximum};
    request.decimals = decimals;
    return request;
}

// From 3 inward: the disc alone (scale 3); r1 scaled 1.5 reaches 1.5, r2
// scaled 1 reaches 2, and so on; 2 / 3 is no usable scale.
TEST(CentreSearchTest, ChainsEndAtTheCentrePieceWhichComesFirst) {
    for (const Named& s : Searches) {
        UseTwoRingsAndADisc();
        RecordingHost host;
        EXPECT_EQ(s.search(FromCentre(3, 3), host), "6 solutions found.") << s.name;
        EXPECT_EQ(host.lines,
                  (Lines{"1: 1 ring (scaled by 3)", "2: 2 rings (scaled by 1.5, 1.5)",
                         "3: 2 rings (scaled by 2, 1)", "4: 3 rings (scaled by 0.75, 0.75, 1.5)",
                         "5: 3 rings (scaled by 1, 0.5, 1.5)", "6: 3 rings (scaled by 1, 1, 1)"}))
            << s.name;
        EXPECT_EQ(ShapeName(5, 1), FixedName("disc.dat").Text()) << s.name;
        EXPECT_EQ(ShapeName(5, 2), FixedName("r2.dat").Text()) << s.name;
        EXPECT_EQ(ShapeName(5, 3), FixedName("r1.dat").Text()) << s.name;
        EXPECT_EQ(ScaledInner(5, 1), 0) << s.name;
        EXPECT_EQ(ScaledOuter(5, 1), ScaledInner(5, 2)) << s.name;
        EXPECT_EQ(ScaledOuter(5, 2), ScaledInner(5, 3)) << s.name;
        EXPECT_EQ(ScaledOuter(5, 3), 3) << s.name;
    }
}

TEST(CentreSearchTest, TheDecimalBudgetAndTheMaximumHoldForEveryPiece) {
    for (const Named& s : Searches) {
        UseTwoRingsAndADisc();
        RecordingHost host;
        EXPECT_EQ(s.search(FromCentre(3, 3, 0), host), "3 solutions found.") << s.name;
        EXPECT_EQ(host.lines, (Lines{"1: 1 ring (scaled by 3)", "2: 2 rings (scaled by 2, 1)",
                                     "3: 3 rings (scaled by 1, 1, 1)"}))
            << s.name;
        RecordingHost one;
        EXPECT_EQ(s.search(FromCentre(2.5, 1), one), "1 solutions found.") << s.name;
        RecordingHost none;
        EXPECT_EQ(s.search(FromCentre(2.5, 1, 0), none), "Sorry, no matching rings found.")
            << s.name;
    }
}

TEST(CentreSearchTest, AFamilyWithoutAUsableCentrePieceFindsNothing) {
    for (const Named& s : Searches) {
        UseTwoRingsAndADisc(true);
        RecordingHost host;
        EXPECT_EQ(s.search(FromCentre(3, 3), host), "Sorry, no matching rings found.") << s.name;
        SearchRequest withNew = FromCentre(3, 3);
        withNew.includeNew = true;
        EXPECT_EQ(s.search(withNew, host), "6 solutions found.") << s.name;
        CentreCounts[KindRing][6] = 0;
        EXPECT_EQ(s.search(withNew, host), "Sorry, no matching rings found.") << s.name;
        SearchRequest cones = withNew;
        cones.kind = KindCone;
        s.search(cones, host);
        ASSERT_GT(SolutionCount, 0) << s.name;
        for (int row = 1; row <= SolutionCount; ++row) {
            EXPECT_EQ(ShapeName(row, 1), "4-4con0.dat  >NEW<") << s.name << " row " << row;
        }
    }
}

// Without a centre piece in use no chain can close, and the pruned walk
// tries no candidate, where the reference one walks every chain of usable
// scales (thousands here).
TEST(CentreSearchTest, ThePrunedWalkTriesNothingWithoutACentrePieceInUse) {
    ClearShapeCounts();
    InitDefaultShapes();
    UseRings({{1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 6}, {1, 3}, {2, 5}, {1, 4}});
    CentrePieces[KindRing][6][1] = {FixedName("disc.dat"), true, 0, 1};
    CentreCounts[KindRing][6] = 1;
    const SearchRequest request = FromCentre(120, 6);
    RecordingHost reference;
    const std::string referenceFinal = FindShapes(request, reference);
    RecordingHost pruned;
    PrunedSearchCounters counters;
    EXPECT_EQ(FindShapesPruned(request, pruned, counters), referenceFinal);
    EXPECT_EQ(referenceFinal, "Sorry, no matching rings found.");
    EXPECT_EQ(pruned.statuses, reference.statuses);
    EXPECT_GT(reference.yields, 1000);
    EXPECT_EQ(counters.candidates, 0);
}

// Outer * (target / Outer) may miss a large target by more than the match
// tolerance; such a chain does not end at the target.
TEST(CentreSearchTest, TheOutermostPrimitiveEndsWithinTheToleranceOfTheTarget) {
    for (const Named& s : Searches) {
        UseTwoRingsAndADisc();
        CentrePieces[KindRing][6][1].Outer = 3;
        RecordingHost missed;
        // 3 * (530983222641822.8 / 3) misses it by 1/16.
        EXPECT_EQ(s.search(FromCentre(530983222641822.8, 1), missed),
                  "Sorry, no matching rings found.")
            << s.name;
        RecordingHost met;
        EXPECT_EQ(s.search(FromCentre(530983222641822, 1), met), "1 solutions found.") << s.name;
        EXPECT_EQ(met.lines, (Lines{"1: 1 ring (scaled by 176994407547274)"})) << s.name;
    }
}

// With the generated rings and disc, from the centre out to 12 there are
// more than 10,000 chains of up to six: both searches keep exactly the
// limit, in the same order, and say so as for 100.
TEST(CentreSearchTest, TheLimitOfTenThousandEndsTheSearchAsTheHundredDoes) {
    ClearShapeCounts();
    InitDefaultShapes();
    SearchRequest request = FromCentre(12, 6);
    request.includeNew = true;
    for (const Int16 limit : {Int16{MaxSolutions}, Int16{SolutionCapacity}}) {
        request.limit = limit;
        Lines first;
        for (const Named& s : Searches) {
            RecordingHost host;
            EXPECT_EQ(s.search(request, host),
                      "Too many results, " + std::to_string(limit) + " solutions found.")
                << s.name;
            EXPECT_EQ(host.lines.size(), static_cast<std::size_t>(limit)) << s.name;
            EXPECT_EQ(host.statuses.back(),
                      "Please wait... " + std::to_string(limit) + " solutions found.")
                << s.name;
            if (first.empty()) {
                first = host.lines;
            }
            EXPECT_EQ(host.lines, first) << s.name;
        }
    }
}

} // namespace
} // namespace halvorn
