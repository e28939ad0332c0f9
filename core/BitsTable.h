// A table from doubles, by their exact bits, to values that are never 0;
// the dead states of the pruned search and the points of the closing
// chains are both kept in one.
#pragma once

#include "core/Pacer.h"
#include "core/detail/Prefetch.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>

namespace halvorn {

// Open addressing with linear probing; a cell whose value is 0 is empty.
// The multiplier spreads keys that differ only in their low mantissa bits,
// as radii often do. The table starts at 2^FirstBits cells and doubles once
// LoadQuarters quarters of them are in use, up to 2^LastBits cells; then it
// takes no new keys and keeps what it holds.
template <class Value, int FirstBits, int LastBits, int LoadQuarters> class BitsTable {
public:
    // The value held for the key; 0 when the key is not held.
    Value Find(double key) const {
        if (!cells_) {
            return Value{};
        }
        return cells_[Slot(Bits(key))].value;
    }
    // Asks the processor to fetch the cell where the key would be found, so
    // that a Find soon after need not wait for memory.
    void Prefetch(double key) const {
        if (cells_) {
            detail::Prefetch(&cells_[Home(Bits(key))]);
        }
    }
    // The value of the key, 0 when the key is new: the caller must then set
    // it to a value other than 0. Null, and nothing taken, when the table
    // is full. A table that grows yields through the pacer while it moves
    // its keys, and finishes moving them even when the search is aborted.
    Value* Claim(double key, Pacer& pacer) {
        if (used_ >= limit_ && !Grow(pacer)) {
            refused_ = true;
            return nullptr;
        }
        const std::uint64_t bits = Bits(key);
        Cell& cell = cells_[Slot(bits)];
        if (cell.value == Value{}) {
            cell.key = bits;
            ++used_;
        }
        return &cell.value;
    }
    std::size_t Size() const { return used_; }
    // Whether a Claim has found the table full.
    bool Refused() const { return refused_; }
    void Clear() { *this = BitsTable(); }

private:
    struct Cell {
        std::uint64_t key = 0;
        Value value{};
    };

    static std::uint64_t Bits(double key) { return std::bit_cast<std::uint64_t>(key); }

    std::size_t Home(std::uint64_t key) const {
        return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ULL) >> (64 - bits_));
    }
    // The cell holding the key, or the empty cell where it would go.
    std::size_t Slot(std::uint64_t key) const {
        auto at = Home(key);
        while (cells_[at].value != Value{} && cells_[at].key != key) {
            at = (at + 1) & mask_;
        }
        return at;
    }

    bool Grow(Pacer& pacer) {
        if (bits_ == LastBits) {
            return false;
        }
        const std::size_t oldSize = cells_ ? mask_ + 1 : 0;
        const std::unique_ptr<Cell[]> old = std::move(cells_);
        bits_ = bits_ == 0 ? FirstBits : bits_ + 1;
        mask_ = (std::size_t{1} << bits_) - 1;
        limit_ = (mask_ + 1) / 4 * LoadQuarters;
        cells_ = std::make_unique<Cell[]>(mask_ + 1);
        for (std::size_t i = 0; i < oldSize; ++i) {
            if (old[i].value != Value{}) {
                cells_[Slot(old[i].key)] = old[i];
            }
            static_cast<void>(pacer.Step());
        }
        return true;
    }

    std::unique_ptr<Cell[]> cells_;
    int bits_ = 0;
    std::size_t mask_ = 0;
    std::size_t used_ = 0;
    std::size_t limit_ = 0;
    bool refused_ = false;
};

} // namespace halvorn
