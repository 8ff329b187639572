#pragma once

#include "theory/figure.h"

#include <cstdint>
#include <optional>
#include <string>

namespace theory {

// The exact (Clopper-Pearson) interval for a binomial proportion: with k successes of n, the
// lower end is the alpha/2 quantile of Beta(k, n - k + 1) (0 when k = 0) and the upper end the
// 1 - alpha/2 quantile of Beta(k + 1, n - k) (1 when k = n). It covers the true proportion with
// at least the given confidence whatever it is. Example: 0 of 10 at 95 % -> [0, 0.30850].
struct Interval {
    Figure Lower;
    Figure Upper;
};
Interval clopper_pearson(std::int64_t successes, std::int64_t trials, double confidence = 0.95);

// One row of the Theory page's table: the measured rate, its 95 % interval, the exact value and
// whether the exact value lies inside the interval. Inside is empty when any of the three is
// undefined; InsideReason then says why.
struct RateRow {
    Figure Measured;
    Interval Confidence;
    Figure Exact;
    std::optional<bool> Inside;
    std::string InsideReason;
};

// Fills Inside and InsideReason from the other three figures.
void decide_inside(RateRow& row);

} // namespace theory
