#include "theory/generator_stats.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

namespace {

// The Kolmogorov distribution's upper tail at published points: Q(0.5) = 1 - 0.0360547563 and
// Q(1) = 1 - 0.7300003283 (Marsaglia, Tsang and Wang, "Evaluating Kolmogorov's distribution",
// Journal of Statistical Software 8(18), 2003), and the critical values 1.22385, 1.35810,
// 1.62762, 1.94947 of the 10 %, 5 %, 1 % and 0.1 % levels (Smirnov, "Table for estimating the
// goodness of fit of empirical distributions", Ann. Math. Statist. 19, 1948).
struct QRow {
    double lambda, q, tolerance;
};

const QRow q_rows[] = {
    {0.5, 0.9639452437, 1e-9}, {1.0, 0.2699996717, 1e-9}, {1.22385, 0.10, 5e-6},
    {1.35810, 0.05, 5e-6},     {1.62762, 0.01, 5e-6},     {1.94947, 0.001, 5e-6},
};

TEST(KolmogorovQ, MatchesPublishedValues) {
    for (const auto& row : q_rows) {
        EXPECT_NEAR(theory::kolmogorov_q(row.lambda), row.q, row.tolerance) << row.lambda;
    }
    EXPECT_EQ(theory::kolmogorov_q(0), 1.0);
    EXPECT_EQ(theory::kolmogorov_q(40), 0.0);
}

TEST(KolmogorovQ, BothSeriesAgreeWhereTheyMeet) {
    // The dual series is used below 1.18, the direct one above.
    EXPECT_NEAR(theory::kolmogorov_q(1.18 - 1e-12), theory::kolmogorov_q(1.18 + 1e-12), 1e-11);
}

TEST(KsTest, StatisticOfThreePointsByHand) {
    // {-1, 0, 1} against N(0, 1): F = 0.158655, 0.5, 0.841345; D = max(1/3 - 0.158655,
    // 0.841345 - 2/3) = 0.174679.
    const std::vector<double> sorted{-1, 0, 1};
    const auto ks = theory::ks_test_normal(sorted, 0, 1);
    EXPECT_NEAR(ks.D.value(), 1.0 / 3 - 0.15865525393145707, 1e-15);
    // The same figure against N(0, 1) given with a negative standard deviation.
    EXPECT_EQ(theory::ks_test_normal(sorted, 0, -1).D.value(), ks.D.value());
}

TEST(KsTest, StephensFormMatchesMasseysCriticalValues) {
    // Massey, "The Kolmogorov-Smirnov test for goodness of fit", JASA 46 (1951), Table 1:
    // the 5 % critical value of D is 0.41 for n = 10 and 0.29 for n = 20 (0.409 and 0.294 to
    // three places in later tables). A sample whose D is exactly that has p close to 0.05.
    for (const auto& [n, critical] : {std::pair{10, 0.409}, std::pair{20, 0.294}}) {
        const double root = std::sqrt(static_cast<double>(n));
        const double p = theory::kolmogorov_q((root + 0.12 + 0.11 / root) * critical);
        EXPECT_NEAR(p, 0.05, 0.003) << n;
    }
}

TEST(KsTest, UndefinedWithoutValuesOrSpread) {
    EXPECT_EQ(theory::ks_test_normal({}, 0, 1).D.reason(), "Count 0");
    const std::vector<double> one{0.5};
    EXPECT_EQ(theory::ks_test_normal(one, 0, 0).PValue.reason(), "standard deviation 0");
}

TEST(SampleFigures, MomentsOfASmallSetByHand) {
    // 1, 2, 3, 10: mean 4, deviations -3 -2 -1 6, m2 = 50/4, m3 = 180/4, m4 = 1394/4.
    const std::vector<double> v{3, 10, 1, 2};
    const auto s = theory::sample_figures(v, 0, 1, theory::qq_quantiles(4, 0, 1));
    EXPECT_EQ(s.Count, 4);
    EXPECT_DOUBLE_EQ(s.Mean.value(), 4);
    EXPECT_DOUBLE_EQ(s.StandardDeviation.value(), std::sqrt(50.0 / 3));
    EXPECT_DOUBLE_EQ(s.Skewness.value(), 45 / std::pow(12.5, 1.5));
    EXPECT_DOUBLE_EQ(s.ExcessKurtosis.value(), 348.5 / (12.5 * 12.5) - 3);
    EXPECT_EQ(s.Minimum.value(), 1);
    EXPECT_EQ(s.Maximum.value(), 10);
    EXPECT_EQ(s.Sorted, (std::vector<double>{1, 2, 3, 10}));
}

TEST(SampleFigures, NormalSampleLooksNormal) {
    std::mt19937_64 engine(7);
    std::normal_distribution<double> normal(2, 3);
    std::vector<double> v(10000);
    for (double& x : v) {
        x = normal(engine);
    }
    const auto s = theory::sample_figures(v, 2, 3, theory::qq_quantiles(v.size(), 2, 3));
    EXPECT_NEAR(s.Mean.value(), 2, 4 * 3 / 100.0);
    EXPECT_NEAR(s.StandardDeviation.value(), 3, 0.1);
    EXPECT_NEAR(s.Skewness.value(), 0, 0.1);
    EXPECT_NEAR(s.ExcessKurtosis.value(), 0, 0.2);
    EXPECT_GT(s.Ks.PValue.value(), 0.001);
    // Against the wrong mean the test rejects.
    const auto shifted = theory::ks_test_normal(s.Sorted, 2.2, 3);
    EXPECT_LT(shifted.PValue.value(), 1e-6);
    // The QQ points hug the identity line.
    ASSERT_EQ(s.QqX.size(), v.size());
    EXPECT_NEAR(s.QqX[5000], s.Sorted[5000], 0.1);
}

// Count 0, Count 1 and a constant set: what has no value says why.
TEST(SampleFigures, UndefinedFiguresCarryTheirReason) {
    const auto none = theory::sample_figures({}, 0, 1, {});
    EXPECT_EQ(none.Count, 0);
    for (const auto* f : {&none.Mean, &none.StandardDeviation, &none.Skewness, &none.ExcessKurtosis,
                          &none.Minimum, &none.Maximum, &none.Ks.D, &none.Ks.PValue}) {
        EXPECT_EQ(f->reason(), "Count 0");
    }
    const std::vector<double> single{1.5};
    const auto one = theory::sample_figures(single, 0, 1, theory::qq_quantiles(1, 0, 1));
    EXPECT_EQ(one.Mean.value(), 1.5);
    EXPECT_EQ(one.Minimum.value(), 1.5);
    EXPECT_EQ(one.StandardDeviation.reason(), "Count 1");
    EXPECT_EQ(one.Skewness.reason(), "Count 1");
    EXPECT_TRUE(one.Ks.D.defined());
    const std::vector<double> flat(5, 0.0); // Generate with StdDev 0 and Mean 0
    const auto zero = theory::sample_figures(flat, 0, 0, theory::qq_quantiles(5, 0, 0));
    EXPECT_EQ(zero.StandardDeviation.value(), 0.0);
    EXPECT_EQ(zero.Skewness.reason(), "standard deviation 0");
    EXPECT_EQ(zero.ExcessKurtosis.reason(), "standard deviation 0");
    EXPECT_EQ(zero.Ks.PValue.reason(), "standard deviation 0");
}

TEST(QqQuantiles, PlottingPositionsAndSymmetry) {
    // n = 2: Phi^-1(0.25) = -0.6744897501960817.
    const auto two = theory::qq_quantiles(2, 1, -2);
    EXPECT_NEAR(two[0], 1 - 2 * 0.6744897501960817, 1e-15);
    EXPECT_NEAR(two[1], 1 + 2 * 0.6744897501960817, 1e-15);
    const auto odd = theory::qq_quantiles(101, 0, 1);
    EXPECT_EQ(odd[50], 0.0);
    EXPECT_EQ(odd[0], -odd[100]);
    EXPECT_TRUE(std::is_sorted(odd.begin(), odd.end()));
    EXPECT_TRUE(theory::qq_quantiles(0, 0, 1).empty());
}

} // namespace
