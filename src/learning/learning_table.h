#pragma once

#include "learning/estimated_rules.h"
#include "theory/figure.h"
#include "theory/model_chart.h"
#include "theory/two_class_figures.h"
#include "values/sample_point.h"

#include <array>
#include <span>
#include <string>
#include <vector>

namespace theory {

// One row of the learning table, each figure a fraction (the page shows percentages):
//   Training: pi1 e1 / N + pi2 e2 / N, e_k the class-k samples the rule misclassifies and
//             pi_k = P_k / (P1 + P2) the normalised typed priors
//   Exact:    pi1 eps1 + pi2 eps2, eps_k the probability under the true class-k distribution
//             that the rule picks the other class (exact_rule_errors)
//   Excess:   Exact minus the Bayes risk; the Bayes rule is the best rule there is, so this is
//             never negative beyond the integration's rounding (about 1e-12)
struct LearningRow {
    Figure Training;
    Figure Exact;
    Figure Excess;
};

// The Bayes rule of the true model and the four rules estimated from the samples of the same
// Generate. The Bayes row is the two-class page's: its training error comes from the Generate's
// own error counts (the program's discriminants, in double) and its exact error is the Bayes
// risk of two_class_figures; its excess is 0 by definition.
struct LearningTable {
    LearningRow Bayes;
    std::array<EstimatedRule, 4> Rules;     // in the order of EstimatedRuleKinds
    std::array<LearningRow, 4> Estimated;   // the same order
    std::array<ClassEstimate, 2> Estimates; // what the samples gave
};

// `class1` and `class2` are the samples of `run` (SampleCount each), or both empty when they are
// no longer held; `missing_reason` then says why, and every estimated row carries it.
LearningTable learning_table(const TwoClassResult& run, std::span<const SamplePoint> class1,
                             std::span<const SamplePoint> class2,
                             const std::string& missing_reason = {});

// The boundary g1 = g2 of an estimated rule, one polyline per piece, over the box (as
// boundary_polylines draws the true boundary). Empty for a rule that does not exist or has none.
std::vector<Polyline> rule_boundary(const EstimatedRule& rule, const ChartBox& box);

} // namespace theory
