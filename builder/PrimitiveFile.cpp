/*
 * Builds the text of a primitive file from its shape, in memory. Writer appends the header and
 * then the lines of the geometry; its shape methods take points from OnCircle, which scales
 * UnitCircle's rounded point, and Shape prints them through Number. On that path coordinates stay
 * whole numbers from the rounding to the print, so pieces that share a radius print the same
 * corners. PrimitiveTitle serves the header's first line and can also be called on its own.
 */
#include "builder/PrimitiveFile.h"

#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>
#include <vector>

namespace halvorn::builder {
namespace {

// Coordinates are kept as whole ten-thousandths, the library's 4 decimals,
// so that they print exactly.
using Ticks = long long;
constexpr Ticks TicksPerUnit = 10000;
constexpr double Pi = std::numbers::pi;

constexpr std::string_view LineEnd = "\r\n";
constexpr int SurfaceColour = 16;
constexpr int EdgeColour = 24;

struct Point {
    Ticks x = 0;
    Ticks y = 0;
    Ticks z = 0;
};

// "12", "-0.3827", "1.0824": no trailing zeros, never "-0".
std::string Number(Ticks ticks) {
    const bool negative = ticks < 0;
    const Ticks magnitude = negative ? -ticks : ticks;
    // The sign is put on by hand because the whole part loses it: -3827 / 10000 is 0, and the text
    // must still be "-0.3827".
    std::string text = (negative ? "-" : "") + std::to_string(magnitude / TicksPerUnit);
    const Ticks fraction = magnitude % TicksPerUnit;
    if (fraction != 0) {
        // Adding 10000 keeps the zeros in front: for 10500 ticks the fraction 500 becomes "10500",
        // then "0500", then "05", which gives "1.05".
        std::string decimals = std::to_string(fraction + TicksPerUnit).substr(1);
        decimals.erase(decimals.find_last_not_of('0') + 1);
        text += '.' + decimals;
    }
    return text;
}

// The fraction as the title writes it: "1.0", "0.25", "0.0833".
std::string FractionText(int numerator, int denominator) {
    // Rounds to the nearest tick in whole numbers by adding half the denominator, with both sides
    // doubled so that an odd one loses nothing: 1/12 gives 20012 / 24 = 833, "0.0833".
    const Ticks ticks = (static_cast<Ticks>(numerator) * TicksPerUnit * 2 + denominator) /
                        (2 * static_cast<Ticks>(denominator));
    std::string text = Number(ticks);
    return text.find('.') == std::string::npos ? text + ".0" : text;
}

// The unit circle's point at segment `step`, rounded to 4 decimals.
struct UnitPoint {
    Ticks x = 0;
    Ticks z = 0;
};

UnitPoint UnitCircle(int step, int circleSegments) {
    const double angle = 2 * Pi * step / circleSegments;
    // Rounding also closes the circle: at step 16 of 16 the computed sine is a tiny fraction off
    // zero, yet comes out as 0 ticks, the same point as step 0.
    return {std::llround(std::cos(angle) * TicksPerUnit),
            std::llround(std::sin(angle) * TicksPerUnit)};
}

class Writer {
public:
    explicit Writer(const PrimitiveShape& shape)
        : shape_(shape), circle_(shape.CircleSegments()), segments_(shape.Segments()) {}

    // Call once per Writer: text_ is only appended to, so a second call would return the file
    // twice over.
    std::string Text() {
        Header();
        switch (shape_.kind) {
        case ShapeKind::Ring:
            Ring();
            break;
        case ShapeKind::Cone:
            Cone();
            break;
        case ShapeKind::Disc:
            Disc();
            break;
        case ShapeKind::Edge:
            Edge();
            break;
        }
        return text_;
    }

private:
    bool WholeCircle() const { return segments_ == circle_; }

    Point OnCircle(int step, Ticks radius, Ticks y) const {
        // `radius` and `y` are in whole units, not ticks. Scaling comes after rounding: at 45
        // degrees and radius 10 this gives 7071 * 10, "7.071", where rounding last would give
        // "7.0711". A step of -1 is fine, as the angle just wraps.
        const UnitPoint unit = UnitCircle(step, circle_);
        return {unit.x * radius, y * TicksPerUnit, unit.z * radius};
    }

    // Where the tangent at the end point `step` meets the next segment's
    // radial line: a conditional line at the end of a partial cone is shown
    // against the surface that would continue it.
    Point Beyond(int step, int beyond, Ticks radius) const {
        const double angle = 2 * Pi * beyond / circle_;
        // For radius 1 on 16 segments, step 0 and beyond -1, the reach is 1 / cos 22.5 = 1.0824
        // and the point is (1, 1, -0.4142), straight along the tangent from (1, 1, 0). The
        // circle's own point would be (0.9239, 1, -0.3827).
        const double reach = static_cast<double>(radius) * TicksPerUnit /
                             std::cos(2 * Pi * (beyond - step) / circle_);
        return {std::llround(reach * std::cos(angle)), TicksPerUnit,
                std::llround(reach * std::sin(angle))};
    }

    void Line(std::string_view text) {
        text_ += text;
        text_ += LineEnd;
    }

    void Shape(int type, int colour, const std::vector<Point>& points) {
        std::string line = std::to_string(type) + ' ' + std::to_string(colour);
        for (const Point& point : points) {
            line += ' ' + Number(point.x) + ' ' + Number(point.y) + ' ' + Number(point.z);
        }
        Line(line);
    }

    void Header() {
        Line("0 " + PrimitiveTitle(shape_));
        Line("0 Name: " + shape_.LibraryName());
        Line("0 Author: Your Name [YourUserName]");
        Line("0 !LDRAW_ORG " + std::string(FactsOf(shape_.resolution).status));
        Line("0 !LICENSE Licensed under CC BY 4.0 : see CAreadme.txt");
        Line("");
        Line("0 BFC CERTIFY CCW");
        Line("");
    }

    void Ring() {
        const Ticks inner = shape_.number;
        for (int step = 0; step < segments_; ++step) {
            // The corner order decides which side is the front under the header's BFC CERTIFY CCW.
            // Disc winds the same way, so a disc and the rings around it face one way.
            Shape(4, SurfaceColour,
                  {OnCircle(step, inner + 1, 0), OnCircle(step + 1, inner + 1, 0),
                   OnCircle(step + 1, inner, 0), OnCircle(step, inner, 0)});
        }
    }

    void Cone() {
        const Ticks top = shape_.number;
        const Point apex{0, TicksPerUnit, 0};
        for (int step = 0; step < segments_; ++step) {
            if (top == 0) {
                Shape(3, SurfaceColour, {apex, OnCircle(step + 1, 1, 0), OnCircle(step, 1, 0)});
            } else {
                Shape(4, SurfaceColour,
                      {OnCircle(step, top, 1), OnCircle(step + 1, top, 1),
                       OnCircle(step + 1, top + 1, 0), OnCircle(step, top + 1, 0)});
            }
        }
        Line("0 // conditional lines");
        // A partial cone has one more line than it has segments, for both open ends: 4 segments
        // need the lines at steps 0 to 4. On a whole circle the extra line would fall on the
        // first.
        const int lines = WholeCircle() ? segments_ : segments_ + 1;
        for (int step = 0; step < lines; ++step) {
            if (top == 0) {
                Shape(5, EdgeColour,
                      {apex, OnCircle(step, 1, 0), OnCircle(step - 1, 1, 0),
                       OnCircle(step + 1, 1, 0)});
                continue;
            }
            const bool first = !WholeCircle() && step == 0;
            const bool last = !WholeCircle() && step == segments_;
            Shape(5, EdgeColour,
                  {OnCircle(step, top, 1), OnCircle(step, top + 1, 0),
                   first ? Beyond(step, step - 1, top) : OnCircle(step - 1, top, 1),
                   last ? Beyond(step, step + 1, top) : OnCircle(step + 1, top, 1)});
        }
    }

    void Disc() {
        for (int step = 0; step < segments_; ++step) {
            Shape(3, SurfaceColour, {Point{}, OnCircle(step, 1, 0), OnCircle(step + 1, 1, 0)});
        }
    }

    void Edge() {
        for (int step = 0; step < segments_; ++step) {
            Shape(2, EdgeColour, {OnCircle(step, 1, 0), OnCircle(step + 1, 1, 0)});
        }
    }

    const PrimitiveShape& shape_;
    int circle_;
    int segments_;
    std::string text_;
};

} // namespace

std::string PrimitiveTitle(const PrimitiveShape& shape) {
    std::string title(FactsOf(shape.resolution).title);
    const std::string fraction = FractionText(shape.numerator, shape.denominator);
    char number[16];
    std::snprintf(number, sizeof number, "%2d", shape.number);
    switch (shape.kind) {
    case ShapeKind::Ring:
        return title + "Ring " + number + " x " + fraction;
    case ShapeKind::Cone:
        return title + "Cone " + number + " x " + fraction;
    case ShapeKind::Disc:
        return title + "Disc " + fraction;
    case ShapeKind::Edge:
        break;
    }
    return title + "Circle " + fraction;
}

std::string PrimitiveFileText(const PrimitiveShape& shape) {
    return Writer(shape).Text();
}

} // namespace halvorn::builder
