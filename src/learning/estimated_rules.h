#pragma once

#include "theory/figure.h"
#include "theory/two_class_model.h"
#include "values/sample_point.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace theory {

// Classifiers learned from samples, when the model is unknown. Each estimates what it needs from
// both classes' samples and compares two discriminants, giving a point to class 1 where
// g1 >= g2:
//   Quadratic:   g_k = ln P_k - 1/2 ln|S_k| - 1/2 (x - m_k)^T S_k^-1 (x - m_k), m_k the sample
//                mean, S_k the unbiased sample covariance (divided by N - 1), P_k the typed prior
//   Linear:      the same with the pooled covariance (S1 + S2) / 2 for both classes
//   NearestMean: g_k = -|x - m_k|^2, no priors
//   NaiveBayes:  the quadratic rule with each S_k replaced by its diagonal
// Every one of them is the Bayes rule of a plug-in model (the true rule of a model whose classes
// have those means and covariances), so a rule is held as that model and everything the program
// knows about a model's decision rule (its boundary, its exact errors under another model)
// serves the estimated rules as well. Nearest mean is the plug-in model with unit covariances and
// equal priors: its g1 - g2 is half of -|x - m1|^2 + |x - m2|^2, the same sign everywhere.
enum class RuleKind { Quadratic, Linear, NearestMean, NaiveBayes };
inline constexpr std::array<RuleKind, 4> EstimatedRuleKinds = {
    RuleKind::Quadratic, RuleKind::Linear, RuleKind::NearestMean, RuleKind::NaiveBayes};

// "Quadratic (estimated)", "Linear (estimated)", "Nearest mean", "Naive Bayes (estimated)"
std::string_view rule_name(RuleKind kind);

// What a rule takes from one class's samples: the sample mean and the unbiased sample covariance
// (undefined below 2 samples; Count says how many there were).
struct ClassEstimate {
    std::int64_t Count = 0;
    long double MeanX = 0;
    long double MeanY = 0;
    long double Sxx = 0;
    long double Sxy = 0;
    long double Syy = 0;
};

// Two passes, the mean first and then the deviations from it, so that samples far from the
// origin keep the digits of their spread: (1e9 + 1, 1e9 - 1) has Sxx = 2, not 0.
ClassEstimate estimate_class(std::span<const SamplePoint> samples);

// A rule as its plug-in model, or the reason it does not exist ("fewer than 2 samples of
// class 1", "the estimated covariance matrix of class 2 is singular").
struct EstimatedRule {
    RuleKind Kind = RuleKind::Quadratic;
    TwoClassModel Plugin;
    std::string Undefined;

    bool defined() const { return Undefined.empty(); }
};
// The priors are the typed ones (they must be positive and finite); nearest mean ignores them.
EstimatedRule estimated_rule(RuleKind kind, const ClassEstimate& class1,
                             const ClassEstimate& class2, double prior1, double prior2);

// How many of each class's samples the rule misclassifies: a class-1 sample where g1 < g2, a
// class-2 sample where g1 >= g2. The rule must be defined.
struct ErrorCounts {
    std::int64_t Class1 = 0;
    std::int64_t Class2 = 0;
};
ErrorCounts count_errors(const TwoClassModel& rule, std::span<const SamplePoint> class1,
                         std::span<const SamplePoint> class2);

// The rule's exact error under the true model, pi1 eps1 + pi2 eps2 (exact_rule_errors), pi_k the
// true model's normalised priors P_k / (P1 + P2); undefined with the reason of a model that is.
Figure exact_error(const TwoClassModel& rule, const TwoClassModel& truth);

} // namespace theory
