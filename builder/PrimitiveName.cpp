/*
 * Splits a library file name such as "1-4rin12.dat" into fraction, kind and radius number, taking
 * pieces off the front of a view until just ".dat" may remain. A name of another form returns with
 * the verdict it started with; one of the right form becomes Absurd, and Primitive once the checks
 * on its numbers and length pass. Matching is by exact characters, so names must come in lower
 * case.
 */
#include "builder/PrimitiveName.h"

#include "core/AsciiCase.h"

#include <array>
#include <cstddef>

namespace halvorn::builder {
namespace {

constexpr std::size_t MaxDigits = 9; // keeps every number far from int overflow

// Takes the digits at the front of `rest`; false when there are none.
bool TakeNumber(std::string_view& rest, std::string_view& digits) {
    std::size_t length = 0;
    while (length < rest.size() && IsAsciiDigit(rest[length])) {
        ++length;
    }
    digits = rest.substr(0, length);
    rest.remove_prefix(length);
    return length > 0;
}

// Longest words first, so that "ring10" is not read as "rin" + "g10".
constexpr std::array<std::string_view, 5> KindWords{"ring", "rin", "ri", "cone", "con"};

bool TakeKindWord(std::string_view& rest, int& kind) {
    for (const std::string_view word : KindWords) {
        if (rest.starts_with(word)) {
            kind = word.front() == 'r' ? KindRing : KindCone;
            rest.remove_prefix(word.size());
            return true;
        }
    }
    return false;
}

bool ToInt(std::string_view digits, int& value) {
    // Nine digits reach 999999999 at most, below the 2147483647 of a 32-bit int, so the loop
    // cannot overflow. On false, `value` is untouched.
    if (digits.size() > MaxDigits) {
        return false;
    }
    value = 0;
    for (const char c : digits) {
        value = value * 10 + (c - '0');
    }
    return true;
}

// "01-8ring1.dat" names no primitive of the fraction 1-8.
bool HasLeadingZero(std::string_view digits) {
    // A lone "0" passes: it can be a radius number, and FractionProblem turns it away in a
    // fraction.
    return digits.size() > 1 && digits.front() == '0';
}

} // namespace

// Empty means the fraction holds. It is not reduced, so 2-8 and 1-4 both pass as they are.
std::string FractionProblem(int numerator, int denominator) {
    if (numerator < 1 || denominator < 1) {
        return "the fraction in its name has a zero";
    }
    if (numerator > denominator) {
        return "the fraction in its name is more than the whole circle";
    }
    return {};
}

PrimitiveName ReadPrimitiveName(std::string_view fileName, std::string_view prefix) {
    PrimitiveName result;
    std::string_view rest = fileName;
    std::string_view numerator;
    std::string_view denominator;
    std::string_view number;
    if (!TakeNumber(rest, numerator) || !rest.starts_with('-')) {
        return result;
    }
    rest.remove_prefix(1);
    if (!TakeNumber(rest, denominator)) {
        return result;
    }
    if (rest == "disc.dat") {
        result.kind = KindRing; // the disc closes a chain of rings at the centre
        number = "0";
    } else if (!TakeKindWord(rest, result.kind) || !TakeNumber(rest, number) || rest != ".dat") {
        return result;
    }
    // Set before the checks, so that each early return below needs to fill in only the problem.
    result.verdict = PrimitiveName::Verdict::Absurd;
    if (HasLeadingZero(numerator) || HasLeadingZero(denominator) || HasLeadingZero(number)) {
        result.problem = "a number in its name has a leading zero";
        return result;
    }
    if (!ToInt(numerator, result.numerator) || !ToInt(denominator, result.denominator) ||
        !ToInt(number, result.number) || result.number > LargestRadiusNumber) {
        result.problem = NumbersOutOfRange;
        return result;
    }
    result.problem = FractionProblem(result.numerator, result.denominator);
    // The prefix counts too, so a name that fits on its own can be too long with "48\" in front.
    if (result.problem.empty() && prefix.size() + fileName.size() > NameWidth) {
        result.problem =
            "its name is longer than the catalogue's " + std::to_string(NameWidth) + " characters";
    }
    if (result.problem.empty()) {
        result.verdict = PrimitiveName::Verdict::Primitive;
    }
    return result;
}

} // namespace halvorn::builder
