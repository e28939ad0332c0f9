// Numbers as part-ready LDraw code writes them: a fixed count of decimals at
// most, no trailing zeros, never "-0". Lengths along the axis are counted in
// whole units of the last decimal, so that sums and differences are exact.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace halvorn {

// `value` rounded to `decimals` decimals ("2.5", "0.333", "-1", "0").
std::string DecimalText(double value, int decimals);
// The double nearest to the decimal that DecimalText writes for `value`.
double RoundedDecimal(double value, int decimals);
// Whether `value` differs from its rounding to `decimals` decimals.
bool NeedsMoreDecimals(double value, int decimals);

// `value` in units of 10^-decimals, when it is a whole number of them and
// small enough to count exactly; nothing otherwise.
std::optional<std::int64_t> ExactUnits(double value, int decimals);
// A count of such units as a decimal text ("-2250" with 3 decimals: "-2.25").
std::string UnitsText(std::int64_t units, int decimals);
// A count of such units as the double nearest to the decimal it writes.
double UnitsValue(std::int64_t units, int decimals);

} // namespace halvorn
