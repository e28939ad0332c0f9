/*
 * Claims the point's cell in the table; a null cell means refusal, and a nonzero level is never
 * overwritten.
 */
#include "core/PointLevels.h"

namespace halvorn {

bool PointLevels::Insert(double point, int level) {
    Pacer idle;
    return Insert(point, level, idle);
}

bool PointLevels::Insert(double point, int level, Pacer& pacer) {
    int* held = table_.Claim(point, pacer);
    if (held == nullptr || *held != 0) {
        return false;
    }
    *held = level;
    return true;
}

} // namespace halvorn
