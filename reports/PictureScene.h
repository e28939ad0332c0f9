// The picture of the checked solutions as plain geometry: what to draw for
// each solution, in LDraw units, before any toolkit paints it. Rings are seen
// looking along the chosen axis, cones in profile with the axis up.
#pragma once

#include "core/FixedTables.h"
#include "core/SolutionTable.h"
#include "reports/LDrawReport.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace halvorn {

// The part of the circle that a primitive covers, as numerator/denominator.
struct Fraction {
    int numerator = 0;
    int denominator = 0;

    bool IsKnown() const { return numerator > 0 && denominator > 0 && numerator <= denominator; }
    double Degrees() const { return IsKnown() ? 360.0 * numerator / denominator : 0.0; }
};

// The fraction of a solution primitive with fraction index `angle`; unknown
// (0/0) for an index that names none.
Fraction ShapeFraction(Int16 angle);

// The colour of slot `slot` (1-based) of every solution, as 0xRRGGBB. In
// the header, so that the picture module needs nothing of the search.
inline std::uint32_t PictureColour(int slot) {
    constexpr std::array<std::uint32_t, MaxChain> palette = {
        0x1f77b4, 0xff7f0e, 0x2ca02c, 0xd62728, 0x9467bd,
        0x8c564b, 0xe377c2, 0x17becf, 0xbcbd22, 0x393b79,
    };
    return palette[static_cast<std::size_t>(std::clamp(slot, 1, MaxChain) - 1)];
}

// A ring primitive: the sector from `startDegrees`, turning counter-clockwise
// in the view by `spanDegrees`, between two radii around the ring's centre.
struct PictureBand {
    int slot = 0;
    double inner = 0;
    double outer = 0;
    double startDegrees = 0;
    double spanDegrees = 0;
};

// A cone primitive in profile: the radius and level along the axis (from the
// origin) of its own y = 0 end and of its y = 1 end, as its LDraw line puts
// them. Its outline is the trapezoid of these two radii mirrored at the axis.
struct PictureCone {
    int slot = 0;
    double radius0 = 0;
    double level0 = 0;
    double radius1 = 0;
    double level1 = 0;
};

// An axis-parallel box in the figure's own units: x across, y up.
struct PictureBox {
    double left = 0;
    double bottom = 0;
    double right = 0;
    double top = 0;

    double Width() const { return right - left; }
    double Height() const { return top - bottom; }
};

struct PictureLegendRow {
    int slot = 0;
    std::string text;
};

struct PictureSolution {
    Int16 line = 0; // the list line it stands on
    std::string caption;
    std::string ringView;
    std::vector<PictureBand> bands;
    PictureBox ringBounds;
    std::string coneView;
    std::vector<PictureCone> cones;
    PictureBox coneBounds;
    std::vector<PictureLegendRow> legend;
    // What cannot be shown as it is, one short sentence each.
    std::vector<std::string> notes;
};

struct PictureScene {
    std::string placement;
    std::vector<std::string> notes;
    std::vector<PictureSolution> solutions;
};

// The text of list line `index` (1-based), as the list shows it.
using LineTextFn = std::function<std::string(Int16 index)>;

// What the picture is drawn from. The solution table keeps no fraction, so
// the fraction index of the search that filled it comes along.
struct PictureInput {
    Int16 listCount = 0;
    SelectedFn selected;
    LineTextFn lineText;
    LDrawParameters parameters;
    Int16 angle = 0;
};

// The picture of list lines 1..listCount that are checked, placed as the
// LDraw code with the same parameters places them.
PictureScene BuildPictureScene(const PictureInput& input);

} // namespace halvorn
