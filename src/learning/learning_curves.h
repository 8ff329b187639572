#pragma once

#include "learning/estimated_rules.h"
#include "theory/figure.h"
#include "theory/two_class_model.h"

#include <atomic>
#include <cstdint>
#include <stop_token>
#include <string>
#include <vector>

namespace theory {

// Learning curves: how the exact error of a rule estimated from n samples per class falls towards
// the Bayes risk as n grows. At each training size n, each repetition draws a training set of n
// samples per class from the true model (its class means and covariances, see draw_estimate),
// estimates the rules from it and takes their exact errors under the true model
// (exact_error); the curve shows the mean over the repetitions and the band between their 10th
// and 90th percentiles. All rules of one repetition are estimated from the same training set.

// 20 sizes from 3 to 10,000 per class, evenly spaced in log n and rounded:
// 3, 5, 7, 11, 17, 25, 39, 59, 91, 140, 214, 328, 503, 771, 1181, 1810, 2774, 4252, 6517, 10000.
std::vector<std::int64_t> default_training_sizes();

struct CurveSettings {
    // Any 32-bit seed; the same seed gives the same curves.
    std::uint32_t Seed = 1;
    int Repetitions = 100;
    std::vector<std::int64_t> Sizes = default_training_sizes();
    std::vector<RuleKind> Rules = {RuleKind::Quadratic, RuleKind::Linear};
    // Worker threads; 0 means one per core. The curves do not depend on it.
    int Threads = 0;
};

// One rule's curve, one entry per size. A repetition whose estimated rule does not exist (a
// singular covariance, which the samples give with probability 0 from 3 per class on) leaves it
// out and is counted in Missing; a size without any repetition left has NaN for all three.
struct RuleCurve {
    RuleKind Rule = RuleKind::Quadratic;
    std::vector<double> Mean;
    std::vector<double> P10;
    std::vector<double> P90;
    std::vector<int> Missing;
};

struct LearningCurves {
    // Why there are no curves (an undefined model, no repetitions), or empty.
    std::string Undefined;
    // Stopped before the end: Sizes and the curves hold only the sizes finished by then.
    bool Cancelled = false;
    std::uint32_t Seed = 0;
    int Repetitions = 0;
    // The sizes the curves have an entry for: the settings' sizes, or the first of them that a
    // cancelled computation finished (all their repetitions).
    std::vector<std::int64_t> Sizes;
    std::vector<RuleCurve> Curves;
    // The floor: the true model's Bayes risk, as the two-class figures give it.
    Figure BayesRisk;
};

// How far a computation has come, in repetitions (one size's one repetition each), for a thread
// that watches it.
struct CurveProgress {
    std::atomic<int> Done{0};
};

// Computes the curves on Settings.Threads threads (the calling one among them) and returns when
// they are complete or, once `stop` is requested, as soon as every thread has finished the
// repetition it was drawing (a few milliseconds). A stopped computation returns Cancelled with
// the sizes whose repetitions were all done: the repetitions are handed out in order, size by
// size, so those are the first sizes, and their curves are the ones an uncancelled computation
// gives them, whatever the threads. An error on any thread stops the others and is thrown here.
LearningCurves learning_curves(const TwoClassModel& truth, const CurveSettings& settings,
                               std::stop_token stop = {}, CurveProgress* progress = nullptr);

// The p-quantile of sorted values, interpolated linearly between order statistics (the
// definition of R's and NumPy's default): position p (m - 1) from the first, m values.
double sorted_quantile(const std::vector<double>& sorted, double p);

} // namespace theory
