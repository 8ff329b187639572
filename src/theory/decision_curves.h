#pragma once

#include "theory/contour.h"
#include "theory/decisions.h"

#include <optional>
#include <string>

namespace theory {

// The exact curves of the decisions, each as the points a chart joins, every point exact (the
// ray-trace integration with MassRule::Curves, or the figures' own values where a figure is
// marked on the curve, so that the mark is a vertex of the curve). Points are placed where the
// curves bend, as model_curves places them (see there): an arc whose triangle of chord and end
// tangents is higher than 0.005 of its chart is halved in the curve's tangent angle.

// The minimum-risk curve of the loss matrix against P(w1): for each prior P (P(w2) = 1 - P)
// the risk of that prior's Bayes rule for the loss, R(P) = P Risk1 + (1 - P) Risk2 at
// theta = ln((L12 - L22) (1 - P) / ((L21 - L11) P)). It runs from (0, L22) to (1, L11) and is
// concave, its slope Risk1 - Risk2; under the zero-one loss it is the Bayes-risk curve of
// model_curves. Every fixed rule's risk is a straight line against the prior, P Risk1 +
// (1 - P) Risk2, on or above the curve and touching it at the prior the rule is best for:
//   RuleLine    the minimum-risk rule's line at the model's prior, (0, Risk2) to (1, Risk1),
//               touching the curve at RuleAt = (pi1, Risk), a vertex of Curve;
//   MinimaxLine the minimax risk, horizontal, touching the curve at its highest point,
//               MinimaxAt = (P1*, minimax risk), a vertex of Curve (empty when P1* is
//               undefined; at an end it is the curve's end point).
// The chart's height for the bending test is the curve's range, max R - min(L11, L22).
// Identical densities: the tent min(P L11 + (1 - P) L12, P L21 + (1 - P) L22), three points
// with the kink at P = (L12 - L22) / (L21 - L11 + L12 - L22).
// Undefined holds the model's reason or the loss matrix's refusal, and the rest is then empty.
struct RiskCurve {
    std::string Undefined;
    Polyline Curve;
    Polyline RuleLine;
    SamplePoint RuleAt;
    Polyline MinimaxLine;
    std::optional<SamplePoint> MinimaxAt;
};

// The ROC curve of the rules "w1 where q0 >= theta": P(decide w2 | w2) against
// P(decide w2 | w1) from (0, 0) to (1, 1), as model_curves's Roc, with
//   RuleAt          the minimum-risk rule's point (empty when the loss matrix is refused),
//   NeymanPearsonAt (alpha, detection) of the Neyman-Pearson rule (empty when alpha is
//                   refused; on the diagonal for identical densities, where a coin decides).
// Both are vertices of Curve unless they are a coin's point on the diagonal. Undefined holds
// the model's reason, and the rest is then empty.
struct RocCurve {
    std::string Undefined;
    Polyline Curve;
    std::optional<SamplePoint> RuleAt;
    std::optional<SamplePoint> NeymanPearsonAt;
};

// Both from one set of thresholds, placed where either curve bends: the ROC's tangent angles
// 22.5, 45 and 67.5 degrees, the priors 1/4, 1/2 and 3/4 of the risk curve, and the marked
// rules, then halving until neither curve has a high arc or MaxDecisionCurveThresholds are
// spent. Thresholds counts the thresholds integrated (two masses each).
struct RiskAndRocCurves {
    RiskCurve Risk;
    RocCurve Roc;
    int Thresholds = 0;
};
constexpr int MaxDecisionCurveThresholds = 64;
RiskAndRocCurves risk_and_roc_curves(const DecisionFigures& figures);

// Chow's error-reject trade-off under the zero-one loss: (reject rate, error rate) of the
// reject option as d runs over (0, 0.5], from (0, Bayes risk) at d = 0.5 to (1, 0), the
// limit as d -> 0 where everything is rejected. It falls and is convex, its slope -d: the
// points that a smaller d turns from accepted to rejected lie where the posterior of the class
// decided is 1 - d, so each rejection removes d errors. The chart's height for the bending test
// is the Bayes risk. At marks the current d's figures (a vertex of Curve), empty when d is
// refused. No errors to double precision (classes far apart) give the segment (0, 0), (1, 0);
// identical densities the two points (0, min(pi1, pi2)) and (1, 0), since every point is then
// either rejected or decided alike. Each sample takes four masses; at most
// MaxChowSamples are integrated (Samples). Undefined holds the model's reason, the rest is then
// empty.
struct ChowCurve {
    std::string Undefined;
    Polyline Curve;
    std::optional<SamplePoint> At;
    int Samples = 0;
};
constexpr int MaxChowSamples = 40;
ChowCurve chow_curve(const DecisionFigures& figures);

} // namespace theory
