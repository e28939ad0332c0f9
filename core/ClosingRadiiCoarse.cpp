// The coarse form of the closing radii: a bit per range of double bit
// patterns, set where any window of a product of ratios touches it.
#include "core/ClosingRadii.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <span>
#include <tuple>
#include <utility>
#include <vector>

namespace halvorn {
namespace {

std::uint64_t Bits(double positive) {
    return std::bit_cast<std::uint64_t>(positive);
}

// A bit for about every 8 products, within these sizes.
constexpr int FewestBitsLog = 12;
constexpr int MostBitsLog = 27; // 16 MB
constexpr std::int64_t BitsPerProduct = 8;
constexpr std::int64_t FewestBitsPerProduct = 2;
// Bit patterns per unit of relative size, at most: 2^53 (two per unit in
// the last place at the bottom of a binade).
constexpr double PatternsPerUnit = 9007199254740992.0;
int BitsLogFor(std::int64_t products) {
    int wanted = FewestBitsLog;
    while (wanted < MostBitsLog && (std::int64_t{1} << wanted) < products * BitsPerProduct) {
        ++wanted;
    }
    return wanted;
}
// Keyed from bits this many times a window's width on: at about one bit
// in eight set, a bit of four windows' width or more holds so many other
// radii that a filter of window-wide keys, the same size, cuts more.
constexpr int KeyedFromLog = 2;
// Far more than the 30 roundings of a product of ten reciprocals, or of pow.
constexpr double SpanRoom = 1e-12;

} // namespace

bool CoarseFits(double target, const std::vector<double>& ratios) {
    return target - ReachSlack > 0 && std::all_of(ratios.begin(), ratios.end(), [](double ratio) {
               return ratio > 0 && std::isfinite(ratio);
           });
}

// One pass over the products of the reciprocal ratios sets the bits that
// each window touches; the span of the bits comes from the smallest and
// largest reciprocal raised to 1 and to `steps`, which bound every product
// but for a few roundings. A window [a, b] holds a radius r only if
// Bits(a) <= Bits(r) <= Bits(b), which puts r in one of the bits set for
// it. Each window is worked out as (target -+ slack)(1 -+ 2 RoundingMargin)
// times the product of the reciprocals. Counted as above WindowFor, for k
// ratios that product lies within 3k - 1 roundings of 1 / P (a ratio and
// its reciprocal, 2 for each, and k - 1 products), and the end within 4 more
// (the sum, the factor, their product and the last product): with the 20
// of a chain, 53 roundings, under 5.9e-15, so no radius of a matching
// chain falls outside. WindowFor's ends lie within 22 roundings of their
// widened values, so twice its margin also keeps this window never
// narrower than WindowFor's.
std::size_t ClosingRadii::CoarseBytes(std::int64_t products) {
    return std::size_t{1} << (BitsLogFor(products) - 3);
}

void ClosingRadii::BuildCoarse(double target, const std::vector<double>& ratios, int steps,
                               std::int64_t products) {
    Pacer idle;
    BuildCoarse(target, ratios, steps, products, idle, true);
}

bool ClosingRadii::BuildCoarse(double target, const std::vector<double>& ratios, int steps,
                               std::int64_t products, Pacer& pacer, bool mayKey) {
    Clear();
    coarse_ = true;
    std::vector<double> reciprocals(ratios.size());
    std::transform(ratios.begin(), ratios.end(), reciprocals.begin(),
                   [](double ratio) { return 1 / ratio; });
    const auto [fewest, most] = std::minmax_element(reciprocals.begin(), reciprocals.end());
    const double smallest = std::min(*fewest, std::pow(*fewest, steps)) * (1 - SpanRoom);
    const double largest = std::max(*most, std::pow(*most, steps)) * (1 + SpanRoom);
    const double lowEnd = (target - ReachSlack) * (1 - 2 * RoundingMargin);
    const double highEnd = (target + ReachSlack) * (1 + 2 * RoundingMargin);
    const double largestLow = std::numeric_limits<double>::max() / 2;
    lowest_ = std::min(lowEnd * smallest, largestLow);
    highest_ = highEnd * largest;
    baseBits_ = Bits(lowest_);
    const std::uint64_t patterns = Bits(highest_) - baseBits_;
    const int wanted = BitsLogFor(products);
    // A bit at least as wide as a window, which then touches at most two.
    const double windowPatterns = (highEnd / lowEnd - 1) * PatternsPerUnit;
    shift_ = 0;
    while ((patterns >> shift_) >= (std::uint64_t{1} << wanted) ||
           std::ldexp(1.0, shift_) < windowPatterns) {
        ++shift_;
    }
    int windowShift = 0;
    while (std::ldexp(1.0, windowShift) < windowPatterns) {
        ++windowShift;
    }
    keyable_ = shift_ >= windowShift + KeyedFromLog;
    if (keyable_ && mayKey) {
        // A window [a, b] touches the keys of Bits(a) and Bits(b) and any
        // between (at most one more, from the roundings of a product), and
        // every radius of it has a key among those; the filter never
        // refuses a key it took, and takes the bytes the bits would.
        keyed_ = true;
        shift_ = windowShift;
        keys_.Reset(CoarseBytes(products));
        markBudget_ = 4 * products;
    }
    const std::uint64_t count = (patterns >> shift_) + 1;
    if (!keyed_ && static_cast<std::int64_t>(count) < products * FewestBitsPerProduct) {
        everything_ = true; // so dense that it would cut little
        return true;
    }
    if (!keyed_) {
        bits_.assign(static_cast<std::size_t>((count + 63) / 64), 0);
        markBudget_ = 4 * static_cast<std::int64_t>(count) + 4 * products;
    }
    Marking marking{reciprocals, lowEnd, highEnd, largestLow,
                    std::vector<double>(reciprocals.size() * static_cast<std::size_t>(steps))};
    if (!MarkProducts(marking, 0, steps, 1.0, pacer)) {
        Clear();
        return false;
    }
    return true;
}

// The products of 1..left reciprocals from `from` on, times `product`: the
// row of those of one more is worked out and marked before any longer one,
// which keeps the loop over a row free of everything else.
bool ClosingRadii::MarkProducts(Marking& marking, std::size_t from, int left, double product,
                                Pacer& pacer) {
    const std::vector<double>& reciprocals = marking.reciprocals;
    const std::size_t n = reciprocals.size();
    const std::span<double> row(marking.rows.data() + static_cast<std::size_t>(left - 1) * n + from,
                                n - from);
    for (std::size_t i = 0; i < row.size(); ++i) {
        row[i] = product * reciprocals[from + i];
    }
    MarkRow(marking, row);
    if (pacer.Step(static_cast<std::int64_t>(row.size()))) {
        return false;
    }
    for (std::size_t i = 0; left > 1 && i < row.size(); ++i) {
        if (!MarkProducts(marking, from + i, left - 1, row[i], pacer)) {
            return false;
        }
    }
    return true;
}

void ClosingRadii::MarkRow(const Marking& marking, std::span<const double> row) {
    const std::uint64_t base = baseBits_;
    const int shift = shift_;
    // The bits or keys of a window's ends.
    const auto ends = [&](double product) {
        return std::pair{(Bits(std::min(marking.lowEnd * product, marking.largestLow)) - base) >>
                             shift,
                         (Bits(marking.highEnd * product) - base) >> shift};
    };
    if (keyed_) {
        // Every key falls in a block of its own, far from the last: the
        // blocks of a few dozen windows ahead are fetched while one is
        // marked, and their keys and blocks kept until then.
        constexpr std::size_t Ahead = 24;
        constexpr std::size_t Ring = 32;
        static_assert(Ahead < Ring && std::has_single_bit(Ring));
        std::array<PendingKeys, Ring> pending;
        const auto fetch = [&](std::size_t i) {
            PendingKeys& keys = pending[i % Ring];
            std::tie(keys.low, keys.high) = ends(row[i]);
            keys.lowBlock = keys_.BlockOfKey(keys.low);
            keys.highBlock = keys_.BlockOfKey(keys.high);
            keys_.PrefetchBlock(keys.lowBlock);
            keys_.PrefetchBlock(keys.highBlock);
        };
        for (std::size_t i = 0; i < std::min(Ahead, row.size()); ++i) {
            fetch(i);
        }
        for (std::size_t i = 0; i < row.size(); ++i) {
            if (i + Ahead < row.size()) {
                fetch(i + Ahead);
            }
            MarkKeys(pending[i % Ring]);
        }
        return;
    }
    for (const double product : row) {
        const auto [first, last] = ends(product);
        // About half the windows touch two bits: setting the last even when
        // it is the first spares a branch that guesses wrong half the time.
        SetBit(first);
        SetBit(last);
        if (last - first > 1) {
            MarkBetween(first, last);
        }
    }
}

// A window takes two keys at most but for roundings.
void ClosingRadii::MarkKeys(const PendingKeys& keys) {
    keys_.AddKeyIn(keys.lowBlock, keys.low);
    keys_.AddKeyIn(keys.highBlock, keys.high);
    if (keys.high - keys.low > 1) {
        MarkBetween(keys.low, keys.high);
    }
}

// Windows wider than two bits or keys are rare; a budget of four a product
// keeps the work bounded should far wider ones come, and when they would
// take more than it, every radius in the span is kept.
void ClosingRadii::MarkBetween(std::uint64_t first, std::uint64_t last) {
    markBudget_ -= static_cast<std::int64_t>(last - first);
    everything_ = everything_ || markBudget_ < 0;
    for (std::uint64_t b = first + 1; b < last && !everything_; ++b) {
        if (keyed_) {
            keys_.AddKey(b);
        } else {
            SetBit(b);
        }
    }
}

bool ClosingRadii::CoarseContains(double radius) const {
    if (!(radius >= lowest_ && radius <= highest_)) {
        return false;
    }
    if (everything_) {
        return true;
    }
    if (keyed_) {
        return keys_.MayHoldKey(KeyOf(radius));
    }
    return BitOf(bits_, KeyOf(radius));
}

} // namespace halvorn
