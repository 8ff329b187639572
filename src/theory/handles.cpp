#include "theory/handles.h"

#include <algorithm>
#include <cmath>

namespace theory {

namespace {

// The eigen-decomposition of [[a, c], [c, b]]: lambda1 >= lambda2 and the angle of u1.
struct Axes {
    long double Major; // lambda1
    long double Minor; // lambda2
    long double Cos;   // u1
    long double Sin;
};

Axes axes(const ExploredClass& c) {
    const long double a = c.VarianceX;
    const long double b = c.VarianceY;
    const long double cov = c.Covariance;
    const long double mid = (a + b) / 2;
    const long double half = std::hypot((a - b) / 2, cov);
    // lambda2 = det / lambda1 rather than mid - half, which cancels for a thin ellipse.
    const long double major = mid + half;
    const long double minor = major > 0 ? (a * b - cov * cov) / major : 0;
    // atan2 gives 2 angle in (-pi, pi]: angle in (-pi/2, pi/2], so cos >= 0 already, and the
    // vertical axis (angle pi/2) points up as long as a covariance of -0 counts as +0.
    const long double angle = 0.5L * std::atan2(2 * cov + 0.0L, a - b);
    return {major, std::max(minor, 0.0L), std::cos(angle), std::sin(angle)};
}

// The largest t = r^2 / m^2 at which the covariance r^2 d d^T + m^2 d' d'^T (d' perpendicular
// to the unit vector d) has |rho| = R, the given correlation. With px = dx^2, py = dy^2, p = px py,
//   rho^2 = (t - 1)^2 p / ((t px + py) (t py + px)),
// which grows from 0 at t = 1 towards 1 as t goes to 0 or infinity and is the same at t and 1/t.
// Setting it to R^2 gives p (1 - R^2) t^2 - (2 p + R^2 (px^2 + py^2)) t + p (1 - R^2) = 0,
// whose roots are t and 1/t. Infinite for an axis-parallel d, where rho stays 0.
long double largest_ratio(long double dx, long double dy, long double correlation) {
    const long double px = dx * dx;
    const long double py = dy * dy;
    const long double p = px * py;
    const long double r2 = correlation * correlation;
    const long double a = p * (1 - r2);
    if (!(a > 0)) {
        return HUGE_VALL;
    }
    const long double b = 2 * p + r2 * (px * px + py * py);
    return (b + std::sqrt(std::max(0.0L, b * b - 4 * a * a))) / (2 * a);
}

} // namespace

SamplePoint mean_handle(const ExploredClass& c) {
    return {c.MeanX, c.MeanY};
}

SamplePoint spread_handle(const ExploredClass& c) {
    const Axes e = axes(c);
    const long double r = std::sqrt(e.Major);
    return {static_cast<double>(c.MeanX + r * e.Cos), static_cast<double>(c.MeanY + r * e.Sin)};
}

ExploredClass drag_mean(const ExploredClass& at_press, SamplePoint press, SamplePoint pointer) {
    ExploredClass moved = at_press;
    moved.MeanX =
        static_cast<double>(at_press.MeanX + (static_cast<long double>(pointer.X) - press.X));
    moved.MeanY =
        static_cast<double>(at_press.MeanY + (static_cast<long double>(pointer.Y) - press.Y));
    return moved;
}

ExploredClass drag_spread(const ExploredClass& at_press, SamplePoint press, SamplePoint pointer) {
    const Axes e = axes(at_press);
    const long double m2 = e.Minor;
    if (!(m2 > 0) || !std::isfinite(e.Major)) {
        return at_press;
    }
    const SamplePoint handle = spread_handle(at_press);
    long double vx = handle.X + (static_cast<long double>(pointer.X) - press.X) - at_press.MeanX;
    long double vy = handle.Y + (static_cast<long double>(pointer.Y) - press.Y) - at_press.MeanY;
    long double r = std::hypot(vx, vy);
    if (!(r > 0) || !std::isfinite(r)) {
        vx = e.Cos;
        vy = e.Sin;
        r = 0;
    }
    const long double dx = r > 0 ? vx / r : vx;
    const long double dy = r > 0 ? vy / r : vy;
    // t_at_press >= 1 (the handle is on the major axis), so only the upper limit can have to
    // widen to take it in. It widens no further than the class's own |rho| at the press allows
    // in the new direction: turned, the same t would bring |rho| nearer to 1.
    const long double limit = std::min(largest_ratio(dx, dy, MaxCorrelation), 1e6L);
    const long double t_at_press = e.Major / m2;
    long double upper = limit;
    if (t_at_press > limit) {
        const ClassParams p = class_params(at_press);
        const long double rho_at_press = std::fabs(static_cast<long double>(p.Rho));
        const long double correlation = std::max<long double>(MaxCorrelation, rho_at_press);
        upper = std::max(limit, std::min(t_at_press, largest_ratio(dx, dy, correlation)));
    }
    const auto stretched = [&](long double high) {
        const long double t = std::clamp(r * r / m2, 1 / limit, high);
        const long double r2 = t * m2;
        ExploredClass dragged = at_press;
        dragged.VarianceX = static_cast<double>(r2 * dx * dx + m2 * dy * dy);
        dragged.VarianceY = static_cast<double>(r2 * dy * dy + m2 * dx * dx);
        dragged.Covariance = static_cast<double>((r2 - m2) * dx * dy);
        return dragged;
    };
    // Rounded to double, a class at a widened limit can still come out singular: then the drag
    // stops at the ordinary limit, and where even that cannot be shown, at the press.
    for (const long double high : {upper, limit}) {
        const ExploredClass dragged = stretched(high);
        if (explored_model_problem({dragged, dragged, 0.5}).empty()) {
            return dragged;
        }
    }
    return at_press;
}

} // namespace theory
