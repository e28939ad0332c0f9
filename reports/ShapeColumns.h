// The pieces that both reports write the same way: the line end and the
// columns that describe one scaled primitive (name, scale, scaled radii).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace halvorn {

inline constexpr std::string_view LineEnd = "\r\n";

// NumberText of `value`, saturated: an infinity is written as the largest
// finite double of its sign and NaN as 0, so that no report prints a number
// that a part file cannot hold. Only a table that no search fills can get
// there (an overflowing scaled radius).
std::string FiniteText(double value);

// `text` cut or padded with blanks on the right to exactly `width` characters.
std::string FixedWidth(std::string_view text, std::size_t width);

// "<name, 18 wide> scale by <scale, 10 wide> (<inner> - <outer>)": the text
// line after its lead-in and the LDraw comment line after its "0 -- ".
std::string ShapeColumns(std::string_view name, double scale, double inner, double outer);

} // namespace halvorn
