#include "theory/conic.h"

#include <algorithm>
#include <cmath>

namespace theory {

namespace {

// Relative size below which a computed invariant counts as zero: the coefficients carry
// errors of a few units of 2^-64 relative to the largest, an invariant made of products of
// them a few more.
constexpr long double zero_tolerance = 1e-12L;

bool negligible(long double value, long double scale) {
    return std::fabs(value) <= zero_tolerance * scale;
}

// For a quadratic part of rank one (b^2 = 4ac): q(x, y) = sign * (n . (x, y))^2 * norm2 with
// n a unit vector.
void rank_one_direction(long double a, long double b, long double c, long double& nx,
                        long double& ny, long double& weight) {
    const long double sign = a + c < 0 ? -1 : 1;
    nx = std::sqrt(std::fabs(a));
    ny = std::copysign(std::sqrt(std::fabs(c)), b * sign);
    const long double norm = std::hypot(nx, ny);
    nx /= norm;
    ny /= norm;
    weight = sign * norm * norm;
}

} // namespace

std::string_view boundary_kind_name(BoundaryKind kind) {
    switch (kind) {
    case BoundaryKind::None:
        return "none (one class wins everywhere)";
    case BoundaryKind::Line:
        return "line";
    case BoundaryKind::TwoLines:
        return "two lines";
    case BoundaryKind::Parabola:
        return "parabola";
    case BoundaryKind::Ellipse:
        return "ellipse";
    case BoundaryKind::Hyperbola:
        return "hyperbola";
    case BoundaryKind::SinglePoint:
        return "single point";
    case BoundaryKind::IdenticalClasses:
        return "identical classes (every point a tie)";
    }
    return "?";
}

BoundaryConic boundary_conic(const TwoClassModel& model) {
    BoundaryConic conic;
    conic.Undefined = model_undefined_reason(model);
    if (!conic.Undefined.empty()) {
        return conic;
    }
    if (identical_classes(model)) {
        conic.Kind = BoundaryKind::IdenticalClasses;
        return conic;
    }
    // h(x) = -1/2 (x - m1)^T A1 (x - m1) + 1/2 (x - m2)^T A2 (x - m2) + const with A = S^-1:
    // quadratic part (A2 - A1) / 2, linear part A1 m1 - A2 m2, and f = h(0, 0).
    const auto precision = [](const ClassParams& c, long double& xx, long double& xy,
                              long double& yy) {
        const long double sx = c.SigmaX;
        const long double sy = c.SigmaY;
        const long double rho = c.Rho;
        const long double one_minus = (1 - rho) * (1 + rho);
        xx = 1 / (sx * sx * one_minus);
        xy = -rho / (sx * sy * one_minus);
        yy = 1 / (sy * sy * one_minus);
    };
    long double a1xx, a1xy, a1yy, a2xx, a2xy, a2yy;
    precision(model.Class1, a1xx, a1xy, a1yy);
    precision(model.Class2, a2xx, a2xy, a2yy);
    const long double m1x = model.Class1.MeanX;
    const long double m1y = model.Class1.MeanY;
    const long double m2x = model.Class2.MeanX;
    const long double m2y = model.Class2.MeanY;
    auto& r = conic.Raw;
    r[0] = 0.5L * (a2xx - a1xx);
    r[1] = a2xy - a1xy;
    r[2] = 0.5L * (a2yy - a1yy);
    r[3] = (a1xx * m1x + a1xy * m1y) - (a2xx * m2x + a2xy * m2y);
    r[4] = (a1xy * m1x + a1yy * m1y) - (a2xy * m2x + a2yy * m2y);
    r[5] = DifferenceAt(model)(0, 0);

    long double largest = 0;
    for (const long double v : r) {
        largest = std::max(largest, std::fabs(v));
    }
    std::array<long double, 6> s{};
    for (std::size_t i = 0; i < 6; ++i) {
        s[i] = r[i] / largest;
        if (std::fabs(s[i]) < zero_tolerance) {
            s[i] = 0;
        }
        conic.Coefficients[i] = static_cast<double>(s[i]);
    }
    const long double a = s[0], b = s[1], c = s[2], d = s[3], e = s[4], f = s[5];

    if (a == 0 && b == 0 && c == 0) {
        conic.Kind = d == 0 && e == 0 ? BoundaryKind::None : BoundaryKind::Line;
        return conic;
    }
    const long double disc = b * b - 4 * a * c;
    const bool disc_zero = negligible(disc, b * b + 4 * std::fabs(a * c));
    // det [[a, b/2, d/2], [b/2, c, e/2], [d/2, e/2, f]]
    const long double t1 = a * c * f;
    const long double t2 = b * d * e / 4;
    const long double t3 = (a * e * e + c * d * d + f * b * b) / 4;
    const long double det = t1 + t2 - t3;
    const bool det_zero = negligible(
        det, std::fabs(t1) + std::fabs(t2) +
                 (std::fabs(a * e * e) + std::fabs(c * d * d) + std::fabs(f * b * b)) / 4);
    if (disc_zero) {
        if (!det_zero) {
            conic.Kind = BoundaryKind::Parabola;
            return conic;
        }
        // Rank one: h = w t^2 + mu t + f along t = n . x; the linear part lies along n.
        long double nx, ny, w;
        rank_one_direction(a, b, c, nx, ny, w);
        const long double mu = d * nx + e * ny;
        const long double roots = mu * mu - 4 * w * f;
        if (negligible(roots, mu * mu + 4 * std::fabs(w * f))) {
            conic.Kind = BoundaryKind::Line;
        } else {
            conic.Kind = roots > 0 ? BoundaryKind::TwoLines : BoundaryKind::None;
        }
        return conic;
    }
    if (disc < 0) {
        if (det_zero) {
            conic.Kind = BoundaryKind::SinglePoint;
        } else {
            conic.Kind = (a + c) * det < 0 ? BoundaryKind::Ellipse : BoundaryKind::None;
        }
        return conic;
    }
    conic.Kind = det_zero ? BoundaryKind::TwoLines : BoundaryKind::Hyperbola;
    return conic;
}

bool double_line(const BoundaryConic& conic, DoubleLine& line) {
    const auto& r = conic.Raw;
    const long double a = r[0], b = r[1], c = r[2];
    const auto& s = conic.Coefficients;
    if (conic.Kind != BoundaryKind::Line || (s[0] == 0 && s[1] == 0 && s[2] == 0)) {
        return false;
    }
    long double w;
    rank_one_direction(a, b, c, line.NormalX, line.NormalY, w);
    const long double mu = r[3] * line.NormalX + r[4] * line.NormalY;
    line.Offset = -mu / (2 * w);
    return true;
}

void conic_centre(const BoundaryConic& conic, long double& x, long double& y) {
    // [[2a, b], [b, 2c]] (x, y) = -(d, e)
    const auto& r = conic.Raw;
    const long double det = 4 * r[0] * r[2] - r[1] * r[1];
    x = (-2 * r[2] * r[3] + r[1] * r[4]) / det;
    y = (r[1] * r[3] - 2 * r[0] * r[4]) / det;
}

} // namespace theory
