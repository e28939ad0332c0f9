// Runs the literal and the pruned search on the same request and compares
// everything each showed: the tests of the pruned search share it.
#pragma once

#include "core/FastSearch.h"
#include "core/ModuleRings.h"
#include "tests/support/RecordingHost.h"
#include "tests/support/SearchFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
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
inline std::string FirstDifference(const Lines& fast, const Lines& literal) {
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

// The pruned search with every cut built from its first candidate on.
inline std::string FindShapesEager(const SearchRequest& r, Host& host) {
    FastSearchCounters counters;
    return FindShapesFast(r, host, counters, {0, true});
}

inline bool ExpectSameAs(const Seen& literal, Search search, const SearchRequest& r,
                         const char* name) {
    const Seen fast = Run(search, r);
    const std::string what = std::string(name) + ", " + Describe(r);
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

// Runs the literal search and the pruned one as the window runs it and with
// every cut at once; true when both showed everything the literal one
// showed.
inline bool ExpectSameAsLiteral(const SearchRequest& r) {
    const Seen literal = Run(FindShapes, r);
    const bool window = ExpectSameAs(literal, FindShapesFast, r, "as the window runs it");
    return ExpectSameAs(literal, FindShapesEager, r, "every cut at once") && window;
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

inline constexpr Int16 Ring = KindRing;
inline constexpr Int16 Cone = KindCone;
inline constexpr Int16 Full = 6;

} // namespace halvorn
