// The walks' pacer: yields at fixed counts of candidates whatever the
// clock does, at every look at the clock once the time between yields has
// passed, at once when asked, at an event asked for by the walk when it
// comes first, and reports an Abort at the yield where it is pressed.
#include "core/Search.h"
#include "core/detail/WalkPacer.h"
#include "tests/support/RecordingHost.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <vector>

namespace halvorn {
namespace {

using detail::WalkPacer;
using testing::RecordingHost;

constexpr std::int64_t Yield = WalkPacer::YieldEvery;
constexpr std::int64_t Check = WalkPacer::CheckEvery;

struct PacingCase {
    const char* name;
    Pacer::Clock::duration interval;
    std::int64_t alsoAt;                // an event the walk asks for; 0 for none
    bool yieldAtAlsoAt;                 // and a yield at it
    std::int64_t count;                 // candidates counted one by one
    std::vector<std::int64_t> yieldsAt; // the counts at which it yields
};

// Abort is a global, which a search stopped elsewhere may have left set.
class WalkPacing : public ::testing::Test {
protected:
    void SetUp() override { AbortSearch = false; }
    void TearDown() override { AbortSearch = false; }
};

TEST_F(WalkPacing, YieldsAtTheCountsThatTheRuleAndTheClockGive) {
    constexpr auto Never = std::chrono::hours(24);
    constexpr auto Always = Pacer::Clock::duration::zero();
    const std::vector<PacingCase> cases{
        {"by count alone", Never, 0, false, 3 * Yield + 5, {Yield, 2 * Yield, 3 * Yield}},
        {"at every look at the clock",
         Always,
         0,
         false,
         3 * Check + 1,
         {Check, 2 * Check, 3 * Check}},
        // An event asked for comes before the next look at the clock, and
        // the yield at it puts the next yield a whole interval on.
        {"a yield asked for", Never, 100, true, 2 * Yield, {100, Yield + 100}},
        // An event without a yield only looks at the clock.
        {"an event asked for", Never, 100, false, Yield, {Yield}},
        // One asked for after the next yield changes nothing.
        {"an event asked for later",
         Never,
         Yield + Check + 7,
         false,
         2 * Yield,
         {Yield, 2 * Yield}},
    };
    for (const PacingCase& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingHost host;
        std::int64_t candidates = 0;
        std::int64_t yields = 0;
        std::vector<std::int64_t> at;
        std::vector<std::int64_t> events;
        host.onYield = [&](int) { at.push_back(candidates); };
        WalkPacer pacer(host, candidates, yields, c.interval);
        if (c.alsoAt != 0) {
            pacer.AlsoAt(c.alsoAt);
        }
        for (std::int64_t i = 0; i < c.count; ++i) {
            if (pacer.Count()) {
                events.push_back(candidates);
                EXPECT_FALSE(pacer.Event(c.yieldAtAlsoAt && candidates == c.alsoAt));
            }
        }
        EXPECT_EQ(candidates, c.count);
        EXPECT_EQ(at, c.yieldsAt);
        EXPECT_EQ(yields, host.yields);
        // Never an event later than a look at the clock is due.
        std::int64_t last = 0;
        for (const std::int64_t e : events) {
            EXPECT_LE(e - last, Check) << e;
            last = e;
        }
    }
}

TEST_F(WalkPacing, CountsCandidatesInBulkAndReportsAnAbortAtTheYield) {
    RecordingHost host;
    host.onYield = [](int) { AbortSearch = true; };
    std::int64_t candidates = 0;
    std::int64_t yields = 0;
    WalkPacer pacer(host, candidates, yields, std::chrono::hours(24));
    EXPECT_FALSE(pacer.Count(Check - 1));
    EXPECT_FALSE(pacer.Count(0));
    ASSERT_TRUE(pacer.Count(Yield));
    EXPECT_TRUE(pacer.Event());
    EXPECT_EQ(host.yields, 1);
    EXPECT_EQ(yields, 1);
}

} // namespace
} // namespace halvorn
