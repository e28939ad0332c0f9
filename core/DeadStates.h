// The states of the pruned search below which nothing matched. What lies
// below a depth depends only on its exact radius and on how many primitives
// it may still add, so a state once found dead stays dead for this search,
// and so does the same radius with fewer primitives left.
#pragma once

#include "core/BitsTable.h"

#include <cstddef>

namespace halvorn {

// Radii by their exact bits, each with the most primitives (at least 1)
// that were still allowed there. The table grows by doubling up to 32 MB
// and then keeps what it holds (forgetting a state only costs work).
class DeadStates {
public:
    bool IsDead(double radius, int steps) const;
    void MarkDead(double radius, int steps);
    // The same, counting the work of a growing table on the pacer.
    void MarkDead(double radius, int steps, Pacer& pacer);
    std::size_t Size() const { return table_.Size(); }

private:
    // 2^21 cells of 16 bytes at most: 32 MB.
    BitsTable<int, 12, 21, 3> table_;
};

} // namespace halvorn
