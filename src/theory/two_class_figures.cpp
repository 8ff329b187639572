/*
 * Assembles the two-class figures by setting measured error counts beside the exact values of the
 * model that produced them. The exact part is worked out first from the model alone, then each row
 * gets its rate, interval and exact value, and a last pass decides whether the exact value lies
 * inside. Failures travel as undefined figures with a reason, so one row can be undefined while
 * others are not.
 */
#include "theory/two_class_figures.h"

#include "theory/class_errors.h"

#include <algorithm>

namespace theory {

namespace {

// The same text as model_undefined_reason gives for the all-zero model; keep the two in step.
const char* const before_generate = "no page-2 Generate has completed yet";

// Makes the same checks in the same order as clopper_pearson, so a row's rate and interval fail
// with the same reason.
Figure rate(std::int64_t count, std::int64_t samples) {
    if (samples <= 0) {
        return Figure::undefined("no samples");
    }
    if (count < 0 || count > samples) {
        return Figure::undefined("error count out of range");
    }
    return Figure::of(static_cast<double>(static_cast<long double>(count) / samples));
}

// An undefined operand is returned as it is, a before b, so its reason survives into the sum.
Figure weighted(const Figure& a, const Figure& b, long double wa, long double wb) {
    if (!a.defined()) {
        return a;
    }
    if (!b.defined()) {
        return b;
    }
    return Figure::of_extended(wa * a.value() + wb * b.value());
}

} // namespace

ExactTwoClassFigures exact_two_class_figures(const TwoClassModel& m) {
    ExactTwoClassFigures f;
    const ExactErrors exact = exact_class_errors(m);
    f.Class1 = exact.Error1;
    f.Class2 = exact.Error2;
    f.FooterTotal = weighted(exact.Error1, exact.Error2, 0.5L, 0.5L);
    const std::string reason = model_undefined_reason(m);
    // The priors are divided by their sum because they need not add up to 1: 2 and 6 become 0.25
    // and 0.75. identical_classes also requires equal priors, so its branch gives 1/2.
    if (reason.empty()) {
        const long double p1 = m.Prior1, p2 = m.Prior2;
        const long double pi1 = p1 / (p1 + p2), pi2 = p2 / (p1 + p2);
        // Identical classes make every point a tie, which the experiment counts as correct
        // for either class, so its class errors are 0; but a rule that decides has no better
        // choice than the likelier class everywhere, and errs with the other class's weight.
        f.BayesRisk = identical_classes(m) ? Figure::of_extended(std::min(pi1, pi2))
                                           : weighted(exact.Error1, exact.Error2, pi1, pi2);
    } else {
        f.BayesRisk = Figure::undefined(reason);
    }
    f.Bounds = error_bounds(m);
    f.Boundary = boundary_conic(m);
    return f;
}

TwoClassFigures two_class_figures(const TwoClassResult& run) {
    TwoClassFigures f;
    const TwoClassModel& m = run.Model;
    const std::int64_t n = run.SampleCount;
    const ExactTwoClassFigures exact = exact_two_class_figures(m);

    f.Class1 = {
        rate(run.ErrorCount1, n), clopper_pearson(run.ErrorCount1, n), exact.Class1, {}, {}};
    f.Class2 = {
        rate(run.ErrorCount2, n), clopper_pearson(run.ErrorCount2, n), exact.Class2, {}, {}};
    // Each count is checked before adding, because a bad one can hide in the sum: 12 and 3 errors
    // of 10 samples each make a plausible 15 of 20. The -1 makes the footer undefined instead.
    const bool counts_valid = run.ErrorCount1 >= 0 && run.ErrorCount2 >= 0 &&
                              run.ErrorCount1 <= n && run.ErrorCount2 <= n;
    const std::int64_t total = counts_valid ? run.ErrorCount1 + run.ErrorCount2 : -1;
    f.FooterTotal = {rate(total, 2 * n), clopper_pearson(total, 2 * n), exact.FooterTotal, {}, {}};

    const std::string reason = model_undefined_reason(m);
    if (reason.empty()) {
        const long double p1 = m.Prior1, p2 = m.Prior2;
        const long double pi1 = p1 / (p1 + p2), pi2 = p2 / (p1 + p2);
        // The 95 % intervals already in the rows can't be reused here: two misses of up to 5 %
        // each could add up to 10 %.
        const Interval c1 = clopper_pearson(run.ErrorCount1, n, 0.975);
        const Interval c2 = clopper_pearson(run.ErrorCount2, n, 0.975);
        f.BayesRisk = {
            weighted(f.Class1.Measured, f.Class2.Measured, pi1, pi2),
            {weighted(c1.Lower, c2.Lower, pi1, pi2), weighted(c1.Upper, c2.Upper, pi1, pi2)},
            exact.BayesRisk,
            {},
            {}};
    } else {
        const Figure u = Figure::undefined(reason);
        f.BayesRisk = {u, {u, u}, u, {}, {}};
    }
    // Runs only once all four rows are filled, since it reads their exact values and intervals.
    for (RateRow* row : {&f.Class1, &f.Class2, &f.FooterTotal, &f.BayesRisk}) {
        decide_inside(*row);
    }
    f.Bounds = exact.Bounds;
    f.Boundary = exact.Boundary;
    return f;
}

TwoClassFigures two_class_figures_before_generate() {
    // The empty result supplies the bounds and boundary; the rows are then overwritten, as their
    // measured rates would otherwise say "no samples".
    TwoClassFigures f = two_class_figures(TwoClassResult{});
    const Figure u = Figure::undefined(before_generate);
    for (RateRow* row : {&f.Class1, &f.Class2, &f.FooterTotal, &f.BayesRisk}) {
        *row = {u, {u, u}, u, {}, {}};
        decide_inside(*row);
    }
    return f;
}

} // namespace theory
