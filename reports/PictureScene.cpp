/*
 * Builds the geometry, captions and notes for the checked solutions. BuildPictureScene walks the
 * list and hands each checked line that the table holds to SolutionAsPicture, which runs one
 * SolutionPicture over its slots; each filled slot becomes a legend row and then a band, a cone or
 * a note on why it is not drawn. Bands and cones widen the bounds in the PictureSolution as they
 * are added. Positions come from PlaceSolution and LDrawOrigin with the same parameters, so cone
 * levels are relative to the chosen origin.
 */
#include "reports/PictureScene.h"

#include "core/Catalogue.h"
#include "core/Numbers.h"
#include "reports/LDrawPlacement.h"
#include "reports/ShapeColumns.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <numbers>
#include <string_view>

namespace halvorn {
namespace {

// The world axes that a primitive's own X and Z axes become in its type-1
// line, per chosen axis; the view looks along the axis so that own X points
// right and own Z up, which keeps every view unmirrored.
struct View {
    const char* right;
    const char* up;
    const char* looking;
    const char* axis;
};
// Rows stand in AxisIndex order. Right cross up must point at the viewer, against `looking`: for
// X, +Y cross +Z is +X while the view looks along -X. Reversing one direction alone would mirror
// the view.
constexpr std::array<View, 3> Views = {{
    {"+Y", "+Z", "-X", "X"},
    {"+X", "+Z", "+Y", "Y"},
    {"+Y", "+X", "+Z", "Z"},
}};

// The largest radius that still leaves room for the arithmetic of drawing.
constexpr double LargestRadius = std::numeric_limits<double>::max() / 16;

bool Drawable(double radius) {
    return std::isfinite(radius) && radius >= 0 && radius <= LargestRadius;
}

std::string Trimmed(std::string_view name) {
    const auto end = name.find_last_not_of(' ');
    return std::string(name.substr(0, end == std::string_view::npos ? 0 : end + 1));
}

PictureBox Grown(const PictureBox& box, double x, double y) {
    return {std::min(box.left, x), std::min(box.bottom, y), std::max(box.right, x),
            std::max(box.top, y)};
}

// The box of a sector and its centre: both ends and every quarter turn
// that the sector passes.
PictureBox SectorBounds(PictureBox box, const PictureBand& band) {
    constexpr double degree = std::numbers::pi / 180;
    const double end = band.startDegrees + band.spanDegrees;
    const auto grow = [&](double degrees) {
        box = Grown(box, band.outer * std::cos(degrees * degree),
                    band.outer * std::sin(degrees * degree));
    };
    grow(band.startDegrees);
    grow(end);
    // Only the outer radius counts, as the inner arc lies within the box. With 3-8 and outer
    // radius 1 the ends give (1, 0) and (-0.707, 0.707), and the quarter at 90 raises the top to
    // 1. The centre is in because a PictureBox starts as the point 0, 0.
    for (double quarter = 0; quarter < end; quarter += 90) {
        if (quarter > band.startDegrees) {
            grow(quarter);
        }
    }
    return box;
}

std::string ViewText(Axis axis) {
    const View& view = Views[AxisIndex(axis)];
    return std::string("Looking along ") + view.looking + ": " + view.right + " right, " + view.up +
           " up";
}

std::string ProfileText(Axis axis) {
    return std::string("Profile: radius across, +") + Views[AxisIndex(axis)].axis +
           " up from the origin";
}

class SolutionPicture {
public:
    SolutionPicture(Int16 solution, const LDrawParameters& parameters, Int16 angle)
        : solution_(solution), fraction_(ShapeFraction(angle)),
          lines_(PlaceSolution(solution, parameters)), moved_(AxisIndex(parameters.Orientation)),
          origin_(LDrawOrigin(parameters)[moved_]) {}

    void Add(int slot, PictureSolution& picture) const {
        const std::string name = ShapeName(solution_, slot);
        const double inner = ScaledInner(solution_, slot);
        const double outer = ScaledOuter(solution_, slot);
        // The row goes in before any test, so a shape that cannot be drawn is still listed.
        picture.legend.push_back(
            {slot, ShapeColumns(name, ShapeScale(solution_, slot), inner, outer)});
        if (!Drawable(inner) || !Drawable(outer)) {
            picture.notes.push_back(Trimmed(name) + " is too large to draw.");
            return;
        }
        if (lines_[slot].cone) {
            AddCone(slot, inner, outer, picture);
        } else {
            AddBand(slot, inner, outer, picture);
        }
    }

private:
    void AddBand(int slot, double inner, double outer, PictureSolution& picture) const {
        if (!fraction_.IsKnown()) {
            picture.notes.push_back(Trimmed(ShapeName(solution_, slot)) +
                                    " covers no known fraction of the circle.");
            return;
        }
        // Each sector starts at 0 degrees; 3-8 spans 360 * 3 / 8 = 135.
        const PictureBand band{slot, inner, outer, 0.0, fraction_.Degrees()};
        picture.ringBounds = SectorBounds(picture.ringBounds, band);
        picture.bands.push_back(band);
    }

    // A cone line puts its own y = 0 end, the larger radius, at its
    // position and its y = 1 end, the smaller one, `axisEntry` further on.
    void AddCone(int slot, double inner, double outer, PictureSolution& picture) const {
        const LDrawLine& line = lines_[slot];
        // Levels count from the origin: with origin 10, position 14 and axisEntry -4 the cone runs
        // from level 4 to level 0.
        const double level0 = line.position[moved_] - origin_;
        const PictureCone cone{slot, outer, level0, inner, level0 + line.axisEntry};
        // This test comes before the box grows, because an infinite level would stay in bounds
        // that only ever widen.
        if (!std::isfinite(cone.level0) || !std::isfinite(cone.level1)) {
            picture.notes.push_back(Trimmed(ShapeName(solution_, slot)) +
                                    " lies too far out along the axis to draw.");
            return;
        }
        PictureBox& box = picture.coneBounds;
        // The profile shows both sides of the axis, so each radius enters as itself and negated.
        box = Grown(Grown(box, -cone.radius0, cone.level0), cone.radius0, cone.level0);
        box = Grown(Grown(box, -cone.radius1, cone.level1), cone.radius1, cone.level1);
        picture.cones.push_back(cone);
    }

    Int16 solution_;
    Fraction fraction_;
    LDrawLines lines_;
    // Must stay declared before origin_, whose initializer indexes with it: members are
    // initialized in the order of declaration.
    std::size_t moved_;
    double origin_;
};

PictureSolution SolutionAsPicture(Int16 solution, const PictureInput& input) {
    const LDrawParameters& parameters = input.parameters;
    PictureSolution picture;
    picture.line = solution;
    picture.caption = input.lineText(solution);
    picture.ringView = ViewText(parameters.Orientation);
    picture.coneView = ProfileText(parameters.Orientation);
    const SolutionPicture placed(solution, parameters, input.angle);
    for (int slot = 1; slot <= MaxChain; ++slot) {
        if (HasShape(solution, slot)) {
            placed.Add(slot, picture);
        }
    }
    // The box starts at level 0, so a height of 0 means that every drawn cone end lies at the
    // origin's level.
    if (!picture.cones.empty() && picture.coneBounds.Height() == 0) {
        picture.notes.emplace_back("The cones have no height here: use rings instead.");
    }
    // Asks the legend, not the bands and cones, as undrawable shapes still have a row there.
    if (picture.legend.empty()) {
        picture.notes.emplace_back("This solution holds no primitive.");
    }
    return picture;
}

std::string PlacementText(const LDrawParameters& parameters) {
    const Position origin = LDrawOrigin(parameters);
    return "Origin " + FiniteText(origin[0]) + ", " + FiniteText(origin[1]) + ", " +
           FiniteText(origin[2]) + "; Height " + std::to_string(LDrawHeight(parameters)) +
           "; parallel to the " + Views[AxisIndex(parameters.Orientation)].axis + "-axis";
}

void AddParameterNotes(const LDrawParameters& parameters, PictureScene& scene) {
    Int16 height = 0;
    // Only the verdict of ToInt16 counts; the note quotes LDrawHeight instead of the converted
    // value.
    if (!ToInt16(LeadingNumber(parameters.TextOrigin[3]), height)) {
        scene.notes.push_back("Height is beyond -32768..32767; the LDraw code uses " +
                              std::to_string(LDrawHeight(parameters)) + ".");
    }
}

} // namespace

// Reads the fraction from its name ("3-8", or a prefixed "48\3-8"), so that
// any fraction the catalogue can name is drawn.
Fraction ShapeFraction(Int16 angle) {
    const std::string text = FamilyName(angle);
    // Without a backslash find_last_of gives npos, and adding 1 wraps to 0, so the whole name
    // stays.
    const std::string_view name = std::string_view(text).substr(text.find_last_of('\\') + 1);
    Fraction fraction;
    const char* end = name.data() + name.size();
    const auto [dash, numeratorError] = std::from_chars(name.data(), end, fraction.numerator);
    // `dash == end` is tested before `*dash`, which would otherwise read past the name.
    if (numeratorError != std::errc{} || dash == end || *dash != '-') {
        return {};
    }
    const auto [rest, denominatorError] = std::from_chars(dash + 1, end, fraction.denominator);
    // The denominator must reach the end, so "3-8x" is refused here; "9-8" and "3--8" parse and
    // fall at IsKnown.
    if (denominatorError != std::errc{} || rest != end) {
        return {};
    }
    return fraction.IsKnown() ? fraction : Fraction{};
}

PictureScene BuildPictureScene(const PictureInput& input) {
    PictureScene scene;
    scene.placement = PlacementText(input.parameters);
    AddParameterNotes(input.parameters, scene);
    for (int i = 1; i <= input.listCount; ++i) {
        const auto index = static_cast<Int16>(i);
        if (!input.selected(index)) {
            continue;
        }
        if (index > SolutionCount) {
            scene.notes.push_back("List line " + std::to_string(i) + " has no solution.");
            continue;
        }
        scene.solutions.push_back(SolutionAsPicture(index, input));
    }
    if (scene.solutions.empty()) {
        scene.notes.emplace_back("No solution is checked.");
    }
    return scene;
}

} // namespace halvorn
