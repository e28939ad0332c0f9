// The radii from which a chain can still close: for a target and the
// products of a few ratios Outer / Inner, the windows of radii x with
// x * product within the match tolerance of the target. The pruned search
// cuts every radius that lies in none of them.
#pragma once

#include "core/ModuleRings.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace halvorn {

// A chain is cut only when it cannot come within twice the match tolerance.
inline constexpr double ReachSlack = 2 * MatchTolerance;

struct Window {
    double low;
    double high;
};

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

// Sorted, merged windows for one target and one set of products.
class ClosingRadii {
public:
    void Build(double target, const std::vector<double>& products);
    bool Contains(double radius) const;
    std::size_t WindowCount() const { return windows_.size(); }

private:
    void BuildBuckets();
    std::size_t BucketOf(double radius) const;

    std::vector<Window> windows_;
    std::vector<std::uint32_t> firstInBucket_; // windows in the buckets before
    std::size_t buckets_ = 1;
    double base_ = 0;
    double perBucket_ = 0;
};

} // namespace halvorn
