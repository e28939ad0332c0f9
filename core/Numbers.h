// The number helpers that every input and output shares: the text form of a
// number, the number a text begins with, and the 16-bit conversion.
#pragma once

#include "core/FixedTables.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <limits>
#include <string>
#include <string_view>

namespace halvorn {

// Enough for any double in NumberText form ("-1.23456789012345E-308").
using NumberBuffer = std::array<char, 32>;

// Writes the NumberText form into `buffer` and returns its length.
std::size_t WriteNumberText(double value, NumberBuffer& buffer);
std::string NumberText(double value);
// The characters after the first "." of the NumberText form, exponent
// included ("1.5E-07" has 5); 0 when there is no ".".
std::size_t CharactersAfterPoint(double value);
double LeadingNumber(std::string_view text);
// Whether the text begins with a number written with zeros only: "0",
// "0.00", "-0 cm"; a number too small for a double is not one.
bool IsLeadingNumberZero(std::string_view text);
// Whether two radius texts make a request: the outer one reads above 0, the
// inner one above 0 or as a written 0, a chain from the centre.
bool RadiusTextsAllowSearch(std::string_view inner, std::string_view outer);
// Nearest integer, halves to even; false when the result leaves -32768..32767
// (or the value is not a number).
bool ToInt16(double value, Int16& result);
// The same rounding, with results outside the range clamped to its ends.
Int16 ClampToInt16(double value);
// An infinity as the largest finite double of its sign, any other value as
// it is: the end of a window that stands for every value past it.
inline double ClampToFinite(double value) {
    return std::isinf(value) ? std::copysign(std::numeric_limits<double>::max(), value) : value;
}

} // namespace halvorn
