#include "core/ClosingRadii.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace halvorn {
namespace {

constexpr double WindowMargin = 1e-9;

void AppendProducts(const std::vector<double>& ratios, std::size_t from, int left, double product,
                    std::vector<double>& out) {
    for (std::size_t i = from; i < ratios.size(); ++i) {
        const double next = product * ratios[i];
        out.push_back(next);
        if (left > 1) {
            AppendProducts(ratios, i, left - 1, next, out);
        }
    }
}

} // namespace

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
    AppendProducts(ratios, 0, steps, 1.0, products);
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
    windows_.clear();
    windows_.reserve(products.size());
    for (double product : products) {
        Window window{};
        if (WindowFor(target, product, window)) {
            windows_.push_back(window);
        }
    }
    std::sort(windows_.begin(), windows_.end(),
              [](const Window& a, const Window& b) { return a.low < b.low; });
    std::size_t kept = 0;
    for (const Window& window : windows_) {
        if (kept > 0 && window.low <= windows_[kept - 1].high) {
            windows_[kept - 1].high = std::max(windows_[kept - 1].high, window.high);
        } else {
            windows_[kept++] = window;
        }
    }
    windows_.resize(kept);
    BuildBuckets();
}

bool ClosingRadii::Contains(double radius) const {
    const std::size_t bucket = BucketOf(radius);
    const auto after = std::upper_bound(
        windows_.begin() + firstInBucket_[bucket], windows_.begin() + firstInBucket_[bucket + 1],
        radius, [](double value, const Window& window) { return value < window.low; });
    return after != windows_.begin() && radius <= (after - 1)->high;
}

// Equal-width buckets over the low ends narrow the binary search to a few
// windows. BucketOf never decreases as the radius grows, so the windows
// whose low end is at most a radius always end in its bucket.
void ClosingRadii::BuildBuckets() {
    const double span = windows_.empty() ? 0 : windows_.back().low - windows_.front().low;
    buckets_ = std::isfinite(span) && span > 0 ? windows_.size() : 1;
    base_ = windows_.empty() ? 0 : windows_.front().low;
    perBucket_ = buckets_ > 1 ? static_cast<double>(buckets_) / span : 0;
    firstInBucket_.assign(buckets_ + 1, 0);
    for (const Window& window : windows_) {
        ++firstInBucket_[BucketOf(window.low) + 1];
    }
    for (std::size_t b = 1; b <= buckets_; ++b) {
        firstInBucket_[b] += firstInBucket_[b - 1];
    }
}

std::size_t ClosingRadii::BucketOf(double radius) const {
    const double position = (radius - base_) * perBucket_;
    if (!(position > 0)) {
        return 0;
    }
    const auto last = static_cast<double>(buckets_ - 1);
    return position >= last ? buckets_ - 1 : static_cast<std::size_t>(position);
}

} // namespace halvorn
