#include "core/ClosingRadii.h"

#include "core/Numbers.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <span>
#include <utility>

namespace halvorn {
namespace {

constexpr double WindowMargin = 1e-9;

// Calls visit with each product of 1..left ratios from `from` on, until
// visit returns false; false then.
template <class Visit>
bool ForEachProduct(const std::vector<double>& ratios, std::size_t from, int left, double product,
                    Visit& visit) {
    for (std::size_t i = from; i < ratios.size(); ++i) {
        const double next = product * ratios[i];
        if (!visit(next) || (left > 1 && !ForEachProduct(ratios, i, left - 1, next, visit))) {
            return false;
        }
    }
    return true;
}

// Windows sorted, counted or moved between two looks at the pacer: a few
// milliseconds of work at most.
constexpr std::size_t SortedPiece = std::size_t{1} << 15;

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
// Far more than the 30 roundings of a product of ten reciprocals, or of pow.
constexpr double SpanRoom = 1e-12;

} // namespace

// Why the windows hold at every magnitude. A chain of k <= 10 steps from a
// finite radius x computes y = Outer * (x' / Inner) k times; each operation
// rounds its exact result v to v(1 + d) + e with |d| <= 2^-53, and e, at
// most 2^-1075, only where the result is subnormal. A chain that overflows
// stays infinite or becomes NaN and never matches, so in a matching chain
//   y = x * P * (1 + D) + E,  |D| <= (1 + 2^-53)^20 - 1 < 2.3e-15,
//   |E| <= 20 * 2^-1075 * 32767^10 < 1e-277,
// with P the exact product of the ratios. The product of up to ten ratios,
// each 0 or between 1/32767 and 32767 in size, is always a normal double, and
// computing it and the window's ends adds a few more roundings of 2^-53.
// A match |y - target| < MatchTolerance thus puts x * P within
// MatchTolerance + |E| + 2.3e-15 |target| (and a little more) of the target.
// The window allows twice the tolerance, which covers every absolute term,
// and widens both ends by 1e-9 of themselves, which covers every relative
// one, at any magnitude. Ends that overflow are held to the largest double
// before widening, so they stay ordered and cover everything beyond.
bool WindowFor(double target, double product, Window& window) {
    if (product == 0) {
        window = {-std::numeric_limits<double>::infinity(),
                  std::numeric_limits<double>::infinity()};
        return std::fabs(target) < ReachSlack;
    }
    double low = (target - ReachSlack) / product;
    double high = (target + ReachSlack) / product;
    if (low > high) {
        std::swap(low, high);
    }
    // An end beyond the largest double stands for every radius past it.
    low = ClampToFinite(low);
    high = ClampToFinite(high);
    window = {low - std::fabs(low) * WindowMargin, high + std::fabs(high) * WindowMargin};
    return true;
}

std::vector<double> ClosingProducts(const std::vector<double>& ratios, int steps) {
    constexpr std::int64_t Reserved = std::int64_t{1} << 24;
    std::vector<double> products;
    const std::int64_t count = ProductCount(ratios.size(), steps, Reserved);
    if (count <= Reserved) {
        products.reserve(static_cast<std::size_t>(count));
    }
    auto append = [&products](double product) {
        products.push_back(product);
        return true;
    };
    ForEachProduct(ratios, 0, steps, 1.0, append);
    return products;
}

std::int64_t ProductCount(std::size_t kinds, int steps, std::int64_t limit) {
    double count = 1;
    for (int k = 1; k <= steps; ++k) {
        count = count * static_cast<double>(kinds + static_cast<std::size_t>(k)) / k;
    }
    return count > static_cast<double>(limit) ? std::numeric_limits<std::int64_t>::max()
                                              : static_cast<std::int64_t>(count) - 1;
}

void ClosingRadii::Build(double target, const std::vector<double>& products) {
    std::vector<Window> windows;
    windows.reserve(products.size());
    for (double product : products) {
        Window window{};
        if (WindowFor(target, product, window)) {
            windows.push_back(window);
        }
    }
    Build(std::move(windows));
}

void MergeSorted(std::vector<Window>& windows) {
    std::size_t kept = 0;
    for (const Window& window : windows) {
        if (kept > 0 && window.low <= windows[kept - 1].high) {
            windows[kept - 1].high = std::max(windows[kept - 1].high, window.high);
        } else {
            windows[kept++] = window;
        }
    }
    windows.resize(kept);
}

// The bit pattern of a double as an unsigned number in the order of the
// values: negative patterns reversed, below the positive ones.
std::uint64_t OrderKey(double value) {
    const std::uint64_t bits = std::bit_cast<std::uint64_t>(value);
    return (bits >> 63) != 0 ? ~bits : bits | (std::uint64_t{1} << 63);
}

std::size_t KeyByte(const Window& window, int byte) {
    return static_cast<std::size_t>((OrderKey(window.low) >> (8 * byte)) & 0xff);
}

// A piece at once; more byte by byte from the lowest, each pass stable,
// so that the windows end in the order of their lows (a byte that every
// low shares takes no pass). The pacer is told of every piece's worth of
// windows counted or moved.
bool SortByLow(std::vector<Window>& windows, Pacer& pacer) {
    constexpr int KeyBytes = 8;
    const std::size_t n = windows.size();
    if (n <= SortedPiece) {
        std::sort(windows.begin(), windows.end(),
                  [](const Window& a, const Window& b) { return a.low < b.low; });
        return n == 0 || !pacer.Step(static_cast<std::int64_t>(n));
    }
    std::array<std::array<std::size_t, 256>, KeyBytes> starts{};
    for (std::size_t i = 0; i < n; ++i) {
        for (int byte = 0; byte < KeyBytes; ++byte) {
            ++starts[static_cast<std::size_t>(byte)][KeyByte(windows[i], byte)];
        }
        if ((i & (SortedPiece - 1)) == SortedPiece - 1 &&
            pacer.Step(static_cast<std::int64_t>(SortedPiece))) {
            return false;
        }
    }
    std::vector<Window> moved(n);
    for (int byte = 0; byte < KeyBytes; ++byte) {
        std::array<std::size_t, 256>& start = starts[static_cast<std::size_t>(byte)];
        if (start[KeyByte(windows[0], byte)] == n) {
            continue;
        }
        std::size_t sum = 0;
        for (std::size_t& count : start) {
            sum += std::exchange(count, sum);
        }
        for (std::size_t i = 0; i < n; ++i) {
            moved[start[KeyByte(windows[i], byte)]++] = windows[i];
            if ((i & (SortedPiece - 1)) == SortedPiece - 1 &&
                pacer.Step(static_cast<std::int64_t>(SortedPiece))) {
                return false;
            }
        }
        windows.swap(moved);
    }
    return true;
}

void ClosingRadii::Build(std::vector<Window> windows) {
    Pacer idle;
    Build(std::move(windows), idle);
}

bool ClosingRadii::Build(std::vector<Window> windows, Pacer& pacer) {
    Clear();
    if (!SortByLow(windows, pacer)) {
        return false;
    }
    // Each of the passes over the windows is a piece of work of its own.
    const auto size = static_cast<std::int64_t>(windows.size());
    windows_ = std::move(windows);
    MergeSorted(windows_);
    if (pacer.Step(size)) {
        Clear();
        return false;
    }
    BuildBuckets();
    return true;
}

std::size_t ClosingRadii::Bytes() const {
    return (bits_.capacity() + filter_.capacity()) * sizeof(std::uint64_t) +
           windows_.capacity() * sizeof(Window) + firstInBucket_.capacity() * sizeof(std::uint32_t);
}

bool ClosingRadii::ExactContains(double radius) const {
    if (windows_.empty()) {
        return false; // never built, or its build aborted
    }
    const std::uint64_t key = BucketKey(radius);
    if (key < baseKey_) {
        return false;
    }
    const std::uint64_t bit = (key - baseKey_) >> filterShift_;
    if (bit >= filter_.size() * 64 || ((filter_[bit >> 6] >> (bit & 63)) & 1) == 0) {
        return false;
    }
    const std::size_t bucket = BucketOf(radius);
    const auto after = std::upper_bound(
        windows_.begin() + firstInBucket_[bucket], windows_.begin() + firstInBucket_[bucket + 1],
        radius, [](double value, const Window& window) { return value < window.low; });
    return after != windows_.begin() && radius <= (after - 1)->high;
}

// Buckets of equal width in the order of the bit patterns narrow the
// binary search to a few windows. Patterns grow by the same count per
// binade, so windows that crowd towards the small end of their span, as
// those of target / product do, still spread over many buckets. BucketOf
// never decreases as the radius grows, so the windows whose low end is at
// most a radius always end in its bucket.
void ClosingRadii::BuildBuckets() {
    baseKey_ = windows_.empty() ? 0 : BucketKey(windows_.front().low);
    const std::uint64_t span = windows_.empty() ? 0 : BucketKey(windows_.back().low) - baseKey_;
    bucketShift_ = 0;
    while ((span >> bucketShift_) >= std::max<std::uint64_t>(windows_.size(), 1)) {
        ++bucketShift_;
    }
    buckets_ = static_cast<std::size_t>(span >> bucketShift_) + 1;
    firstInBucket_.assign(buckets_ + 1, 0);
    for (const Window& window : windows_) {
        ++firstInBucket_[BucketOf(window.low) + 1];
    }
    for (std::size_t b = 1; b <= buckets_; ++b) {
        firstInBucket_[b] += firstInBucket_[b - 1];
    }
    BuildFilter();
}

// Most radii that the search asks about lie in no window. A bit for each
// range of 2^filterShift_ patterns from the lowest window on, set where a
// window touches the range, answers most of them from a set small enough
// to stay in the cache. The windows are disjoint and sorted, so marking
// them sets each bit once and moves on: the work is at most a bit each
// and a step per window.
void ClosingRadii::BuildFilter() {
    filter_.clear();
    filterShift_ = 0;
    if (windows_.empty()) {
        return;
    }
    std::size_t bits = 64;
    while (bits * 2 <= windows_.size() * FilterBitsPerWindow && bits < MostFilterBits) {
        bits *= 2;
    }
    const std::uint64_t span = BucketKey(windows_.back().high) - baseKey_;
    while ((span >> filterShift_) >= bits) {
        ++filterShift_;
    }
    filter_.assign(bits / 64, 0);
    for (const Window& window : windows_) {
        const std::uint64_t first = (BucketKey(window.low) - baseKey_) >> filterShift_;
        const std::uint64_t last = (BucketKey(window.high) - baseKey_) >> filterShift_;
        for (std::uint64_t b = first; b <= last; ++b) {
            filter_[b >> 6] |= std::uint64_t{1} << (b & 63);
        }
    }
}

// -0 and 0 are one radius and take one bucket.
std::uint64_t ClosingRadii::BucketKey(double radius) {
    return OrderKey(radius + 0.0);
}

std::size_t ClosingRadii::BucketOf(double radius) const {
    const std::uint64_t key = BucketKey(radius);
    if (key <= baseKey_) {
        return 0;
    }
    return std::min(static_cast<std::size_t>((key - baseKey_) >> bucketShift_), buckets_ - 1);
}

} // namespace halvorn

namespace halvorn {

bool CoarseFits(double target, const std::vector<double>& ratios) {
    return target - ReachSlack > 0 && std::all_of(ratios.begin(), ratios.end(), [](double ratio) {
               return ratio > 0 && std::isfinite(ratio);
           });
}

// One pass over the products of the reciprocal ratios sets the bits that
// each window touches; the span of the bits comes from the smallest and
// largest reciprocal raised to 1 and to `steps`, which bound every product
// but for a few roundings. A window [a, b] holds a radius r only if Bits(a) <= Bits(r) <=
// Bits(b), which puts r in one of the bits set for it. Each window is
// worked out as (target -+ slack)(1 -+ 2e-9) times the product of the
// reciprocals. For k ratios that product lies within 3k roundings (3.4e-15
// for ten) of 1 / P, P the product that WindowFor divides by, and
// WindowFor's ends lie within four roundings of their widened values, so
// twice its widening keeps this window never narrower than WindowFor's.
std::size_t ClosingRadii::CoarseBytes(std::int64_t products) {
    return std::size_t{1} << (BitsLogFor(products) - 3);
}

void ClosingRadii::BuildCoarse(double target, const std::vector<double>& ratios, int steps,
                               std::int64_t products) {
    Pacer idle;
    BuildCoarse(target, ratios, steps, products, idle);
}

bool ClosingRadii::BuildCoarse(double target, const std::vector<double>& ratios, int steps,
                               std::int64_t products, Pacer& pacer) {
    Clear();
    coarse_ = true;
    std::vector<double> reciprocals(ratios.size());
    std::transform(ratios.begin(), ratios.end(), reciprocals.begin(),
                   [](double ratio) { return 1 / ratio; });
    const auto [fewest, most] = std::minmax_element(reciprocals.begin(), reciprocals.end());
    const double smallest = std::min(*fewest, std::pow(*fewest, steps)) * (1 - SpanRoom);
    const double largest = std::max(*most, std::pow(*most, steps)) * (1 + SpanRoom);
    const double lowEnd = (target - ReachSlack) * (1 - 2 * WindowMargin);
    const double highEnd = (target + ReachSlack) * (1 + 2 * WindowMargin);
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
    const std::uint64_t count = (patterns >> shift_) + 1;
    if (static_cast<std::int64_t>(count) < products * FewestBitsPerProduct) {
        everything_ = true; // so dense that it would cut little
        return true;
    }
    bits_.assign(static_cast<std::size_t>((count + 63) / 64), 0);
    markBudget_ = 4 * static_cast<std::int64_t>(count) + 4 * products;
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
    for (const double product : row) {
        const std::uint64_t first =
            (Bits(std::min(marking.lowEnd * product, marking.largestLow)) - base) >> shift;
        const std::uint64_t last = (Bits(marking.highEnd * product) - base) >> shift;
        // About half the windows touch two bits: setting the last even when
        // it is the first spares a branch that guesses wrong half the time.
        SetBit(first);
        SetBit(last);
        if (last - first > 1) {
            MarkBetween(first, last);
        }
    }
}

// Windows wider than two bits are rare; when they would set more bits than
// the set has, every radius in the span is kept.
void ClosingRadii::MarkBetween(std::uint64_t first, std::uint64_t last) {
    markBudget_ -= static_cast<std::int64_t>(last - first);
    everything_ = everything_ || markBudget_ < 0;
    for (std::uint64_t b = first + 1; b < last && !everything_; ++b) {
        SetBit(b);
    }
}

bool ClosingRadii::CoarseContains(double radius) const {
    if (!(radius >= lowest_ && radius <= highest_)) {
        return false;
    }
    if (everything_) {
        return true;
    }
    const std::uint64_t b = (Bits(radius) - baseBits_) >> shift_;
    return (bits_[static_cast<std::size_t>(b >> 6)] >> (b & 63)) & 1;
}

} // namespace halvorn
