#pragma once

#include "theory/figure.h"
#include "theory/two_class_model.h"

#include <cmath>
#include <optional>
#include <string>

namespace theory {

// Decision rules beyond the fewest errors for a two-class model: costs (the minimum-risk rule),
// unknown priors (minimax), a bound on false alarms (Neyman-Pearson) and a rule that may
// decline to decide (Chow's reject option). Every probability is a mass of a region
// {q(x) < c} or {q(x) > c} under one class by the ray-trace integration of class_errors.h, no
// sampling and no grid, where
//   q(x)  = ln(P1 f1(x)) - ln(P2 f2(x))   (g1 - g2, positive where class 1 is likelier)
//   q0(x) = ln f1(x) - ln f2(x) = q(x) - ln(P1 / P2)
// with the priors normalised, pi1 = P1 / (P1 + P2) and pi2 = P2 / (P1 + P2). Every rule here
// is "w1 where q0(x) >= theta, w2 elsewhere" for some threshold theta: a point on the boundary
// goes to class 1, as everywhere in the program. Its errors are
//   eps1 = P(decide w2 | w1) = P(q0 < theta | w1), rising with theta from 0 to 1,
//   eps2 = P(decide w1 | w2) = P(q0 >= theta | w2), falling with theta from 1 to 0.
// Identical densities (both classes alike, priors aside) make q0 = 0 everywhere, so eps1 and
// eps2 jump between 0 and 1 at theta = 0 and some figures need a coin; each figure below says
// what it is then.

// lambda_ij is the loss of deciding w_i when w_j is true: L12 the loss of deciding w1 for a
// point of class 2. The start values are the zero-one loss, under which the risk is the
// probability of error.
struct LossMatrix {
    double L11 = 0;
    double L12 = 1;
    double L21 = 1;
    double L22 = 0;

    friend bool operator==(const LossMatrix&, const LossMatrix&) = default;
};

// Why the matrix is refused, or empty when it is taken: a loss that is not a finite number, or
// a wrong decision that does not cost more than the right one, lambda21 <= lambda11 ("deciding
// w2 for a point of class 1 costs no more than deciding w1") or lambda12 <= lambda22; the text
// names each that fails. Such a matrix makes the minimum-risk rule prefer the wrong class (or
// not care) everywhere. Negative losses (gains) are taken.
std::string loss_matrix_refusal(const LossMatrix& loss);
// Why alpha cannot bound the false alarms (not strictly between 0 and 1, or not finite).
std::string alpha_refusal(double alpha);
// Why d cannot be the reject cost (not from 0 to 0.5, or not finite). Beyond 0.5 rejecting
// would cost more than the worst guess and nothing would be rejected.
std::string reject_cost_refusal(double d);

struct DecisionSettings {
    LossMatrix Loss;
    double Alpha = 0.05;     // Neyman-Pearson: the bound on P(decide w2 | w1)
    double RejectCost = 0.2; // Chow: d, the loss of saying "I don't know"

    friend bool operator==(const DecisionSettings&, const DecisionSettings&) = default;
};

// The Bayes rule of the loss matrix: w1 where (L21 - L11) P1 f1 >= (L12 - L22) P2 f2, i.e.
// theta = ln((L12 - L22) P2 / ((L21 - L11) P1)). Its conditional risks
//   Risk1 = L11 (1 - eps1) + L21 eps1   (the expected loss for a point of class 1),
//   Risk2 = L22 (1 - eps2) + L12 eps2,
// and its risk pi1 Risk1 + pi2 Risk2, the least any rule has at these priors. Under the
// zero-one loss these are today's figures: eps1 and eps2 as exact_class_errors gives them to
// the last bit (the same integrals), and the risk the Bayes risk of exact_two_class_figures,
// also for identical classes, where every point goes to class 1 here (eps1 = 0, eps2 = 1)
// while the experiment counts each tie as correct. Undefined with the model's reason or the
// loss matrix's refusal.
struct MinimumRiskRule {
    Figure Threshold;
    Figure Error1;
    Figure Error2;
    Figure Risk1;
    Figure Risk2;
    Figure Risk;
};

// The rule whose conditional risks are equal, Risk1 = Risk2: its risk is then the same
// whatever the priors, and it is the highest point of the minimum-risk curve against P(w1),
// the least favourable prior P1* = 1 / (1 + e^theta (L21 - L11) / (L12 - L22)), for which
// this rule is the Bayes rule. Risk is its risk at P1* (equal to both conditional risks up to
// the threshold's tolerance), so it is exactly the curve's value there.
// Risk1 - Risk2 rises with theta from L11 - L12 (theta = -inf) to L21 - L22 (+inf). When it
// does not change sign the minimax rule is at an end and Threshold says so:
//   L11 >= L12: w1 everywhere (eps1 = 0, eps2 = 1), P1* = 1, risk L11;
//   L22 >= L21: w2 everywhere (eps1 = 1, eps2 = 0), P1* = 0, risk L22.
// Identical densities: no threshold equalises the risks (only 0 and 1 are possible errors),
// the rule decides w1 at random with the probability p that does, eps1 = 1 - p, eps2 = p,
// P1* = (L12 - L22) / (L21 - L11 + L12 - L22), and Threshold says so.
// Classes so far apart that eps1 and eps2 are both 0 to double precision where the risks meet
// leave the threshold (and P1*) undetermined: every threshold over a wide range has the same
// risk, which is then L11 = L22. Threshold and LeastFavourablePrior are undefined with that
// reason, the risk is defined.
struct MinimaxRule {
    Figure Threshold;
    Figure Error1;
    Figure Error2;
    Figure LeastFavourablePrior;
    Figure Risk;
};

// The rule with P(decide w2 | w1) = alpha that detects class 2 best (the Neyman-Pearson
// lemma): Threshold the theta with eps1 = alpha, Error1 eps1 at that theta (alpha to the
// integration's accuracy) and Detection = P(decide w2 | w2) = 1 - eps2. Identical densities:
// no theta gives eps1 = alpha (Threshold undefined with that reason); a coin that says w2 with
// probability alpha does, and detects with alpha (the ROC is the diagonal). Undefined with
// alpha's refusal or the model's reason.
struct NeymanPearsonRule {
    Figure Threshold;
    Figure Error1;
    Figure Detection;
};

// Chow's rule under the zero-one loss with reject cost d: reject where the larger posterior is
// below 1 - d, i.e. where |q| < t = ln((1 - d) / d); elsewhere decide as the Bayes rule (w1
// where q >= t, w2 where q <= -t; at d = 0.5, t = 0 and that is today's rule, w1 where q >= 0).
//   RejectRate = P(reject), ErrorRate = P(decide wrongly), both over the two classes with
//   their priors; ErrorAmongAccepted = ErrorRate / (1 - RejectRate); Risk = ErrorRate +
//   d RejectRate, the expected loss when an error costs 1 and a rejection d.
// d = 0.5 rejects nothing and ErrorRate is then the Bayes risk to the last bit; d = 0 rejects
// everything (t = inf: Threshold undefined with that reason, ErrorAmongAccepted too, nothing
// being accepted; the rates and the risk are 1, 0 and 0).
struct RejectOption {
    Figure Threshold; // t
    Figure RejectRate;
    Figure ErrorRate;
    Figure ErrorAmongAccepted;
    Figure Risk;
};

// Everything the decisions need for a model and its settings: one call per change of either.
// The settings are taken as they are; a refused one leaves its rules undefined with the
// refusal (the loss matrix only touches the minimum-risk and minimax rules, alpha only
// Neyman-Pearson, d only the reject option). An undefined model leaves everything undefined
// with its reason. Model and Settings are the inputs, for the curves and the measured counts.
struct DecisionFigures {
    TwoClassModel Model;
    DecisionSettings Settings;
    MinimumRiskRule MinimumRisk;
    MinimaxRule Minimax;
    NeymanPearsonRule NeymanPearson;
    RejectOption Reject;
};
DecisionFigures decision_figures(const TwoClassModel& model, const DecisionSettings& settings);
// The thresholds of the two rules whose boundaries a chart draws, the minimum-risk rule's and
// the Neyman-Pearson rule's, exactly as decision_figures gives them, without the minimax and
// reject figures that cost most of its time: enough to redraw the boundaries at every move of
// a drag while the figures themselves are not on the screen.
struct DecisionThresholds {
    Figure MinimumRisk;
    Figure NeymanPearson;
};
DecisionThresholds decision_thresholds(const TwoClassModel& model,
                                       const DecisionSettings& settings);

// A model with the classes of `model` whose own rule (g1 >= g2 decides w1) is "w1 where
// q0 >= theta": priors e^(-theta/2) and e^(theta/2). boundary_conic, boundary_polylines and
// WinnerAt then draw the boundary of any rule above; the reject region lies between the
// boundaries of theta = -t - ln(P1/P2) and t - ln(P1/P2). Empty for an undefined threshold and
// beyond |theta| = 1400, where a prior would not be a double (the boundary is then far
// outside any chart of the classes, or absent).
std::optional<TwoClassModel> threshold_rule_model(const TwoClassModel& model,
                                                  const Figure& threshold);

// Where Chow's rule puts a point, from q at (x, y): Reject where |q| < t, else Class1 where
// q >= 0 and Class2 where q < 0, as RejectOption describes (t = 0: the model's own rule; t
// infinite: Reject everywhere). The model must be defined.
enum class Decision { Class1, Class2, Reject };
class DecisionAt {
public:
    DecisionAt(const TwoClassModel& model, long double rejectThreshold)
        : q_(model)
        , t_(rejectThreshold) {}
    Decision operator()(double x, double y) const { return decide(q_(x, y), t_); }
    // The rule for a value of q; the counts of the measured column use it too.
    static Decision decide(long double q, long double t) {
        if (std::fabs(q) < t) {
            return Decision::Reject;
        }
        return q >= 0 ? Decision::Class1 : Decision::Class2;
    }

private:
    DifferenceAt q_;
    long double t_;
};

// t = ln((1 - d) / d) for an accepted d: 0 at d = 0.5, infinite at d = 0.
long double reject_threshold(double d);

} // namespace theory
