/*
 * Turns doubles into trimmed decimal texts and into whole counts of the last decimal, and back.
 * The rounding test goes through DecimalText, so it judges the very number that gets written.
 * ExactUnits lets a value into whole units; UnitsText and UnitsValue bring it out and need the
 * same `decimals`.
 */
#include "reports/PartNumbers.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

namespace halvorn {
namespace {

// Whole units beyond 2^53 would no longer be counted exactly by a double.
constexpr double LargestUnits = 9007199254740992.0;

double UnitSize(int decimals) {
    return std::pow(10.0, decimals);
}

std::string TrimmedZeros(std::string text) {
    if (text.find('.') != std::string::npos) {
        // "-0.000" shrinks to "-0." here and leaves as "0"; "10" has no point and keeps its zero.
        text.erase(text.find_last_not_of('0') + 1);
        if (text.back() == '.') {
            text.pop_back();
        }
    }
    return text == "-0" ? "0" : text;
}

} // namespace

std::string DecimalText(double value, int decimals) {
    if (!std::isfinite(value)) {
        return "0";
    }
    // Room for the 309 digits of the largest double and the decimals.
    std::array<char, 400> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                      std::chars_format::fixed, decimals);
    return TrimmedZeros(std::string(buffer.data(), result.ptr));
}

double RoundedDecimal(double value, int decimals) {
    const std::string text = DecimalText(value, decimals);
    double rounded = 0;
    std::from_chars(text.data(), text.data() + text.size(), rounded);
    return rounded;
}

bool NeedsMoreDecimals(double value, int decimals) {
    // The tolerance is absolute up to magnitude 1 and relative beyond it, so the binary noise of
    // 0.1 + 0.2 passes with 1 decimal.
    return std::abs(RoundedDecimal(value, decimals) - value) >
           1e-9 * std::max(1.0, std::abs(value));
}

std::optional<std::int64_t> ExactUnits(double value, int decimals) {
    const double units = value * UnitSize(decimals);
    if (!std::isfinite(units) || std::abs(units) >= LargestUnits ||
        NeedsMoreDecimals(value, decimals)) {
        return std::nullopt;
    }
    // Rounding absorbs the product's error: 0.29 with 2 decimals comes out just below 29.
    return static_cast<std::int64_t>(std::llround(units));
}

std::string UnitsText(std::int64_t units, int decimals) {
    const std::int64_t size = static_cast<std::int64_t>(UnitSize(decimals));
    const std::int64_t magnitude = units < 0 ? -units : units;
    // The added `size` keeps leading zeros: 5 with 3 decimals gives 1005, then "005" and "0.005".
    std::string fraction = std::to_string(size + magnitude % size).substr(1);
    const std::string text =
        TrimmedZeros(std::to_string(magnitude / size) + (fraction.empty() ? "" : "." + fraction));
    return units < 0 && text != "0" ? "-" + text : text;
}

double UnitsValue(std::int64_t units, int decimals) {
    return static_cast<double>(units) / UnitSize(decimals);
}

} // namespace halvorn
