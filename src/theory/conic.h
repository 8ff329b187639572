#pragma once

#include "theory/two_class_model.h"

#include <array>
#include <string>
#include <string_view>

namespace theory {

// What the set {g1 = g2} is. None: one class wins everywhere (the boundary is empty, or an
// imaginary ellipse). Line also covers the double line, where one class wins on both sides and
// only the line itself is a tie. IdenticalClasses: g1 = g2 everywhere.
enum class BoundaryKind {
    None,
    Line,
    TwoLines,
    Parabola,
    Ellipse,
    Hyperbola,
    SinglePoint,
    IdenticalClasses,
};

// "none (one class wins everywhere)", "line", "two lines", "parabola", "ellipse", "hyperbola",
// "single point", "identical classes (every point a tie)".
std::string_view boundary_kind_name(BoundaryKind kind);

// g1 - g2 = a x^2 + b x y + c y^2 + d x + e y + f, positive where class 1 wins.
// Coefficients holds a..f divided by the largest magnitude among them, so the largest is +-1
// (and the sign, class 1 on the positive side, is kept). A term below 1e-12 of the largest
// where the model lies (|x| and |y| about the means' distance from the origin) is rounding
// noise and its coefficient is set to 0, so two classes with equal covariances give exactly
// a = b = c = 0; a model at x = 1e99 keeps its linear terms of 1e-99 beside a constant of 1.
// Raw holds the unscaled coefficients. The start model gives -x - y + 1 (unscaled
// -10 x - 10 y + 10). The kind is read about the midpoint of the means, in units of the
// classes' spread, so it is the same wherever the model lies. Undefined holds the model's
// reason when it has one.
struct BoundaryConic {
    std::string Undefined;
    BoundaryKind Kind = BoundaryKind::None;
    std::array<double, 6> Coefficients{};
    std::array<long double, 6> Raw{};
};
BoundaryConic boundary_conic(const TwoClassModel& model);

// For a Line from a quadratic part of rank one (the double line (n . x - t)^2 = 0): the unit
// normal n and t. Only meaningful for that case, which marching squares cannot trace because
// g1 - g2 does not change sign across it.
struct DoubleLine {
    long double NormalX = 0;
    long double NormalY = 0;
    long double Offset = 0;
};
bool double_line(const BoundaryConic& conic, DoubleLine& line);

// The centre of a central conic (Ellipse, Hyperbola, SinglePoint, crossing TwoLines): where
// the gradient of the quadratic vanishes.
void conic_centre(const BoundaryConic& conic, long double& x, long double& y);

} // namespace theory
