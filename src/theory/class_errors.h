#pragma once

#include "theory/figure.h"
#include "theory/two_class_model.h"

namespace theory {

// The standard bivariate normal mass of {z : p(z) < 0}, by the ray-trace method (Das and
// Geisler, "A method to integrate and classify normal distributions", Journal of Vision
// 21(10):1, 2021). Along the ray z = r (cos t, sin t), r >= 0, p is the quadratic
// q(t) r^2 + beta(t) r + c, so the part of the ray inside the region is a union of at most two
// r-intervals, and an interval [r1, r2) carries the mass (e^(-r1^2/2) - e^(-r2^2/2)) dt / 2 pi.
// The mass per ray is integrated over t in [0, 2 pi) by tanh-sinh quadrature, split wherever
// the number of roots can change: where the leading coefficient q(t) or the discriminant
// beta(t)^2 - 4 q(t) c vanishes. Both are quadratic forms in (cos t, sin t), so their zeros are
// found in closed form; between them the mass per ray is smooth, and at a tangent ray it has
// the square-root behaviour that tanh-sinh handles at an end point. Estimated absolute error
// below 1e-12.
// Example: p(z) = 1 - z1 (the half plane z1 > 1) has mass Phi(-1) = 0.158655...
double standard_normal_mass_below_zero(const Quadratic2& p);

// eps1 = P(g2 > g1) under class 1 and eps2 = P(g1 > g2) under class 2, the two probabilities
// that the footer's first two lines estimate. Both comparisons are strict: a tie counts as
// correct, and ties have no mass except for identical classes, where both are exactly 0.
// Undefined with the model's reason when the model is (model_undefined_reason).
struct ExactErrors {
    Figure Error1;
    Figure Error2;
};
ExactErrors exact_class_errors(const TwoClassModel& model);

// The error probabilities under the true model of another decision rule, such as one estimated
// from samples: eps1 = P(g1 < g2) under class 1 and eps2 = P(g1 >= g2) under class 2 of
// `truth`, g1 and g2 the rule's discriminants, which give a tie to class 1 (a rule that ties
// everywhere has eps1 = 0 and eps2 = 1). With rule = truth these are the model's own
// exact_class_errors except for identical classes. Undefined with the reason when either model
// is (model_undefined_reason).
ExactErrors exact_rule_errors(const TwoClassModel& rule, const TwoClassModel& truth);

} // namespace theory
