#include "core/DeadStates.h"

#include <algorithm>
#include <bit>

namespace halvorn {
namespace {

constexpr int FirstBits = 12;
constexpr int LastBits = 21; // 2^21 cells of 16 bytes: 32 MB

std::uint64_t Key(double radius) {
    return std::bit_cast<std::uint64_t>(radius);
}

} // namespace

bool DeadStates::IsDead(double radius, int steps) const {
    return cells_ && cells_[Find(Key(radius))].steps >= steps;
}

void DeadStates::MarkDead(double radius, int steps) {
    if (used_ >= limit_ && !Grow()) {
        return;
    }
    const std::uint64_t key = Key(radius);
    Cell& cell = cells_[Find(key)];
    if (cell.steps == 0) {
        cell.key = key;
        ++used_;
    }
    cell.steps = std::max(cell.steps, steps);
}

// The cell holding the key, or the empty cell where it would go. The
// multiplier spreads radii that differ only in their low mantissa bits.
std::size_t DeadStates::Find(std::uint64_t key) const {
    auto at = static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ULL) >> (64 - bits_));
    while (cells_[at].steps != 0 && cells_[at].key != key) {
        at = (at + 1) & mask_;
    }
    return at;
}

bool DeadStates::Grow() {
    if (bits_ == LastBits) {
        return false;
    }
    const std::size_t oldSize = cells_ ? mask_ + 1 : 0;
    const std::unique_ptr<Cell[]> old = std::move(cells_);
    bits_ = bits_ == 0 ? FirstBits : bits_ + 1;
    mask_ = (std::size_t{1} << bits_) - 1;
    limit_ = (mask_ + 1) / 4 * 3;
    cells_ = std::make_unique<Cell[]>(mask_ + 1);
    for (std::size_t i = 0; i < oldSize; ++i) {
        if (old[i].steps != 0) {
            cells_[Find(old[i].key)] = old[i];
        }
    }
    return true;
}

} // namespace halvorn
