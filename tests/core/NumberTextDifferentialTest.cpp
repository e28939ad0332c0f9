// NumberText against the digit-by-digit assembly of the same rule, over
// doubles chosen where a text form goes wrong: random bit patterns, the
// subnormals, both sides of every power of ten (where the form switches at
// 1E-05 and 1E+15 and where rounding to 15 digits carries into a new digit),
// decimal halves at the 16th digit, and the ends of the range.
#include "core/Numbers.h"
#include "tests/core/DigitAssemblyNumberText.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace halvorn {
namespace {

using testing::DigitAssemblyNumberText;
using Limits = std::numeric_limits<double>;

constexpr std::uint64_t SignBit = 1ULL << 63;
constexpr std::uint64_t MantissaBits = (1ULL << 52) - 1;

// Compares one value and its negation; a mismatch names the value exactly.
void ExpectSameText(double value, int& mismatches) {
    for (const double x : {value, -value}) {
        const std::string expected = DigitAssemblyNumberText::Of(x);
        const std::string written = NumberText(x);
        if (written != expected && ++mismatches <= 10) {
            ADD_FAILURE() << "bits " << std::hex << std::bit_cast<std::uint64_t>(x) << ": wrote "
                          << written << ", expected " << expected;
        }
    }
}

// The value and `reach` neighbours on each side of it.
void ExpectSameTextAround(double value, int reach, int& mismatches) {
    double below = value;
    double above = value;
    ExpectSameText(value, mismatches);
    for (int step = 0; step < reach; ++step) {
        below = std::nextafter(below, 0.0);
        above = std::nextafter(above, Limits::infinity());
        ExpectSameText(below, mismatches);
        ExpectSameText(above, mismatches);
    }
}

double FromText(const std::string& text) {
    double value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

TEST(NumberTextDifferential, AgreesOnRandomBitPatterns) {
    std::mt19937_64 random(20240501);
    int mismatches = 0;
    for (int i = 0; i < (1 << 20); ++i) {
        const double x = std::bit_cast<double>(random() & ~SignBit);
        if (std::isfinite(x)) {
            ExpectSameText(x, mismatches);
        }
    }
    EXPECT_EQ(mismatches, 0);
}

TEST(NumberTextDifferential, AgreesOnSubnormals) {
    std::mt19937_64 random(7);
    int mismatches = 0;
    ExpectSameTextAround(Limits::denorm_min(), 1000, mismatches);
    ExpectSameTextAround(Limits::min(), 1000, mismatches);
    for (int i = 0; i < (1 << 16); ++i) {
        const double x = std::bit_cast<double>(random() & MantissaBits);
        ExpectSameText(x, mismatches);
    }
    EXPECT_EQ(mismatches, 0);
}

TEST(NumberTextDifferential, AgreesAroundEveryPowerOfTen) {
    int mismatches = 0;
    for (int power = -323; power <= 308; ++power) {
        const double exact = FromText("1e" + std::to_string(power));
        ExpectSameTextAround(exact, 64, mismatches);
        // Just below, rounding to 15 digits carries into the next power.
        ExpectSameTextAround(FromText("9.999999999999995e" + std::to_string(power - 1)), 64,
                             mismatches);
    }
    // Where the fixed form gives way to the exponent form, more closely.
    for (const char* edge : {"1e-5", "9.999999999999995e-6", "1e15", "9.999999999999995e14"}) {
        ExpectSameTextAround(FromText(edge), 1 << 14, mismatches);
    }
    EXPECT_EQ(mismatches, 0);
}

// Whole numbers of up to 15 digits take a quicker path of their own.
TEST(NumberTextDifferential, AgreesOnWholeNumbers) {
    std::mt19937_64 random(15);
    int mismatches = 0;
    for (int digits = 1; digits <= 16; ++digits) {
        const double top = std::pow(10.0, digits);
        std::uniform_real_distribution<double> below(0, top);
        for (int i = 0; i < 2000; ++i) {
            ExpectSameText(std::floor(below(random)), mismatches);
        }
        ExpectSameTextAround(top, 8, mismatches);
    }
    for (int bit = 0; bit <= 60; ++bit) {
        ExpectSameTextAround(std::ldexp(1.0, bit), 2, mismatches);
    }
    EXPECT_EQ(mismatches, 0);
}

TEST(NumberTextDifferential, AgreesOnHalvesAtTheSixteenthDigit) {
    std::mt19937_64 random(15);
    std::uniform_int_distribution<std::uint64_t> digits(100000000000000ULL, 999999999999999ULL);
    std::uniform_int_distribution<int> powers(-30, 30);
    int mismatches = 0;
    for (int i = 0; i < (1 << 14); ++i) {
        const std::string half = std::to_string(digits(random)) + "5e" + std::to_string(powers(random));
        ExpectSameTextAround(FromText(half), 2, mismatches);
    }
    for (int n = 0; n < (1 << 14); ++n) {
        ExpectSameText(n + 0.5, mismatches);
        ExpectSameText((n + 0.5) / 1024, mismatches);
    }
    EXPECT_EQ(mismatches, 0);
}

TEST(NumberTextDifferential, AgreesOnTheEndsAndTheNonNumbers) {
    int mismatches = 0;
    for (const double x : {0.0, Limits::max(), Limits::min(), Limits::denorm_min(),
                           Limits::epsilon(), Limits::infinity(), Limits::quiet_NaN()}) {
        ExpectSameText(x, mismatches);
    }
    ExpectSameTextAround(Limits::max(), 64, mismatches);
    EXPECT_EQ(mismatches, 0);
}

} // namespace
} // namespace halvorn
