#include "core/FastSearch.h"
#include "core/ModuleRings.h"
#include "tests/support/RecordingHost.h"
#include "tests/support/SearchFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace halvorn {
namespace {

using testing::RecordingHost;
using testing::TableImage;
using testing::UseRings;
using Lines = std::vector<std::string>;

std::string Describe(const SearchRequest& r) {
    char text[160];
    std::snprintf(text, sizeof text, "inner %.17g outer %.17g kind %d angle %d new %d max %d",
                  r.innerRadius, r.outerRadius, r.kind, r.angle, r.includeNew, r.maximum);
    return text;
}

// What a search leaves for the user and for the reports.
struct Seen {
    std::string final;
    Lines statuses;
    Lines lines;
    int renumbers = 0;
    Int16 count = 0;
    bool abortFlag = false;
    Lines table;
};

using Search = std::string (*)(const SearchRequest&, Host&);

Seen Run(Search search, const SearchRequest& r) {
    RecordingHost host;
    Seen seen;
    seen.final = search(r, host);
    seen.statuses = host.statuses;
    seen.lines = host.lines;
    seen.renumbers = host.renumbers;
    seen.count = SolutionCount;
    seen.abortFlag = AbortSearch;
    seen.table = TableImage();
    EXPECT_TRUE(host.messages.empty());
    return seen;
}

// Where two sequences first differ, for a short failure message; empty
// when they are equal.
std::string FirstDifference(const Lines& fast, const Lines& literal) {
    const std::size_t common = std::min(fast.size(), literal.size());
    for (std::size_t i = 0; i < common; ++i) {
        if (fast[i] != literal[i]) {
            return "at " + std::to_string(i + 1) + ": fast \"" + fast[i] + "\", literal \"" +
                   literal[i] + "\"";
        }
    }
    if (fast.size() != literal.size()) {
        return "fast has " + std::to_string(fast.size()) + ", literal " +
               std::to_string(literal.size());
    }
    return {};
}

// Runs both searches; true when the fast one showed everything the literal
// one showed.
bool ExpectSameAsLiteral(const SearchRequest& r) {
    const Seen literal = Run(FindShapes, r);
    const Seen fast = Run(FindShapesFast, r);
    const std::string what = Describe(r);
    const std::string statuses = FirstDifference(fast.statuses, literal.statuses);
    const std::string lines = FirstDifference(fast.lines, literal.lines);
    const std::string table = FirstDifference(fast.table, literal.table);
    EXPECT_EQ(fast.final, literal.final) << what;
    EXPECT_EQ(statuses, "") << "status texts, " << what;
    EXPECT_EQ(lines, "") << "list lines, " << what;
    EXPECT_EQ(table, "") << "table rows, " << what;
    EXPECT_EQ(fast.renumbers, literal.renumbers) << what;
    EXPECT_EQ(fast.count, literal.count) << what;
    EXPECT_EQ(fast.abortFlag, literal.abortFlag) << what;
    return fast.final == literal.final && statuses.empty() && lines.empty() && table.empty() &&
           fast.count == literal.count;
}

void UseDefaultCatalogue() {
    ClearShapeCounts();
    InitDefaultShapes();
}

void UseShippedCatalogue() {
    RecordingHost host;
    LoadShapes(HALVORN_SHIPPED_CATALOGUE, host);
    ASSERT_TRUE(host.messages.empty());
    ASSERT_GT(ShapeCounts[KindRing][6], DefaultShapes);
}

constexpr Int16 Ring = KindRing;
constexpr Int16 Cone = KindCone;
constexpr Int16 Full = 6;

// Requests that the literal search finishes in well under a second:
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
// ("1e999", "1e-320"): the literal search would walk every chain of eight.
TEST(FastSearchTest, EndsAtOnceOnRadiiBeyondAnyReach) {
    UseDefaultCatalogue();
    RecordingHost host;
    const double largest = std::numeric_limits<double>::max();
    EXPECT_EQ(FindShapesFast({1, largest, Ring, Full, true, 8}, host),
              "Sorry, no matching rings found.");
    EXPECT_EQ(FindShapesFast({1e-320, 1, Ring, Full, true, 8}, host),
              "Sorry, no matching rings found.");
    // Doubling seven times is exact at any magnitude; "1.28E+202", an eighth
    // scale, would have seven characters after its point.
    host.lines.clear();
    const std::string final = FindShapesFast({1e200, 128e200, Ring, Full, true, 8}, host);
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
        EXPECT_EQ(ScaledOuter(row, last), 128e200) << host.lines[row - 1];
    }
}

TEST(FastSearchTest, GivesWhatTheLiteralSearchGivesOnTheDefaultCatalogue) {
    UseDefaultCatalogue();
    for (const SearchRequest& r : ListedRequests) {
        ExpectSameAsLiteral(r);
    }
}

TEST(FastSearchTest, GivesWhatTheLiteralSearchGivesOnTheShippedCatalogue) {
    UseShippedCatalogue();
    for (const SearchRequest& r : ListedRequests) {
        ExpectSameAsLiteral(r);
    }
    for (SearchRequest r : ListedRequests) {
        r.includeNew = false;
        ExpectSameAsLiteral(r);
    }
}

// Chains that need the largest growth at every step (1 -> 2^n by n
// doublings) and end at the very edge of the tolerance: the cuts must
// leave them alone.
TEST(FastSearchTest, KeepsChainsAtTheEdgeOfEveryCut) {
    UseRings({{3, 4}, {1, 2}, {2, 3}, {2, 1}, {3, 0}});
    const double targets[] = {256, 256.0000099, 255.9999901, 256.0000101, 255.9999899};
    for (double target : targets) {
        ExpectSameAsLiteral({1, target, Ring, Full, true, 8});
    }
    ExpectSameAsLiteral({1, 128.0000099, Ring, Full, true, 7});
    ExpectSameAsLiteral({0.75, 191.9999901, Ring, Full, true, 8});
    // Targets a few units in the last place either side of 256 +- 0.00001.
    for (double edge : {256 + MatchTolerance, 256 - MatchTolerance}) {
        double target = edge;
        for (int u = 0; u < 4; ++u) {
            target = std::nextafter(target, 0.0);
        }
        for (int u = 0; u < 9; ++u, target = std::nextafter(target, 1e9)) {
            ExpectSameAsLiteral({1, target, Ring, Full, true, 8});
        }
    }
    UseRings({{3, 4}, {1, 2}});
    ExpectSameAsLiteral({1, 1024, Ring, Full, true, 12});
    UseRings({{3, 4}, {1, 2}, {2, 3}, {2, 1}, {3, 0}});
    EXPECT_EQ(
        FindShapesFast({1, 256.0000099, Ring, Full, true, 8}, *std::make_unique<RecordingHost>()),
        "1 solutions found.");
}

// ---------------------------------------------------------------- random catalogues

class RandomCatalogue {
public:
    explicit RandomCatalogue(std::uint32_t seed) : random_(seed) {}

    // Fills ring "4-4" with `size` entries: radii of every sign, zero outer
    // radii, repeated entries, some of them new.
    void Fill(int size) {
        for (int slot = 1; slot <= size; ++slot) {
            ShapeRecord& record = Shapes[Ring][Full][slot];
            if (slot > 1 && Chance(0.15)) {
                record = Shapes[Ring][Full][Between(1, slot - 1)];
                continue;
            }
            const int inner = Chance(0.8) ? Between(1, 50) : Between(51, 2000);
            int outer = inner + Between(1, std::max(1, inner));
            if (Chance(0.1)) {
                outer = Between(-inner, inner);
            } else if (Chance(0.05)) {
                outer = 0;
            }
            record = {FixedName("r" + std::to_string(inner) + "-" + std::to_string(outer) + ".dat"),
                      Chance(0.2), static_cast<Int16>(inner), static_cast<Int16>(outer)};
        }
        ShapeCounts[Ring][Full] = static_cast<Int16>(size);
    }

    // A request whose target is where a random chain of the catalogue ends,
    // computed as the search computes it, sometimes moved a little so that
    // it lands just inside or just outside the tolerance.
    SearchRequest MakeRequest(Int16 maximum) {
        const double starts[] = {1, 2, 1.5, 0.5, 3, 10, 0.25, 7.2, 0.125, 4.75};
        const double inner = starts[Between(0, 9)];
        double radius = inner;
        const int length = Between(1, maximum);
        for (int step = 0; step < length; ++step) {
            const ShapeRecord& record = Shapes[Ring][Full][Between(1, ShapeCounts[Ring][Full])];
            const double scale = radius / record.Inner;
            if (IsScaleUsable(scale)) {
                radius = record.Outer * scale;
            }
        }
        const double nudges[] = {0, 0, 0, 0.9e-5, -0.9e-5, 1.1e-5, -1.1e-5, 0.3};
        return {inner, radius + nudges[Between(0, 7)], Ring, Full, Chance(0.7), maximum};
    }

    int Between(int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random_);
    }
    bool Chance(double p) { return std::bernoulli_distribution(p)(random_); }

private:
    std::mt19937 random_;
};

TEST(FastSearchTest, GivesWhatTheLiteralSearchGivesOnRandomCatalogues) {
    // Larger catalogues with shorter chains, so that the literal search
    // stays quick.
    struct Shape {
        int size;
        Int16 maximum;
        int catalogues;
    };
    const Shape shapes[] = {{6, 8, 12}, {20, 5, 12}, {60, 4, 10}, {200, 3, 8}, {500, 2, 6}};
    std::uint32_t seed = 1;
    int found = 0;
    for (const Shape& shape : shapes) {
        for (int c = 0; c < shape.catalogues; ++c) {
            RandomCatalogue catalogue(seed++);
            catalogue.Fill(shape.size);
            for (int k = 0; k < 6; ++k) {
                const SearchRequest r = catalogue.MakeRequest(shape.maximum);
                SCOPED_TRACE("seed " + std::to_string(seed - 1));
                if (!ExpectSameAsLiteral(r)) {
                    return;
                }
                found += SolutionCount > 0 ? 1 : 0;
            }
        }
    }
    EXPECT_GT(found, 100); // the requests do reach their targets
}

// ---------------------------------------------------------------- stopping

TEST(FastSearchTest, AbortAtAYieldStopsAtOnce) {
    UseShippedCatalogue();
    RecordingHost host;
    host.onYield = [](int) { AbortSearch = true; };
    FastSearchCounters counters;
    EXPECT_EQ(FindShapesFast({3, 7.00003, Ring, Full, true, 8}, host, counters),
              "Aborted, 0 solutions found.");
    EXPECT_EQ(host.yields, 1);
    EXPECT_EQ(counters.yields, 1);
    counters = {};
    EXPECT_EQ(host.statuses, Lines{"Please wait... "});
    EXPECT_EQ(host.renumbers, 1);

    // Without the abort the same search yields again and again.
    RecordingHost patient;
    EXPECT_EQ(FindShapesFast({3, 7.00003, Ring, Full, true, 8}, patient, counters),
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

TEST(FastSearchTest, AbortKeepsTheSolutionsShownSoFar) {
    UseDefaultCatalogue();
    AbortingHost host;
    EXPECT_EQ(FindShapesFast({2, 3, Ring, Full, true, 2}, host), "Aborted, 3 solutions found.");
    EXPECT_EQ(SolutionCount, 3);
    EXPECT_EQ(host.lines, (Lines{"1: 1 ring (scaled by 1)", "2: 2 rings (scaled by 0.5, 0.5)",
                                 "3: 2 rings (scaled by 0.4, 0.6)"}));
}

} // namespace
} // namespace halvorn
