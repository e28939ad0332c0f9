// How the walks of the search stay responsive; private to core. A walk
// counts its candidates on a WalkPacer, which yields to the host every
// YieldEvery of them and, looking at the clock every CheckEvery, sooner when
// its Pacer finds that Pacer::YieldInterval has passed since the last
// yield. A walk may ask for an event of its own at a later count (a build
// that falls due) and have a yield at it.
#pragma once

#include "core/Host.h"
#include "core/Pacer.h"

#include <algorithm>
#include <cstdint>

namespace halvorn::detail {

class WalkPacer {
public:
    // Candidates between two yields, and between two looks at the clock.
    static constexpr std::int64_t YieldEvery = 1 << 16;
    static constexpr std::int64_t CheckEvery = 1 << 12;

    // Counts candidates in `candidates` and yields in `yields`, which the
    // builds' Pacer counts its own yields in too.
    WalkPacer(Host& host, std::int64_t& candidates, std::int64_t& yields,
              Pacer::Clock::duration interval = Pacer::YieldInterval)
        : host_(host), candidates_(candidates), yields_(yields), builds_(host, yields, interval) {}

    // Counts `tried` candidates; true when an event is due, at which the
    // walk is to call Event.
    bool Count(std::int64_t tried = 1) {
        candidates_ += tried;
        return candidates_ >= nextEvent_;
    }
    // Yields when a yield is due or `yieldNow`, else looks at the clock;
    // true when the search was aborted, at this or an earlier yield.
    bool Event(bool yieldNow = false);
    // An event also at the count `candidate`, if that comes before the next
    // one; after every event the walk asks again.
    void AlsoAt(std::int64_t candidate) { nextEvent_ = std::min(nextEvent_, candidate); }
    // What the walk's builds count their work on.
    Pacer& Builds() { return builds_; }

private:
    Host& host_;
    std::int64_t& candidates_;
    std::int64_t& yields_;
    Pacer builds_;
    std::int64_t nextYield_ = YieldEvery;
    std::int64_t nextCheck_ = CheckEvery;
    std::int64_t nextEvent_ = CheckEvery;
};

} // namespace halvorn::detail
