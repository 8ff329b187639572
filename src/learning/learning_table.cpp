/*
 * Scores the rules estimated from a run's samples beside the Bayes rule of the model that produced
 * them. learning_table first settles whether estimation is possible at all; if not, one reason
 * fills the estimated rules and rows. Otherwise it estimates both classes once, builds each rule
 * from those estimates and measures it on the samples and under the true model. rule_boundary
 * later draws a rule kept in that table.
 */
#include "learning/learning_table.h"

#include "theory/conic.h"

#include <cstddef>

namespace theory {

namespace {

// An undefined operand is passed on with its own reason, a's before b's.
Figure difference(const Figure& a, const Figure& b) {
    if (!a.defined()) {
        return a;
    }
    if (!b.defined()) {
        return b;
    }
    return Figure::of_extended(static_cast<long double>(a.value()) - b.value());
}

LearningRow undefined_row(const std::string& reason) {
    const Figure u = Figure::undefined(reason);
    return {u, u, u};
}

} // namespace

LearningTable learning_table(const TwoClassResult& run, std::span<const SamplePoint> class1,
                             std::span<const SamplePoint> class2,
                             const std::string& missing_reason) {
    LearningTable table;
    const TwoClassFigures figures = two_class_figures(run);
    const Figure& bayesRisk = figures.BayesRisk.Exact;
    table.Bayes = {figures.BayesRisk.Measured, bayesRisk, difference(bayesRisk, bayesRisk)};

    std::string reason = model_undefined_reason(run.Model);
    if (reason.empty()) {
        reason = missing_reason;
    }
    const auto n = static_cast<std::size_t>(run.SampleCount);
    // The sign is tested first because a negative SampleCount has already wrapped to a huge n.
    if (reason.empty() && (run.SampleCount < 0 || class1.size() != n || class2.size() != n)) {
        reason = "the samples held are not those of the last completed Generate";
    }
    for (std::size_t i = 0; i < EstimatedRuleKinds.size(); ++i) {
        table.Rules[i].Kind = EstimatedRuleKinds[i];
        table.Rules[i].Undefined = reason;
        table.Estimated[i] = undefined_row(reason);
    }
    if (!reason.empty()) {
        return table;
    }

    table.Estimates = {estimate_class(class1), estimate_class(class2)};
    const TwoClassModel& truth = run.Model;
    const long double p1 = truth.Prior1, p2 = truth.Prior2;
    // Typed priors need not sum to 1: 1 and 3 become 0.25 and 0.75.
    const long double pi1 = p1 / (p1 + p2), pi2 = p2 / (p1 + p2);
    for (std::size_t i = 0; i < EstimatedRuleKinds.size(); ++i) {
        EstimatedRule& rule = table.Rules[i];
        rule = estimated_rule(EstimatedRuleKinds[i], table.Estimates[0], table.Estimates[1],
                              truth.Prior1, truth.Prior2);
        if (!rule.defined()) {
            // A rule that cannot be built blanks its own row; the loop goes on with the others.
            table.Estimated[i] = undefined_row(rule.Undefined);
            continue;
        }
        const ErrorCounts wrong = count_errors(rule.Plugin, class1, class2);
        const auto count = static_cast<long double>(n);
        // With equal priors, 10 and 20 wrong out of 100 per class give 0.5 * 0.1 + 0.5 * 0.2 =
        // 0.15.
        const Figure training =
            Figure::of_extended(pi1 * (wrong.Class1 / count) + pi2 * (wrong.Class2 / count));
        const Figure exact = exact_error(rule.Plugin, truth);
        table.Estimated[i] = {training, exact, difference(exact, bayesRisk)};
    }
    return table;
}

std::vector<Polyline> rule_boundary(const EstimatedRule& rule, const ChartBox& box) {
    if (!rule.defined()) {
        return {};
    }
    return boundary_polylines(rule.Plugin, boundary_conic(rule.Plugin), box);
}

} // namespace theory
