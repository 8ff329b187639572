#include "theory/bounds.h"

#include "theory/class_errors.h"
#include "theory_helpers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

using theory_test::value_of;

using theory::TwoClassModel;

TEST(ErrorBounds, StartModelHasTheClosedForm) {
    // Delta^2 = 20 with equal covariances: k(beta) = beta (1 - beta) Delta^2 / 2, smallest bound
    // at beta = 1/2 with equal priors.
    const double s = std::sqrt(0.1);
    const auto b = theory::error_bounds({{0, 0, s, s, 0}, {1, 1, s, s, 0}, 0.5, 0.5});
    EXPECT_NEAR(value_of(b.BhattacharyyaDistance), 2.5, 1e-14);
    EXPECT_NEAR(value_of(b.BhattacharyyaBound), 0.5 * std::exp(-2.5), 1e-15);
    EXPECT_NEAR(value_of(b.ChernoffBound), 0.5 * std::exp(-2.5), 1e-15);
    EXPECT_NEAR(value_of(b.ChernoffBeta), 0.5, 1e-6);
}

TEST(ErrorBounds, IsotropicClassesWithOneMeanHaveTheClosedFormDistance) {
    // The mean term vanishes; |S_bar| / sqrt(|S1||S2|) = ((s1^2 + s2^2) / (2 s1 s2))^2.
    const double s1 = 0.7, s2 = 1.9;
    const auto b = theory::error_bounds({{1, 2, s1, s1, 0}, {1, 2, s2, s2, 0}, 0.5, 0.5});
    EXPECT_NEAR(value_of(b.BhattacharyyaDistance), std::log((s1 * s1 + s2 * s2) / (2 * s1 * s2)),
                1e-14);
}

TEST(ErrorBounds, UnequalPriorsMoveTheChernoffMinimumAwayFromOneHalf) {
    const double s = 1;
    const auto b = theory::error_bounds({{0, 0, s, s, 0}, {1, 0, s, s, 0}, 0.1, 0.9});
    // ln bound = beta ln 0.1 + (1 - beta) ln 0.9 - beta (1 - beta) / 2, minimal where its
    // derivative ln 0.1 - ln 0.9 - (1 - 2 beta) / 2 vanishes: beta = 1/2 + ln 9 > 1, so at 1,
    // and the bound is pi1 = 0.1.
    EXPECT_EQ(value_of(b.ChernoffBeta), 1.0);
    EXPECT_NEAR(value_of(b.ChernoffBound), 0.1, 1e-15);
}

// Bhattacharyya bound >= Chernoff bound >= Bayes risk, and Chernoff <= min(pi1, pi2).
const TwoClassModel ordered_models[] = {
    {{0, 0, std::sqrt(0.1), std::sqrt(0.1), 0},
     {1, 1, std::sqrt(0.1), std::sqrt(0.1), 0},
     0.5,
     0.5},
    {{0, 0, 1, 2, 0.6}, {1.5, -0.5, 1, 2, 0.6}, 0.2, 0.8},
    {{0, 0, 1, 0.5, 0.7}, {1, 0.5, 0.6, 1.4, -0.4}, 0.5, 0.5},
    {{0.2, 0.1, 0.8, 0.6, 0.3}, {1, -0.5, 1.6, 2.0, -0.2}, 0.35, 0.65},
    {{0, 0, 1, 1, 0}, {0, 0, 2, 2, 0}, 0.5, 0.5},
    {{0, 0, 1, 1, 0}, {0, 0, 2, 2, 0}, 0.01, 1},
    {{0, 0, 1, 1, 0.9}, {0, 0, 1, 1, -0.9}, 0.5, 0.5},
    {{0, 0, 1, 1, 0}, {0, 0, 1, 1, 0}, 0.5, 0.5}, // identical: risk 0 by the tie rule
    {{0, 0, 1, 1, 0}, {0, 0, 1, 1, 0}, 0.3, 0.7}, // one class everywhere: risk 0.3
    {{0, 0, 1, 1, 0}, {8, 0, 1, 1, 0}, 0.5, 0.5},
    {{0, 0, 3, 0.2, 0}, {0.5, 0, 0.2, 3, 0}, 0.6, 0.4},
};

TEST(ErrorBounds, BhattacharyyaIsAboveChernoffWhichIsAboveTheBayesRisk) {
    for (const auto& m : ordered_models) {
        SCOPED_TRACE(testing::Message()
                     << "class 2 mean (" << m.Class2.MeanX << ", " << m.Class2.MeanY << "), priors "
                     << m.Prior1 << ", " << m.Prior2);
        const auto b = theory::error_bounds(m);
        const auto e = theory::exact_class_errors(m);
        const double pi1 = m.Prior1 / (m.Prior1 + m.Prior2), pi2 = 1 - pi1;
        const double risk = pi1 * value_of(e.Error1) + pi2 * value_of(e.Error2);
        const double chernoff = value_of(b.ChernoffBound);
        EXPECT_GE(value_of(b.BhattacharyyaBound), chernoff * (1 - 1e-12));
        EXPECT_GE(chernoff, risk * (1 - 1e-12));
        EXPECT_LE(chernoff, std::min(pi1, pi2) * (1 + 1e-12));
        EXPECT_GE(value_of(b.BhattacharyyaDistance), 0.0);
        EXPECT_GE(value_of(b.ChernoffBeta), 0.0);
        EXPECT_LE(value_of(b.ChernoffBeta), 1.0);
    }
}

TEST(ErrorBounds, UndefinedModelsGiveReasonsNotNumbers) {
    const auto b = theory::error_bounds({{0, 0, 1, 1, 1}, {1, 1, 1, 1, 0}, 0.5, 0.5});
    for (const auto* f :
         {&b.BhattacharyyaDistance, &b.BhattacharyyaBound, &b.ChernoffBound, &b.ChernoffBeta}) {
        EXPECT_FALSE(f->defined());
        EXPECT_EQ(f->reason(), "class 1 has |\u03c1| = 1 (its covariance matrix is singular)");
    }
    const auto before = theory::error_bounds({});
    EXPECT_EQ(before.ChernoffBound.reason(), "no page-2 Generate has completed yet");
}

TEST(ErrorBounds, DistanceBeyondTheDoubleRangeIsUndefinedRatherThanConverted) {
    // Mahalanobis distance 1e300 squared: the distance is about 1e599 / 8, no double.
    const auto b =
        theory::error_bounds({{0, 0, 1e-300, 1e-300, 0}, {1, 0, 1e-300, 1e-300, 0}, 0.5, 0.5});
    EXPECT_FALSE(b.BhattacharyyaDistance.defined());
    EXPECT_EQ(b.BhattacharyyaDistance.reason(), "beyond the range of a double");
    EXPECT_EQ(value_of(b.BhattacharyyaBound), 0.0);
    EXPECT_EQ(value_of(b.ChernoffBound), 0.0);
}

} // namespace
