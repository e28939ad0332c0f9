// The states of the pruned search below which nothing matched. What lies
// below a level depends only on its exact radius and on how many primitives
// it may still add, so a state once found dead stays dead for this search,
// and so does the same radius with fewer primitives left.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

namespace halvorn {

// Radii by their exact bits, each with the most primitives that were still
// allowed there. An open-addressing table that grows by doubling up to
// 32 MB and then keeps what it holds (forgetting a state only costs work).
class DeadStates {
public:
    bool IsDead(double radius, int steps) const;
    void MarkDead(double radius, int steps);
    std::size_t Size() const { return used_; }

private:
    struct Cell {
        std::uint64_t key = 0;
        int steps = 0; // 0: empty
    };

    std::size_t Find(std::uint64_t key) const;
    bool Grow();

    std::unique_ptr<Cell[]> cells_;
    int bits_ = 0;
    std::size_t mask_ = 0;
    std::size_t used_ = 0;
    std::size_t limit_ = 0;
};

} // namespace halvorn
