/*
 * Reduces each class's samples to a mean and covariance, turns two such estimates into a plug-in
 * model, and measures that model by counting misclassified samples or by its exact error under a
 * true model. The output of estimate_class feeds estimated_rule, whose Plugin is meant for the two
 * measuring functions only once defined() holds. Reasons why a rule cannot be built travel as text
 * in Undefined, not as exceptions.
 */
#include "learning/estimated_rules.h"

#include "theory/class_errors.h"

#include <cmath>

namespace theory {

namespace {

std::string class_name(int k) {
    return k == 1 ? "class 1" : "class 2";
}

// The class of a plug-in model with this mean and covariance, or the reason there is none. A
// covariance whose correlation rounds to +-1 as a double is as singular as one whose determinant
// is 0: the discriminant would divide by 1 - rho^2 = 0.
std::string plugin_class(long double meanX, long double meanY, long double sxx, long double sxy,
                         long double syy, ClassParams& out) {
    // The comparisons are negated so that a NaN is refused too. sxx 4, sxy 2, syy 1 has
    // determinant 4 * 1 - 2 * 2 = 0 and is singular.
    if (!(sxx > 0) || !(syy > 0) || !(sxx * syy - sxy * sxy > 0)) {
        return "singular";
    }
    const long double sx = std::sqrt(sxx);
    const long double sy = std::sqrt(syy);
    out = {static_cast<double>(meanX), static_cast<double>(meanY), static_cast<double>(sx),
           static_cast<double>(sy), static_cast<double>(sxy / (sx * sy))};
    // Tested after the narrowing, because a positive finite long double can still become infinite
    // or 0 as a double, and a zero sigma would end up in a divisor.
    if (!std::isfinite(out.MeanX) || !std::isfinite(out.MeanY) || !std::isfinite(out.SigmaX) ||
        !std::isfinite(out.SigmaY) || out.SigmaX == 0 || out.SigmaY == 0) {
        return "beyond the range of a double";
    }
    if (!(std::fabs(out.Rho) < 1)) {
        return "singular";
    }
    // An empty text means success; until then `out` may hold values that must not be used.
    return {};
}

} // namespace

std::string_view rule_name(RuleKind kind) {
    switch (kind) {
    case RuleKind::Quadratic:
        return "Quadratic (estimated)";
    case RuleKind::Linear:
        return "Linear (estimated)";
    case RuleKind::NearestMean:
        return "Nearest mean";
    case RuleKind::NaiveBayes:
        return "Naive Bayes (estimated)";
    }
    return {};
}

ClassEstimate estimate_class(std::span<const SamplePoint> samples) {
    ClassEstimate e;
    e.Count = static_cast<std::int64_t>(samples.size());
    // With no samples the means would be 0 / 0. The zeros stay, and estimated_rule rejects the
    // estimate by its Count.
    if (samples.empty()) {
        return e;
    }
    long double sumX = 0, sumY = 0;
    for (const SamplePoint& p : samples) {
        sumX += p.X;
        sumY += p.Y;
    }
    const auto n = static_cast<long double>(e.Count);
    e.MeanX = sumX / n;
    e.MeanY = sumY / n;
    // One sample gives a usable mean, which is enough for NearestMean, but n - 1 = 0 could not
    // divide the sums below.
    if (e.Count < 2) {
        return e;
    }
    long double xx = 0, xy = 0, yy = 0;
    for (const SamplePoint& p : samples) {
        const long double dx = p.X - e.MeanX;
        const long double dy = p.Y - e.MeanY;
        xx += dx * dx;
        xy += dx * dy;
        yy += dy * dy;
    }
    // Samples (0, 0) and (2, 4) have mean (1, 2) and give Sxx = 2, Sxy = 4, Syy = 8.
    e.Sxx = xx / (n - 1);
    e.Sxy = xy / (n - 1);
    e.Syy = yy / (n - 1);
    return e;
}

EstimatedRule estimated_rule(RuleKind kind, const ClassEstimate& class1,
                             const ClassEstimate& class2, double prior1, double prior2) {
    EstimatedRule rule;
    rule.Kind = kind;
    const ClassEstimate* const estimates[2] = {&class1, &class2};
    const std::int64_t needed = kind == RuleKind::NearestMean ? 1 : 2;
    for (int k = 1; k <= 2; ++k) {
        if (estimates[k - 1]->Count < needed) {
            rule.Undefined = needed == 1 ? "no samples of " + class_name(k)
                                         : "fewer than 2 samples of " + class_name(k);
            return rule;
        }
    }
    if (kind != RuleKind::NearestMean &&
        (!(prior1 > 0) || !(prior2 > 0) || !std::isfinite(prior1) || !std::isfinite(prior2))) {
        rule.Undefined = "the priors are not both positive";
        return rule;
    }
    rule.Plugin.Prior1 = kind == RuleKind::NearestMean ? 1 : prior1;
    rule.Plugin.Prior2 = kind == RuleKind::NearestMean ? 1 : prior2;
    // A plain average, so both classes weigh the same whatever their Count: Sxx 1 and 3 pool to 2.
    // Only the Linear case reads these.
    const long double pooledXx = (class1.Sxx + class2.Sxx) / 2;
    const long double pooledXy = (class1.Sxy + class2.Sxy) / 2;
    const long double pooledYy = (class1.Syy + class2.Syy) / 2;
    ClassParams* const targets[2] = {&rule.Plugin.Class1, &rule.Plugin.Class2};
    for (int k = 1; k <= 2; ++k) {
        const ClassEstimate& e = *estimates[k - 1];
        std::string problem;
        std::string what;
        switch (kind) {
        case RuleKind::Quadratic:
            problem = plugin_class(e.MeanX, e.MeanY, e.Sxx, e.Sxy, e.Syy, *targets[k - 1]);
            what = "the estimated covariance matrix of " + class_name(k);
            break;
        case RuleKind::Linear:
            // Both turns of the loop pass the same covariance, so the quadratic terms cancel in g1
            // - g2 and the boundary is a straight line.
            problem = plugin_class(e.MeanX, e.MeanY, pooledXx, pooledXy, pooledYy, *targets[k - 1]);
            what = "the pooled covariance matrix";
            break;
        case RuleKind::NearestMean:
            // A unit covariance is never singular, so only a mean beyond the double range can fail
            // here.
            problem = plugin_class(e.MeanX, e.MeanY, 1, 0, 1, *targets[k - 1]);
            what = "the mean of " + class_name(k);
            break;
        case RuleKind::NaiveBayes:
            problem = plugin_class(e.MeanX, e.MeanY, e.Sxx, 0, e.Syy, *targets[k - 1]);
            what = "an estimated variance of " + class_name(k);
            break;
        }
        if (!problem.empty()) {
            // A variance alone is not "singular": it is 0.
            if (kind == RuleKind::NaiveBayes && problem == "singular") {
                problem = "0";
            }
            rule.Undefined = what + " is " + problem;
            // Class1 may already be filled in when class 2 fails; the reset keeps a half-built
            // model out of an undefined rule.
            rule.Plugin = {};
            return rule;
        }
    }
    return rule;
}

ErrorCounts count_errors(const TwoClassModel& rule, std::span<const SamplePoint> class1,
                         std::span<const SamplePoint> class2) {
    // h stands for g1 - g2, so a tie at 0 goes to class 1 and counts as an error only for a
    // class-2 sample.
    const DifferenceAt h(rule);
    ErrorCounts counts;
    for (const SamplePoint& p : class1) {
        counts.Class1 += h(p.X, p.Y) < 0;
    }
    for (const SamplePoint& p : class2) {
        counts.Class2 += h(p.X, p.Y) >= 0;
    }
    return counts;
}

Figure exact_error(const TwoClassModel& rule, const TwoClassModel& truth) {
    const ExactErrors e = exact_rule_errors(rule, truth);
    if (!e.Error1.defined()) {
        return e.Error1;
    }
    const long double p1 = truth.Prior1, p2 = truth.Prior2;
    // Priors 1 and 3 give weights 0.25 and 0.75, so errors 0.2 and 0.1 combine to 0.05 + 0.075 =
    // 0.125.
    const long double pi1 = p1 / (p1 + p2), pi2 = p2 / (p1 + p2);
    return Figure::of_extended(pi1 * e.Error1.value() + pi2 * e.Error2.value());
}

} // namespace theory
