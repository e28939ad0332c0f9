/*
 * Looks at the clock, yields once the interval has passed and returns AbortSearch; without a host,
 * always false.
 */
#include "core/Pacer.h"

#include "core/Search.h"

namespace halvorn {

bool Pacer::Check() {
    pending_ = 0;
    if (host_ == nullptr) {
        return false;
    }
    const Clock::time_point now = Clock::now();
    if (now - last_ >= interval_) {
        last_ = now;
        ++*yields_;
        host_->Yield();
    }
    return AbortSearch;
}

} // namespace halvorn
