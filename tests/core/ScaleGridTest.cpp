#include "core/ScaleGrid.h"
#include "core/ModuleRings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <random>
#include <vector>

namespace halvorn {
namespace {

// Scales as a search meets them: radii on the 0.000001 grid, a few units in
// the last place off it, divided by every inner radius.
std::vector<double> SearchLikeScales() {
    std::mt19937_64 random(7);
    std::vector<double> scales;
    for (int i = 0; i < 4000; ++i) {
        const auto micros = static_cast<double>(random() % 2000000000ULL);
        double radius = micros / 1e6;
        const int ulps = static_cast<int>(random() % 9) - 4;
        for (int u = 0; u < std::abs(ulps); ++u) {
            radius = std::nextafter(radius, ulps > 0 ? 1e300 : -1e300);
        }
        for (int inner = 1; inner <= 500; inner += 1 + static_cast<int>(random() % 7)) {
            scales.push_back(radius / inner);
        }
    }
    return scales;
}

// The values 1..units units in the last place above and below a base,
// alternately.
void AddNeighbours(std::vector<double>& scales, double base, int units) {
    double up = base;
    double down = base;
    for (int u = 0; u < units; ++u) {
        scales.push_back(up = std::nextafter(up, 1e308));
        scales.push_back(down = std::nextafter(down, 0.0));
    }
}

// Values everywhere, and right at the edges of the rule: multiples of
// 0.000001 moved by units in the last place, powers of ten, exponent form.
std::vector<double> EdgeScales() {
    std::mt19937_64 random(11);
    std::vector<double> scales{0.0,
                               -0.0,
                               1e-300,
                               5e-324,
                               1e20,
                               -1e20,
                               std::numeric_limits<double>::infinity(),
                               std::numeric_limits<double>::quiet_NaN()};
    for (int i = 0; i < 100000; ++i) {
        const double exponent = std::uniform_real_distribution<double>(-9, 16)(random);
        scales.push_back(std::pow(10.0, exponent) * ((random() & 1) ? 1 : -1));
    }
    for (int e = -8; e <= 16; ++e) {
        for (double mantissa : {1.0, 2.0, 5.0, 9.999999, 9.9999999999999}) {
            AddNeighbours(scales, mantissa * std::pow(10.0, e), 40);
        }
    }
    for (int i = 0; i < 20000; ++i) {
        const double magnitude = std::pow(10.0, static_cast<double>(random() % 12) - 4);
        double value =
            std::floor(magnitude * static_cast<double>(random() % 1000000) / 1e6 * 1e6 + 0.5) / 1e6;
        const int ulps = static_cast<int>(random() % 81) - 40;
        for (int u = 0; u < std::abs(ulps); ++u) {
            value = std::nextafter(value, ulps > 0 ? 1e300 : -1e300);
        }
        scales.push_back(value);
        scales.push_back(value + 5e-7 * static_cast<double>(random() % 3)); // half-way marks
    }
    return scales;
}

struct Agreement {
    int usable = 0;
    int mismatches = 0;
};

// Compares the quick test with the text rule on every scale, reporting the
// first few that differ.
Agreement CompareWithTextRule(const std::vector<double>& scales) {
    Agreement agreement;
    for (double scale : scales) {
        const bool expected = IsScaleUsable(scale);
        agreement.usable += expected ? 1 : 0;
        if (IsScaleUsableQuick(scale) != expected && ++agreement.mismatches <= 10) {
            ADD_FAILURE() << "scale " << NumberText(scale) << " (" << std::hexfloat << scale
                          << ") should be " << (expected ? "usable" : "unusable");
        }
    }
    return agreement;
}

TEST(ScaleGridTest, AgreesWithTheTextRule) {
    int usable = 0;
    for (const std::vector<double>& scales : {SearchLikeScales(), EdgeScales()}) {
        const Agreement agreement = CompareWithTextRule(scales);
        EXPECT_EQ(agreement.mismatches, 0);
        usable += agreement.usable;
    }
    EXPECT_GT(usable, 10000); // both answers are well represented
}

// Scales far beyond the fixed-notation range, where few significant digits
// make a scale usable: short digit strings moved by units in the last
// place, rounding up into the next power of ten, and random magnitudes.
std::vector<double> ExponentFormScales() {
    std::mt19937_64 random(13);
    std::vector<double> scales;
    const int exponents[] = {-320, -300, -291, -290, -289, -150, -101, -100, -99, -10, -6,
                             -5,   15,   16,   50,   99,   100,  101,  200,  300, 307, 308};
    for (int e : exponents) {
        for (int j : {1, 2, 12, 125, 999, 1001, 1234, 99999}) {
            const double base = j * std::pow(10.0, e);
            scales.push_back(base);
            AddNeighbours(scales, base, 30);
        }
        scales.push_back(9.995 * std::pow(10.0, e));
        scales.push_back(9.99999999999999 * std::pow(10.0, e));
    }
    for (double edge : {1e15, 9.9e-5, 1e-290}) {
        AddNeighbours(scales, edge, 50);
    }
    for (int i = 0; i < 100000; ++i) {
        const double exponent = std::uniform_real_distribution<double>(-307, 308)(random);
        const double value = std::pow(10.0, exponent);
        const double digits = std::pow(10.0, std::floor(exponent) - 2);
        scales.push_back(value);
        scales.push_back(std::round(value / digits) * digits); // three digits, as computed
    }
    return scales;
}

TEST(ScaleGridTest, AgreesWithTheTextRuleInExponentForm) {
    std::vector<double> scales = ExponentFormScales();
    const std::size_t positive = scales.size();
    for (std::size_t i = 0; i < positive; ++i) {
        scales.push_back(-scales[i]);
    }
    const Agreement agreement = CompareWithTextRule(scales);
    EXPECT_EQ(agreement.mismatches, 0);
    EXPECT_GT(agreement.usable, 10000);
}

TEST(ScaleGridTest, TheEarlyTestRejectsOnlyUnusableScales) {
    int rejected = 0;
    int mismatches = 0;
    std::mt19937_64 random(5);
    for (double scale : SearchLikeScales()) {
        // The search's product by the reciprocal: within a few units in the
        // last place of the quotient; here moved by up to three of them.
        double near = scale;
        const int ulps = static_cast<int>(random() % 7) - 3;
        for (int u = 0; u < std::abs(ulps); ++u) {
            near = std::nextafter(near, ulps > 0 ? 1e300 : -1e300);
        }
        if (!MayBeUsableScale(near)) {
            ++rejected;
            if (IsScaleUsable(scale) && ++mismatches <= 10) {
                ADD_FAILURE() << "usable scale " << NumberText(scale) << " rejected";
            }
        }
    }
    EXPECT_EQ(mismatches, 0);
    EXPECT_GT(rejected, 100000); // it does reject
}

// The value that the text of a scale stands for, as the nearest double.
double TextValue(double scale) {
    return std::strtod(NumberText(scale).c_str(), nullptr);
}

// The decimal exponent of a range: every other round about the quick
// range, the others anywhere from lowest to highest.
double RangeExponent(std::mt19937_64& random, int round, double lowest, double highest) {
    return round % 2 == 0 ? std::uniform_real_distribution<double>(-5, 16)(random)
                          : std::uniform_real_distribution<double>(lowest, highest)(random);
}

// Ranges of every width at every magnitude; in each, short decimals and
// random values, a few units in the last place either way: the text value
// of every usable one inside the range must be listed.
TEST(ScaleGridTest, ListsEveryUsableValueOfARange) {
    std::mt19937_64 random(19);
    const double widths[] = {1e-15, 1e-13, 1e-11, 1e-8, 1e-5, 1e-3};
    int checked = 0;
    int unlisted = 0;
    for (int round = 0; round < 20000; ++round) {
        const double exponent = RangeExponent(random, round, -279, 307);
        const double sign = (random() & 1) ? 1 : -1;
        const double center = sign * std::pow(10.0, exponent);
        const double width = widths[random() % 6];
        const double low = std::min(center * (1 - width), center * (1 + width));
        const double high = std::max(center * (1 - width), center * (1 + width));
        std::vector<double> listed{42};
        if (!ListUsableScales(low, high, 2000, listed)) {
            EXPECT_EQ(listed, std::vector<double>{42}); // as it was
            ++unlisted;
            continue;
        }
        std::vector<double> samples;
        const double unit = std::pow(10.0, std::floor(exponent) - static_cast<int>(random() % 8));
        const double shortValue = std::round(center / unit) * unit;
        for (double base : {shortValue, center, low, high}) {
            samples.push_back(base);
            AddNeighbours(samples, base, 3);
        }
        for (double scale : samples) {
            const double value = TextValue(scale);
            // A decimal value may lie just outside the range while the
            // double nearest to it lies just inside.
            const double room = 4e-16 * std::fabs(value);
            if (!IsScaleUsable(scale) || value < low + room || value > high - room) {
                continue;
            }
            ++checked;
            const bool found = std::any_of(listed.begin() + 1, listed.end(), [&](double v) {
                return std::fabs(v - value) <= 4e-16 * std::fabs(value);
            });
            EXPECT_TRUE(found) << NumberText(scale) << " in [" << low << ", " << high << "]";
        }
    }
    EXPECT_GT(checked, 5000);
    EXPECT_GT(unlisted, 100); // the limit does apply
}

TEST(ScaleGridTest, ListsNothingTooDenseOrNearZero) {
    std::vector<double> listed;
    EXPECT_TRUE(ListUsableScales(1.0000005, 1.0000035, 10, listed));
    EXPECT_EQ(listed, (std::vector<double>{1.000001, 1.000002, 1.000003}));
    listed.clear();
    EXPECT_TRUE(ListUsableScales(-1.2501e99, -1.1999e99, 10, listed));
    EXPECT_EQ(listed.size(), 6U); // -1.2E+99 ... -1.25E+99: three digits
    listed.clear();
    EXPECT_TRUE(ListUsableScales(-1.2501e100, -1.1999e100, 10, listed));
    ASSERT_EQ(listed.size(), 1U); // two digits beyond E+99
    EXPECT_NEAR(listed[0], -1.2e100, 1e85);
    listed.clear();
    EXPECT_TRUE(ListUsableScales(2, 1, 10, listed)); // an empty range
    EXPECT_TRUE(listed.empty());
    EXPECT_FALSE(ListUsableScales(1, 1.00002, 10, listed));
    EXPECT_FALSE(ListUsableScales(-1, 1, 1000, listed));
    EXPECT_FALSE(ListUsableScales(1e-300, 2e-300, 1000, listed));
    EXPECT_TRUE(listed.empty());
}

// Ranges of every width at every magnitude, decimal budget and limit: the
// quick answer says "more" only where the listing finds more, and settles
// most of the ranges that hold far more.
TEST(ScaleGridTest, SaysMoreUsableScalesOnlyWhereTheListingFindsMore) {
    std::mt19937_64 random(23);
    const double widths[] = {1e-14, 1e-13, 4e-13, 1e-12, 1e-11, 1e-9, 1e-6, 1e-3, 1, 1e3};
    const std::size_t limits[] = {0, 1, 10, 64, 2000};
    int unlisted = 0;
    int far = 0;
    int farSettled = 0;
    for (int round = 0; round < 40000; ++round) {
        const double exponent = RangeExponent(random, round, -285, 308);
        const double sign = (random() & 1) ? 1 : -1;
        const double width = widths[random() % std::size(widths)];
        const std::size_t limit = limits[random() % std::size(limits)];
        const auto decimals = static_cast<Int16>(random() % (MaxScaleDecimals + 1));
        const double center = std::pow(10.0, exponent);
        const double top = std::min(center * (1 + width), std::numeric_limits<double>::max());
        const double low = sign > 0 ? center : -top;
        const double high = sign > 0 ? top : -center;
        std::vector<double> listed;
        const bool surely = SurelyMoreUsableScales(low, high, limit, decimals);
        const bool fits = ListUsableScales(low, high, 4 * limit + 100, listed, decimals);
        if (fits && listed.size() <= limit) {
            ASSERT_FALSE(surely) << low << " " << high << " limit " << limit << " decimals "
                                 << decimals << ": " << listed.size() << " listed";
        }
        unlisted += static_cast<int>(!fits || listed.size() > limit);
        if (!fits) {
            ++far;
            farSettled += static_cast<int>(surely);
        }
    }
    EXPECT_GT(unlisted, 5000);
    EXPECT_GT(farSettled, far * 9 / 10);
}

TEST(ScaleGridTest, SaysMoreUsableScalesAtTheEdges) {
    constexpr double Largest = std::numeric_limits<double>::max();
    struct Edge {
        double low;
        double high;
        std::size_t limit;
        Int16 decimals;
        bool more;
    };
    const Edge edges[] = {
        {std::nan(""), 1, 0, 6, false},
        {2, 1, 0, 6, false},                  // empty
        {-1, 1, 1000, 6, true},               // reaches 0
        {1e-300, 2e-300, 1000, 6, true},      // too near 0 to list
        {1, 1.00002, 10, 6, true},            // 21 values
        {-1.00002, -1, 10, 6, true},          // the same, negative
        {1.0000005, 1.0000035, 10, 6, false}, // 3 values
        {1, 5, 10, 0, false},                 // 5 values
        {1, 100, 10, 0, true},                // 100 values
        {1e308, Largest, 2, 6, true}, // 1.0E+308 ... 1.7E+308
        {1e308, std::numeric_limits<double>::infinity(), 10, 6, true},
        {1, 2, 10, -1, false}, // no budget of this size
    };
    for (const Edge& e : edges) {
        EXPECT_EQ(SurelyMoreUsableScales(e.low, e.high, e.limit, e.decimals), e.more)
            << e.low << " " << e.high << " limit " << e.limit;
    }
}

} // namespace
} // namespace halvorn
