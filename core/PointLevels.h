// A table of points for the closing chains: integers held as doubles,
// never 0, by their exact bits, each with the first level that found it.
#pragma once

#include "core/BitsTable.h"
#include "core/Pacer.h"

namespace halvorn {

class PointLevels {
public:
    // False when the point was known, or could not be taken (Full() then).
    // Levels count from 1.
    bool Insert(double point, int level);
    // The same, counting the work of a growing table on the pacer.
    bool Insert(double point, int level, Pacer& pacer);
    // Whether a point was refused since the last Clear.
    bool Full() const { return table_.Refused(); }
    // 0 when the point is not known.
    int LevelOf(double point) const { return table_.Find(point); }
    // Readies a LevelOf the point soon after.
    void Prefetch(double point) const { table_.Prefetch(point); }
    void Clear() { table_.Clear(); }

private:
    // Doubling at half load up to 2^21 cells of 16 bytes (32 MB), which
    // hold a million points.
    BitsTable<int, 10, 21, 2> table_;
};

} // namespace halvorn
