// Which side of a placed ring or cone a renderer that culls back faces
// shows. The library's primitives are certified counter-clockwise: a ring's
// faces look towards its own -Y, a cone's look away from its axis. A type-1
// line keeps that side when its matrix turns the primitive and swaps it
// when the matrix mirrors it (a negative determinant) as well as when the
// line follows 0 BFC INVERTNEXT.
#pragma once

#include "reports/LDrawPlacement.h"
#include "reports/LDrawReport.h"

#include <array>

namespace halvorn {

double Determinant(const Matrix& matrix);

// The direction in the part that the visible faces of the primitive placed
// by `matrix` look in, at its points of local angle 0 (local +X); its length
// carries no meaning.
std::array<double, 3> VisibleNormal(const Matrix& matrix, bool cone);

// Whether the line placing a ring (`cone` false) or a cone by `matrix` about
// `axis` needs 0 BFC INVERTNEXT for the chosen side of `parameters` to be
// the visible one.
bool NeedsInvertNext(const Matrix& matrix, bool cone, const LDrawParameters& parameters);

} // namespace halvorn
