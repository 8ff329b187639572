#pragma once

#include "values/class_params.h"

#include <string>

namespace theory {

// The two classes and their priors as typed: the priors need not add up to 1, since the
// discriminants compare ln(P1 f1) with ln(P2 f2), only their ratio matters for the decision.
// All zero before the first page-2 Generate.
struct TwoClassModel {
    ClassParams Class1;
    ClassParams Class2;
    double Prior1 = 0;
    double Prior2 = 0;

    friend bool operator==(const TwoClassModel&, const TwoClassModel&) = default;
};

// The lower triangular L with L L^T the class's covariance,
//   L = [[SigmaX, 0], [Rho SigmaY, SigmaY sqrt(1 - Rho^2)]]:
// x = mean + L z is how the experiment builds a sample from two independent standard normal
// values z.
struct CholeskyFactor {
    long double l11 = 0;
    long double l21 = 0;
    long double l22 = 0;
};
CholeskyFactor cholesky_factor(const ClassParams& c);

// The class's covariance matrix [[xx, xy], [xy, yy]] = [[sx^2, rho sx sy], [rho sx sy, sy^2]],
// its determinant sx^2 sy^2 (1 - rho^2) and the determinant's logarithm. The logarithm is taken
// term by term, 2 ln sx + 2 ln sy + ln(1 - rho^2), the last by log1p, so that it stays accurate
// where the determinant would not: rho = 1e-10 gives ln(1 - rho^2) = -1e-20, not 0.
struct ClassCovariance {
    long double xx = 0;
    long double xy = 0;
    long double yy = 0;
    long double det = 0;
    long double ln_det = 0;
};
ClassCovariance class_covariance(const ClassParams& c);

// Why the model has no exact figures, or an empty text when it has. The program's own
// discriminants fail on the same models: a standard deviation of 0 or |rho| >= 1 leaves the
// density undefined, a prior <= 0 its logarithm. The all-zero model is the one before any
// page-2 Generate (a completed Generate can never store it).
std::string model_undefined_reason(const TwoClassModel& model);

// Means, standard deviations, correlations and priors equal: g1 = g2 everywhere, every point
// a tie, which the experiment counts as correct for either class.
bool identical_classes(const TwoClassModel& model);

// p(u, v) = Quu u^2 + 2 Quv u v + Qvv v^2 + Bu u + Bv v + C, in long double so that the
// whitened coefficients of any two stored classes fit (a standard deviation ratio of 1e308 /
// 5e-324 squares to about 4e1262).
struct Quadratic2 {
    long double Quu = 0;
    long double Quv = 0;
    long double Qvv = 0;
    long double Bu = 0;
    long double Bv = 0;
    long double C = 0;

    Quadratic2 negated() const { return {-Quu, -Quv, -Qvv, -Bu, -Bv, -C}; }
};

// h = g1 - g2 along the whitened coordinates z of class k (1 or 2): the point is
// x = mean + L z with L the Cholesky factor of the class's covariance,
//   L = [[SigmaX, 0], [Rho SigmaY, SigmaY sqrt(1 - Rho^2)]],
// which is how the experiment builds its samples from two independent standard normal values.
// So under class k, z is standard normal and {h < 0} is where class 2 wins. For class 1,
//   h = -|z|^2 / 2 + |w + W z|^2 / 2 + kappa, W = L2^-1 L1, w = L2^-1 (m1 - m2),
// with kappa = ln P1 - ln P2 - ln(sx1 sy1 sqrt(1 - rho1^2)) + ln(sx2 sy2 sqrt(1 - rho2^2)).
// The model must be defined (model_undefined_reason empty).
Quadratic2 whitened_difference(const TwoClassModel& model, int class_index);

// The same for a decision rule other than the model's own: h = g1 - g2 of `rule` (a model whose
// discriminants are compared, such as one estimated from samples) along the whitened
// coordinates z of class k of `truth`. With x = mean_k + L_k z and M_j the factor of the
// rule's class j,
//   h = |M2^-1 (x - m2)|^2 / 2 - |M1^-1 (x - m1)|^2 / 2 + kappa(rule),
// each half expanded in z on its own, so that two halves that are the same (two classes of the
// rule with one covariance, or a rule with identical classes) cancel exactly: a rule with one
// covariance gets a quadratic part of exactly 0, and a rule that ties everywhere is exactly
// the zero polynomial. Both models must be defined.
Quadratic2 rule_difference(const TwoClassModel& rule, const TwoClassModel& truth, int class_index);

// h = g1 - g2 at (x, y), from the offsets to each mean rather than from expanded coefficients,
// so it stays accurate far from the origin. Positive where class 1 wins. Defined models only;
// what depends on the model alone is worked out once, for the many points of a chart grid.
class DifferenceAt {
public:
    explicit DifferenceAt(const TwoClassModel& model);
    long double operator()(long double x, long double y) const;

private:
    struct Whitener {
        long double meanX;
        long double meanY;
        long double a11;
        long double a21;
        long double a22;
    };
    static long double half_squared_distance(const Whitener& w, long double x, long double y);
    Whitener class1_;
    Whitener class2_;
    long double kappa_;
};

} // namespace theory
