// The pruned search: the search that the window and the command line run.
// For every catalogue and request it gives exactly what the reference
// search (FindShapes) gives - table rows, list lines and their positions,
// status texts, final text - but leaves out the descents below which no
// chain can match.
//
// Glossary
//   depth     the position in the chain under construction, 1 for its first
//             primitive; the walk descends one depth per primitive.
//   steps     primitives that a chain may still add below a radius.
//   candidate a catalogue entry tried at a radius. The walk first gives
//             the scales of all entries at once a quick test, and counts the
//             entries that this rules out along with the next one it tries
//             (or the last entry), so the count stays that of a walk one by
//             one; a yield due at an entry ruled out comes at the next one
//             counted.
//   cut       a test that drops a radius before the walk descends to it:
//             the growth bound, the closing radii, the closing chains, the
//             whole multiples and the dead states.
//   level k   of the closing radii and closing chains: the radii from which
//             at most k more steps reach the target.
//   schedule  when the deeper cuts are built (CutSchedule): only once the
//             work of the search so far outweighs what they cost.
//   yield     a call to Host::Yield, where the window handles its events
//             and an Abort takes effect.
//   pacer     what the builds of the cuts count their work on, so that they
//             too yield every few milliseconds (core/Pacer.h).
//   walk pacer what each walk, outward or from the centre, counts its
//             candidates on: it yields, looks at the clock, and gives the
//             walk an event where the schedule's next build falls due
//             (core/detail/WalkPacer.h); it holds the builds' pacer.
//   budget    the share of memory each table may take (CutSchedule.h); a
//             set that would outgrow it is not built.
//
// The schedule and the budgets change the speed, never the output: every
// cut only drops radii from which no chain can match, whenever it is built
// and however much of it is built.
//
// The pruned search yields to the window every 65,536 candidates, and
// sooner when 10 ms have passed, within the walk or within a build, where
// the reference search yields before each descent, so an Abort may stop it
// at another row than the reference search would have reached.
#pragma once

#include "core/Host.h"
#include "core/Search.h"

#include <cstdint>
#include <string>

namespace halvorn {

// What one search did, for the benchmark and the tests.
struct PrunedSearchCounters {
    std::int64_t descents = 0;   // depths entered below the first
    std::int64_t candidates = 0; // catalogue entries tried
    std::int64_t yields = 0;
    int closingSteps = 0;         // the most steps that the closing radii were built for
    std::int64_t closingWork = 0; // products or steps back worked out for them
};

// When the schedule builds the deeper cuts. The defaults suit the window;
// the tests build every cut from the first candidate on, so that the
// searches they compare pass through all of them.
struct PrunedSearchTuning {
    std::int64_t chainStart = 2000; // candidates tried before the closing chains start
    bool eager = false;             // each next level of them at once
};

std::string FindShapesPruned(const SearchRequest& request, Host& host);
std::string FindShapesPruned(const SearchRequest& request, Host& host,
                             PrunedSearchCounters& counters, const PrunedSearchTuning& tuning = {});

} // namespace halvorn
