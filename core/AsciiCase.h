// Case-blind matching of catalogue lines, library file names and file name
// suffixes: only A-Z are lower-cased, so that no byte of a UTF-8 name changes
// and the user's locale plays no part. The digits of names and numbers are
// 0-9 alone for the same reason.
#pragma once

#include <algorithm>
#include <string>
#include <string_view>

namespace halvorn {

constexpr bool IsAsciiDigit(char c) {
    return c >= '0' && c <= '9';
}

constexpr char AsciiLower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

inline void LowerAsciiInPlace(std::string& text) {
    std::ranges::transform(text, text.begin(), AsciiLower);
}

inline std::string AsciiLowerCase(std::string_view text) {
    std::string result(text);
    LowerAsciiInPlace(result);
    return result;
}

} // namespace halvorn
