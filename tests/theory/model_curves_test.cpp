#include "theory/model_curves.h"
#include "theory/presets.h"
#include "theory_helpers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

using theory::TwoClassModel;
using theory_test::start_model;
using theory_test::value_of;

double normal_cdf(double x) {
    return 0.5 * std::erfc(-x / std::sqrt(2.0));
}

TwoClassModel with_priors(TwoClassModel m, double p1, double p2) {
    m.Prior1 = p1;
    m.Prior2 = p2;
    return m;
}

// The Bayes risk by the figures' own integration, for the classes of m with priors P, 1 - P.
double exact_bayes_risk(const TwoClassModel& m, double p) {
    const auto e = theory::exact_class_errors(with_priors(m, p, 1 - p));
    return p * value_of(e.Error1) + (1 - p) * value_of(e.Error2);
}

const TwoClassModel curve_models[] = {
    start_model,
    {{0, 0, 1, 0.5, 0.7}, {1, 0.5, 0.6, 1.4, -0.4}, 0.5, 0.5},          // hyperbola
    {{0.2, 0.1, 0.8, 0.6, 0.3}, {1, -0.5, 1.6, 2.0, -0.2}, 0.35, 0.65}, // ellipse
    {{0, 0, 1, 1, 0}, {0, 0, 2, 1, 0}, 0.9, 0.1},                       // two lines, one mean
};

// Equal covariances: D = ln f1 - ln f2 is normal, mean +-Delta^2 / 2 and standard deviation
// Delta under the two classes, so both errors have closed forms at every threshold.
TEST(LikelihoodRatioErrors, EqualCovariancesFollowTheNormalDistribution) {
    const TwoClassModel m{{0, 0, 1, 2, 0.6}, {1.5, -0.5, 1, 2, 0.6}, 0.2, 0.8};
    const double dx = 1.5, dy = -0.5, sx = 1, sy = 2, rho = 0.6;
    const double delta =
        std::sqrt((dx * dx / (sx * sx) - 2 * rho * dx * dy / (sx * sy) + dy * dy / (sy * sy)) /
                  (1 - rho * rho));
    for (const double tau : {-30.0, -4.0, -0.5, 0.0, 0.3, 2.0, 9.0}) {
        SCOPED_TRACE(tau);
        const auto e = theory::likelihood_ratio_errors(m, tau);
        EXPECT_NEAR(e.Error1, normal_cdf((tau - delta * delta / 2) / delta), 2e-11);
        EXPECT_NEAR(e.Error2, normal_cdf((-delta * delta / 2 - tau) / delta), 2e-11);
    }
}

// The curves' integration agrees with the figures': the threshold of the Bayes rule for the
// model's own priors gives the figures' class errors.
TEST(LikelihoodRatioErrors, AgreeWithTheFiguresIntegrationAtTheBayesThreshold) {
    const TwoClassModel thin{{0, 0, 3, 0.2, 0}, {0.5, 0, 0.2, 3, 0}, 0.6, 0.4};
    for (const TwoClassModel& model : curve_models) {
        for (const double p : {0.5, 0.02, 0.97}) {
            SCOPED_TRACE(p);
            const TwoClassModel m = with_priors(model, p, 1 - p);
            const auto figures = theory::exact_class_errors(m);
            const auto curves = theory::likelihood_ratio_errors(m, std::log((1 - p) / p));
            EXPECT_NEAR(curves.Error1, value_of(figures.Error1), 2e-11);
            EXPECT_NEAR(curves.Error2, value_of(figures.Error2), 2e-11);
        }
    }
    const auto figures = theory::exact_class_errors(thin);
    const auto curves = theory::likelihood_ratio_errors(thin, std::log(0.4 / 0.6));
    EXPECT_NEAR(curves.Error1, value_of(figures.Error1), 2e-11);
    EXPECT_NEAR(curves.Error2, value_of(figures.Error2), 2e-11);
}

TEST(ModelCurves, RiskAgainstThePriorIsTheExactBayesRiskAtItsPoints) {
    for (const TwoClassModel& m : curve_models) {
        SCOPED_TRACE(m.Class2.SigmaX);
        const auto curves = theory::model_curves(m, theory::exact_class_errors(m));
        ASSERT_TRUE(curves.Undefined.empty()) << curves.Undefined;
        ASSERT_GE(curves.Risk.size(), 7U);
        EXPECT_EQ(curves.Risk.front().X, 0.0);
        EXPECT_EQ(curves.Risk.front().Y, 0.0);
        EXPECT_EQ(curves.Risk.back().X, 1.0);
        EXPECT_EQ(curves.Risk.back().Y, 0.0);
        // Five points spread along the curve, ends excluded.
        const std::size_t inner = curves.Risk.size() - 2;
        for (int k = 1; k <= 5; ++k) {
            const SamplePoint& p = curves.Risk[1 + (inner - 1) * static_cast<std::size_t>(k) / 6];
            EXPECT_NEAR(p.Y, exact_bayes_risk(m, p.X), 2e-11) << "P(w1) = " << p.X;
        }
        // The model's own point: its prior and the figures' Bayes risk, a point of the curve.
        const double pi1 = m.Prior1 / (m.Prior1 + m.Prior2);
        EXPECT_DOUBLE_EQ(curves.RiskAt.X, pi1);
        EXPECT_NEAR(curves.RiskAt.Y, exact_bayes_risk(m, pi1), 1e-14);
        EXPECT_NE(std::find_if(curves.Risk.begin(), curves.Risk.end(),
                               [&](const SamplePoint& p) {
                                   return p.X == curves.RiskAt.X && p.Y == curves.RiskAt.Y;
                               }),
                  curves.Risk.end());
        // P(w1) rises along the curve; the risk never exceeds min(P, 1 - P).
        for (std::size_t i = 1; i < curves.Risk.size(); ++i) {
            EXPECT_GT(curves.Risk[i].X, curves.Risk[i - 1].X);
            EXPECT_LE(curves.Risk[i].Y, std::min(curves.Risk[i].X, 1 - curves.Risk[i].X) + 1e-12);
        }
    }
}

TEST(ModelCurves, RocRunsFromTheOriginToOneOneThroughTheOperatingPoint) {
    for (const TwoClassModel& m : curve_models) {
        SCOPED_TRACE(m.Class2.SigmaX);
        const auto own = theory::exact_class_errors(m);
        const auto curves = theory::model_curves(m, own);
        const auto& roc = curves.Roc;
        ASSERT_GE(roc.size(), 7U);
        EXPECT_EQ(roc.front().X, 0.0);
        EXPECT_EQ(roc.front().Y, 0.0);
        EXPECT_EQ(roc.back().X, 1.0);
        EXPECT_EQ(roc.back().Y, 1.0);
        EXPECT_EQ(curves.RocAt.X, value_of(own.Error1));
        EXPECT_EQ(curves.RocAt.Y, 1 - value_of(own.Error2));
        EXPECT_NE(std::find_if(roc.begin(), roc.end(),
                               [&](const SamplePoint& p) {
                                   return p.X == curves.RocAt.X && p.Y == curves.RocAt.Y;
                               }),
                  roc.end());
        // Both rates rise with the threshold, and the curve is concave: its slopes fall.
        double slope = HUGE_VAL;
        for (std::size_t i = 1; i < roc.size(); ++i) {
            EXPECT_GE(roc[i].X, roc[i - 1].X);
            EXPECT_GE(roc[i].Y, roc[i - 1].Y);
            const double dx = roc[i].X - roc[i - 1].X;
            if (dx > 1e-6) {
                const double s = (roc[i].Y - roc[i - 1].Y) / dx;
                EXPECT_LE(s, slope * (1 + 1e-6) + 1e-9) << "segment " << i;
                slope = s;
            }
        }
    }
}

// The points are placed so that the curves between them are their chords to within half a
// pixel of a 200-pixel chart: the exact risk half way between two neighbouring priors lies
// within 0.005 of the chart's size of the chord, measured across it with the risk scaled to its
// largest value, as the sampling measures it.
TEST(ModelCurves, TheChordsStayCloseToTheCurve) {
    const TwoClassModel m = curve_models[1];
    const auto curves = theory::model_curves(m, theory::exact_class_errors(m));
    double largest = 0;
    for (const SamplePoint& p : curves.Risk) {
        largest = std::max(largest, p.Y);
    }
    EXPECT_LE(curves.Thresholds, theory::MaxCurveThresholds);
    for (std::size_t i = 1; i < curves.Risk.size(); ++i) {
        const SamplePoint a = curves.Risk[i - 1], b = curves.Risk[i];
        const double mid = (a.X + b.X) / 2;
        const double across = std::fabs((b.X - a.X) * (exact_bayes_risk(m, mid) - a.Y) / largest -
                                        (mid - a.X) * (b.Y - a.Y) / largest) /
                              std::hypot(b.X - a.X, (b.Y - a.Y) / largest);
        EXPECT_LE(across, 0.005) << "between " << a.X << " and " << b.X;
    }
}

TEST(ModelCurves, IdenticalDensitiesHaveTheTentAndTheDiagonal) {
    const ClassParams c{0.5, -1, 0.7, 1.2, 0.4};
    const struct {
        double p1;
        double p2;
        SamplePoint riskAt;
        SamplePoint rocAt;
    } rows[] = {
        {0.5, 0.5, {0.5, 0.5}, {0.5, 0.5}},
        {0.8, 0.2, {0.8, 0.2}, {0, 0}},
        {1, 3, {0.25, 0.25}, {1, 1}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.p1);
        const TwoClassModel m{c, c, row.p1, row.p2};
        EXPECT_TRUE(theory::identical_densities(m));
        const auto curves = theory::model_curves(m, theory::exact_class_errors(m));
        EXPECT_EQ(curves.Risk, (theory::Polyline{{0, 0}, {0.5, 0.5}, {1, 0}}));
        EXPECT_EQ(curves.Roc, (theory::Polyline{{0, 0}, {1, 1}}));
        EXPECT_DOUBLE_EQ(curves.RiskAt.X, row.riskAt.X);
        EXPECT_DOUBLE_EQ(curves.RiskAt.Y, row.riskAt.Y);
        EXPECT_EQ(curves.RocAt.X, row.rocAt.X);
        EXPECT_EQ(curves.RocAt.Y, row.rocAt.Y);
        EXPECT_EQ(curves.Thresholds, 0);
    }
    EXPECT_FALSE(theory::identical_densities(start_model));
}

TEST(ModelCurves, AnUndefinedModelHasNoCurvesAndSaysWhy) {
    const TwoClassModel singular{{0, 0, 1, 1, 1}, {1, 1, 1, 1, 0}, 0.5, 0.5};
    const auto curves = theory::model_curves(singular, theory::exact_class_errors(singular));
    EXPECT_EQ(curves.Undefined, "class 1 has |\u03c1| = 1 (its covariance matrix is singular)");
    EXPECT_TRUE(curves.Risk.empty());
    EXPECT_TRUE(curves.Roc.empty());
    const auto before = theory::model_curves({}, theory::exact_class_errors({}));
    EXPECT_EQ(before.Undefined, "no page-2 Generate has completed yet");
}

TEST(ModelCurves, EveryPresetHasItsCurvesWithinTheThresholdBudget) {
    for (const theory::ExplorePreset& preset : theory::explore_presets()) {
        SCOPED_TRACE(std::string(preset.Name));
        const TwoClassModel m = theory::two_class_model(preset.Model);
        const auto curves = theory::model_curves(m, theory::exact_class_errors(m));
        EXPECT_TRUE(curves.Undefined.empty());
        EXPECT_LE(curves.Thresholds, 30);
        EXPECT_EQ(curves.Roc.front().X, 0.0);
        EXPECT_EQ(curves.Roc.back().Y, 1.0);
    }
}

} // namespace
