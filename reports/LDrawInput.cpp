/*
 * Turns the typed texts of the parameter row into a rotation, a colour text and exact lengths, or
 * names the first field that does not read. One reader for decimal numbers and one for colours do
 * the parsing; both must consume the whole text and return nothing otherwise. CheckParameters uses
 * the same readers as the functions that later fetch the values, so what it accepts also reads
 * there. It has to run first, because the fetching functions silently put a default in place of a
 * text that does not read.
 */
#include "reports/LDrawInput.h"

#include "core/AsciiCase.h"
#include "reports/PartNumbers.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>

namespace halvorn {
namespace {

constexpr int LargestColourCode = 511;
constexpr std::string_view DirectColourLead = "0x2";
constexpr std::size_t DirectColourDigits = 6;

// Only spaces are dropped; a tab stays in the text and makes the number or colour fail to read.
std::string_view Trimmed(std::string_view text) {
    const std::size_t start = text.find_first_not_of(' ');
    if (start == std::string_view::npos) {
        return {};
    }
    return text.substr(start, text.find_last_not_of(' ') - start + 1);
}

bool IsHexDigit(char c) {
    return IsAsciiDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

std::string UpperCase(std::string_view text) {
    std::string upper(text);
    std::ranges::transform(upper, upper.begin(),
                           [](char c) { return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c; });
    return upper;
}

// Both arrays run in the order of TextOrigin, so one index picks the text, its field and its name;
// index 3 is Height.
constexpr std::array<LDrawField, 4> BoxFields{LDrawField::OriginX, LDrawField::OriginY,
                                              LDrawField::OriginZ, LDrawField::Height};
constexpr std::array<std::string_view, 4> BoxNames{"Origin X", "Origin Y", "Origin Z", "Height"};

LDrawProblem CheckBox(const LDrawParameters& parameters, std::size_t box) {
    const std::string_view name = BoxNames[box];
    const std::string decimals = std::to_string(parameters.Decimals);
    const std::optional<double> value = DecimalNumber(parameters.TextOrigin[box]);
    if (!value) {
        return {BoxFields[box], std::string(name) + " must be a decimal number such as 0.5"};
    }
    if (NeedsMoreDecimals(*value, parameters.Decimals)) {
        return {BoxFields[box], std::string(name) + " must have at most " + decimals + " decimals"};
    }
    // ReadPartChain repeats this conversion with the same decimals and takes the result without a
    // test, so a box without exact units has to be refused here.
    const std::optional<std::int64_t> units = ExactUnits(*value, parameters.Decimals);
    if (!units) {
        return {BoxFields[box], std::string(name) + " is too large for part-ready code"};
    }
    // A height within the rounding tolerance of 0 is written as 0 units.
    if (BoxFields[box] == LDrawField::Height && *units == 0) {
        return {BoxFields[box], *value == 0 ? "Height must not be 0: its matrices would be singular"
                                            : "Height rounds to 0 with " + decimals +
                                                  " decimals: its matrices would be singular"};
    }
    return {};
}

} // namespace

std::optional<double> DecimalNumber(std::string_view text) {
    text = Trimmed(text);
    // std::from_chars reads a minus sign but no plus sign, so a leading plus is taken off first.
    if (text.starts_with('+')) {
        text.remove_prefix(1);
    }
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end test refuses trailing text: "0.5mm" stops after 0.5. std::from_chars also reads
    // "inf" and "nan", which the finite test turns away.
    if (text.empty() || error != std::errc() || end != text.data() + text.size() ||
        !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

std::optional<double> RotationDegrees(std::string_view text) {
    const std::optional<double> degrees = DecimalNumber(text);
    if (!degrees || std::abs(*degrees) > MaxRotation) {
        return std::nullopt;
    }
    return *degrees + 0.0; // no negative zero
}

std::optional<std::string> ColourCode(std::string_view text) {
    text = Trimmed(text);
    const std::string upper = UpperCase(text);
    // The lead is compared in upper case, but the result carries the lead as the constant spells
    // it and upper-case digits: "0X2ff8000" comes back as "0x2FF8000".
    if (upper.starts_with(UpperCase(DirectColourLead))) {
        const std::string_view digits = std::string_view(upper).substr(DirectColourLead.size());
        if (digits.size() != DirectColourDigits || !std::ranges::all_of(digits, IsHexDigit)) {
            return std::nullopt;
        }
        return std::string(DirectColourLead) + std::string(digits);
    }
    int code = -1;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), code);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || code < 0 ||
        code > LargestColourCode) {
        return std::nullopt;
    }
    // Writing the number anew drops leading zeros, so "007" becomes "7".
    return std::to_string(code);
}

Turn ParameterTurn(const LDrawParameters& parameters) {
    return TurnOf(RotationDegrees(parameters.TextRotation).value_or(0));
}

std::string ParameterColour(const LDrawParameters& parameters) {
    return ColourCode(parameters.TextColour).value_or("16");
}

LDrawProblem CheckParameters(const LDrawParameters& parameters) {
    if (!RotationDegrees(parameters.TextRotation)) {
        return {LDrawField::Rotation, "Rotation must be a number of degrees from -360 to 360"};
    }
    if (!ColourCode(parameters.TextColour)) {
        return {LDrawField::Colour, "Colour must be an LDraw colour code 0 to 511 or a direct "
                                    "colour 0x2RRGGBB"};
    }
    if (!parameters.PartReady) {
        return {};
    }
    // Decimals is settled before the boxes, since their limits and messages depend on it. The
    // problem belongs to no field and counts as one through its message alone.
    if (parameters.Decimals != 3 && parameters.Decimals != 4) {
        return {LDrawField::None, "part-ready code has 3 or 4 decimals"};
    }
    for (std::size_t box = 0; box < BoxFields.size(); ++box) {
        if (LDrawProblem problem = CheckBox(parameters, box)) {
            return problem;
        }
    }
    return {};
}

} // namespace halvorn
