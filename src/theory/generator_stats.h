#pragma once

#include "theory/figure.h"

#include <cstdint>
#include <span>
#include <vector>

namespace theory {

// The probability that the Kolmogorov distribution exceeds lambda,
//   Q(lambda) = 2 sum_{j>=1} (-1)^(j-1) e^(-2 j^2 lambda^2),
// from its dual series sqrt(2 pi) / lambda sum_{j>=1} e^(-(2j-1)^2 pi^2 / (8 lambda^2)) for
// lambda < 1.18, where the first converges slowly. Q(1.3581) = 0.0500 (the 5 % point).
double kolmogorov_q(double lambda);

// Kolmogorov-Smirnov test of a sample against Normal(mean, |stddev|): D = sup |F_n - F| and
// the p-value from Stephens' small-sample form Q((sqrt(n) + 0.12 + 0.11 / sqrt(n)) D).
struct KsTest {
    Figure D;
    Figure PValue;
};
KsTest ks_test_normal(std::span<const double> sorted_values, double mean, double stddev);

// The Theory page's figures of one generator's sample set. StandardDeviation divides by
// n - 1; Skewness = m3 / m2^(3/2) and ExcessKurtosis = m4 / m2^2 - 3 are the moment
// estimates (m_k the central moments with divisor n), 0 and 0 for a normal distribution.
// Undefined: everything but Count for Count 0; StandardDeviation, Skewness and ExcessKurtosis
// for Count 1; Skewness and ExcessKurtosis for a standard deviation of 0; the KS test when
// Generate's standard deviation is 0 (no normal distribution to test against).
// Sorted holds the values in ascending order, QqX the matching normal quantiles
// mean + |stddev| Phi^-1((i - 0.5) / n), i = 1..n, so the QQ points (QqX[i], Sorted[i]) lie
// near the identity line (a quantile beyond the double range is the largest double).
struct SampleFigures {
    std::int64_t Count = 0;
    Figure Mean;
    Figure StandardDeviation;
    Figure Skewness;
    Figure ExcessKurtosis;
    Figure Minimum;
    Figure Maximum;
    KsTest Ks;
    std::vector<double> Sorted;
    std::vector<double> QqX;
};

// The normal quantiles for the QQ chart of n values (shared by both sets of one Generate).
std::vector<double> qq_quantiles(std::size_t n, double mean, double stddev);

// `quantiles` from qq_quantiles(values.size(), mean, stddev), passed in so that the two sets
// of one Generate share them.
SampleFigures sample_figures(std::span<const double> values, double mean, double stddev,
                             const std::vector<double>& quantiles);

} // namespace theory
