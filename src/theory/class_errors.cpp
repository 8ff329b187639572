#include "theory/class_errors.h"

#include <boost/math/quadrature/tanh_sinh.hpp>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numbers>
#include <vector>

namespace theory {

namespace {

constexpr double two_pi = 2 * std::numbers::pi;

// A root as a double; beyond 1e300 it is as good as infinite for the masses below (and a
// long double that large does not convert).
double root_as_double(long double r) {
    if (r > 1e300L) {
        return HUGE_VAL;
    }
    if (r < -1e300L) {
        return -HUGE_VAL;
    }
    return static_cast<double>(r);
}

// Mass of the ray segment [lo, hi), 0 <= lo <= hi <= inf, per unit angle over 2 pi: written
// as e^(-lo^2/2) (1 - e^(-(hi - lo)(hi + lo)/2)) so that a short segment far out keeps its
// digits instead of being the difference of two nearly equal exponentials. Double precision
// is enough here: the result is a mass in [0, 1] with a relative error of a few units in the
// last place.
double segment_mass(long double lo_root, long double hi_root) {
    const double lo = root_as_double(lo_root);
    const double hi = root_as_double(hi_root);
    if (!(hi > lo)) {
        return 0;
    }
    const double outer = std::exp(-0.5 * lo * lo);
    if (std::isinf(hi)) {
        return outer;
    }
    return outer * -std::expm1(-0.5 * (hi - lo) * (hi + lo));
}

// Mass of {r >= 0 : a r^2 + b r + c < 0} along one ray, between 0 and 1.
double ray_mass(long double a, long double b, long double c) {
    constexpr long double inf = HUGE_VALL;
    if (a == 0) {
        if (b == 0) {
            return c < 0 ? 1 : 0;
        }
        const long double root = -c / b;
        if (b > 0) { // negative below the root
            return segment_mass(0, std::max(root, 0.0L));
        }
        return segment_mass(std::max(root, 0.0L), inf);
    }
    const long double d = b * b - 4 * a * c;
    if (!(d > 0)) { // no sign change along the whole line: the sign of a
        return a < 0 ? 1 : 0;
    }
    // The root of larger magnitude from t, the other as c / t, so neither cancels.
    const long double t = -0.5L * (b + std::copysign(std::sqrt(d), b));
    long double r1 = t / a;
    long double r2 = c / t;
    if (r1 > r2) {
        std::swap(r1, r2);
    }
    if (a > 0) { // negative between the roots
        return segment_mass(std::max(r1, 0.0L), std::max(r2, 0.0L));
    }
    // negative outside the roots
    return segment_mass(0, std::max(r1, 0.0L)) + segment_mass(std::max(r2, 0.0L), inf);
}

// The zeros in [0, 2 pi) of s11 cos^2 + 2 s12 cos sin + s22 sin^2
// = A + B cos 2t + C sin 2t = A + R cos(2t - phi), appended to cuts.
void add_zeros(long double s11, long double s12, long double s22, std::vector<double>& cuts) {
    const long double a = 0.5L * (s11 + s22);
    const long double b = 0.5L * (s11 - s22);
    const long double c = s12;
    const long double r = std::hypot(b, c);
    if (!(r > 0) || !(std::fabs(a) <= r)) {
        return;
    }
    const long double phi = std::atan2(c, b);
    const long double alpha = std::acos(-a / r);
    for (const long double twice : {phi + alpha, phi - alpha}) {
        for (int k = -1; k <= 2; ++k) {
            const auto angle =
                static_cast<double>(0.5L * twice + k * std::numbers::pi_v<long double>);
            if (angle > 0 && angle < two_pi) {
                cuts.push_back(angle);
            }
        }
    }
}

// One integrator per thread: Boost 1.74 extends its abscissa tables lazily, and although it
// takes a mutex to do so it counts a new row as there before the row is filled, so another
// thread may read a row while it grows (the learning curves integrate on several threads, and
// the window at the same time). Eight levels of refinement (about 2^9 points on a piece)
// before a piece is split instead.
boost::math::quadrature::tanh_sinh<double>& integrator() {
    thread_local boost::math::quadrature::tanh_sinh<double> instance(8);
    return instance;
}

// The integral of f over [lo, hi] to an absolute error estimate of `allowed`: tanh-sinh on the
// whole piece, and where its estimate is larger (a ray sweeping past the narrow end of a long
// thin boundary changes fast), on both halves with half the allowance each, at most `depth`
// times over, so the work stays bounded even for a model that never meets it. Near a tangent
// ray the roots come from the square root of a discriminant that has cancelled, so the
// estimates there do not fall below a few 1e-15 however fine the split: the allowance of a
// half never drops below 1e-14.
template <class F>
long double adaptive_integral(const F& f, double lo, double hi, double allowed, int depth) {
    // Over [0, 1] in s = (t - lo) / width rather than over [lo, hi] itself: Boost 1.74 loses
    // digits on a narrow interval far from 0 (a constant 1 over [3.075024490, 3.075029745]
    // comes out 2e-10 too small, with an error estimate of 4e-11).
    const double width = hi - lo;
    const auto local = [&f, lo, width](double s) {
        return f(lo + width * s) * width;
    };
    double error = 0;
    const double value = integrator().integrate(local, 0.0, 1.0, 1e-15, &error);
    if (error <= allowed || depth == 0) {
        return value;
    }
    const double mid = 0.5 * (lo + hi);
    if (!(mid > lo && mid < hi)) {
        return value;
    }
    const double half = std::max(allowed / 2, 1e-14);
    return adaptive_integral(f, lo, mid, half, depth - 1) +
           adaptive_integral(f, mid, hi, half, depth - 1);
}

} // namespace

double standard_normal_mass_below_zero(const Quadratic2& p) {
    // q(t) = u^T Q u and the discriminant u^T (b b^T - 4 c Q) u, u = (cos t, sin t).
    std::vector<double> cuts{0.0, two_pi};
    add_zeros(p.Quu, p.Quv, p.Qvv, cuts);
    add_zeros(p.Bu * p.Bu - 4 * p.C * p.Quu, p.Bu * p.Bv - 4 * p.C * p.Quv,
              p.Bv * p.Bv - 4 * p.C * p.Qvv, cuts);
    std::sort(cuts.begin(), cuts.end());

    const auto per_ray = [&p](double t) {
        const long double c = std::cos(t);
        const long double s = std::sin(t);
        const long double a = (p.Quu * c + 2 * p.Quv * s) * c + p.Qvv * s * s;
        const long double b = p.Bu * c + p.Bv * s;
        return ray_mass(a, b, p.C);
    };
    // Each form has at most four zeros, so there are at most 9 pieces; 3e-13 each is 2.7e-12
    // on the integral and 4.3e-13 on the mass (the integral over 2 pi), which leaves room for
    // the floor of the halves' allowances. The estimates are the differences between two
    // levels of refinement, so the true errors are smaller still.
    long double total = 0;
    for (std::size_t i = 0; i + 1 < cuts.size(); ++i) {
        const double lo = cuts[i];
        const double hi = cuts[i + 1];
        if (!(hi > lo)) {
            continue;
        }
        total += adaptive_integral(per_ray, lo, hi, 3e-13, 6);
    }
    return static_cast<double>(std::clamp(total / two_pi, 0.0L, 1.0L));
}

ExactErrors exact_class_errors(const TwoClassModel& model) {
    if (const std::string reason = model_undefined_reason(model); !reason.empty()) {
        return {Figure::undefined(reason), Figure::undefined(reason)};
    }
    if (identical_classes(model)) {
        return {Figure::of(0), Figure::of(0)};
    }
    // Class 1 errs where h = g1 - g2 < 0, class 2 where h > 0, i.e. -h < 0.
    return {Figure::of(standard_normal_mass_below_zero(whitened_difference(model, 1))),
            Figure::of(standard_normal_mass_below_zero(whitened_difference(model, 2).negated()))};
}

ExactErrors exact_rule_errors(const TwoClassModel& rule, const TwoClassModel& truth) {
    for (const TwoClassModel* m : {&rule, &truth}) {
        if (const std::string reason = model_undefined_reason(*m); !reason.empty()) {
            return {Figure::undefined(reason), Figure::undefined(reason)};
        }
    }
    // Class 1 errs where h < 0. Class 2 errs where h >= 0, the complement of {-h < 0} only up
    // to the tie set {h = 0}, which has mass unless h is the zero polynomial (the rule ties
    // everywhere and gives every point to class 1).
    const Quadratic2 h2 = rule_difference(rule, truth, 2);
    const bool ties_everywhere =
        h2.Quu == 0 && h2.Quv == 0 && h2.Qvv == 0 && h2.Bu == 0 && h2.Bv == 0 && h2.C == 0;
    return {Figure::of(standard_normal_mass_below_zero(rule_difference(rule, truth, 1))),
            Figure::of(ties_everywhere ? 1.0 : standard_normal_mass_below_zero(h2.negated()))};
}

} // namespace theory
