// The radii from which a chain can still close: for a target and the
// products of a few ratios Outer / Inner, the windows of radii x with
// x * product within the match tolerance of the target. The pruned search
// cuts every radius that lies in none of them.
#pragma once

#include "core/Pacer.h"
#include "core/PointFilter.h"
#include "core/Search.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace halvorn {

// A chain is cut only when it cannot come within twice the match tolerance.
inline constexpr double ReachSlack = 2 * MatchTolerance;
// Both ends of a window are widened by this share of themselves: over 200
// times the most that the roundings of a chain and of the window's own
// computation can move a radius (4.7e-15, worked out above WindowFor).
inline constexpr double RoundingMargin = 1e-12;

struct Window {
    double low;
    double high;
};

// Joins the overlapping windows of a list sorted by `low`, in place.
void MergeSorted(std::vector<Window>& windows);
// Sorts by `low` in pieces, counting the work on the pacer between them;
// false, the order then unknown, when the search was aborted.
bool SortByLow(std::vector<Window>& windows, Pacer& pacer);

// The radii x for which x * product may lie within the match tolerance of
// the target, widened far beyond the rounding of a chain's few operations;
// everything when the product is 0, which is reported as a window only when
// 0 itself matches.
bool WindowFor(double target, double product, Window& window);

// The products of 1..steps ratios taken from the given ones (each multiset
// once, ratios ascending and distinct).
std::vector<double> ClosingProducts(const std::vector<double>& ratios, int steps);
// How many products ClosingProducts gives: C(kinds + steps, steps) - 1, or
// the largest int64 when that exceeds `limit`.
std::int64_t ProductCount(std::size_t kinds, int steps, std::int64_t limit);

// Whether BuildCoarse can serve these ratios and this target: every ratio
// and every window lies above 0, where the bits of a double grow with it.
bool CoarseFits(double target, const std::vector<double>& ratios);

// The radii from which a product of ratios reaches the target, in one of
// two forms. Exact: sorted, merged windows, for sets of up to a few hundred
// thousand products. Coarse: for larger sets, a bit per range of double
// bit patterns, set where any window touches it; it holds every radius of
// every window and, at about one bit in eight set, few others. Where a
// window is far narrower than such a bit, the coarse form keys the ranges
// as narrow as a window instead and keeps the keys in a filter of the same
// size (keyed). No form ever leaves out a radius of a window.
class ClosingRadii {
public:
    void Build(double target, const std::vector<double>& products);
    // Exact form over any windows. False, holding nothing, when the search
    // was aborted.
    bool Build(std::vector<Window> windows, Pacer& pacer);
    void Build(std::vector<Window> windows);
    // The products of 1..steps ratios, made one at a time, never stored.
    // Only where CoarseFits. False, holding nothing, when the search was
    // aborted.
    // Keyed only where `mayKey`: its marking costs several times the bits'.
    bool BuildCoarse(double target, const std::vector<double>& ratios, int steps,
                     std::int64_t products, Pacer& pacer, bool mayKey = true);
    void BuildCoarse(double target, const std::vector<double>& ratios, int steps,
                     std::int64_t products);
    // The bits of the coarse form that a set of this many products takes.
    static std::size_t CoarseBytes(std::int64_t products);
    // What the set holds in memory.
    std::size_t Bytes() const;
    // The bits of the exact form's filter a window: finer bits answer more
    // look-ups without the windows, up to where the bits leave the cache.
    static constexpr std::size_t FilterBitsPerWindow = 128;
    // What the exact form holds a window at most.
    static constexpr std::size_t ExactBytesPerWindow =
        sizeof(Window) + sizeof(std::uint32_t) + FilterBitsPerWindow / 8;
    void Clear() { *this = ClosingRadii(); }
    bool Contains(double radius) const {
        return coarse_ ? CoarseContains(radius) : ExactContains(radius);
    }
    // Whether a look-up likely waits for memory (keyed), and Prefetch
    // readies one soon after.
    bool FarFromCache() const { return keyed_ && !everything_; }
    // Whether a coarse form built without keys would take them if it may.
    bool WouldKey() const { return keyable_ && !keyed_; }
    void Prefetch(double radius) const {
        if (radius >= lowest_ && radius <= highest_) {
            keys_.PrefetchKey(KeyOf(radius));
        }
    }
    std::size_t WindowCount() const { return windows_.size(); }
    // The merged windows of the exact form.
    const std::vector<Window>& Windows() const { return windows_; }

private:
    void BuildBuckets();
    void BuildFilter();
    static std::uint64_t BucketKey(double radius);
    std::size_t BucketOf(double radius) const;
    bool ExactContains(double radius) const;
    bool CoarseContains(double radius) const;
    // A bit of a set of bits held in 64-bit words, both forms' kind.
    static void SetBitOf(std::vector<std::uint64_t>& words, std::uint64_t b) {
        words[static_cast<std::size_t>(b >> 6)] |= std::uint64_t{1} << (b & 63);
    }
    static bool BitOf(const std::vector<std::uint64_t>& words, std::uint64_t b) {
        return ((words[static_cast<std::size_t>(b >> 6)] >> (b & 63)) & 1) != 0;
    }
    void SetBit(std::uint64_t b) { SetBitOf(bits_, b); }
    // The keys of both ends of a window and their blocks.
    struct PendingKeys {
        std::uint64_t low;
        std::uint64_t high;
        std::size_t lowBlock;
        std::size_t highBlock;
    };
    void MarkKeys(const PendingKeys& keys);
    // The bit, or in the keyed form the key, of a radius of the coarse form.
    std::uint64_t KeyOf(double radius) const {
        return (std::bit_cast<std::uint64_t>(radius) - baseBits_) >> shift_;
    }
    void MarkBetween(std::uint64_t first, std::uint64_t last);
    // What the marking of the coarse form works from.
    struct Marking {
        const std::vector<double>& reciprocals;
        double lowEnd;
        double highEnd;
        double largestLow;
        std::vector<double> rows; // [left - 1]: a row of products for each depth
    };
    bool MarkProducts(Marking& marking, std::size_t from, int left, double product, Pacer& pacer);
    void MarkRow(const Marking& marking, std::span<const double> row);

    bool coarse_ = false;
    // Coarse form: bits over [lowest_, highest_], one per 2^shift_ patterns.
    std::vector<std::uint64_t> bits_;
    double lowest_ = 0;
    double highest_ = 0;
    std::uint64_t baseBits_ = 0;
    int shift_ = 0;
    // Keyed: the ranges of 2^shift_ patterns that windows touch, in keys_.
    bool keyed_ = false;
    bool keyable_ = false;
    PointFilter keys_;
    bool everything_ = false; // windows so wide that the bits would all be set
    std::int64_t markBudget_ = 0;

    std::vector<Window> windows_;
    std::vector<std::uint32_t> firstInBucket_; // windows in the buckets before
    std::size_t buckets_ = 1;
    std::uint64_t baseKey_ = 0; // of the lowest window
    int bucketShift_ = 0;       // patterns per bucket: 2^bucketShift_
    // Exact form: a bit per 2^filterShift_ patterns from baseKey_, set where
    // a window touches them; at most FilterBitsPerWindow a window, and 2 MB.
    static constexpr std::size_t MostFilterBits = std::size_t{1} << 24;
    // Sets of fewer windows have no filter: it would cost more to build
    // than it saves.
    static constexpr std::size_t FilteredFrom = 1024;
    std::vector<std::uint64_t> filter_;
    int filterShift_ = 0;
};

} // namespace halvorn
