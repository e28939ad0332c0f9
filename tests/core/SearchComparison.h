// Runs the reference and the pruned search on the same request and compares
// everything each showed: the tests of the pruned search share it.
#pragma once

#include "core/ModuleRings.h"
#include "core/PrunedSearch.h"
#include "tests/support/RecordingHost.h"
#include "tests/support/SearchFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

namespace halvorn {

using testing::RecordingHost;
using testing::TableImage;
using testing::UseRings;
using Lines = std::vector<std::string>;

inline std::string Describe(const SearchRequest& r) {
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

inline Seen Run(Search search, const SearchRequest& r) {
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
inline std::string FirstDifference(const Lines& pruned, const Lines& reference) {
    const std::size_t common = std::min(pruned.size(), reference.size());
    for (std::size_t i = 0; i < common; ++i) {
        if (pruned[i] != reference[i]) {
            return "at " + std::to_string(i + 1) + ": pruned \"" + pruned[i] + "\", reference \"" +
                   reference[i] + "\"";
        }
    }
    if (pruned.size() != reference.size()) {
        return "pruned has " + std::to_string(pruned.size()) + ", reference " +
               std::to_string(reference.size());
    }
    return {};
}

// The pruned search with every cut built from its first candidate on.
inline std::string FindShapesEager(const SearchRequest& r, Host& host) {
    PrunedSearchCounters counters;
    return FindShapesPruned(r, host, counters, {0, true});
}

inline bool ExpectSameAs(const Seen& reference, Search search, const SearchRequest& r,
                         const char* name) {
    const Seen pruned = Run(search, r);
    const std::string what = std::string(name) + ", " + Describe(r);
    const std::string statuses = FirstDifference(pruned.statuses, reference.statuses);
    const std::string lines = FirstDifference(pruned.lines, reference.lines);
    const std::string table = FirstDifference(pruned.table, reference.table);
    EXPECT_EQ(pruned.final, reference.final) << what;
    EXPECT_EQ(statuses, "") << "status texts, " << what;
    EXPECT_EQ(lines, "") << "list lines, " << what;
    EXPECT_EQ(table, "") << "table rows, " << what;
    EXPECT_EQ(pruned.renumbers, reference.renumbers) << what;
    EXPECT_EQ(pruned.count, reference.count) << what;
    EXPECT_EQ(pruned.abortFlag, reference.abortFlag) << what;
    return pruned.final == reference.final && statuses.empty() && lines.empty() && table.empty() &&
           pruned.count == reference.count;
}

// Runs the reference search and the pruned one as the window runs it and with
// every cut at once; true when both showed everything the reference one
// showed.
inline bool ExpectSameAsReference(const SearchRequest& r) {
    const Seen reference = Run(FindShapes, r);
    const bool window = ExpectSameAs(reference, FindShapesPruned, r, "as the window runs it");
    return ExpectSameAs(reference, FindShapesEager, r, "every cut at once") && window;
}

inline void UseDefaultCatalogue() {
    ClearShapeCounts();
    InitDefaultShapes();
}

inline void UseShippedCatalogue() {
    RecordingHost host;
    LoadShapes(HALVORN_SHIPPED_CATALOGUE, host);
    ASSERT_TRUE(host.messages.empty());
    ASSERT_GT(ShapeCounts[KindRing][6], DefaultShapes);
}

// The seeded picks of the random catalogues and requests.
class SeededPicks {
public:
    explicit SeededPicks(std::uint32_t seed) : random_(seed) {}
    int Between(int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random_);
    }
    bool Chance(double p) { return std::bernoulli_distribution(p)(random_); }

private:
    std::mt19937 random_;
};

inline constexpr Int16 Ring = KindRing;
inline constexpr Int16 Cone = KindCone;
inline constexpr Int16 Full = FullCircle;

} // namespace halvorn
