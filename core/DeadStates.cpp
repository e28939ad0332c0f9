/*
 * Marks for one radius merge into their largest step count, which lookups compare against.
 */
#include "core/DeadStates.h"

#include <algorithm>

namespace halvorn {

bool DeadStates::IsDead(double radius, int steps) const {
    const int held = table_.Find(radius);
    // A held 5 covers 3 steps but not 6; a held 0 never counts as dead.
    return held != 0 && held >= steps;
}

void DeadStates::MarkDead(double radius, int steps) {
    Pacer idle;
    MarkDead(radius, steps, idle);
}

void DeadStates::MarkDead(double radius, int steps, Pacer& pacer) {
    if (int* held = table_.Claim(radius, pacer)) {
        *held = std::max(*held, steps);
    }
}

} // namespace halvorn
