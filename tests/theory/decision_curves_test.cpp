#include "theory/decision_curves.h"

#include "theory/class_errors.h"
#include "theory/explored_model.h"
#include "theory/model_curves.h"
#include "theory_helpers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>

// A namespace of its own: the theory tests are compiled as one unit.
namespace decision_curves_test {

using theory::DecisionFigures;
using theory::LossMatrix;
using theory::Polyline;
using theory::TwoClassModel;
using theory_test::start_model;
using theory_test::value_of;

TwoClassModel with_priors(TwoClassModel m, double p1, double p2) {
    m.Prior1 = p1;
    m.Prior2 = p2;
    return m;
}

// The minimum risk at prior P by the figures' integration: the Bayes rule of the classes with
// priors (L21 - L11) P and (L12 - L22) (1 - P) is the loss's rule at P.
double minimum_risk_at(const TwoClassModel& m, const LossMatrix& l, double p) {
    if (p == 0 || p == 1) { // w2 or w1 everywhere
        return p == 0 ? l.L22 : l.L11;
    }
    const double a = l.L21 - l.L11, b = l.L12 - l.L22;
    const auto e = theory::exact_class_errors(with_priors(m, a * p, b * (1 - p)));
    return p * (l.L11 + a * value_of(e.Error1)) + (1 - p) * (l.L22 + b * value_of(e.Error2));
}

// A mark is drawn on a vertex of its curve: to rounding, since a mark and the vertex at the
// same threshold may come from two integrations that differ in the last bits (the minimax rule
// at equal costs and priors is the model's own rule), or from 1 - (1 - detection).
bool has_vertex(const Polyline& line, SamplePoint p) {
    return std::find_if(line.begin(), line.end(), [p](const SamplePoint& v) {
               return std::fabs(v.X - p.X) <= 1e-15 && std::fabs(v.Y - p.Y) <= 1e-15;
           }) != line.end();
}

// The distance of p from the line through a and b, in parts of the chart (y divided by
// yScale), as the bending allowance measures it.
double distance_to_chord(SamplePoint a, SamplePoint b, SamplePoint p, double yScale) {
    return std::fabs((b.X - a.X) * (p.Y - a.Y) / yScale - (p.X - a.X) * (b.Y - a.Y) / yScale) /
           std::hypot(b.X - a.X, (b.Y - a.Y) / yScale);
}

// How far the polyline's chords stray from the exact curve half way between two vertices,
// across the chord, in parts of the chart (x over [0, 1], y divided by yScale).
template <class Exact>
double largest_chord_gap(const Polyline& line, double yScale, const Exact& exact_at_x) {
    double largest = 0;
    for (std::size_t i = 1; i < line.size(); ++i) {
        const SamplePoint a = line[i - 1], b = line[i];
        const double mid = (a.X + b.X) / 2;
        largest = std::max(largest, distance_to_chord(a, b, {mid, exact_at_x(mid)}, yScale));
    }
    return largest;
}

const TwoClassModel hyperbola{{0, 0, 1, 0.5, 0.7}, {1, 0.5, 0.6, 1.4, -0.4}, 0.3, 0.7};
const TwoClassModel ellipse{{0.2, 0.1, 0.8, 0.6, 0.3}, {1, -0.5, 1.6, 2.0, -0.2}, 0.35, 0.65};

const struct {
    const char* what;
    TwoClassModel model;
    LossMatrix loss;
} curve_rows[] = {
    {"start model, zero-one loss", start_model, {}},
    {"hyperbola, zero-one loss", hyperbola, {}},
    {"hyperbola, a missed class 2 costs 20", hyperbola, {0, 20, 1, 0}},
    {"ellipse, losses on the diagonal", ellipse, {0.5, 2, 3, -1}},
    {"ellipse, minimax at the end P(w1) = 1", ellipse, {2, 1.5, 3, 0}},
};

// Every vertex of the risk curve is the exact minimum risk at its prior, the curve runs from
// (0, L22) to (1, L11) with P(w1) rising, the chords stay within the bending allowance, and the
// lines touch it where they should: the current rule's at the model's prior, the minimax line at
// the top.
TEST(RiskCurve, IsTheExactMinimumRiskWithItsLines) {
    for (const auto& row : curve_rows) {
        SCOPED_TRACE(row.what);
        const TwoClassModel& m = row.model;
        const LossMatrix& l = row.loss;
        const DecisionFigures f = theory::decision_figures(m, {l, 0.05, 0.2});
        const auto curves = theory::risk_and_roc_curves(f);
        const theory::RiskCurve& risk = curves.Risk;
        ASSERT_TRUE(risk.Undefined.empty()) << risk.Undefined;
        EXPECT_LE(curves.Thresholds, theory::MaxDecisionCurveThresholds);
        ASSERT_GE(risk.Curve.size(), 7U);
        EXPECT_EQ(risk.Curve.front(), (SamplePoint{0, l.L22}));
        EXPECT_EQ(risk.Curve.back(), (SamplePoint{1, l.L11}));
        double top = -HUGE_VAL;
        for (std::size_t i = 1; i < risk.Curve.size(); ++i) {
            const SamplePoint p = risk.Curve[i];
            EXPECT_GT(p.X, risk.Curve[i - 1].X);
            if (i + 1 < risk.Curve.size()) {
                EXPECT_NEAR(p.Y, minimum_risk_at(m, l, p.X), 3e-11 * (1 + l.L12 + l.L21))
                    << "P(w1) = " << p.X;
            }
            top = std::max(top, p.Y);
        }
        const double bottom = std::min(l.L11, l.L22);
        EXPECT_LE(largest_chord_gap(risk.Curve, top - bottom,
                                    [&](double p) { return minimum_risk_at(m, l, p); }),
                  0.005);

        // The rule's line touches the curve at the model's prior: a vertex there, the line
        // through it, never below the curve, and a tangent, its slope between the curve's
        // chord slopes on either side.
        const double pi1 = m.Prior1 / (m.Prior1 + m.Prior2);
        EXPECT_DOUBLE_EQ(risk.RuleAt.X, pi1);
        EXPECT_EQ(risk.RuleAt.Y, value_of(f.MinimumRisk.Risk));
        EXPECT_TRUE(has_vertex(risk.Curve, risk.RuleAt));
        ASSERT_EQ(risk.RuleLine.size(), 2U);
        const SamplePoint from = risk.RuleLine[0], to = risk.RuleLine[1];
        EXPECT_EQ(from.X, 0.0);
        EXPECT_EQ(to.X, 1.0);
        const auto line = [&](double p) {
            return from.Y + (to.Y - from.Y) * p;
        };
        EXPECT_NEAR(line(pi1), risk.RuleAt.Y, 1e-12 * (1 + l.L12 + l.L21));
        for (const SamplePoint& p : risk.Curve) {
            EXPECT_GE(line(p.X), p.Y - 1e-11 * (1 + l.L12 + l.L21)) << "P(w1) = " << p.X;
        }
        const double h = 1e-3;
        const double left = (risk.RuleAt.Y - minimum_risk_at(m, l, pi1 - h)) / h;
        const double right = (minimum_risk_at(m, l, pi1 + h) - risk.RuleAt.Y) / h;
        EXPECT_GE(left, to.Y - from.Y - 1e-9);
        EXPECT_LE(right, to.Y - from.Y + 1e-9);
        EXPECT_LT(right, left); // a bend there, not a straight stretch

        // The minimax line: horizontal at the minimax risk, the curve's highest vertex.
        const double minimax = value_of(f.Minimax.Risk);
        EXPECT_EQ(risk.MinimaxLine, (Polyline{{0, minimax}, {1, minimax}}));
        ASSERT_TRUE(risk.MinimaxAt.has_value());
        EXPECT_EQ(risk.MinimaxAt->Y, minimax);
        EXPECT_TRUE(has_vertex(risk.Curve, *risk.MinimaxAt));
        EXPECT_NEAR(top, minimax, 1e-15);
    }
}

// Under the zero-one loss the curve is today's Bayes-risk curve of model_curves, through the
// same point for the model's own rule.
TEST(RiskCurve, ZeroOneLossIsTheBayesRiskCurve) {
    for (const TwoClassModel& m : {start_model, hyperbola, ellipse}) {
        SCOPED_TRACE(m.Prior1);
        const auto today = theory::model_curves(m, theory::exact_class_errors(m));
        const auto curves = theory::risk_and_roc_curves(theory::decision_figures(m, {}));
        EXPECT_DOUBLE_EQ(curves.Risk.RuleAt.X, today.RiskAt.X);
        EXPECT_EQ(curves.Risk.RuleAt.Y, today.RiskAt.Y);
        ASSERT_TRUE(curves.Roc.RuleAt.has_value());
        EXPECT_EQ(*curves.Roc.RuleAt, today.RocAt);
        // Both exact at their vertices: each of today's lies on the chords of the new curve
        // within the bending allowance.
        double top = 0;
        for (const SamplePoint& p : curves.Risk.Curve) {
            top = std::max(top, p.Y);
        }
        for (const SamplePoint& p : today.Risk) {
            const auto next = std::lower_bound(
                curves.Risk.Curve.begin(), curves.Risk.Curve.end(), p,
                [](const SamplePoint& a, const SamplePoint& b) { return a.X < b.X; });
            ASSERT_NE(next, curves.Risk.Curve.end());
            if (next->X == p.X) {
                EXPECT_NEAR(next->Y, p.Y, 3e-11);
                continue;
            }
            const SamplePoint b = *next, a = *std::prev(next);
            const double chord = a.Y + (b.Y - a.Y) * (p.X - a.X) / (b.X - a.X);
            EXPECT_GE(p.Y, chord - 1e-12); // concave: the curve above its chords
            EXPECT_LE(distance_to_chord(a, b, p, top), 0.005);
        }
    }
}

// The ROC from (0, 0) to (1, 1), rising and concave, with the Neyman-Pearson rule's point
// (alpha, detection) and the minimum-risk rule's as vertices.
TEST(RocCurve, CarriesTheNeymanPearsonPoint) {
    for (const auto& row : curve_rows) {
        for (const double alpha : {0.001, 0.05, 0.6}) {
            SCOPED_TRACE(std::string(row.what) + " alpha " + std::to_string(alpha));
            const DecisionFigures f = theory::decision_figures(row.model, {row.loss, alpha, 0.2});
            const auto curves = theory::risk_and_roc_curves(f);
            const Polyline& roc = curves.Roc.Curve;
            ASSERT_TRUE(curves.Roc.Undefined.empty());
            EXPECT_EQ(roc.front(), (SamplePoint{0, 0}));
            EXPECT_EQ(roc.back(), (SamplePoint{1, 1}));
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
            ASSERT_TRUE(curves.Roc.NeymanPearsonAt.has_value());
            EXPECT_NEAR(curves.Roc.NeymanPearsonAt->X, alpha, 1e-12);
            EXPECT_EQ(curves.Roc.NeymanPearsonAt->Y, value_of(f.NeymanPearson.Detection));
            EXPECT_TRUE(has_vertex(roc, *curves.Roc.NeymanPearsonAt));
            ASSERT_TRUE(curves.Roc.RuleAt.has_value());
            EXPECT_TRUE(has_vertex(roc, *curves.Roc.RuleAt));
        }
    }
}

// Chow's curve: from (0, Bayes risk) to (1, 0), falling and convex, the current d a vertex, and
// the exact figures at other values of d on it within the bending allowance.
TEST(ChowCurve, IsTheErrorRejectTradeOff) {
    for (const auto& row : curve_rows) {
        for (const double d : {0.5, 0.2, 0.01}) {
            SCOPED_TRACE(std::string(row.what) + " d " + std::to_string(d));
            const TwoClassModel& m = row.model;
            const DecisionFigures f = theory::decision_figures(m, {{}, 0.05, d});
            const auto chow = theory::chow_curve(f);
            ASSERT_TRUE(chow.Undefined.empty());
            EXPECT_LE(chow.Samples, theory::MaxChowSamples);
            const Polyline& curve = chow.Curve;
            ASSERT_GE(curve.size(), 5U);
            const double bayes = value_of(theory::decision_figures(m, {}).MinimumRisk.Risk);
            EXPECT_EQ(curve.front().X, 0.0);
            EXPECT_NEAR(curve.front().Y, bayes, 2e-11);
            EXPECT_EQ(curve.back(), (SamplePoint{1, 0}));
            double slope = -HUGE_VAL;
            for (std::size_t i = 1; i < curve.size(); ++i) {
                EXPECT_GE(curve[i].X, curve[i - 1].X);
                EXPECT_LE(curve[i].Y, curve[i - 1].Y);
                const double dx = curve[i].X - curve[i - 1].X;
                if (dx > 1e-9) {
                    const double s = (curve[i].Y - curve[i - 1].Y) / dx;
                    EXPECT_GE(s, slope - 1e-6) << "segment " << i; // convex
                    EXPECT_GE(s, -0.5 - 1e-6);                     // slope -d, d <= 0.5
                    slope = s;
                }
            }
            ASSERT_TRUE(chow.At.has_value());
            EXPECT_EQ(*chow.At,
                      (SamplePoint{value_of(f.Reject.RejectRate), value_of(f.Reject.ErrorRate)}));
            EXPECT_TRUE(has_vertex(curve, *chow.At));
            for (const double other : {0.45, 0.3, 0.1, 0.03, 0.001}) {
                const DecisionFigures g = theory::decision_figures(m, {{}, 0.05, other});
                const SamplePoint p{value_of(g.Reject.RejectRate), value_of(g.Reject.ErrorRate)};
                const auto next = std::lower_bound(
                    curve.begin(), curve.end(), p,
                    [](const SamplePoint& a, const SamplePoint& b) { return a.X < b.X; });
                ASSERT_NE(next, curve.end());
                ASSERT_NE(next, curve.begin());
                const SamplePoint b = *next, a = *std::prev(next);
                const double chord = a.Y + (b.Y - a.Y) * (p.X - a.X) / (b.X - a.X);
                EXPECT_LE(p.Y, chord + 1e-10) << "d = " << other; // convex: below its chords
                EXPECT_LE(distance_to_chord(a, b, p, bayes), 0.005) << "d = " << other;
            }
        }
    }
}

TEST(DecisionCurves, IdenticalDensitiesHaveTheTentTheDiagonalAndTwoPoints) {
    const ClassParams c{0.5, -1, 0.7, 1.2, 0.4};
    const TwoClassModel m{c, c, 0.8, 0.2};
    const DecisionFigures f = theory::decision_figures(m, {{0, 2, 1, 0}, 0.3, 0.1});
    const auto curves = theory::risk_and_roc_curves(f);
    // min(P * 0 + (1 - P) * 2, P * 1 + (1 - P) * 0), the kink at P = 2/3.
    ASSERT_EQ(curves.Risk.Curve.size(), 3U);
    EXPECT_EQ(curves.Risk.Curve[0], (SamplePoint{0, 0}));
    EXPECT_NEAR(curves.Risk.Curve[1].X, 2.0 / 3, 1e-15);
    EXPECT_NEAR(curves.Risk.Curve[1].Y, 2.0 / 3, 1e-15);
    EXPECT_EQ(curves.Risk.Curve[2], (SamplePoint{1, 0}));
    ASSERT_TRUE(curves.Risk.MinimaxAt.has_value());
    EXPECT_NEAR(curves.Risk.MinimaxAt->X, 2.0 / 3, 1e-15);
    EXPECT_NEAR(curves.Risk.MinimaxAt->Y, 2.0 / 3, 1e-15);
    // P(w1) = 0.8: w1 everywhere, risk 0.2 * 2 = 0.4, the line from (0, 2) to (1, 0).
    EXPECT_EQ(curves.Risk.RuleLine, (Polyline{{0, 2}, {1, 0}}));
    EXPECT_NEAR(curves.Risk.RuleAt.Y, 0.4, 1e-15);
    EXPECT_EQ(curves.Roc.Curve, (Polyline{{0, 0}, {1, 1}}));
    EXPECT_EQ(curves.Roc.RuleAt, (SamplePoint{0, 0}));
    EXPECT_EQ(curves.Roc.NeymanPearsonAt, (SamplePoint{0.3, 0.3}));
    EXPECT_EQ(curves.Thresholds, 0);
    // Posterior 0.8 everywhere: rejected for d < 0.2, else w1 with the error 0.2.
    const auto chow = theory::chow_curve(f);
    EXPECT_EQ(chow.Curve, (Polyline{{0, 0.2}, {1, 0}}));
    EXPECT_EQ(chow.At, (SamplePoint{1, 0}));
}

TEST(DecisionCurves, RefusedSettingsLeaveTheirPartsOut) {
    const DecisionFigures refused = theory::decision_figures(hyperbola, {{1, 1, 1, 0}, 0.05, 0.7});
    const auto curves = theory::risk_and_roc_curves(refused);
    EXPECT_EQ(curves.Risk.Undefined, theory::loss_matrix_refusal({1, 1, 1, 0}));
    EXPECT_TRUE(curves.Risk.Curve.empty());
    EXPECT_FALSE(curves.Risk.MinimaxAt.has_value());
    // The ROC does not depend on the losses.
    EXPECT_TRUE(curves.Roc.Undefined.empty());
    EXPECT_GE(curves.Roc.Curve.size(), 7U);
    EXPECT_FALSE(curves.Roc.RuleAt.has_value());
    EXPECT_TRUE(curves.Roc.NeymanPearsonAt.has_value());
    // Nor does Chow's curve on d; only its mark does.
    const auto chow = theory::chow_curve(refused);
    EXPECT_TRUE(chow.Undefined.empty());
    EXPECT_GE(chow.Curve.size(), 5U);
    EXPECT_FALSE(chow.At.has_value());

    const DecisionFigures badAlpha = theory::decision_figures(hyperbola, {{}, 1, 0.2});
    EXPECT_FALSE(theory::risk_and_roc_curves(badAlpha).Roc.NeymanPearsonAt.has_value());

    const TwoClassModel singular{{0, 0, 1, 1, 1}, {1, 1, 1, 1, 0}, 0.5, 0.5};
    const DecisionFigures undefined = theory::decision_figures(singular, {});
    const auto none = theory::risk_and_roc_curves(undefined);
    const char* const reason = "class 1 has |\u03c1| = 1 (its covariance matrix is singular)";
    EXPECT_EQ(none.Risk.Undefined, reason);
    EXPECT_EQ(none.Roc.Undefined, reason);
    EXPECT_TRUE(none.Roc.Curve.empty());
    EXPECT_EQ(theory::chow_curve(undefined).Undefined, reason);
}

// Models at the edges give finite curves within their budgets: the masses 0 and 1 to double
// precision, and the explore controls' limit |rho| = 0.9999.
TEST(DecisionCurves, DegenerateModelsGiveFiniteCurves) {
    const double r = theory::MaxCorrelation;
    const TwoClassModel rows[] = {
        {{0, 0, 1, 1, 0}, {1000, 0, 1, 1, 0}, 0.5, 0.5},
        {{0, 0, 1, 1, r}, {0.1, 0, 1, 1, -r}, 0.5, 0.5},
        {{0, 0, 1, 2, r}, {1, 0, 1, 2, r}, 0.3, 0.7},
    };
    for (const TwoClassModel& m : rows) {
        SCOPED_TRACE(m.Class2.MeanX);
        const DecisionFigures f = theory::decision_figures(m, {{0, 3, 1, 0}, 0.05, 0.2});
        const auto curves = theory::risk_and_roc_curves(f);
        const auto chow = theory::chow_curve(f);
        EXPECT_LE(curves.Thresholds, theory::MaxDecisionCurveThresholds);
        EXPECT_LE(chow.Samples, theory::MaxChowSamples);
        for (const Polyline* line : {&curves.Risk.Curve, &curves.Roc.Curve, &chow.Curve}) {
            ASSERT_GE(line->size(), 2U);
            for (const SamplePoint& p : *line) {
                EXPECT_TRUE(std::isfinite(p.X) && std::isfinite(p.Y));
            }
        }
    }
    // No errors to double precision: Chow's curve is the segment along the axis.
    const auto far = theory::chow_curve(theory::decision_figures(rows[0], {}));
    EXPECT_EQ(far.Curve, (Polyline{{0, 0}, {1, 0}}));
}

} // namespace decision_curves_test
