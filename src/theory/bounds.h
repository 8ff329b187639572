#pragma once

#include "theory/figure.h"
#include "theory/two_class_model.h"

namespace theory {

// Upper bounds on the Bayes risk pi1 eps1 + pi2 eps2, pi_i = P_i / (P1 + P2).
// With d = m1 - m2 and S_beta = beta S1 + (1 - beta) S2,
//   k(beta) = beta (1 - beta) / 2 d^T S_beta^-1 d + 1/2 ln(|S_beta| / (|S1|^beta |S2|^(1-beta)))
// the Chernoff bound is min over beta in [0, 1] of pi1^beta pi2^(1-beta) e^(-k(beta)), and the
// Bhattacharyya distance is k(1/2), its bound sqrt(pi1 pi2) e^(-k(1/2)). So
// Bhattacharyya bound >= Chernoff bound >= Bayes risk, and the Chernoff bound is at most
// min(pi1, pi2) (its values at beta = 1 and 0). Example: the start model (means (0, 0) and
// (1, 1), all variances 0.1, equal priors) has k(1/2) = 2.5 = Delta^2 / 8 with Delta^2 = 20,
// both bounds 0.5 e^-2.5 = 0.041042 (equal covariances put the minimum at beta = 1/2).
struct ErrorBounds {
    Figure BhattacharyyaDistance;
    Figure BhattacharyyaBound;
    Figure ChernoffBound;
    Figure ChernoffBeta; // where the minimum lies
};
ErrorBounds error_bounds(const TwoClassModel& model);

} // namespace theory
