#include "core/ScaleGrid.h"
#include "core/ModuleRings.h"

#include <gtest/gtest.h>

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
            const double base = mantissa * std::pow(10.0, e);
            double up = base;
            double down = base;
            for (int u = 0; u < 40; ++u) {
                scales.push_back(up = std::nextafter(up, 1e308));
                scales.push_back(down = std::nextafter(down, 0.0));
            }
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

TEST(ScaleGridTest, AgreesWithTheTextRule) {
    int usable = 0;
    int mismatches = 0;
    for (const std::vector<double>& scales : {SearchLikeScales(), EdgeScales()}) {
        for (double scale : scales) {
            const bool expected = IsScaleUsable(scale);
            usable += expected ? 1 : 0;
            if (IsScaleUsableFast(scale) != expected && ++mismatches <= 10) {
                ADD_FAILURE() << "scale " << NumberText(scale) << " (" << std::hexfloat << scale
                              << ") should be " << (expected ? "usable" : "unusable");
            }
        }
    }
    EXPECT_EQ(mismatches, 0);
    EXPECT_GT(usable, 10000); // both answers are well represented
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

} // namespace
} // namespace halvorn
