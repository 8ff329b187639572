/*
 * Provides the algebra behind the two-class figures: it checks that a model is usable, factors its
 * covariances, and expresses g1 − g2 either as a quadratic in one class's whitened coordinates or
 * as a value at a point. Both forms take half the squared distance to class 2, subtract that to
 * class 1 and add the constant kappa. The validity check must come first, because the factorings
 * and logarithms divide by standard deviations and take logs of priors without testing them.
 */
#include "theory/two_class_model.h"

#include <cmath>

namespace theory {

namespace {

bool all_zero(const ClassParams& c) {
    return c.MeanX == 0 && c.MeanY == 0 && c.SigmaX == 0 && c.SigmaY == 0 && c.Rho == 0;
}

std::string class_reason(const ClassParams& c, const std::string& name) {
    // Finiteness is tested first because a NaN fails every comparison below and would pass as
    // valid.
    if (!std::isfinite(c.MeanX) || !std::isfinite(c.MeanY) || !std::isfinite(c.SigmaX) ||
        !std::isfinite(c.SigmaY) || !std::isfinite(c.Rho)) {
        return name + " has a parameter that is not a finite number";
    }
    if (c.SigmaX == 0 || c.SigmaY == 0) {
        return name + " has a standard deviation of 0";
    }
    if (c.SigmaX < 0 || c.SigmaY < 0) {
        return name + " has a negative standard deviation";
    }
    if (std::fabs(c.Rho) == 1) {
        return name + " has |\u03c1| = 1 (its covariance matrix is singular)";
    }
    if (std::fabs(c.Rho) > 1) {
        return name + " has |\u03c1| > 1 (not a covariance matrix)";
    }
    return {};
}

std::string prior_reason(double prior, const std::string& name) {
    if (!std::isfinite(prior)) {
        return "the prior of " + name + " is not a finite number";
    }
    if (prior == 0) {
        return "the prior of " + name + " is 0";
    }
    if (prior < 0) {
        return "the prior of " + name + " is negative";
    }
    return {};
}

// The inverse of the Cholesky factor, lower triangular: [[1/sx, 0], [-rho/(sx s), 1/(sy s)]]
// with s = sqrt(1 - rho^2).
struct InverseFactor {
    // The entry above the diagonal is 0 and isn't stored.
    long double a11;
    long double a21;
    long double a22;
};

InverseFactor inverse_factor(const ClassParams& c) {
    const long double sx = c.SigmaX;
    const long double sy = c.SigmaY;
    const long double rho = c.Rho;
    // The product form keeps digits that 1 - rho * rho would lose near |rho| = 1. With sx = 1, sy
    // = 2 and rho = 0.6, s is 0.8 and the factor is 1, -0.75, 0.625.
    const long double s = std::sqrt((1.0L - rho) * (1.0L + rho));
    return {1.0L / sx, -rho / (sx * s), 1.0L / (sy * s)};
}

// ln P1 - ln P2 - ln sqrt(det1) + ln sqrt(det2), term by class so that nothing overflows.
long double kappa(const TwoClassModel& m) {
    // Needs positive priors. With equal determinants, priors 0.75 and 0.25 give ln 3, about 1.099,
    // in favour of class 1.
    return std::log(static_cast<long double>(m.Prior1)) -
           std::log(static_cast<long double>(m.Prior2)) - 0.5L * class_covariance(m.Class1).ln_det +
           0.5L * class_covariance(m.Class2).ln_det;
}

// With Li the factor of the class whose coordinates we use and Mj^-1 the inverse factor of the
// other class: |Mj^-1 (offset + Li z)|^2 / 2 as a quadratic in z.
Quadratic2 half_squared_norm(const InverseFactor& inv, const CholeskyFactor& f,
                             long double offset_x, long double offset_y) {
    // W = inv * f (lower triangular), w = inv * offset.
    const long double w11 = inv.a11 * f.l11;
    // Lower triangular times lower triangular stays lower triangular, so three entries describe W.
    const long double w21 = inv.a21 * f.l11 + inv.a22 * f.l21;
    const long double w22 = inv.a22 * f.l22;
    const long double wx = inv.a11 * offset_x;
    const long double wy = inv.a21 * offset_x + inv.a22 * offset_y;
    // |w + W z|^2 / 2 = z^T (W^T W / 2) z + (W^T w) . z + |w|^2 / 2
    Quadratic2 q;
    q.Quu = 0.5L * (w11 * w11 + w21 * w21);
    // Quadratic2 counts Quv twice, so the cross term w21 w22 u v is stored as half its
    // coefficient.
    q.Quv = 0.5L * (w21 * w22);
    q.Qvv = 0.5L * (w22 * w22);
    q.Bu = w11 * wx + w21 * wy;
    q.Bv = w22 * wy;
    q.C = 0.5L * (wx * wx + wy * wy);
    return q;
}

} // namespace

CholeskyFactor cholesky_factor(const ClassParams& c) {
    const long double sx = c.SigmaX;
    const long double sy = c.SigmaY;
    const long double rho = c.Rho;
    return {sx, rho * sy, sy * std::sqrt((1.0L - rho) * (1.0L + rho))};
}

ClassCovariance class_covariance(const ClassParams& c) {
    const long double sx = c.SigmaX;
    const long double sy = c.SigmaY;
    const long double rho = c.Rho;
    return {sx * sx, rho * sx * sy, sy * sy, (sx * sx) * (sy * sy) * ((1 - rho) * (1 + rho)),
            2 * std::log(sx) + 2 * std::log(sy) + std::log1p(-rho * rho)};
}

std::string model_undefined_reason(const TwoClassModel& model) {
    // Must precede the class checks, which would report the zero standard deviations of this model
    // instead.
    if (all_zero(model.Class1) && all_zero(model.Class2) && model.Prior1 == 0 &&
        model.Prior2 == 0) {
        return "no page-2 Generate has completed yet";
    }
    // The first non-empty reason wins: class 1, class 2, then the priors, so a model with several
    // faults reports one.
    for (const std::string& reason :
         {class_reason(model.Class1, "class 1"), class_reason(model.Class2, "class 2"),
          prior_reason(model.Prior1, "class 1"), prior_reason(model.Prior2, "class 2")}) {
        if (!reason.empty()) {
            return reason;
        }
    }
    return {};
}

bool identical_classes(const TwoClassModel& model) {
    // Equal priors are part of the test: with the same densities but different priors g1 − g2 is
    // ln(P1 / P2), not a tie.
    return model.Class1 == model.Class2 && model.Prior1 == model.Prior2;
}

Quadratic2 whitened_difference(const TwoClassModel& model, int class_index) {
    // Any index other than 1 is taken as class 2.
    const bool first = class_index == 1;
    const ClassParams& own = first ? model.Class1 : model.Class2;
    const ClassParams& other = first ? model.Class2 : model.Class1;
    const long double dx = static_cast<long double>(own.MeanX) - other.MeanX;
    const long double dy = static_cast<long double>(own.MeanY) - other.MeanY;
    Quadratic2 q = half_squared_norm(inverse_factor(other), cholesky_factor(own), dx, dy);
    // The own class contributes -|z|^2 / 2 to its own discriminant.
    q.Quu -= 0.5L;
    // With rho = 0 and SigmaX 1 for class 1 and 2 for class 2, Quu for class 1 is 0.125 - 0.5 =
    // -0.375.
    q.Qvv -= 0.5L;
    // q is now g_own - g_other without the constant kappa; h = g1 - g2.
    if (!first) {
        q = q.negated();
    }
    // Added after the sign change, because kappa is already oriented as g1 − g2 whichever class
    // supplies the coordinates.
    q.C += kappa(model);
    return q;
}

Quadratic2 rule_difference(const TwoClassModel& rule, const TwoClassModel& truth, int class_index) {
    // truth supplies only the coordinates, through its mean and factor; its priors and its other
    // class are not used.
    const ClassParams& own = class_index == 1 ? truth.Class1 : truth.Class2;
    const CholeskyFactor f = cholesky_factor(own);
    const auto half = [&](const ClassParams& c) {
        return half_squared_norm(inverse_factor(c), f,
                                 static_cast<long double>(own.MeanX) - c.MeanX,
                                 static_cast<long double>(own.MeanY) - c.MeanY);
    };
    // Both halves use the same z, so they subtract coefficient by coefficient, always class 2
    // minus class 1, and no sign change is needed for either class_index.
    const Quadratic2 of2 = half(rule.Class2);
    const Quadratic2 of1 = half(rule.Class1);
    return {of2.Quu - of1.Quu, of2.Quv - of1.Quv, of2.Qvv - of1.Qvv,
            of2.Bu - of1.Bu,   of2.Bv - of1.Bv,   of2.C - of1.C + kappa(rule)};
}

DifferenceAt::DifferenceAt(const TwoClassModel& model)
    : kappa_(kappa(model)) {
    // Stores each mean with its inverse factor, so a later evaluation needs no square root or
    // logarithm.
    const auto whitener = [](const ClassParams& c) {
        const InverseFactor inv = inverse_factor(c);
        return Whitener{c.MeanX, c.MeanY, inv.a11, inv.a21, inv.a22};
    };
    class1_ = whitener(model.Class1);
    class2_ = whitener(model.Class2);
}

// The offset is taken before scaling; u and v are then the point's whitened coordinates for that
// class.
long double DifferenceAt::half_squared_distance(const Whitener& w, long double x, long double y) {
    const long double dx = x - w.meanX;
    const long double dy = y - w.meanY;
    const long double u = w.a11 * dx;
    const long double v = w.a21 * dx + w.a22 * dy;
    return 0.5L * (u * u + v * v);
}

long double DifferenceAt::operator()(long double x, long double y) const {
    // With unit variances, rho 0, equal priors and means (0, 0) and (2, 0), this is 2 at the first
    // mean, 0 midway and -2 at the second.
    return half_squared_distance(class2_, x, y) - half_squared_distance(class1_, x, y) + kappa_;
}

} // namespace theory
