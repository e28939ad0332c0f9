// A table of points for the closing chains: integers held as doubles,
// never 0, by their exact bits, each with the first level that found it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace halvorn {

class PointLevels {
public:
    // False when the point was known.
    bool Insert(double point, int level);
    // 0 when the point is not known.
    int LevelOf(double point) const;
    void Clear();

private:
    struct Cell {
        std::uint64_t key = 0; // 0: empty
        int level = 0;
    };
    std::size_t Slot(std::uint64_t key) const;
    void Grow();

    std::vector<Cell> cells_;
    std::size_t used_ = 0;
    int bits_ = 0;
};

} // namespace halvorn
