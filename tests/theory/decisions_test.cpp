#include "theory/decisions.h"

#include "theory/class_errors.h"
#include "theory/explored_model.h"
#include "theory/model_curves.h"
#include "theory/presets.h"
#include "theory/two_class_figures.h"
#include "theory_helpers.h"

#include <boost/math/distributions/normal.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

// A namespace of its own: the theory tests are compiled as one unit.
namespace decision_figures_test {

using theory::DecisionFigures;
using theory::DecisionSettings;
using theory::Figure;
using theory::LossMatrix;
using theory::TwoClassModel;
using theory_test::start_model;
using theory_test::value_of;

double Phi(double x) {
    return 0.5 * std::erfc(-x / std::sqrt(2.0));
}

TwoClassModel with_priors(TwoClassModel m, double p1, double p2) {
    m.Prior1 = p1;
    m.Prior2 = p2;
    return m;
}

// Classes with one covariance: q0 = ln f1 - ln f2 is linear in x, normal with mean
// +Delta^2 / 2 under class 1 and -Delta^2 / 2 under class 2 and standard deviation Delta (the
// Mahalanobis distance of the means), so every figure is a closed form in Phi. The minimax
// threshold solves an equation of Phi's, done here by plain bisection.
struct ClosedForm {
    double Delta;
    double Pi1;
    double Pi2;
    double Kappa; // ln(P1 / P2)

    double error1(double theta) const { return Phi((theta - Delta * Delta / 2) / Delta); }
    double error2(double theta) const { return Phi((-Delta * Delta / 2 - theta) / Delta); }
    // P(q < c | class 1) and P(q > c | class 2), q = q0 + kappa.
    double below1(double c) const { return error1(c - Kappa); }
    double above2(double c) const { return error2(c - Kappa); }
};

struct ClosedFormRow {
    const char* what;
    double mx1, my1, mx2, my2, sx, sy, rho, p1, p2;
    LossMatrix loss;
    double alpha;
    double d;
};

const ClosedFormRow closed_form_rows[] = {
    {"start model", 0, 0, 1, 1, std::sqrt(0.1), std::sqrt(0.1), 0, 0.5, 0.5, {}, 0.05, 0.2},
    {"correlated, unequal priors, a missed class 2 costs 5",
     0,
     0,
     1.5,
     -0.5,
     1,
     2,
     0.6,
     0.2,
     0.8,
     {0, 5, 1, 0},
     0.01,
     0.1},
    {"negative correlation, losses on the diagonal",
     -1,
     2,
     0.5,
     2.5,
     0.7,
     1.3,
     -0.85,
     0.9,
     0.1,
     {0.5, 2, 3, -1},
     0.3,
     0.45},
    {"priors not adding up to 1, a costly false alarm",
     3,
     3,
     4,
     5,
     2,
     1,
     0.3,
     2.0,
     7.0,
     {0, 1, 10, 0},
     0.2,
     0.05},
    {"classes close together", 0, 0, 0.05, 0, 1, 1, 0, 0.3, 0.7, {0, 2, 1, 0}, 0.5, 0.3},
    {"classes far apart", 0, 0, 12, 0, 1, 1, 0, 0.5, 0.5, {}, 1e-6, 0.49},
    {"far from the origin",
     1000,
     -2000,
     1001,
     -2001,
     0.5,
     0.5,
     0.1,
     0.4,
     0.6,
     {1, 3, 2, 0},
     0.9,
     0.001},
};

TEST(DecisionFigures, EqualCovariancesMatchTheClosedForms) {
    for (const ClosedFormRow& row : closed_form_rows) {
        SCOPED_TRACE(row.what);
        const TwoClassModel m{{row.mx1, row.my1, row.sx, row.sy, row.rho},
                              {row.mx2, row.my2, row.sx, row.sy, row.rho},
                              row.p1,
                              row.p2};
        const double dx = row.mx1 - row.mx2, dy = row.my1 - row.my2;
        const double delta2 =
            (dx * dx / (row.sx * row.sx) - 2 * row.rho * dx * dy / (row.sx * row.sy) +
             dy * dy / (row.sy * row.sy)) /
            (1 - row.rho * row.rho);
        const ClosedForm cf{std::sqrt(delta2), row.p1 / (row.p1 + row.p2),
                            row.p2 / (row.p1 + row.p2), std::log(row.p1 / row.p2)};
        const LossMatrix& l = row.loss;
        const double a = l.L21 - l.L11, b = l.L12 - l.L22;
        const DecisionFigures f = theory::decision_figures(m, {l, row.alpha, row.d});

        // Minimum risk: w1 where q0 >= ln(b P2 / (a P1)).
        const double theta = std::log(b * row.p2 / (a * row.p1));
        const double e1 = cf.error1(theta), e2 = cf.error2(theta);
        EXPECT_NEAR(value_of(f.MinimumRisk.Threshold), theta, 1e-12);
        EXPECT_NEAR(value_of(f.MinimumRisk.Error1), e1, 1e-9);
        EXPECT_NEAR(value_of(f.MinimumRisk.Error2), e2, 1e-9);
        EXPECT_NEAR(value_of(f.MinimumRisk.Risk1), l.L11 * (1 - e1) + l.L21 * e1, 1e-9);
        EXPECT_NEAR(value_of(f.MinimumRisk.Risk2), l.L22 * (1 - e2) + l.L12 * e2, 1e-9);
        EXPECT_NEAR(value_of(f.MinimumRisk.Risk),
                    cf.Pi1 * (l.L11 * (1 - e1) + l.L21 * e1) +
                        cf.Pi2 * (l.L22 * (1 - e2) + l.L12 * e2),
                    1e-9);

        // Minimax: the conditional risks equal.
        const auto difference = [&](double t) {
            return (l.L11 * (1 - cf.error1(t)) + l.L21 * cf.error1(t)) -
                   (l.L22 * (1 - cf.error2(t)) + l.L12 * cf.error2(t));
        };
        double lo = -delta2 - 60 * cf.Delta, hi = delta2 + 60 * cf.Delta;
        for (int i = 0; i < 200; ++i) {
            const double mid = 0.5 * (lo + hi);
            (difference(mid) < 0 ? lo : hi) = mid;
        }
        const double minimax = 0.5 * (lo + hi);
        const double r = l.L11 * (1 - cf.error1(minimax)) + l.L21 * cf.error1(minimax);
        EXPECT_NEAR(value_of(f.Minimax.Threshold), minimax, 1e-9);
        EXPECT_NEAR(value_of(f.Minimax.Error1), cf.error1(minimax), 1e-9);
        EXPECT_NEAR(value_of(f.Minimax.Error2), cf.error2(minimax), 1e-9);
        EXPECT_NEAR(value_of(f.Minimax.Risk), r, 1e-9);
        EXPECT_NEAR(value_of(f.Minimax.LeastFavourablePrior), 1 / (1 + std::exp(minimax) * a / b),
                    1e-9);

        // Neyman-Pearson: eps1 = alpha.
        const double z = quantile(boost::math::normal_distribution<double>(), row.alpha);
        const double np = delta2 / 2 + cf.Delta * z;
        EXPECT_NEAR(value_of(f.NeymanPearson.Threshold), np, 1e-9);
        EXPECT_NEAR(value_of(f.NeymanPearson.Error1), row.alpha, 1e-9);
        EXPECT_NEAR(value_of(f.NeymanPearson.Detection), 1 - cf.error2(np), 1e-9);

        // Reject option: the band |q| < t.
        const double t = std::log((1 - row.d) / row.d);
        const double err1 = cf.below1(-t), err2 = cf.above2(t);
        const double rej1 = cf.below1(t) - err1, rej2 = cf.above2(-t) - err2;
        const double reject = cf.Pi1 * rej1 + cf.Pi2 * rej2;
        const double error = cf.Pi1 * err1 + cf.Pi2 * err2;
        EXPECT_NEAR(value_of(f.Reject.Threshold), t, 1e-15);
        EXPECT_NEAR(value_of(f.Reject.RejectRate), reject, 1e-9);
        EXPECT_NEAR(value_of(f.Reject.ErrorRate), error, 1e-9);
        EXPECT_NEAR(value_of(f.Reject.ErrorAmongAccepted), error / (1 - reject), 1e-9);
        EXPECT_NEAR(value_of(f.Reject.Risk), error + row.d * reject, 1e-9);
    }
}

// Models with quadratic boundaries of every kind, and the presets.
std::vector<TwoClassModel> general_models() {
    std::vector<TwoClassModel> models{
        {{0, 0, 1, 0.5, 0.7}, {1, 0.5, 0.6, 1.4, -0.4}, 0.5, 0.5},          // hyperbola
        {{0.2, 0.1, 0.8, 0.6, 0.3}, {1, -0.5, 1.6, 2.0, -0.2}, 0.35, 0.65}, // ellipse
        {{0, 0, 1, 1, 0}, {0, 0, 2, 1, 0}, 0.9, 0.1},                       // one mean
        {{0, 0, 3, 0.2, 0}, {0.5, 0, 0.2, 3, 0}, 0.6, 0.4},                 // long thin classes
    };
    for (const theory::ExplorePreset& preset : theory::explore_presets()) {
        models.push_back(theory::two_class_model(preset.Model));
    }
    return models;
}

// The zero-one loss is the rule of the fewest errors: today's figures, to the last bit.
TEST(DecisionFigures, ZeroOneLossIsTodaysBayesRule) {
    std::vector<TwoClassModel> models = general_models();
    models.push_back(start_model);
    models.push_back(with_priors(start_model, 0.2, 0.7));
    for (const TwoClassModel& m : models) {
        SCOPED_TRACE(m.Class2.SigmaX);
        const DecisionFigures f = theory::decision_figures(m, {});
        const auto today = theory::exact_two_class_figures(m);
        EXPECT_EQ(value_of(f.MinimumRisk.Risk), value_of(today.BayesRisk));
        if (!theory::identical_classes(m)) { // there the experiment counts ties as correct
            EXPECT_EQ(value_of(f.MinimumRisk.Error1), value_of(today.Class1));
            EXPECT_EQ(value_of(f.MinimumRisk.Error2), value_of(today.Class2));
        }
        // d = 0.5 rejects nothing and errs as the Bayes rule.
        const DecisionFigures half = theory::decision_figures(m, {{}, 0.05, 0.5});
        EXPECT_EQ(value_of(half.Reject.Threshold), 0.0);
        EXPECT_EQ(value_of(half.Reject.RejectRate), 0.0);
        EXPECT_EQ(value_of(half.Reject.ErrorRate), value_of(today.BayesRisk));
        EXPECT_EQ(value_of(half.Reject.ErrorAmongAccepted), value_of(today.BayesRisk));
        EXPECT_EQ(value_of(half.Reject.Risk), value_of(today.BayesRisk));
    }
}

// The minimum risk at prior P for the loss, by another path: the Bayes rule of the classes with
// priors (L21 - L11) P and (L12 - L22) (1 - P) is the loss's rule at P.
double minimum_risk_at(const TwoClassModel& m, const LossMatrix& l, double p) {
    if (p == 0 || p == 1) { // w2 or w1 everywhere
        return p == 0 ? l.L22 : l.L11;
    }
    const double a = l.L21 - l.L11, b = l.L12 - l.L22;
    const auto e = theory::exact_class_errors(with_priors(m, a * p, b * (1 - p)));
    return p * (l.L11 + a * value_of(e.Error1)) + (1 - p) * (l.L22 + b * value_of(e.Error2));
}

// The minimax risk is the top of the minimum-risk curve, reached at the least favourable prior,
// and its two conditional risks are equal. The top is found here by golden-section search on
// the curve (concave), independently of the root finder.
TEST(DecisionFigures, MinimaxRiskIsTheTopOfTheMinimumRiskCurve) {
    const LossMatrix losses[] = {{}, {0, 4, 1, 0}, {0.5, 2, 3, -1}, {0, 1, 10, 0}};
    const std::vector<TwoClassModel> all = general_models();
    const TwoClassModel models[] = {all[0], all[1], all[2], all[3]};
    for (const TwoClassModel& m : models) {
        for (const LossMatrix& l : losses) {
            SCOPED_TRACE(std::to_string(m.Class1.SigmaX) + " loss " + std::to_string(l.L12) + " " +
                         std::to_string(l.L21));
            const DecisionFigures f = theory::decision_figures(m, {l, 0.05, 0.2});
            const double e1 = value_of(f.Minimax.Error1), e2 = value_of(f.Minimax.Error2);
            EXPECT_NEAR(l.L11 * (1 - e1) + l.L21 * e1, l.L22 * (1 - e2) + l.L12 * e2, 1e-9);
            const double golden = (std::sqrt(5.0) - 1) / 2;
            double lo = 1e-12, hi = 1 - 1e-12;
            double x1 = hi - golden * (hi - lo), x2 = lo + golden * (hi - lo);
            double r1 = minimum_risk_at(m, l, x1), r2 = minimum_risk_at(m, l, x2);
            for (int i = 0; i < 52; ++i) {
                if (r1 < r2) {
                    lo = x1;
                    x1 = x2;
                    r1 = r2;
                    x2 = lo + golden * (hi - lo);
                    r2 = minimum_risk_at(m, l, x2);
                } else {
                    hi = x2;
                    x2 = x1;
                    r2 = r1;
                    x1 = hi - golden * (hi - lo);
                    r1 = minimum_risk_at(m, l, x1);
                }
            }
            const double top = 0.5 * (lo + hi);
            EXPECT_NEAR(value_of(f.Minimax.Risk), minimum_risk_at(m, l, top), 1e-9);
            EXPECT_NEAR(value_of(f.Minimax.LeastFavourablePrior), top, 1e-4);
            // The curve's value at P1* itself is the minimax risk.
            EXPECT_NEAR(minimum_risk_at(m, l, value_of(f.Minimax.LeastFavourablePrior)),
                        value_of(f.Minimax.Risk), 1e-11);
        }
    }
}

// Neyman-Pearson's threshold gives eps1 = alpha, checked by the curves' integration at the
// threshold, which also gives the detection.
TEST(DecisionFigures, NeymanPearsonErrorIsAlpha) {
    for (const TwoClassModel& m : general_models()) {
        if (theory::identical_densities(m)) {
            continue;
        }
        for (const double alpha : {1e-8, 0.05, 0.5, 0.97}) {
            SCOPED_TRACE(std::to_string(m.Class2.SigmaX) + " alpha " + std::to_string(alpha));
            const DecisionFigures f = theory::decision_figures(m, {{}, alpha, 0.2});
            EXPECT_NEAR(value_of(f.NeymanPearson.Error1), alpha, 1e-12);
            const auto check =
                theory::likelihood_ratio_errors(m, value_of(f.NeymanPearson.Threshold));
            EXPECT_NEAR(check.Error1, alpha, 2e-11);
            EXPECT_NEAR(value_of(f.NeymanPearson.Detection), 1 - check.Error2, 2e-11);
        }
    }
}

// Minimax at an end, when the two conditional risks never meet.
TEST(DecisionFigures, MinimaxAtAnEndWhenTheRisksNeverMeet) {
    const struct {
        LossMatrix loss;
        double e1, e2, prior, risk;
        const char* reason;
    } rows[] = {
        {{2, 1.5, 3, 0}, 0, 1, 1, 2, "at an end: w1 everywhere, since \u03bb11 \u2265 \u03bb12"},
        {{1, 1, 3, 0}, 0, 1, 1, 1, "at an end: w1 everywhere, since \u03bb11 \u2265 \u03bb12"},
        {{0, 2, 1, 1.5}, 1, 0, 0, 1.5, "at an end: w2 everywhere, since \u03bb22 \u2265 \u03bb21"},
    };
    for (const TwoClassModel& m : {start_model, general_models()[0]}) {
        for (const auto& row : rows) {
            SCOPED_TRACE(row.reason);
            const DecisionFigures f = theory::decision_figures(m, {row.loss, 0.05, 0.2});
            EXPECT_EQ(f.Minimax.Threshold.reason(), row.reason);
            EXPECT_EQ(value_of(f.Minimax.Error1), row.e1);
            EXPECT_EQ(value_of(f.Minimax.Error2), row.e2);
            EXPECT_EQ(value_of(f.Minimax.LeastFavourablePrior), row.prior);
            EXPECT_EQ(value_of(f.Minimax.Risk), row.risk);
            // Still the top of the curve: its end, above the curve near it.
            const double near = row.prior == 1 ? 1 - 1e-3 : 1e-3;
            EXPECT_LE(minimum_risk_at(m, row.loss, near), row.risk);
        }
    }
}

TEST(DecisionFigures, RefusedSettingsNameTheirReason) {
    const struct {
        LossMatrix loss;
        const char* reason;
    } losses[] = {
        {{1, 1, 1, 0},
         "a wrong decision does not cost more than the right one: \u03bb21 \u2264 "
         "\u03bb11"},
        {{0, 1, 1, 2},
         "a wrong decision does not cost more than the right one: \u03bb12 \u2264 "
         "\u03bb22"},
        {{2, 0, 1, 0},
         "a wrong decision does not cost more than the right one: \u03bb21 \u2264 "
         "\u03bb11 and \u03bb12 \u2264 \u03bb22"},
        {{0, NAN, 1, 0}, "a loss is not a finite number"},
        {{0, 1, HUGE_VAL, 0}, "a loss is not a finite number"},
    };
    for (const auto& row : losses) {
        SCOPED_TRACE(row.reason);
        EXPECT_EQ(theory::loss_matrix_refusal(row.loss), row.reason);
        const DecisionFigures f = theory::decision_figures(start_model, {row.loss, 0.05, 0.2});
        for (const Figure* figure :
             {&f.MinimumRisk.Threshold, &f.MinimumRisk.Error1, &f.MinimumRisk.Error2,
              &f.MinimumRisk.Risk1, &f.MinimumRisk.Risk2, &f.MinimumRisk.Risk, &f.Minimax.Threshold,
              &f.Minimax.Error1, &f.Minimax.Error2, &f.Minimax.LeastFavourablePrior,
              &f.Minimax.Risk}) {
            EXPECT_EQ(figure->reason(), row.reason);
        }
        // The other rules do not depend on the losses.
        EXPECT_TRUE(f.NeymanPearson.Detection.defined());
        EXPECT_TRUE(f.Reject.Risk.defined());
    }
    EXPECT_EQ(theory::loss_matrix_refusal({-3, 5, -2, 4}), "");

    const struct {
        double value;
        const char* reason;
    } alphas[] = {{0, "\u03b1 must lie strictly between 0 and 1"},
                  {1, "\u03b1 must lie strictly between 0 and 1"},
                  {-0.1, "\u03b1 must lie strictly between 0 and 1"},
                  {NAN, "\u03b1 is not a finite number"}},
      costs[] = {{-1e-9, "the reject cost d must lie from 0 to 0.5"},
                 {0.5000001, "the reject cost d must lie from 0 to 0.5"},
                 {HUGE_VAL, "the reject cost is not a finite number"}};
    for (const auto& row : alphas) {
        SCOPED_TRACE(row.value);
        const DecisionFigures f = theory::decision_figures(start_model, {{}, row.value, 0.2});
        for (const Figure* figure :
             {&f.NeymanPearson.Threshold, &f.NeymanPearson.Error1, &f.NeymanPearson.Detection}) {
            EXPECT_EQ(figure->reason(), row.reason);
        }
        EXPECT_TRUE(f.MinimumRisk.Risk.defined());
    }
    for (const auto& row : costs) {
        SCOPED_TRACE(row.value);
        const DecisionFigures f = theory::decision_figures(start_model, {{}, 0.05, row.value});
        for (const Figure* figure : {&f.Reject.Threshold, &f.Reject.RejectRate, &f.Reject.ErrorRate,
                                     &f.Reject.ErrorAmongAccepted, &f.Reject.Risk}) {
            EXPECT_EQ(figure->reason(), row.reason);
        }
    }
}

TEST(DecisionFigures, RejectingEverythingAtZeroCost) {
    const DecisionFigures f = theory::decision_figures(general_models()[0], {{}, 0.05, 0});
    EXPECT_EQ(f.Reject.Threshold.reason(), "d = 0: every point is rejected");
    EXPECT_EQ(value_of(f.Reject.RejectRate), 1.0);
    EXPECT_EQ(value_of(f.Reject.ErrorRate), 0.0);
    EXPECT_EQ(f.Reject.ErrorAmongAccepted.reason(), "nothing is accepted: every point is rejected");
    EXPECT_EQ(value_of(f.Reject.Risk), 0.0);
}

// Identical densities: q0 = 0 everywhere, every threshold all or nothing.
TEST(DecisionFigures, IdenticalDensitiesDecideAllOrNothing) {
    const ClassParams c{0.5, -1, 0.7, 1.2, 0.4};
    // The minimum-risk rule decides w1 everywhere when P1 >= 2 P2; the minimax rule at
    // P1* = 2/3 decides w1 with p = 1/3.
    const LossMatrix loss{0, 2, 1, 0};
    const struct {
        double p1, p2, d;
        double mrError1, mrError2, reject, error;
    } rows[] = {
        // Equal priors: w2 for the loss; under the zero-one loss a tie everywhere, class 1, and
        // every point rejected below d = 0.5.
        {0.5, 0.5, 0.2, 1, 0, 1, 0},
        {0.5, 0.5, 0.5, 1, 0, 0, 0.5},
        // P(w1) = 0.8: the posterior 0.8 everywhere, below 1 - d for d < 0.2.
        {0.8, 0.2, 0.19, 0, 1, 1, 0},
        {0.8, 0.2, 0.21, 0, 1, 0, 0.2},
        // P(w1) = 0.1: w2 everywhere, which errs for class 1.
        {0.1, 0.9, 0.3, 1, 0, 0, 0.1},
        // Exactly P1 = 2 P2: a tie for the loss, class 1.
        {2, 1, 0.4, 0, 1, 0, 1.0 / 3},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::to_string(row.p1) + " d " + std::to_string(row.d));
        const TwoClassModel m{c, c, row.p1, row.p2};
        const DecisionFigures f = theory::decision_figures(m, {loss, 0.05, row.d});
        EXPECT_EQ(value_of(f.MinimumRisk.Error1), row.mrError1);
        EXPECT_EQ(value_of(f.MinimumRisk.Error2), row.mrError2);
        EXPECT_EQ(f.Minimax.Threshold.reason(),
                  "identical classes: no threshold makes the two risks equal, a coin decides");
        EXPECT_NEAR(value_of(f.Minimax.LeastFavourablePrior), 2.0 / 3, 1e-15);
        EXPECT_NEAR(value_of(f.Minimax.Error1), 2.0 / 3, 1e-15);
        EXPECT_NEAR(value_of(f.Minimax.Error2), 1.0 / 3, 1e-15);
        EXPECT_NEAR(value_of(f.Minimax.Risk), 2.0 / 3, 1e-15);
        EXPECT_EQ(f.NeymanPearson.Threshold.reason(),
                  "identical classes: q0 is 0 everywhere, so no threshold gives P(decide w2 | "
                  "w1) = \u03b1");
        EXPECT_EQ(value_of(f.NeymanPearson.Error1), 0.05);
        EXPECT_EQ(value_of(f.NeymanPearson.Detection), 0.05);
        EXPECT_NEAR(value_of(f.Reject.RejectRate), row.reject, 1e-15);
        EXPECT_NEAR(value_of(f.Reject.ErrorRate), row.error, 1e-15);
    }
}

// Every figure of a model at the edges is defined or carries a reason, never NaN or infinite,
// and the defining identities still hold: nearly singular classes at the explore controls' limit
// |rho| = 0.9999, classes so far apart that the masses are 0 and 1 to double precision, and
// nearly identical classes.
TEST(DecisionFigures, DegenerateModelsGiveDefinedFiguresOrReasons) {
    const double r = theory::MaxCorrelation;
    const struct {
        const char* what;
        TwoClassModel model;
        LossMatrix loss;
    } rows[] = {
        {"crossed nearly singular classes", {{0, 0, 1, 1, r}, {0.1, 0, 1, 1, -r}, 0.5, 0.5}, {}},
        {"nearly singular, one covariance",
         {{0, 0, 1, 2, r}, {1, 0, 1, 2, r}, 0.3, 0.7},
         {0, 3, 1, 0}},
        {"nearly singular, one mean", {{0, 0, 1, 1, r}, {0, 0, 2, 2, r}, 0.5, 0.5}, {}},
        {"far apart", {{0, 0, 1, 1, 0}, {1000, 0, 1, 1, 0}, 0.5, 0.5}, {}},
        {"far apart, losses on the diagonal",
         {{0, 0, 1, 1, 0}, {1000, 0, 1, 1, 0}, 0.5, 0.5},
         {0.1, 1, 1, 0}},
        {"far apart, different spreads",
         {{0, 0, 1, 1, 0}, {1e6, 1e6, 5, 0.2, 0.3}, 0.2, 0.8},
         {0, 2, 1, 0}},
        {"nearly identical", {{0, 0, 1, 1, 0}, {1e-12, 0, 1, 1, 0}, 0.5, 0.5}, {}},
        {"spreads 1e-100 and 1e100",
         {{0, 0, 1e-100, 1e-100, 0}, {0, 0, 1e100, 1e100, 0}, 0.5, 0.5},
         {}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        const DecisionFigures f = theory::decision_figures(row.model, {row.loss, 0.05, 0.2});
        for (const Figure* figure :
             {&f.MinimumRisk.Threshold, &f.MinimumRisk.Error1, &f.MinimumRisk.Error2,
              &f.MinimumRisk.Risk, &f.Minimax.Threshold, &f.Minimax.Error1, &f.Minimax.Error2,
              &f.Minimax.LeastFavourablePrior, &f.Minimax.Risk, &f.NeymanPearson.Threshold,
              &f.NeymanPearson.Error1, &f.NeymanPearson.Detection, &f.Reject.RejectRate,
              &f.Reject.ErrorRate, &f.Reject.ErrorAmongAccepted, &f.Reject.Risk}) {
            EXPECT_TRUE(figure->defined() ? std::isfinite(figure->value())
                                          : !figure->reason().empty());
        }
        for (const Figure* p :
             {&f.MinimumRisk.Error1, &f.MinimumRisk.Error2, &f.Minimax.Error1, &f.Minimax.Error2,
              &f.NeymanPearson.Detection, &f.Reject.RejectRate, &f.Reject.ErrorRate}) {
            EXPECT_GE(value_of(*p), 0.0);
            EXPECT_LE(value_of(*p), 1.0);
        }
        EXPECT_NEAR(value_of(f.NeymanPearson.Error1), 0.05, 1e-10);
        const LossMatrix& l = row.loss;
        const double e1 = value_of(f.Minimax.Error1), e2 = value_of(f.Minimax.Error2);
        EXPECT_NEAR(l.L11 * (1 - e1) + l.L21 * e1, l.L22 * (1 - e2) + l.L12 * e2, 1e-9);
        EXPECT_LE(value_of(f.MinimumRisk.Risk), value_of(f.Minimax.Risk) + 1e-12);
    }
    // Far apart with the zero-one loss: the risks are 0 for thresholds over hundreds of units
    // of q0, so neither the threshold nor P1* is determined; the risk is.
    const DecisionFigures far = theory::decision_figures(rows[3].model, {});
    const char* const flat =
        "the classes hardly overlap: to double precision the risks are equal for a wide range "
        "of thresholds";
    EXPECT_EQ(far.Minimax.Threshold.reason(), flat);
    EXPECT_EQ(far.Minimax.LeastFavourablePrior.reason(), flat);
    EXPECT_EQ(value_of(far.Minimax.Risk), 0.0);
}

TEST(DecisionFigures, AnUndefinedModelLeavesEveryFigureWithItsReason) {
    const TwoClassModel singular{{0, 0, 1, 1, 1}, {1, 1, 1, 1, 0}, 0.5, 0.5};
    for (const auto& [model, reason] :
         {std::pair{singular, "class 1 has |\u03c1| = 1 (its covariance matrix is singular)"},
          std::pair{TwoClassModel{}, "no page-2 Generate has completed yet"}}) {
        const DecisionFigures f = theory::decision_figures(model, {});
        for (const Figure* figure :
             {&f.MinimumRisk.Risk, &f.Minimax.Risk, &f.Minimax.LeastFavourablePrior,
              &f.NeymanPearson.Detection, &f.NeymanPearson.Threshold, &f.Reject.RejectRate,
              &f.Reject.ErrorAmongAccepted}) {
            EXPECT_EQ(figure->reason(), reason);
        }
    }
}

// The thresholds a drag redraws the boundaries with are decision_figures' own, to the bit, for
// every kind of model and setting: equal and different covariances, identical classes, an
// undefined model and refused settings.
TEST(DecisionThresholds, AreTheThresholdsOfTheWholeFigures) {
    const ClassParams c{0.5, -1, 0.7, 1.2, 0.4};
    const struct {
        const char* what;
        TwoClassModel model;
        DecisionSettings settings;
    } rows[] = {
        {"different covariances",
         {{0, 0, 1, 2, 0.5}, {1, -1, 2, 1, -0.3}, 0.3, 0.7},
         {{0, 3, 1, 0}, 0.1, 0.2}},
        {"equal covariances", {c, {2, 1, 0.7, 1.2, 0.4}, 0.5, 0.5}, {}},
        {"identical classes", {c, c, 0.5, 0.5}, {{0, 2, 1, 0}, 0.05, 0.2}},
        {"singular class 1", {{0, 0, 1, 1, 1}, {1, 1, 1, 1, 0}, 0.5, 0.5}, {}},
        {"refused loss and alpha", {c, {2, 1, 0.7, 1.2, 0.4}, 0.5, 0.5}, {{0, -1, 1, 0}, 1.5, 0.2}},
    };
    const auto same = [](const Figure& a, const Figure& b) {
        EXPECT_EQ(a.defined(), b.defined());
        if (a.defined() && b.defined()) {
            EXPECT_EQ(a.value(), b.value());
        } else {
            EXPECT_EQ(a.reason(), b.reason());
        }
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        const DecisionFigures whole = theory::decision_figures(row.model, row.settings);
        const theory::DecisionThresholds t = theory::decision_thresholds(row.model, row.settings);
        same(t.MinimumRisk, whole.MinimumRisk.Threshold);
        same(t.NeymanPearson, whole.NeymanPearson.Threshold);
    }
}

// The model whose own boundary is a rule's: its g1 - g2 is q0 - theta.
TEST(ThresholdRuleModel, ItsOwnRuleIsTheThresholdRule) {
    const TwoClassModel m = general_models()[0];
    const theory::DifferenceAt q(with_priors(m, 1, 1)); // q0
    for (const double theta : {-3.0, 0.0, 0.7, 40.0}) {
        SCOPED_TRACE(theta);
        const auto rule = theory::threshold_rule_model(m, Figure::of(theta));
        ASSERT_TRUE(rule.has_value());
        EXPECT_EQ(rule->Class1, m.Class1);
        EXPECT_EQ(rule->Class2, m.Class2);
        const theory::DifferenceAt h(*rule);
        for (const SamplePoint p : {SamplePoint{0, 0}, {1, -2}, {0.4, 0.3}, {-5, 3}}) {
            EXPECT_NEAR(static_cast<double>(h(p.X, p.Y)), static_cast<double>(q(p.X, p.Y)) - theta,
                        1e-12 * (1 + std::fabs(theta)));
        }
    }
    EXPECT_FALSE(theory::threshold_rule_model(m, Figure::of(1401)).has_value());
    EXPECT_FALSE(theory::threshold_rule_model(m, Figure::undefined("why")).has_value());
}

TEST(DecisionAt, RejectsInsideTheBandAndGivesTiesToClass1) {
    const long double inf = HUGE_VALL;
    const struct {
        long double q, t;
        theory::Decision decision;
    } rows[] = {
        {0, 0, theory::Decision::Class1},         {-1e-300L, 0, theory::Decision::Class2},
        {1, 1, theory::Decision::Class1},         {-1, 1, theory::Decision::Class2},
        {0.99L, 1, theory::Decision::Reject},     {-0.99L, 1, theory::Decision::Reject},
        {-1e300L, inf, theory::Decision::Reject},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(theory::DecisionAt::decide(row.q, row.t), row.decision)
            << static_cast<double>(row.q) << " " << static_cast<double>(row.t);
    }
    EXPECT_EQ(theory::reject_threshold(0.5), 0.0L);
    EXPECT_TRUE(std::isinf(theory::reject_threshold(0)));
    EXPECT_NEAR(static_cast<double>(theory::reject_threshold(0.2)), std::log(4.0), 1e-15);
    // Chow's shading at points of the start model: the boundary x + y = 1, q = 10 (1 - x - y).
    const theory::DecisionAt at(start_model, theory::reject_threshold(0.2)); // t = ln 4
    EXPECT_EQ(at(0.5, 0.5), theory::Decision::Reject);
    EXPECT_EQ(at(0.4, 0.4), theory::Decision::Class1);
    EXPECT_EQ(at(0.45, 0.5), theory::Decision::Reject);
    EXPECT_EQ(at(0.6, 0.6), theory::Decision::Class2);
}

} // namespace decision_figures_test
