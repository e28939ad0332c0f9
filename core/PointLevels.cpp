#include "core/PointLevels.h"

namespace halvorn {

bool PointLevels::Insert(double point, int level) {
    int* held = table_.Claim(point);
    if (held == nullptr || *held != 0) {
        return false;
    }
    *held = level;
    return true;
}

} // namespace halvorn
