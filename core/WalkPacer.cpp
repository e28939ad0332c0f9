#include "core/detail/WalkPacer.h"

#include "core/Search.h"

namespace halvorn::detail {

// The yields at fixed counts of candidates keep their place whatever the
// clock does; the Pacer adds the ones that candidates costing more than
// most (long texts of scales, look-ups in large sets) call for.
bool WalkPacer::Event(bool yieldNow) {
    if (yieldNow || candidates_ >= nextYield_) {
        nextYield_ = candidates_ + YieldEvery;
        ++yields_;
        host_.Yield();
        builds_.Restart();
    } else {
        builds_.Check();
    }
    nextCheck_ = candidates_ + CheckEvery;
    nextEvent_ = std::min(nextYield_, nextCheck_);
    return AbortSearch;
}

} // namespace halvorn::detail
