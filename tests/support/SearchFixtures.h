// Small catalogues and a whole picture of the solution table, for the tests
// and the fuzz target that compare what the searches leave behind.
#pragma once

#include "core/ModuleRings.h"

#include <bit>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <span>
#include <string>
#include <vector>

namespace halvorn::testing {

struct RingEntry {
    Int16 inner;
    Int16 outer;
    bool isNew = false;
};

// Rings "4-4" hold exactly these entries, in this order, named "r<inner>.dat".
inline void UseRings(std::span<const RingEntry> entries) {
    int slot = 0;
    for (const RingEntry& e : entries) {
        Shapes[KindRing][6][++slot] = {FixedName("r" + std::to_string(e.inner) + ".dat"), e.isNew,
                                       e.inner, e.outer};
    }
    ShapeCounts[KindRing][6] = static_cast<Int16>(slot);
}
inline void UseRings(std::initializer_list<RingEntry> entries) {
    UseRings(std::span<const RingEntry>(entries.begin(), entries.size()));
}

// Rows 1 to `rows` of the table, every slot whole, scales by their bits.
inline std::vector<std::string> TableImage(int rows = MaxSolutions) {
    std::vector<std::string> image;
    for (int row = 1; row <= rows; ++row) {
        std::string text;
        for (int slot = 1; slot <= MaxChain; ++slot) {
            const PlacedShape& p = Solutions[row][slot];
            char cell[96];
            std::snprintf(cell, sizeof cell, "[%s|%016" PRIx64 "|%d|%d|%d]", p.Name.Text().c_str(),
                          std::bit_cast<std::uint64_t>(p.Scale), p.Inner, p.Outer, p.Angle);
            text += cell;
        }
        image.push_back(text);
    }
    return image;
}

} // namespace halvorn::testing
