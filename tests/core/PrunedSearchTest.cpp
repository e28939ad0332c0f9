#include "tests/core/SearchComparison.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace halvorn {
namespace {

// Requests that the reference search finishes in well under a second:
// solutions of every length, the 100-solution limit, nothing found, chains
// that end just inside and just outside the tolerance.
const SearchRequest ListedRequests[] = {
    {2, 3, Ring, Full, true, 1},
    {2, 3, Ring, Full, true, 2},
    {2, 3, Ring, Full, false, 2},
    {2, 3, Ring, Full, true, 3},
    {2, 3, Ring, Full, true, 4},
    {2, 3, Cone, Full, true, 2},
    {2, 3, Cone, 2, true, 3},
    {1, 2, Ring, Full, true, 8},
    {7, 13, Ring, Full, true, 8},
    {1, 50, Ring, Full, true, 8},
    {1, 100, Ring, Full, true, 4},
    {1, 100, Ring, Full, true, 3},
    {1, 1000, Ring, Full, true, 3},
    {1, 1.9999, Ring, Full, true, 4},
    {3, 7.00003, Ring, Full, true, 4},
    {5, 17.3, Ring, Full, true, 4},
    {1.5, 4.5, Cone, 1, true, 3},
    {10, 20, Ring, 3, true, 3},
    {12.5, 13.5, Ring, 5, true, 6},
    {2, 5, Ring, 4, true, 5},
    {3, 4.5, Cone, Full, true, 7},
    {10, 11, Ring, Full, true, 8},
    {20, 30, Cone, Full, true, 5},
    {0.0001, 0.0001, Ring, Full, true, 1},
    {0.0001, 0.00015, Ring, Full, true, 2},
    {2, 3.000009, Ring, Full, true, 2},
    {2, 3.00002, Ring, Full, true, 2},
    {5, 3, Ring, Full, true, 3},
    {0, 0, Ring, Full, true, 3},
    {0, 1, Ring, Full, true, 3},
    {1, 2, Ring, Full, true, 12},
    {1, 2, Ring, Full, true, 0},
    {1, 2, Ring, 7, true, 3},
    {1, 2, 3, Full, true, 3},
    {1e300, 2e300, Ring, Full, true, 2},
    {1e200, 3e200, Ring, Full, true, 3},
    {1e300, 1.7976931348623157e308, Ring, Full, true, 3},
    {1e-300, 3e-300, Ring, Full, true, 3},
    {1e-320, 3e-320, Ring, Full, true, 3},
    {1e-320, 1e-320, Cone, Full, true, 1},
    {1e-320, 1, Ring, Full, true, 3},
};

// Requests far outside the radii of any part, as typed into the window
// ("1e999", "1e-320"): the reference search would walk every chain of eight.
TEST(PrunedSearchTest, EndsAtOnceOnRadiiBeyondAnyReach) {
    UseDefaultCatalogue();
    RecordingHost host;
    const double largest = std::numeric_limits<double>::max();
    EXPECT_EQ(FindShapesPruned({1, largest, Ring, Full, true, 8}, host),
              "Sorry, no matching rings found.");
    EXPECT_EQ(FindShapesPruned({1e-320, 1, Ring, Full, true, 8}, host),
              "Sorry, no matching rings found.");
    // Doubling seven times is exact at any magnitude; "1.28E+202", an eighth
    // scale, would have seven characters after its point.
    host.lines.clear();
    const std::string final = FindShapesPruned({1e200, 128e200, Ring, Full, true, 8}, host);
    ASSERT_GT(SolutionCount, 1);
    EXPECT_EQ(final, std::to_string(SolutionCount) + " solutions found.");
    EXPECT_EQ(host.lines.front(), "1: 7 rings (scaled by 1E+200, 2E+200, 4E+200, 8E+200, "
                                  "1.6E+201, 3.2E+201, 6.4E+201)");
    for (int row = 1; row <= SolutionCount; ++row) {
        int last = 1;
        while (HasShape(row, last + 1)) {
            EXPECT_EQ(ScaledOuter(row, last), ScaledInner(row, last + 1));
            ++last;
        }
        EXPECT_EQ(ScaledOuter(row, last), 128e200) << host.lines[static_cast<std::size_t>(row - 1)];
    }
}

TEST(PrunedSearchTest, GivesWhatTheReferenceSearchGivesOnTheDefaultCatalogue) {
    UseDefaultCatalogue();
    for (const SearchRequest& r : ListedRequests) {
        ExpectSameAsReference(r);
    }
}

TEST(PrunedSearchTest, GivesWhatTheReferenceSearchGivesOnTheShippedCatalogue) {
    UseShippedCatalogue();
    for (const SearchRequest& r : ListedRequests) {
        ExpectSameAsReference(r);
    }
    for (SearchRequest r : ListedRequests) {
        r.includeNew = false;
        ExpectSameAsReference(r);
    }
}

// A family of the shipped catalogue beyond the six, with its empty slots.
TEST(PrunedSearchTest, GivesWhatTheReferenceSearchGivesOnAHiResFamily) {
    UseShippedCatalogue();
    const Int16 family = FamilyFromName("48\\4-4");
    ASSERT_GT(family, AngleCount);
    const SearchRequest requests[] = {{1, 100, Ring, family, false, 4},
                                      {3, 7.00003, Ring, family, false, 4},
                                      {2, 3, Ring, family, true, 3},
                                      {1, 2, Ring, family, false, 5},
                                      {12.5, 13.5, Ring, family, false, 5}};
    for (const SearchRequest& r : requests) {
        ExpectSameAsReference(r);
    }
}

// Chains that need the largest growth at every step (1 -> 2^n by n
// doublings) and end at the very edge of the tolerance: the cuts must
// leave them alone.
TEST(PrunedSearchTest, KeepsChainsAtTheEdgeOfEveryCut) {
    UseRings({{3, 4}, {1, 2}, {2, 3}, {2, 1}, {3, 0}});
    const double targets[] = {256, 256.0000099, 255.9999901, 256.0000101, 255.9999899};
    for (double target : targets) {
        ExpectSameAsReference({1, target, Ring, Full, true, 8});
    }
    ExpectSameAsReference({1, 128.0000099, Ring, Full, true, 7});
    ExpectSameAsReference({0.75, 191.9999901, Ring, Full, true, 8});
    // Targets a few units in the last place either side of 256 +- 0.00001.
    for (double edge : {256 + MatchTolerance, 256 - MatchTolerance}) {
        double target = edge;
        for (int u = 0; u < 4; ++u) {
            target = std::nextafter(target, 0.0);
        }
        for (int u = 0; u < 9; ++u, target = std::nextafter(target, 1e9)) {
            ExpectSameAsReference({1, target, Ring, Full, true, 8});
        }
    }
    UseRings({{3, 4}, {1, 2}});
    ExpectSameAsReference({1, 1024, Ring, Full, true, 12});
    UseRings({{3, 4}, {1, 2}, {2, 3}, {2, 1}, {3, 0}});
    EXPECT_EQ(
        FindShapesPruned({1, 256.0000099, Ring, Full, true, 8}, *std::make_unique<RecordingHost>()),
        "1 solutions found.");
}

// Chains of ten steps, of two or three entries, whose roundings move their
// end farthest from the start times the product of the rounded ratios
// (1.6e-15 of it and more, above it and below, found by a search for
// them), from starts near 2^47, where every scale of them is usable: the
// closing radii and the last depth's window of ratios keep each of them.
TEST(PrunedSearchTest, KeepsChainsThatRoundingsPushToTheEdgeOfTheWindows) {
    struct EdgeChain {
        std::vector<testing::RingEntry> entries;
        double from;
        int steps[10]; // indices into the entries
    };
    const EdgeChain chains[] = {
        {{{4043, 4442}, {26476, 32676}}, 0x1.a86c5bd2fe3b6p+47, {0, 1, 0, 0, 0, 1, 1, 1, 1, 1}},
        {{{19433, 24759}, {28202, 29637}, {3834, 4533}}, 0x1.dc2d620ddcd98p+47, {0, 1, 0, 2, 2, 0, 2, 2, 2, 2}},
        {{{11647, 14508}, {22405, 23453}, {440, 673}}, 0x1.f8df545c74b04p+47, {0, 1, 1, 0, 0, 1, 1, 1, 1, 2}},
        {{{28452, 31668}, {31093, 32179}, {16646, 23894}}, 0x1.cda4c31ed951ap+47, {0, 0, 0, 1, 2, 0, 0, 0, 0, 2}},
    };
    for (const EdgeChain& chain : chains) {
        UseRings(chain.entries);
        double target = chain.from;
        for (const int step : chain.steps) {
            const testing::RingEntry& entry = chain.entries[static_cast<std::size_t>(step)];
            target = entry.outer * (target / entry.inner); // as the walk computes a step
        }
        ExpectSameAsReference({chain.from, target, Ring, Full, true, 10});
        EXPECT_GT(SolutionCount, 0) << chain.from << " -> " << target;
    }
}

// Radii at which the scales of some entries lie outside the range where
// the quick scale test decides alone (below 0.0002, where a short mantissa
// in exponent form is usable, or from 1e7 on) and those of others inside
// it, and radii at which all of them lie inside: chains through either
// kind of scale are kept.
TEST(PrunedSearchTest, KeepsChainsWhoseScalesLieEitherSideOfTheQuickRange) {
    UseRings({{1, 2}, {20000, 20001}, {3, 4}, {4, 5}, {30000, 7}});
    const SearchRequest requests[] = {
        {0.0004, 0.00040002, Ring, Full, true, 1}, // by 2E-08 beside 0.0004
        {0.0006, 0.00060003, Ring, Full, true, 3}, // by 3E-08 beside 0.0006
        {1, 2.0001, Ring, Full, true, 3},          // 1 -> 2 by 1, 2 -> 2.0001 by 0.0001
        {20000, 40002, Ring, Full, true, 3},       // by 20000 and 2: all inside
        {2e7, 2.5e7, Ring, Full, true, 2},         // by 5000000 beside 20000000
    };
    for (const SearchRequest& r : requests) {
        ExpectSameAsReference(r);
        EXPECT_GT(SolutionCount, 0) << r.innerRadius << " -> " << r.outerRadius;
    }
}

// The slowest requests of a sweep of ordinary radii and of radii near 1e100,
// with maxima at which the reference search ends in well under a second.
TEST(PrunedSearchTest, GivesWhatTheReferenceSearchGivesOnTheSlowestRequests) {
    UseShippedCatalogue();
    const SearchRequest shipped[] = {{25.3368, 172.4422608, Ring, Full, true, 4},
                                     {43.89, 108.93498, Cone, Full, true, 4},
                                     {9e99, 3.599991e100, Ring, Full, true, 5},
                                     {1.6e100, 1.221418374e101, Ring, 1, true, 4},
                                     {1.6e101, 3.957074e101, Ring, Full, false, 5},
                                     {1.1e-100, 3.6e-100, Ring, Full, true, 8},
                                     {42.84, 214.4026, Ring, 5, true, 4}};
    for (const SearchRequest& r : shipped) {
        ExpectSameAsReference(r);
    }
    UseDefaultCatalogue();
    const SearchRequest generated[] = {{12.474, 33.55518474, Cone, 2, true, 4},
                                       {9e99, 3.599991e100, Ring, Full, true, 5},
                                       {2.3e100, 1.53958569e101, Ring, 1, true, 4},
                                       {26.46, 75.929, Ring, 3, true, 4}};
    for (const SearchRequest& r : generated) {
        ExpectSameAsReference(r);
    }
}

// ---------------------------------------------------------------- schedule

// Rings from N to N + 1, and from 51 on to -(N + 1), so that signs flip and
// no radius outgrows the target: the first solution comes at once, the
// hundred-and-first only after millions of chains. The deeper levels of the
// closing chains do not pay while solutions come quickly, but once they
// stop coming they do, and they must then be built.
TEST(PrunedSearchTest, BuildsDeeperCutsOnceSolutionsStopComing) {
    std::vector<testing::RingEntry> entries;
    for (Int16 n = 1; n <= 500; ++n) {
        entries.push_back({n, static_cast<Int16>(n <= 50 ? n + 1 : -(n + 1))});
    }
    UseRings(entries);
    const SearchRequest request{16632, 16964.64, Ring, Full, true, 7};
    PrunedSearchCounters counters;
    RecordingHost host;
    EXPECT_EQ(FindShapesPruned(request, host, counters), "Too many results, 100 solutions found.");
    EXPECT_GE(counters.closingSteps, 4);
    EXPECT_EQ(host.lines.front(), "1: 1 ring (scaled by 332.64)");

    // Built from the first candidate on, every cut gives the same.
    RecordingHost eager;
    PrunedSearchCounters eagerCounters;
    FindShapesPruned(request, eager, eagerCounters, {0, true});
    EXPECT_EQ(FirstDifference(eager.lines, host.lines), "");
}

// ---------------------------------------------------------------- stopping

TEST(PrunedSearchTest, AbortAtAYieldStopsAtOnce) {
    UseShippedCatalogue();
    RecordingHost host;
    host.onYield = [](int) { AbortSearch = true; };
    PrunedSearchCounters counters;
    EXPECT_EQ(FindShapesPruned({3, 7.00003, Ring, Full, true, 8}, host, counters),
              "Aborted, 0 solutions found.");
    EXPECT_EQ(host.yields, 1);
    EXPECT_EQ(counters.yields, 1);
    counters = {};
    EXPECT_EQ(host.statuses, Lines{"Please wait... "});
    EXPECT_EQ(host.renumbers, 1);

    // Without the abort the same search yields again and again.
    RecordingHost patient;
    EXPECT_EQ(FindShapesPruned({3, 7.00003, Ring, Full, true, 8}, patient, counters),
              "Sorry, no matching rings found.");
    EXPECT_GT(patient.yields, 3);
    EXPECT_EQ(counters.yields, patient.yields);
}

// A host that presses Abort while the third solution is being shown.
class AbortingHost : public RecordingHost {
public:
    void InsertResult(std::string_view result, Int16 position) override {
        RecordingHost::InsertResult(result, position);
        if (lines.size() == 3) {
            AbortSearch = true;
        }
    }
};

TEST(PrunedSearchTest, AbortKeepsTheSolutionsShownSoFar) {
    UseDefaultCatalogue();
    AbortingHost host;
    EXPECT_EQ(FindShapesPruned({2, 3, Ring, Full, true, 2}, host), "Aborted, 3 solutions found.");
    EXPECT_EQ(SolutionCount, 3);
    EXPECT_EQ(host.lines, (Lines{"1: 1 ring (scaled by 1)", "2: 2 rings (scaled by 0.5, 0.5)",
                                 "3: 2 rings (scaled by 0.4, 0.6)"}));
}

} // namespace
} // namespace halvorn
