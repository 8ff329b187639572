/*
 * Computes a confidence interval for an error rate from its counts, and judges whether an exact
 * value falls inside such an interval. Input that gives no number becomes an undefined figure
 * carrying a reason, which the judgement passes on.
 */
#include "theory/rates.h"

#include <boost/math/distributions/beta.hpp>

namespace theory {

Interval clopper_pearson(std::int64_t successes, std::int64_t trials, double confidence) {
    if (trials <= 0) {
        const Figure u = Figure::undefined("no samples");
        return {u, u};
    }
    if (successes < 0 || successes > trials) {
        const Figure u = Figure::undefined("error count out of range");
        return {u, u};
    }
    const double tail = (1 - confidence) / 2;
    const auto k = static_cast<double>(successes);
    const auto n = static_cast<double>(trials);
    // Beta needs positive parameters, so k = 0 here and k = n below bypass the quantile. For 10 of
    // 10 at 95 % the interval is [0.6915, 1].
    const double lower =
        successes == 0 ? 0.0 : quantile(boost::math::beta_distribution<double>(k, n - k + 1), tail);
    const double upper =
        successes == trials
            ? 1.0
            : quantile(boost::math::beta_distribution<double>(k + 1, n - k), 1 - tail);
    return {Figure::of(lower), Figure::of(upper)};
}

void decide_inside(RateRow& row) {
    // The first undefined figure in this order supplies the reason; Measured plays no part.
    for (const Figure* f : {&row.Exact, &row.Confidence.Lower, &row.Confidence.Upper}) {
        if (!f->defined()) {
            row.Inside.reset();
            row.InsideReason = f->reason();
            return;
        }
    }
    const double exact = row.Exact.value();
    row.Inside = row.Confidence.Lower.value() <= exact && exact <= row.Confidence.Upper.value();
    row.InsideReason.clear();
}

} // namespace theory
