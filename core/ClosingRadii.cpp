#include "core/ClosingRadii.h"

#include "core/Numbers.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>

namespace halvorn {
namespace {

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

} // namespace

// Why the windows hold at every magnitude, counted in roundings of
// u = 2^-53: each operation rounds its exact result v to v(1 + d) + e with
// |d| <= u, and e, at most 2^-1075, only where the result is subnormal.
//  - A chain of k <= 10 steps (MaxChain) from a finite radius x computes
//    s = x / Inner and y = Outer * s k times: 2k <= 20 roundings, so that
//      y = x * P * (1 + D) + E,  |D| <= (1 + u)^20 - 1 < 20.1 u,
//      |E| <= 20 * 2^-1075 * 32768^10 < 1e-277,
//    with P the exact product of the ratios Outer / Inner. A chain that
//    overflows stays infinite or becomes NaN and never matches. A match,
//    a computed |target - y| below MatchTolerance, leaves the exact one
//    below MatchTolerance (1 + 2u) + 2^-1074. So x * P * (1 + D) lies
//    within MatchTolerance (1 + 2u) + 1e-277 of the target, closer than
//    ReachSlack by an absolute 0.99 * MatchTolerance.
//  - The product that a window is worked out for is that of the ratios,
//    each one rounded division, multiplied one by one (ClosingProducts):
//    at most 2k - 1 <= 19 roundings of P. Each ratio, 0 or between
//    1/32767 and 32768 in size, keeps every such product a normal double.
//  - An end is (target -+ ReachSlack) / product, a subtraction and a
//    division (2 roundings), then widened: the product of its size and
//    the margin errs by u of the margin, and the subtraction or addition
//    is 1 rounding more.
// Relative to x, an end thus errs by at most 20 + 19 + 2 + 1 = 42
// roundings, (1 + u)^42 - 1 < 4.7e-15, which RoundingMargin exceeds over
// 200 times. An end in subnormal range, or a chain through it, errs by a
// few multiples of 2^-1075 more, far below the room that ReachSlack
// leaves around x: 0.99 * MatchTolerance / |P|, above 6e-51 at the
// largest product. The last depth asks for the ratios in the window of its
// radius instead (a product of one, its ratio one rounding from the exact
// one): fewer roundings still. Ends that overflow are held to the largest
// double before widening, so they stay ordered and cover everything
// beyond.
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
    window = {low - std::fabs(low) * RoundingMargin, high + std::fabs(high) * RoundingMargin};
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
    return keys_.Bytes() + (bits_.capacity() + filter_.capacity()) * sizeof(std::uint64_t) +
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
    if (!filter_.empty()) {
        const std::uint64_t bit = (key - baseKey_) >> filterShift_;
        if (bit >= filter_.size() * 64 || !BitOf(filter_, bit)) {
            return false;
        }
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
    if (windows_.size() < FilteredFrom) {
        return; // a few windows stay in the cache with their buckets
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
            SetBitOf(filter_, b);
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
