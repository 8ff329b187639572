#include "theory/conic.h"

#include <algorithm>
#include <cmath>

namespace theory {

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

// The precision matrix A = S^-1 of a class: [[xx, xy], [xy, yy]].
struct Precision {
    long double xx;
    long double xy;
    long double yy;
};

Precision precision(const ClassParams& c) {
    const long double sx = c.SigmaX;
    const long double sy = c.SigmaY;
    const long double rho = c.Rho;
    const long double one_minus = (1 - rho) * (1 + rho);
    return {1 / (sx * sx * one_minus), -rho / (sx * sy * one_minus), 1 / (sy * sy * one_minus)};
}

// The coefficients a..f of a x^2 + b x y + c y^2 + d x + e y + f.
using ConicTerms = std::array<long double, 6>;

// The kind of the conic, the largest magnitude among its coefficients being 1 and rounding
// noise already set to 0.
BoundaryKind conic_kind(const ConicTerms& k) {
    const long double a = k[0], b = k[1], c = k[2], d = k[3], e = k[4], f = k[5];
    if (a == 0 && b == 0 && c == 0) {
        return d == 0 && e == 0 ? BoundaryKind::None : BoundaryKind::Line;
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
            return BoundaryKind::Parabola;
        }
        // Rank one: h = w t^2 + mu t + f along t = n . x; the linear part lies along n.
        long double nx, ny, w;
        rank_one_direction(a, b, c, nx, ny, w);
        const long double mu = d * nx + e * ny;
        const long double roots = mu * mu - 4 * w * f;
        if (negligible(roots, mu * mu + 4 * std::fabs(w * f))) {
            return BoundaryKind::Line;
        }
        return roots > 0 ? BoundaryKind::TwoLines : BoundaryKind::None;
    }
    if (disc < 0) {
        if (det_zero) {
            return BoundaryKind::SinglePoint;
        }
        return (a + c) * det < 0 ? BoundaryKind::Ellipse : BoundaryKind::None;
    }
    return det_zero ? BoundaryKind::TwoLines : BoundaryKind::Hyperbola;
}

long double largest_magnitude(const ConicTerms& v) {
    long double largest = 0;
    for (const long double x : v) {
        largest = std::max(largest, std::fabs(x));
    }
    return largest;
}

// Divides by the largest magnitude and sets what is then below the tolerance to 0.
ConicTerms scaled(const ConicTerms& v) {
    const long double largest = largest_magnitude(v);
    ConicTerms s{};
    if (!(largest > 0) || !std::isfinite(largest)) {
        return s; // nothing to tell from noise: no coefficient shown rather than 0 / 0
    }
    for (std::size_t i = 0; i < 6; ++i) {
        s[i] = v[i] / largest;
        if (std::fabs(s[i]) < zero_tolerance) {
            s[i] = 0;
        }
    }
    return s;
}

constexpr std::array<int, 6> degree{2, 2, 2, 1, 1, 0};

} // namespace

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
    // h = g1 - g2 = -1/2 (x - m1)^T A1 (x - m1) + 1/2 (x - m2)^T A2 (x - m2) + kappa, A = S^-1.
    // About the midpoint m = (m1 + m2) / 2 of the means, with D = m1 - m2, u = x - m:
    //   h = u^T Q u + l . u + h0,  Q = (A2 - A1) / 2,  l = (A1 + A2) D / 2,  h0 = h(m),
    // none of which takes the difference of two large numbers when the means lie far from the
    // origin (at x = 1e99 the terms of A1 m1 - A2 m2 are 1e99 and their difference 10).
    const Precision p1 = precision(model.Class1);
    const Precision p2 = precision(model.Class2);
    const long double dx = static_cast<long double>(model.Class1.MeanX) - model.Class2.MeanX;
    const long double dy = static_cast<long double>(model.Class1.MeanY) - model.Class2.MeanY;
    const long double mx = (static_cast<long double>(model.Class1.MeanX) + model.Class2.MeanX) / 2;
    const long double my = (static_cast<long double>(model.Class1.MeanY) + model.Class2.MeanY) / 2;
    const long double qxx = 0.5L * (p2.xx - p1.xx);
    const long double qxy = 0.5L * (p2.xy - p1.xy);
    const long double qyy = 0.5L * (p2.yy - p1.yy);
    const long double lx = 0.5L * ((p1.xx + p2.xx) * dx + (p1.xy + p2.xy) * dy);
    const long double ly = 0.5L * ((p1.xy + p2.xy) * dx + (p1.yy + p2.yy) * dy);
    const long double h0 = DifferenceAt(model)(mx, my);

    // The kind does not change with the origin or the unit of length: it is read off the
    // conic about the midpoint, in units of the classes' typical spread, where the tolerance
    // on rounding noise means the same for a model at the origin and one at x = 1e99.
    const long double unit =
        std::sqrt(std::sqrt(static_cast<long double>(model.Class1.SigmaX) * model.Class1.SigmaY *
                            model.Class2.SigmaX * model.Class2.SigmaY));
    const ConicTerms standard = scaled(
        {qxx * unit * unit, 2 * qxy * unit * unit, qyy * unit * unit, lx * unit, ly * unit, h0});
    conic.Kind = conic_kind(standard);

    // The same conic about the origin: x = u + m.
    auto& r = conic.Raw;
    r[0] = qxx;
    r[1] = 2 * qxy;
    r[2] = qyy;
    r[3] = lx - 2 * (qxx * mx + qxy * my);
    r[4] = ly - 2 * (qxy * mx + qyy * my);
    r[5] = (qxx * mx * mx + 2 * qxy * mx * my + qyy * my * my) - (lx * mx + ly * my) + h0;
    // A coefficient is noise when its term is, where the model lies: at |x| about the means'
    // distance from the origin plus the spread. Without the quadratic part about the midpoint
    // there is none about the origin either.
    const long double reach = std::max(std::fabs(mx), std::fabs(my)) + unit;
    ConicTerms terms{};
    for (std::size_t i = 0; i < 6; ++i) {
        terms[i] = r[i] * std::pow(reach, degree[i]);
    }
    const ConicTerms kept = scaled(terms);
    const long double largest = largest_magnitude(r);
    for (std::size_t i = 0; i < 6; ++i) {
        const bool noise =
            kept[i] == 0 || (i < 3 && standard[0] == 0 && standard[1] == 0 && standard[2] == 0);
        conic.Coefficients[i] = noise ? 0.0 : static_cast<double>(r[i] / largest);
    }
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
