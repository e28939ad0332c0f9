// The number helpers that every text of the system shares: the 15-digit
// text form of a double, the reading of a leading number, and the 16-bit
// conversion of the catalogue radii, the maximum amount and the Height.
#include "core/Numbers.h"

#include "core/AsciiCase.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace halvorn {
namespace {

constexpr int SignificantDigits = 15;

// Writes the non-finite values in words; the system never prints them, but
// a helper for every double must give something readable.
std::size_t WriteNonFinite(double value, NumberBuffer& buffer) {
    const std::string_view word = std::isnan(value) ? "NaN" : value < 0 ? "-Infinity" : "Infinity";
    std::copy(word.begin(), word.end(), buffer.begin());
    return word.size();
}

bool IsBlankCharacter(char c) {
    return c == ' ' || c == '\t' || c == '\n';
}

// The number's characters with the skipped blanks taken out, as far as they
// form a decimal number.
struct NumberCharacters {
    std::string mantissa; // sign, digits and at most one '.'
    long long exponent = 0;
    bool negative = false;
    bool nonZero = false; // some digit other than 0
    bool hasDigits = false;
    long long leadingPower = 0; // power of ten of the first non-zero digit
};

class NumberScanner {
public:
    explicit NumberScanner(std::string_view text) : text_(text) {}

    NumberCharacters Scan() {
        NumberCharacters number;
        SkipBlanks();
        if (Peek() == '+' || Peek() == '-') {
            number.negative = Peek() == '-';
            if (number.negative) {
                number.mantissa += '-';
            }
            Advance();
        }
        ScanMantissa(number);
        number.hasDigits = hasDigits_;
        ScanExponent(number);
        return number;
    }

private:
    char Peek() const { return at_ < text_.size() ? text_[at_] : '\0'; }
    void Advance() {
        ++at_;
        SkipBlanks();
    }
    void SkipBlanks() {
        while (at_ < text_.size() && IsBlankCharacter(text_[at_])) {
            ++at_;
        }
    }

    void ScanMantissa(NumberCharacters& number) {
        bool seenPoint = false;
        long long significantIntegerDigits = 0;
        long long zerosAfterPoint = 0;
        for (char c = Peek(); IsAsciiDigit(c) || (c == '.' && !seenPoint); c = Peek()) {
            if (c == '.') {
                seenPoint = true;
            } else if (c != '0') {
                number.nonZero = true;
            }
            if (IsAsciiDigit(c) && !seenPoint && number.nonZero) {
                ++significantIntegerDigits;
            }
            if (c == '0' && seenPoint && !number.nonZero) {
                ++zerosAfterPoint;
            }
            hasDigits_ = hasDigits_ || IsAsciiDigit(c);
            number.mantissa += c;
            Advance();
        }
        number.leadingPower =
            significantIntegerDigits > 0 ? significantIntegerDigits - 1 : -(zerosAfterPoint + 1);
    }

    // An exponent counts only when at least one digit follows the E.
    void ScanExponent(NumberCharacters& number) {
        if (!hasDigits_ || (Peek() != 'E' && Peek() != 'e')) {
            return;
        }
        Advance();
        bool negative = false;
        if (Peek() == '+' || Peek() == '-') {
            negative = Peek() == '-';
            Advance();
        }
        long long exponent = 0;
        for (char c = Peek(); IsAsciiDigit(c); c = Peek()) {
            exponent = std::min<long long>(exponent * 10 + (c - '0'), 1LL << 40);
            Advance();
        }
        number.exponent = negative ? -exponent : exponent;
    }

    std::string_view text_;
    std::size_t at_ = 0;
    bool hasDigits_ = false;
};

} // namespace

// 15 significant digits without trailing zeros, in fixed form for decimal
// exponents -4 to 14 and in exponent form (E, a sign, at least two digits)
// beyond; to_chars rounds as the binary value dictates and never looks at the
// user's locale.
std::size_t WriteNumberText(double value, NumberBuffer& buffer) {
    if (!std::isfinite(value)) {
        return WriteNonFinite(value, buffer);
    }
    if (value == 0) {
        buffer[0] = '0'; // negative zero too
        return 1;
    }
    // A whole number of at most 15 digits is written as its digits; the
    // integer conversion is far quicker, which counts for scales without
    // decimals, thousands of which fill a long list.
    if (std::fabs(value) < 1e15 && value == std::trunc(value)) {
        return static_cast<std::size_t>(std::to_chars(buffer.data(), buffer.data() + buffer.size(),
                                                      static_cast<long long>(value))
                                            .ptr -
                                        buffer.data());
    }
    char* const end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                    std::chars_format::general, SignificantDigits)
                          .ptr;
    std::replace(buffer.data(), end, 'e', 'E');
    return static_cast<std::size_t>(end - buffer.data());
}

std::string NumberText(double value) {
    NumberBuffer buffer;
    return std::string(buffer.data(), WriteNumberText(value, buffer));
}

std::size_t CharactersAfterPoint(double value) {
    NumberBuffer buffer;
    const std::size_t length = WriteNumberText(value, buffer);
    const auto end = buffer.begin() + static_cast<std::ptrdiff_t>(length);
    const auto point = std::find(buffer.begin(), end, '.');
    return point == end ? 0 : static_cast<std::size_t>(end - point - 1);
}

// A number beyond the range of a double reads as the largest finite double
// of its sign, one too small for a double as 0: every caller gets a finite
// value it can compute with.
double LeadingNumber(std::string_view text) {
    const NumberCharacters number = NumberScanner(text).Scan();
    if (!number.nonZero) {
        return 0;
    }
    std::string digits = number.mantissa;
    if (number.exponent != 0) {
        digits += 'e';
        digits += std::to_string(number.exponent);
    }
    double value = 0;
    const auto result = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (result.ec == std::errc()) {
        return value;
    }
    if (number.leadingPower + number.exponent < 0) {
        return 0;
    }
    const double largest = std::numeric_limits<double>::max();
    return number.negative ? -largest : largest;
}

bool IsLeadingNumberZero(std::string_view text) {
    const NumberCharacters number = NumberScanner(text).Scan();
    return number.hasDigits && !number.nonZero;
}

bool RadiusTextsAllowSearch(std::string_view inner, std::string_view outer) {
    const double innerRadius = LeadingNumber(inner);
    return LeadingNumber(outer) > 0 && (innerRadius > 0 || IsLeadingNumberZero(inner));
}

bool ToInt16(double value, Int16& result) {
    if (std::isnan(value)) {
        return false;
    }
    const double rounded = std::nearbyint(value); // halves to even
    if (rounded < -32768.0 || rounded > 32767.0) {
        return false;
    }
    result = static_cast<Int16>(rounded);
    return true;
}

Int16 ClampToInt16(double value) {
    if (std::isnan(value)) {
        return 0;
    }
    return static_cast<Int16>(std::nearbyint(std::clamp(value, -32768.0, 32767.0)));
}

} // namespace halvorn
