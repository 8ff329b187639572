#include "experiment/discriminant.h"
#include "theory/tested_point.h"
#include "theory_helpers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <exception>

namespace {

using theory_test::start_model;
using theory_test::value_of;

// The discriminants as the program computes them, which the caller passes in.
theory::TestedPointFigures tested_figures(const theory::TwoClassModel& m, SamplePoint p) {
    const auto g = [&](const ClassParams& c, double prior) {
        try {
            return theory::Figure::of(discriminant(c, p, prior));
        } catch (const std::exception& error) {
            return theory::Figure::undefined(error.what());
        }
    };
    return theory::tested_point_figures(m, p, g(m.Class1, m.Prior1), g(m.Class2, m.Prior2));
}

TEST(TestedPoint, TheDiscriminantsAreShownAndThePosteriorsFollowFromThem) {
    const theory::TwoClassModel m{{0, 0, 1, 0.5, 0.7}, {1, 0.5, 0.6, 1.4, -0.4}, 0.3, 0.9};
    for (const SamplePoint p : {SamplePoint{0.2, -0.1}, SamplePoint{1, 1}, SamplePoint{-3, 4}}) {
        SCOPED_TRACE(p.X);
        const auto f = tested_figures(m, p);
        const double g1 = discriminant(m.Class1, p, m.Prior1);
        const double g2 = discriminant(m.Class2, p, m.Prior2);
        EXPECT_EQ(value_of(f.G1), g1);
        EXPECT_EQ(value_of(f.G2), g2);
        // P(w1 | x) = P1 f1 / (P1 f1 + P2 f2) = e^g1 / (e^g1 + e^g2).
        EXPECT_NEAR(value_of(f.Posterior1), std::exp(g1) / (std::exp(g1) + std::exp(g2)), 1e-15);
        EXPECT_NEAR(value_of(f.Posterior1) + value_of(f.Posterior2), 1, 1e-15);
    }
}

TEST(TestedPoint, MahalanobisDistancesCountStandardDeviations) {
    // On class 1's 1-sigma ellipse at its x extreme, mean + (sx, rho sy); class 2's mean.
    const ClassParams c1{1, 2, 0.5, 2, 0.6};
    const ClassParams c2{-1, 0, 3, 1, 0};
    const theory::TwoClassModel m{c1, c2, 0.5, 0.5};
    const auto f = tested_figures(m, {1.5, 2 + 0.6 * 2});
    EXPECT_NEAR(value_of(f.Mahalanobis1), 1, 1e-15);
    EXPECT_NEAR(value_of(f.Mahalanobis2), std::hypot(2.5 / 3, 3.2), 1e-15);
    EXPECT_EQ(value_of(tested_figures(m, {-1, 0}).Mahalanobis2), 0.0);
}

TEST(TestedPoint, FarAwayThePosteriorsStandWhereTheDensitiesUnderflow) {
    // 1e5 standard deviations out both densities are 0 in any floating point, but
    // g1 - g2 = -10 (x + y - 1) is not.
    const auto f = tested_figures(start_model, {3e4, 3e4});
    EXPECT_EQ(value_of(f.Posterior1), 0.0);
    EXPECT_EQ(value_of(f.Posterior2), 1.0);
    const auto g = tested_figures(start_model, {0.5, 0.5});
    EXPECT_NEAR(value_of(g.Posterior1), 0.5, 1e-15);
}

TEST(TestedPoint, FailuresKeepTheirReasons) {
    // Subnormal variances: the discriminant overflows, as Test itself would fail.
    const theory::TwoClassModel tiny{
        {0, 0, 2e-160, 2e-160, 0}, {1, 1, 2e-160, 2e-160, 0}, 0.5, 0.5};
    const auto f = tested_figures(tiny, {1, 0});
    EXPECT_EQ(f.G1.reason(), "Floating point overflow");
    EXPECT_EQ(f.Posterior1.reason(), "Floating point overflow");
    const auto before = tested_figures({}, {0, 0});
    EXPECT_EQ(before.G2.reason(), "no page-2 Generate has completed yet");
    EXPECT_EQ(before.Mahalanobis1.reason(), "no page-2 Generate has completed yet");
}

} // namespace
