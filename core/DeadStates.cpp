#include "core/DeadStates.h"

#include <algorithm>

namespace halvorn {

bool DeadStates::IsDead(double radius, int steps) const {
    const int held = table_.Find(radius);
    return held != 0 && held >= steps;
}

void DeadStates::MarkDead(double radius, int steps) {
    if (int* held = table_.Claim(radius)) {
        *held = std::max(*held, steps);
    }
}

} // namespace halvorn
