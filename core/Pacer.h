// How the long builds of the pruned search stay responsive: they count
// their work on a Pacer, which now and then looks at the clock and yields to
// the host once YieldInterval has passed since the last yield, so that the
// window handles its events (Abort, Close, repaints) at least every few
// milliseconds, however long the build. A build that learns of an Abort
// stops at once and reports that it built nothing.
#pragma once

#include "core/Host.h"

#include <chrono>
#include <cstdint>

namespace halvorn {

class Pacer {
public:
    using Clock = std::chrono::steady_clock;
    // Far below the 50 ms that a user notices, far above the cost of a yield.
    static constexpr Clock::duration YieldInterval = std::chrono::milliseconds(10);
    // Units of work (a product, a point, a window: tens of nanoseconds each)
    // between two looks at the clock.
    static constexpr std::int64_t CheckEvery = 1024;

    // A pacer that never yields and never stops, for builds outside a search.
    Pacer() = default;
    // Counts its yields in `yields`; yields at most every `interval`.
    Pacer(Host& host, std::int64_t& yields, Clock::duration interval = YieldInterval)
        : host_(&host), yields_(&yields), interval_(interval), last_(Clock::now()) {}

    // Counts `work` units; true when the search was aborted, at this or an
    // earlier yield.
    bool Step(std::int64_t work = 1) {
        pending_ += work;
        return pending_ >= CheckEvery && Check();
    }
    // Yields if it is time to; true when the search was aborted.
    bool Check();
    // The host was just given its events elsewhere.
    void Restart() {
        last_ = Clock::now();
        pending_ = 0;
    }

private:
    Host* host_ = nullptr;
    std::int64_t* yields_ = nullptr;
    Clock::duration interval_ = YieldInterval;
    Clock::time_point last_{};
    std::int64_t pending_ = 0;
};

} // namespace halvorn
