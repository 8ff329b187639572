#include "theory/two_class_figures.h"
#include "theory_helpers.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using theory_test::s01;
using theory_test::start_model;

using theory::TwoClassResult;

// Each class's error of the start model: Phi(-sqrt 5).
const double start_error = 0.012673659338734138;

TEST(TwoClassFigures, StartModelAfterAGenerateOfTenThousand) {
    const auto f = theory::two_class_figures({start_model, 127, 140, 10000});
    EXPECT_DOUBLE_EQ(f.Class1.Measured.value(), 0.0127);
    EXPECT_DOUBLE_EQ(f.Class2.Measured.value(), 0.0140);
    EXPECT_DOUBLE_EQ(f.FooterTotal.Measured.value(), 267.0 / 20000);
    EXPECT_DOUBLE_EQ(f.BayesRisk.Measured.value(), 0.5 * 0.0127 + 0.5 * 0.0140);
    for (const auto* row : {&f.Class1, &f.Class2, &f.FooterTotal, &f.BayesRisk}) {
        EXPECT_NEAR(row->Exact.value(), start_error, 1e-12);
        ASSERT_TRUE(row->Inside.has_value()) << row->InsideReason;
        EXPECT_TRUE(*row->Inside);
        EXPECT_LT(row->Confidence.Lower.value(), row->Measured.value());
        EXPECT_GT(row->Confidence.Upper.value(), row->Measured.value());
    }
    // The total's interval is that of 267 of 20000, narrower than either class's.
    EXPECT_LT(f.FooterTotal.Confidence.Upper.value() - f.FooterTotal.Confidence.Lower.value(),
              f.Class1.Confidence.Upper.value() - f.Class1.Confidence.Lower.value());
    // The risk's interval is made of 97.5 % intervals, wider than the classes' 95 % ones.
    EXPECT_GT(f.BayesRisk.Confidence.Upper.value(),
              0.5 * (f.Class1.Confidence.Upper.value() + f.Class2.Confidence.Upper.value()));
    EXPECT_NEAR(f.Bounds.BhattacharyyaDistance.value(), 2.5, 1e-14);
    EXPECT_EQ(f.Boundary.Kind, theory::BoundaryKind::Line);
}

TEST(TwoClassFigures, ExactValueOutsideAMeasuredIntervalSaysNo) {
    const auto f = theory::two_class_figures({start_model, 500, 127, 10000});
    ASSERT_TRUE(f.Class1.Inside.has_value());
    EXPECT_FALSE(*f.Class1.Inside);
    EXPECT_TRUE(*f.Class2.Inside);
}

TEST(TwoClassFigures, PriorsWeighTheBayesRisk) {
    const theory::TwoClassModel m{{0, 0, 1, 1, 0}, {1.5, 0, 1, 1, 0}, 1, 3};
    const auto f = theory::two_class_figures({m, 10, 20, 100});
    EXPECT_NEAR(f.BayesRisk.Exact.value(),
                0.25 * f.Class1.Exact.value() + 0.75 * f.Class2.Exact.value(), 1e-15);
    EXPECT_NEAR(f.FooterTotal.Exact.value(),
                0.5 * (f.Class1.Exact.value() + f.Class2.Exact.value()), 1e-15);
    EXPECT_DOUBLE_EQ(f.BayesRisk.Measured.value(), 0.25 * 0.1 + 0.75 * 0.2);
}

// Identical classes: every point a tie. The experiment counts ties as correct, so the class
// rows and the footer's total are 0 by its count, but the Bayes risk is what every rule errs
// with, min(P1, P2) / (P1 + P2), and it stays within the bounds printed beside it.
TEST(TwoClassFigures, IdenticalClassesHaveTheBayesRiskOfTheirPriors) {
    const ClassParams c{0.5, -1, 0.7, 1.2, 0.4};
    for (const double prior : {0.5, 0.3, 2.0}) {
        SCOPED_TRACE(prior);
        const auto f = theory::two_class_figures({{c, c, prior, prior}, 0, 0, 1000});
        EXPECT_EQ(f.Class1.Exact.value(), 0.0);
        EXPECT_EQ(f.Class2.Exact.value(), 0.0);
        EXPECT_EQ(f.FooterTotal.Exact.value(), 0.0);
        EXPECT_EQ(theory_test::value_of(f.BayesRisk.Exact), 0.5);
        EXPECT_EQ(f.BayesRisk.Measured.value(), 0.0);
        EXPECT_LE(f.BayesRisk.Exact.value(), theory_test::value_of(f.Bounds.ChernoffBound));
        EXPECT_LE(f.Bounds.ChernoffBound.value(),
                  theory_test::value_of(f.Bounds.BhattacharyyaBound));
    }
    // The same classes with different priors are not identical: one class wins everywhere and
    // the exact errors themselves make the risk min(P1, P2) / (P1 + P2).
    const auto f = theory::two_class_figures({{c, c, 0.2, 0.6}, 1000, 0, 1000});
    EXPECT_NEAR(theory_test::value_of(f.BayesRisk.Exact), 0.25, 1e-15);
}

TEST(TwoClassFigures, BeforeAnyGenerateEverythingSaysSo) {
    const auto f = theory::two_class_figures_before_generate();
    for (const auto* row : {&f.Class1, &f.Class2, &f.FooterTotal, &f.BayesRisk}) {
        for (const auto* fig :
             {&row->Measured, &row->Confidence.Lower, &row->Confidence.Upper, &row->Exact}) {
            EXPECT_EQ(fig->reason(), "no page-2 Generate has completed yet");
        }
        EXPECT_FALSE(row->Inside.has_value());
        EXPECT_EQ(row->InsideReason, "no page-2 Generate has completed yet");
    }
    EXPECT_EQ(f.Bounds.ChernoffBound.reason(), "no page-2 Generate has completed yet");
    EXPECT_EQ(f.Boundary.Undefined, "no page-2 Generate has completed yet");
}

TEST(TwoClassFigures, UndefinedPartsKeepTheirOwnReasons) {
    // No samples: the exact figures stand, the measured ones have no value.
    auto f = theory::two_class_figures({start_model, 0, 0, 0});
    EXPECT_EQ(f.Class1.Measured.reason(), "no samples");
    EXPECT_EQ(f.Class1.Confidence.Lower.reason(), "no samples");
    EXPECT_NEAR(f.Class1.Exact.value(), start_error, 1e-12);
    EXPECT_EQ(f.Class1.InsideReason, "no samples");
    EXPECT_EQ(f.BayesRisk.Measured.reason(), "no samples");
    // A singular class: measured figures stand, the exact ones and the bounds do not.
    const theory::TwoClassModel singular{{0, 0, 1, 1, 1}, {1, 1, 1, 1, 0}, 0.5, 0.5};
    f = theory::two_class_figures({singular, 3, 4, 100});
    EXPECT_DOUBLE_EQ(f.Class1.Measured.value(), 0.03);
    EXPECT_EQ(f.Class1.Exact.reason(),
              "class 1 has |\u03c1| = 1 (its covariance matrix is singular)");
    EXPECT_EQ(f.BayesRisk.Exact.reason(), f.Class1.Exact.reason());
    EXPECT_EQ(f.Bounds.BhattacharyyaBound.reason(), f.Class1.Exact.reason());
    // Counts that cannot come from the run.
    f = theory::two_class_figures({start_model, 101, 0, 100});
    EXPECT_EQ(f.Class1.Measured.reason(), "error count out of range");
    EXPECT_EQ(f.FooterTotal.Measured.reason(), "error count out of range");
    EXPECT_TRUE(f.Class2.Measured.defined());
}

} // namespace
