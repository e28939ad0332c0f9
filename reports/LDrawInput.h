// The parameter row of the LDraw code read strictly: the turn about the
// axis, the colour code and, for part-ready code, the origin and Height as
// decimal numbers. A field that does not read is named with the reason, so
// that the window can mark it and the command line can refuse it.
#pragma once

#include "reports/LDrawPlacement.h"
#include "reports/LDrawReport.h"

#include <optional>
#include <string>
#include <string_view>

namespace halvorn {

// Which field of the parameter row a problem lies in; the origin boxes and
// Height are TextOrigin(0..3).
enum class LDrawField { None, OriginX, OriginY, OriginZ, Height, Rotation, Colour };

struct LDrawProblem {
    LDrawField field = LDrawField::None;
    std::string message;

    explicit operator bool() const { return field != LDrawField::None || !message.empty(); }
};

// The whole text as one finite decimal number ("0.5", "-2.25", " 3 "), or
// nothing; unlike the origin boxes of the default code, no trailing text.
std::optional<double> DecimalNumber(std::string_view text);

// Degrees from -360 to 360.
inline constexpr double MaxRotation = 360;
std::optional<double> RotationDegrees(std::string_view text);

// An LDraw colour code 0..511, or a direct colour 0x2RRGGBB; the text that
// the code writes for it ("16", "0x2FF8000").
std::optional<std::string> ColourCode(std::string_view text);

// The turn and colour as the code writes them; the defaults where a field
// does not read (CheckParameters says which).
Turn ParameterTurn(const LDrawParameters& parameters);
std::string ParameterColour(const LDrawParameters& parameters);

// The first field of the row that does not read: the turn and the colour
// always; in part-ready code also the origin and Height, which must be
// decimal numbers with no more than the chosen decimals, Height not zero.
LDrawProblem CheckParameters(const LDrawParameters& parameters);

} // namespace halvorn
