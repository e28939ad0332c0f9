// A table of points for the closing chains: integers held as doubles,
// never 0, by their exact bits, each with the first level that found it.
#pragma once

#include "core/BitsTable.h"

namespace halvorn {

class PointLevels {
public:
    // False when the point was known. Levels count from 1.
    bool Insert(double point, int level);
    // 0 when the point is not known.
    int LevelOf(double point) const { return table_.Find(point); }
    void Clear() { table_.Clear(); }

private:
    // Doubling at half load, without a bound that memory would allow.
    BitsTable<int, 10, 40, 2> table_;
};

} // namespace halvorn
