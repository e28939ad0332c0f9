// The 15-digit text form of a double assembled digit by digit from the
// scientific form: an independent writing of NumberText's rule, kept as the
// oracle that the library's general format is compared with.
#pragma once

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

namespace halvorn::testing {

class DigitAssemblyNumberText {
public:
    static std::string Of(double value) {
        // NaN, infinities and zero are answered before the parsing: the first two have no exponent
        // part for the constructor to read. Negative zero equals 0 and so loses its sign.
        if (std::isnan(value)) {
            return "NaN";
        }
        if (std::isinf(value)) {
            return value < 0 ? "-Infinity" : "Infinity";
        }
        if (value == 0) {
            return "0";
        }
        const DigitAssemblyNumberText form(value);
        std::string text = form.negative_ ? "-" : "";
        // The exponent is the one after rounding: 999999999999999.9 becomes 1.00000000000000e+15,
        // leaves the fixed range and is written 1E+15. At the lower end 0.0001 stays fixed and
        // 0.00001 becomes 1E-05.
        if (form.exponent_ >= -4 && form.exponent_ < Digits) {
            form.WriteFixed(text);
        } else {
            form.WriteExponent(text);
        }
        return text;
    }

private:
    static constexpr int Digits = 15;

    // Rounds to 15 significant digits and drops the trailing zeros.
    explicit DigitAssemblyNumberText(double value) {
        std::array<char, 40> scientific{};
        const auto end = std::to_chars(scientific.data(), scientific.data() + scientific.size(),
                                       value, std::chars_format::scientific, Digits - 1)
                             .ptr;
        const char* p = scientific.data();
        if (*p == '-') {
            negative_ = true;
            ++p;
        }
        for (; p != end && *p != 'e'; ++p) {
            if (*p != '.') {
                digits_ += *p;
            }
        }
        // from_chars takes a minus sign but not a plus, so a plus is stepped over.
        std::from_chars(p + 1 + (p[1] == '+' ? 1 : 0), end, exponent_);
        while (digits_.size() > 1 && digits_.back() == '0') {
            digits_.pop_back();
        }
    }

    // digits_ has an implied point after its first digit, which exponent_ moves. 25 with exponent
    // -3 gets two zeros in front, 0.0025; 12 with exponent 3 needs four integer digits and is
    // padded to 1200; 125 with exponent 1 is split as 12.5.
    void WriteFixed(std::string& text) const {
        const int count = static_cast<int>(digits_.size());
        if (exponent_ < 0) {
            text += "0.";
            text.append(static_cast<std::size_t>(-exponent_ - 1), '0');
            text += digits_;
            return;
        }
        const int integerDigits = exponent_ + 1;
        text += digits_.substr(0, static_cast<std::size_t>(std::min(integerDigits, count)));
        text.append(static_cast<std::size_t>(std::max(integerDigits - count, 0)), '0');
        if (count > integerDigits) {
            text += '.';
            text += digits_.substr(static_cast<std::size_t>(integerDigits));
        }
    }

    // The exponent gets at least two digits: 1.5e-7 gives 1.5E-07 and 1e100 gives 1E+100.
    void WriteExponent(std::string& text) const {
        text += digits_[0];
        if (digits_.size() > 1) {
            text += '.';
            text += digits_.substr(1);
        }
        text += exponent_ < 0 ? "E-" : "E+";
        const int magnitude = std::abs(exponent_);
        if (magnitude < 10) {
            text += '0';
        }
        text += std::to_string(magnitude);
    }

    bool negative_ = false;
    std::string digits_;
    int exponent_ = 0;
};

} // namespace halvorn::testing
