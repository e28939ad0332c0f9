#include "reports/LDrawFacing.h"

namespace halvorn {
namespace {

using Vector = std::array<double, 3>;

Vector Times(const Matrix& matrix, const Vector& local) {
    Vector world{};
    for (std::size_t row = 0; row < 3; ++row) {
        for (std::size_t column = 0; column < 3; ++column) {
            world[row] += matrix[row * 3 + column] * local[column];
        }
    }
    return world;
}

Vector Cross(const Vector& a, const Vector& b) {
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

double Dot(const Vector& a, const Vector& b) {
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

// Two tangents at local angle 0 whose cross product is the visible side of
// the primitive's own faces: a ring's -Y is X cross Z; a cone N runs from
// radius N + 1 at y 0 to N at y 1, so its outward normal (1, 1, 0) is the
// profile (-1, 1, 0) cross Z.
constexpr Vector RingAlong{1, 0, 0};
constexpr Vector ConeAlong{-1, 1, 0};
constexpr Vector Around{0, 0, 1};

} // namespace

double Determinant(const Matrix& m) {
    return m[0] * (m[4] * m[8] - m[5] * m[7]) - m[1] * (m[3] * m[8] - m[5] * m[6]) +
           m[2] * (m[3] * m[7] - m[4] * m[6]);
}

Vector VisibleNormal(const Matrix& matrix, bool cone) {
    const Vector faces = Cross(Times(matrix, cone ? ConeAlong : RingAlong), Times(matrix, Around));
    const double sign = Determinant(matrix) < 0 ? -1.0 : 1.0;
    return {sign * faces[0], sign * faces[1], sign * faces[2]};
}

bool NeedsInvertNext(const Matrix& matrix, bool cone, const LDrawParameters& parameters) {
    const Vector visible = VisibleNormal(matrix, cone);
    if (cone) {
        // The primitive's local +X, placed, points away from the axis.
        const bool outside = Dot(visible, Times(matrix, {1, 0, 0})) > 0;
        return outside != (parameters.ConeFace == ConeSide::Outside);
    }
    const double up = -visible[AxisIndex(parameters.Orientation)];
    return (up > 0) != (parameters.RingFace == RingSide::Up);
}

} // namespace halvorn
