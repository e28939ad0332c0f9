#include "core/PointLevels.h"

#include <bit>

namespace halvorn {

// Open addressing over the bits of the points, by the same multiplicative
// spreading as the dead states, doubling at half load.
bool PointLevels::Insert(double point, int level) {
    if (2 * (used_ + 1) > cells_.size()) {
        Grow();
    }
    const auto key = std::bit_cast<std::uint64_t>(point);
    std::size_t at = Slot(key);
    while (cells_[at].key != 0) {
        if (cells_[at].key == key) {
            return false;
        }
        at = (at + 1) & (cells_.size() - 1);
    }
    cells_[at] = {key, level};
    ++used_;
    return true;
}

int PointLevels::LevelOf(double point) const {
    if (cells_.empty()) {
        return 0;
    }
    const auto key = std::bit_cast<std::uint64_t>(point);
    for (std::size_t at = Slot(key); cells_[at].key != 0; at = (at + 1) & (cells_.size() - 1)) {
        if (cells_[at].key == key) {
            return cells_[at].level;
        }
    }
    return 0;
}

void PointLevels::Clear() {
    cells_.clear();
    used_ = 0;
    bits_ = 0;
}

std::size_t PointLevels::Slot(std::uint64_t key) const {
    return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ULL) >> (64 - bits_));
}

void PointLevels::Grow() {
    std::vector<Cell> old = std::move(cells_);
    bits_ = bits_ == 0 ? 10 : bits_ + 1;
    cells_.assign(std::size_t{1} << bits_, Cell{});
    for (const Cell& cell : old) {
        if (cell.key != 0) {
            std::size_t at = Slot(cell.key);
            while (cells_[at].key != 0) {
                at = (at + 1) & (cells_.size() - 1);
            }
            cells_[at] = cell;
        }
    }
}

} // namespace halvorn
