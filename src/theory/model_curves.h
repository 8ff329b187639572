#pragma once

#include "theory/class_errors.h"
#include "theory/model_chart.h"
#include "theory/two_class_model.h"

#include <string>

namespace theory {

// The likelihood-ratio rule with threshold tau: decide class 2 where D(x) = ln f1(x) - ln f2(x)
// is below tau, class 1 where it is above (the class densities alone, the priors left out).
// The Bayes rule for priors P1, P2 is this rule with tau = ln(P2 / P1). Error1 is
// P(decide 2 | class 1) = P(D < tau | class 1), Error2 is P(decide 1 | class 2) =
// P(D > tau | class 2), both by the ray-trace integration (MassRule::Curves) in the whitened
// coordinates of each class. Only the classes of the model count, not its priors; the model
// must be defined (model_undefined_reason empty) and its densities different.
struct RuleErrors {
    double Error1 = 0;
    double Error2 = 0;
};
RuleErrors likelihood_ratio_errors(const TwoClassModel& model, long double threshold);

// The two exact curves of a model's class densities, each as the points a chart joins:
//   Risk: the Bayes risk against P(w1) over [0, 1], P(w2) = 1 - P(w1), the rule re-optimised
//         for every prior: R(P) = P Error1 + (1 - P) Error2 at tau = ln((1 - P) / P). It runs
//         from (0, 0) to (1, 0) and is concave, its slope Error1 - Error2.
//   Roc:  P(decide 2 | class 2) against P(decide 2 | class 1) as tau moves, from (0, 0)
//         (tau = -inf, never class 2) to (1, 1) (tau = +inf); concave, its slope at tau e^-tau
//         (the densities of D under the two classes differ by the factor e^tau).
// RiskAt and RocAt are the model's own rule, with its priors: the figures' exact errors
// `own` (exact_class_errors(model), which the caller has), and a vertex of both curves.
//
// One set of thresholds gives both curves. They are chosen where the curves bend, from the
// slopes above, which each point brings exactly: an arc of a concave curve lies within the
// triangle of its chord and the tangents at its ends, whose height is at most
// L tan(dtheta / 2) / 2 for a chord of length L and tangents dtheta apart. Starting from the
// ROC's tangent angles 22.5, 45 and 67.5 degrees and the model's own rule, an arc of either
// curve whose triangle is higher than 0.005 of its chart (the risk scaled to its largest value)
// is halved in the ROC's tangent angle, until none is or MaxCurveThresholds are spent: 15 to
// 25 thresholds for the presets. Every point drawn is exact; between them a chart draws the
// chords.
//
// Identical densities (both classes alike, priors aside) have no ratio to threshold: every
// rule errs with min(P1, P2) / (P1 + P2), the risk is min(P, 1 - P), the ROC the diagonal,
// and the model's own point on it is (0, 0) when P1 > P2, (1, 1) when P1 < P2 and (1/2, 1/2)
// for equal priors, where every point is a tie and a fair coin breaks it.
// Undefined holds the model's reason when it has one, and the curves are then empty.
struct ModelCurves {
    std::string Undefined;
    Polyline Risk;
    Polyline Roc;
    SamplePoint RiskAt;
    SamplePoint RocAt;
    int Thresholds = 0; // how many were integrated
};
constexpr int MaxCurveThresholds = 48;
ModelCurves model_curves(const TwoClassModel& model, const ExactErrors& own);

// Both densities the same: mean, standard deviations and correlation equal (priors aside).
bool identical_densities(const TwoClassModel& model);

} // namespace theory
