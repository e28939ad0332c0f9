// A set of points that only answers "may hold": a filter of bits over the
// exact bits of doubles, for a level of closing chains too large to keep
// point by point. It holds every point it took, so it never refuses one of
// them; it also takes a few others, fewer the more bits it has per point
// (at 16 bits a point, about one in a thousand).
#pragma once

#include "core/Pacer.h"
#include "core/detail/Prefetch.h"

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

namespace halvorn {

class PointFilter {
public:
    // The bytes of a filter for this many points, a power of two of at most
    // `bytes`: 16 bits a point where they fit, all of `bytes` when the
    // count is 0 (not known); 0 when they leave too few bits a point to
    // cut much.
    static std::size_t BytesFor(std::size_t points, std::size_t bytes);
    // Empties the filter and sizes it to `bytes` (from BytesFor).
    void Reset(std::size_t bytes);
    void Add(double point) { AddKey(std::bit_cast<std::uint64_t>(point)); }
    // Any 64-bit key in place of a point's bits.
    void AddKey(std::uint64_t key) { AddKeyIn(BlockOf(key), key); }
    // The same in two parts, for a caller that fetches the block between:
    // the block of a key, and the add of the key to it.
    std::size_t BlockOfKey(std::uint64_t key) const { return BlockOf(key); }
    void AddKeyIn(std::size_t block, std::uint64_t key) {
        SetBits(blocks_[block], Mix(key ^ Second), std::make_index_sequence<Words>());
    }
    // Adds many points at once, faster than one by one: `scratch` takes as
    // many as they are. False, some of them not added, when the search was
    // aborted at one of the pacer's yields.
    bool AddAll(std::span<const double> points, std::vector<double>& scratch, Pacer& pacer);
    // Asks for the block of a point to be fetched, for a MayHold soon after.
    void Prefetch(double point) const { PrefetchKey(std::bit_cast<std::uint64_t>(point)); }
    void PrefetchKey(std::uint64_t key) const {
        if (!blocks_.empty()) {
            PrefetchBlock(BlockOf(key));
        }
    }
    void PrefetchBlock(std::size_t block) const { detail::Prefetch(blocks_.data() + block); }
    bool MayHold(double point) const { return MayHoldKey(std::bit_cast<std::uint64_t>(point)); }
    bool MayHoldKey(std::uint64_t key) const {
        if (blocks_.empty()) {
            return false;
        }
        return Missing(blocks_[BlockOf(key)], Mix(key ^ Second),
                       std::make_index_sequence<Words>()) == 0;
    }
    std::size_t Bytes() const { return blocks_.size() * sizeof(Block); }
    void Clear() { blocks_ = {}; }

private:
    // A point sets one bit in each word of one block of a cache line, so
    // that a look-up reads one line.
    static constexpr std::size_t Words = 8;
    struct alignas(64) Block {
        std::array<std::uint64_t, Words> words;
    };
    static constexpr std::uint64_t Second = 0x5851F42D4C957F2DULL;

    static std::uint64_t Mix(std::uint64_t x) {
        x ^= x >> 30;
        x *= 0xBF58476D1CE4E5B9ULL;
        x ^= x >> 27;
        x *= 0x94D049BB133111EBULL;
        return x ^ (x >> 31);
    }
    // The top bits of a point's block.
    static std::size_t GroupOf(double point, int bits) {
        return static_cast<std::size_t>(Mix(std::bit_cast<std::uint64_t>(point)) >> (64 - bits));
    }
    std::size_t BlockOf(std::uint64_t key) const {
        return static_cast<std::size_t>(Mix(key) >> shift_);
    }
    static std::uint64_t Bit(std::uint64_t bits, std::size_t word) {
        return std::uint64_t{1} << ((bits >> (6 * word)) & 63);
    }
    // The words of a block one by one, written out at compile time: as a
    // loop they take about twice the instructions, which the marking of
    // millions of keys feels.
    template <std::size_t... W>
    static void SetBits(Block& block, std::uint64_t bits, std::index_sequence<W...>) {
        ((block.words[W] |= Bit(bits, W)), ...);
    }
    template <std::size_t... W>
    static std::uint64_t Missing(const Block& block, std::uint64_t bits,
                                 std::index_sequence<W...>) {
        return ((Bit(bits, W) & ~block.words[W]) | ...);
    }

    std::vector<Block> blocks_; // a power of two of them, at least two
    int shift_ = 63;
};

} // namespace halvorn
