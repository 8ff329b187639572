/*
 * Checks the counting of decisions on samples and the table that sets the counted rates beside the
 * exact figures. Seeded samples go through count_decisions and, separately, through a plain count
 * written from the rules' definitions, and the two must agree. The table is then tested with
 * enough samples to come near the exact figures, with fixed counts whose rates and intervals are
 * worked out by hand, and with cases where a cell has a reason instead of a number.
 */
#include "theory/decision_table.h"

#include "experiment/two_class.h"
#include "theory_helpers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <numbers>
#include <random>
#include <string>
#include <vector>

// A namespace of its own: the theory tests are compiled as one unit.
namespace decision_table_test {

using theory::DecisionCounts;
using theory::DecisionFigures;
using theory::DecisionSettings;
using theory::LossMatrix;
using theory::RateRow;
using theory::TwoClassModel;
using theory_test::start_model;
using theory_test::value_of;

// The true class of a sample is given only by the vector it is in, so the two must not be mixed
// before counting.
struct Samples {
    std::vector<SamplePoint> Class1;
    std::vector<SamplePoint> Class2;
};

// n samples of each class by the experiment's own transform from standard normal values of a
// seeded std::mt19937_64.
Samples draw(const TwoClassModel& m, std::size_t n, std::uint64_t seed) {
    // A seed repeats its samples only within one standard library, since the algorithm of
    // std::normal_distribution is left to the implementation. Expected values should therefore not
    // be tied to particular draws.
    std::mt19937_64 engine(seed);
    std::normal_distribution<double> normal;
    Samples s{std::vector<SamplePoint>(n), std::vector<SamplePoint>(n)};
    for (std::size_t i = 0; i < n; ++i) {
        // Declarators are evaluated from left to right, so the four values are drawn in a fixed
        // order. As arguments of one call their order would be unspecified, and a seed could give
        // other samples.
        const double z1 = normal(engine), z2 = normal(engine);
        const double z3 = normal(engine), z4 = normal(engine);
        correlated_sample(m.Class1, z1, z2, s.Class1[i]);
        correlated_sample(m.Class2, z3, z4, s.Class2[i]);
    }
    return s;
}

// ln(P f(x)) of one class from the bivariate normal density as a textbook writes it.
double log_weighted_density(const ClassParams& c, double prior, SamplePoint x) {
    // Deviations from the mean in units of the standard deviation. Working with logarithms keeps
    // far samples usable where the density itself would underflow to 0.
    const double u = (x.X - c.MeanX) / c.SigmaX, v = (x.Y - c.MeanY) / c.SigmaY;
    // Must stay above 0, since it is a divisor and its root goes into a logarithm: this needs
    // |rho| < 1.
    const double one_minus = 1 - c.Rho * c.Rho;
    return std::log(prior) -
           std::log(2 * std::numbers::pi * c.SigmaX * c.SigmaY * std::sqrt(one_minus)) -
           (u * u - 2 * c.Rho * u * v + v * v) / (2 * one_minus);
}

// The counts of the rules written out from their definitions, over q = ln(P1 f1) - ln(P2 f2).
DecisionCounts direct_count(const DecisionFigures& f, const Samples& s) {
    const TwoClassModel& m = f.Model;
    const LossMatrix& l = f.Settings.Loss;
    // q contains the priors, while the minimax and Neyman-Pearson thresholds apply to ln(f1 / f2)
    // alone. Adding kappa moves such a threshold to the scale of q; for priors 0.3 and 0.7 it is
    // ln(3/7), about -0.85.
    const double kappa = std::log(m.Prior1 / m.Prior2);
    const auto q = [&](SamplePoint x) {
        return log_weighted_density(m.Class1, m.Prior1, x) -
               log_weighted_density(m.Class2, m.Prior2, x);
    };
    DecisionCounts c;
    c.Samples1 = static_cast<std::int64_t>(s.Class1.size());
    c.Samples2 = static_cast<std::int64_t>(s.Class2.size());
    // "w1 where q >= level" for each rule that is a deterministic rule.
    const auto count = [&](double level) {
        theory::RuleCounts r;
        for (const SamplePoint& x : s.Class1) {
            // Each comparison adds 0 or 1. A sample exactly on the level goes to class 1, so it is
            // no error here but is one in the class 2 loop; both comparisons must keep that split.
            r.Errors1 += q(x) < level;
        }
        for (const SamplePoint& x : s.Class2) {
            r.Errors2 += q(x) >= level;
        }
        return r;
    };
    // A refused loss matrix leaves both rules uncounted, and the logarithm below is reached only
    // with an accepted one. Class 1 is chosen where (L21 - L11) P1 f1 >= (L12 - L22) P2 f2, so
    // losses {0, 4, 1, 0} put the level at ln 4.
    if (f.MinimumRisk.Risk.defined()) {
        c.MinimumRisk = count(std::log((l.L12 - l.L22) / (l.L21 - l.L11)));
        // No rule can bring the risk under class 1 below L11. If L12 is no larger, deciding class
        // 1 everywhere already attains that bound: with {2, 1.5, 3, 0} the worst risk is 2. The
        // level of minus infinity makes every sample of class 2 an error and none of class 1.
        if (l.L11 >= l.L12) {
            c.Minimax = count(-HUGE_VAL);
        } else if (l.L22 >= l.L21) {
            // The mirrored end, class 2 everywhere, as with {0, 2, 1, 1.5}, where L22 = 1.5
            // exceeds L21 = 1.
            c.Minimax = count(HUGE_VAL);
        } else if (f.Minimax.Threshold.defined()) {
            // Without a threshold, as for identical densities, the count stays empty instead of
            // being set to zeros.
            c.Minimax = count(f.Minimax.Threshold.value() + kappa);
        }
    }
    if (f.NeymanPearson.Threshold.defined()) {
        c.NeymanPearson = count(f.NeymanPearson.Threshold.value() + kappa);
    }
    if (f.Reject.Risk.defined()) {
        const double d = f.Settings.RejectCost;
        // A sample is rejected when its larger posterior is below 1 - d, which is the same as |q|
        // < ln((1 - d) / d). For d = 0.3 the band is about 0.85 wide on each side of 0. The case d
        // = 0 is split off to avoid a division by zero, and its infinite band rejects every finite
        // q.
        const double t = d == 0 ? HUGE_VAL : std::log((1 - d) / d);
        theory::RejectCounts r;
        for (const SamplePoint& x : s.Class1) {
            const double v = q(x);
            r.Rejected1 += std::fabs(v) < t;
            // Only accepted samples can be errors, so the rejected and the wrong ones never
            // overlap.
            r.Errors1 += !(std::fabs(v) < t) && v < 0;
        }
        for (const SamplePoint& x : s.Class2) {
            const double v = q(x);
            r.Rejected2 += std::fabs(v) < t;
            r.Errors2 += !(std::fabs(v) < t) && v >= 0;
        }
        c.Reject = r;
    }
    return c;
}

void expect_same(const std::optional<theory::RuleCounts>& a,
                 const std::optional<theory::RuleCounts>& b, const char* rule) {
    // ASSERT_EQ returns from the enclosing function, which must therefore be void. It ends this
    // helper only, so the caller goes on to compare the other rules.
    ASSERT_EQ(a.has_value(), b.has_value()) << rule;
    if (a) {
        EXPECT_EQ(a->Errors1, b->Errors1) << rule;
        EXPECT_EQ(a->Errors2, b->Errors2) << rule;
    }
}

const TwoClassModel hyperbola{{0, 0, 1, 0.5, 0.7}, {1, 0.5, 0.6, 1.4, -0.4}, 0.3, 0.7};
// Used for both classes at once, it makes f1 / f2 equal to 1 everywhere, so q is the same at every
// point.
const ClassParams same{0.5, -1, 0.7, 1.2, 0.4};

// Settings are the loss matrix as L11, L12, L21, L22, then alpha, then the reject cost d. The last
// two rows show both sides of rejection for identical densities: a posterior of 0.5 is below 1 -
// 0.2 and everything is rejected, while 0.9 is above it and everything is accepted.
const struct {
    const char* what;
    TwoClassModel model;
    DecisionSettings settings;
} count_rows[] = {
    {"start model", start_model, {}},
    {"hyperbola, costly misses, a wide reject band", hyperbola, {{0, 4, 1, 0}, 0.1, 0.3}},
    {"minimax at an end", hyperbola, {{2, 1.5, 3, 0}, 0.6, 0.45}},
    {"minimax at the other end", start_model, {{0, 2, 1, 1.5}, 0.01, 0.05}},
    {"everything rejected", hyperbola, {{}, 0.05, 0}},
    {"refused loss matrix", hyperbola, {{1, 1, 1, 0}, 0.05, 0.2}},
    {"identical classes", {same, same, 0.5, 0.5}, {{}, 0.05, 0.2}},
    {"identical densities, nothing rejected", {same, same, 0.9, 0.1}, {{0, 2, 1, 0}, 0.3, 0.2}},
};

TEST(CountDecisions, EqualsADirectCountOfEachRule) {
    for (const auto& row : count_rows) {
        for (const std::uint64_t seed : {1U, 2U, 3U}) {
            SCOPED_TRACE(std::string(row.what) + ", seed " + std::to_string(seed));
            const DecisionFigures f = theory::decision_figures(row.model, row.settings);
            const Samples s = draw(row.model, 2000, seed);
            const DecisionCounts counted = theory::count_decisions(f, s.Class1, s.Class2);
            // Both counts take their thresholds from the same figures, so this compares the
            // counting alone; a wrong threshold would go unnoticed here.
            const DecisionCounts expected = direct_count(f, s);
            EXPECT_EQ(counted.Samples1, 2000);
            EXPECT_EQ(counted.Samples2, 2000);
            expect_same(counted.MinimumRisk, expected.MinimumRisk, "minimum risk");
            expect_same(counted.Minimax, expected.Minimax, "minimax");
            expect_same(counted.NeymanPearson, expected.NeymanPearson, "Neyman-Pearson");
            // Must stop the test on a mismatch, because the block below reads both optionals after
            // checking only one.
            ASSERT_EQ(counted.Reject.has_value(), expected.Reject.has_value());
            if (counted.Reject) {
                EXPECT_EQ(counted.Reject->Errors1, expected.Reject->Errors1);
                EXPECT_EQ(counted.Reject->Rejected1, expected.Reject->Rejected1);
                EXPECT_EQ(counted.Reject->Errors2, expected.Reject->Errors2);
                EXPECT_EQ(counted.Reject->Rejected2, expected.Reject->Rejected2);
            }
        }
    }
}

// Many samples make the measured figures of every counted row the exact ones: within five
// standard errors (bounded by 1/2 per class, weighted as the row weighs the classes).
TEST(DecisionTable, ManySamplesMeasureTheExactFigures) {
#if defined(__SANITIZE_ADDRESS__)
    // Fewer samples for the slower instrumented run. The tolerance follows n: one standard error
    // is bounded by about 0.0022 here and by 0.0008 with 400,000 samples.
    constexpr std::size_t n = 50'000;
#else
    constexpr std::size_t n = 400'000;
#endif
    const DecisionFigures f = theory::decision_figures(hyperbola, {{0.5, 4, 2, 0}, 0.1, 0.3});
    const Samples s = draw(hyperbola, n, 20240611);
    const theory::DecisionTable t =
        theory::decision_table(f, theory::count_decisions(f, s.Class1, s.Class2));
    const double pi1 = 0.3, pi2 = 0.7;
    // The minimax risk is weighed with the least favourable prior, not with the prior of the
    // model.
    const double p = value_of(f.Minimax.LeastFavourablePrior);
    // The deviation of a single yes-or-no outcome, sqrt(p (1 - p)), is at most 1/2.
    const double se = 0.5 / std::sqrt(static_cast<double>(n));
    const struct {
        const char* what;
        // A reference into the table t, which must outlive these rows.
        const RateRow& row;
        double weight; // of one standard error
    } rows[] = {
        {"minimum risk eps1", t.MinimumRiskError1, 1},
        {"minimum risk eps2", t.MinimumRiskError2, 1},
        {"minimum risk", t.MinimumRiskRisk, std::hypot(pi1 * 1.5, pi2 * 4)},
        {"minimax risk", t.MinimaxRisk, std::hypot(p * 1.5, (1 - p) * 4)},
        {"detection", t.NeymanPearsonDetection, 1},
        {"reject rate", t.RejectRate, std::hypot(pi1, pi2)},
        {"error rate", t.RejectErrorRate, std::hypot(pi1, pi2)},
        {"error among accepted", t.RejectErrorAmongAccepted, 4},
        {"reject risk", t.RejectRisk, 2 * std::hypot(pi1, pi2)},
    };
    for (const auto& row : rows) {
        EXPECT_NEAR(value_of(row.row.Measured), value_of(row.row.Exact), 5 * row.weight * se)
            << row.what;
        // The interval must hold the measured value. It is not required to hold the exact one,
        // which a confidence interval misses now and then even when all is right.
        EXPECT_LE(value_of(row.row.Confidence.Lower), value_of(row.row.Measured)) << row.what;
        EXPECT_GE(value_of(row.row.Confidence.Upper), value_of(row.row.Measured)) << row.what;
    }
}

// The rows from given counts: the rates, their intervals and the joined intervals of the
// weighted rows, worked out here by hand.
TEST(DecisionTable, RowsFromCounts) {
    const LossMatrix loss{0.5, 4, 2, 0}; // A = 1.5, B = 4
    // Priors that sum to 0.8 check that the rows divide by the sum: using 0.2 and 0.6 directly
    // would give other risks.
    const TwoClassModel m = [] {
        TwoClassModel h = hyperbola;
        h.Prior1 = 0.2;
        h.Prior2 = 0.6; // pi1 = 1/4
        return h;
    }();
    const double pi1 = 0.25, pi2 = 0.75, d = 0.3;
    const DecisionFigures f = theory::decision_figures(m, {loss, 0.1, d});
    DecisionCounts c;
    c.Samples1 = 1000;
    c.Samples2 = 800;
    c.MinimumRisk = theory::RuleCounts{30, 100};
    c.Minimax = theory::RuleCounts{120, 50};
    c.NeymanPearson = theory::RuleCounts{95, 240};
    // Errors and rejections of class 1, then those of class 2. Over 1000 and 800 samples they give
    // error rates of 0.012 and 0.05 and a reject rate of 0.2 in both classes.
    c.Reject = theory::RejectCounts{12, 200, 40, 160};
    const theory::DecisionTable t = theory::decision_table(f, c);

    const auto cp = [](std::int64_t k, std::int64_t n, double confidence) {
        const theory::Interval i = theory::clopper_pearson(k, n, confidence);
        return std::pair{value_of(i.Lower), value_of(i.Upper)};
    };
    const auto expect_row = [](const RateRow& row, double measured, double lower, double upper,
                               const theory::Figure& exact) {
        EXPECT_NEAR(value_of(row.Measured), measured, 1e-15);
        EXPECT_NEAR(value_of(row.Confidence.Lower), lower, 1e-15);
        EXPECT_NEAR(value_of(row.Confidence.Upper), upper, 1e-15);
        // Compared without a tolerance, since the exact figure is to be passed on unchanged.
        EXPECT_EQ(value_of(row.Exact), value_of(exact));
        ASSERT_TRUE(row.Inside.has_value());
        // Worked out again from the expected ends, both of which count as inside.
        EXPECT_EQ(*row.Inside, lower <= exact.value() && exact.value() <= upper);
    };
    {
        SCOPED_TRACE("minimum risk");
        const auto [lo1, hi1] = cp(30, 1000, 0.95);
        const auto [lo2, hi2] = cp(100, 800, 0.95);
        expect_row(t.MinimumRiskError1, 0.03, lo1, hi1, f.MinimumRisk.Error1);
        expect_row(t.MinimumRiskError2, 0.125, lo2, hi2, f.MinimumRisk.Error2);
        // A risk joins two intervals. At 97.5 % each may miss in 2.5 % of cases, which together is
        // at most 5 %, so the joined interval keeps at least 95 %.
        const auto [l1, h1] = cp(30, 1000, 0.975);
        const auto [l2, h2] = cp(100, 800, 0.975);
        const auto risk = [&](double e1, double e2) {
            return pi1 * (0.5 + 1.5 * e1) + pi2 * (0 + 4 * e2);
        };
        // The risk grows with both error rates, so the two lower ends give its lower end and the
        // two upper ends its upper one. The measured value is 0.25 * 0.545 + 0.75 * 0.5 = 0.51125.
        expect_row(t.MinimumRiskRisk, risk(0.03, 0.125), risk(l1, l2), risk(h1, h2),
                   f.MinimumRisk.Risk);
    }
    {
        SCOPED_TRACE("minimax");
        const double p = value_of(f.Minimax.LeastFavourablePrior);
        const auto [l1, h1] = cp(120, 1000, 0.975);
        const auto [l2, h2] = cp(50, 800, 0.975);
        const auto risk = [&](double e1, double e2) {
            return p * (0.5 + 1.5 * e1) + (1 - p) * (0 + 4 * e2);
        };
        expect_row(t.MinimaxRisk, risk(0.12, 0.0625), risk(l1, l2), risk(h1, h2), f.Minimax.Risk);
        // The prior is no rate of the samples, so the row keeps its exact value and gives a reason
        // in place of a measurement.
        EXPECT_EQ(t.MinimaxPrior.Measured.reason(),
                  "set by the model and the settings, not counted");
        EXPECT_EQ(t.MinimaxPrior.InsideReason, "set by the model and the settings, not counted");
        EXPECT_EQ(value_of(t.MinimaxPrior.Exact), p);
    }
    {
        SCOPED_TRACE("Neyman-Pearson");
        // Detection is the share of class 2 that is decided correctly: 800 - 240 misses = 560, or
        // 0.7.
        const auto [lo, hi] = cp(560, 800, 0.95);
        expect_row(t.NeymanPearsonDetection, 0.7, lo, hi, f.NeymanPearson.Detection);
        EXPECT_EQ(t.NeymanPearsonThreshold.Measured.reason(),
                  "set by the model and the settings, not counted");
        EXPECT_EQ(value_of(t.NeymanPearsonThreshold.Exact), value_of(f.NeymanPearson.Threshold));
    }
    {
        SCOPED_TRACE("reject option");
        const auto [rl1, rh1] = cp(200, 1000, 0.975);
        const auto [rl2, rh2] = cp(160, 800, 0.975);
        // Rejections of both classes are weighed by the priors, not pooled over the 1800 samples.
        expect_row(t.RejectRate, pi1 * 0.2 + pi2 * 0.2, pi1 * rl1 + pi2 * rl2,
                   pi1 * rh1 + pi2 * rh2, f.Reject.RejectRate);
        const auto [el1, eh1] = cp(12, 1000, 0.975);
        const auto [el2, eh2] = cp(40, 800, 0.975);
        expect_row(t.RejectErrorRate, pi1 * 0.012 + pi2 * 0.05, pi1 * el1 + pi2 * el2,
                   pi1 * eh1 + pi2 * eh2, f.Reject.ErrorRate);
        // Four intervals at 98.75 %.
        const auto [e1lo, e1hi] = cp(12, 1000, 0.9875);
        const auto [e2lo, e2hi] = cp(40, 800, 0.9875);
        const auto [r1lo, r1hi] = cp(200, 1000, 0.9875);
        const auto [r2lo, r2hi] = cp(160, 800, 0.9875);
        // Here 0.0405 / 0.8 = 0.050625. More rejections leave fewer accepted samples and raise the
        // ratio, so the lower reject ends belong with the lower error ends, although they make the
        // divisor larger.
        expect_row(t.RejectErrorAmongAccepted, (pi1 * 0.012 + pi2 * 0.05) / 0.8,
                   (pi1 * e1lo + pi2 * e2lo) / (pi1 * (1 - r1lo) + pi2 * (1 - r2lo)),
                   (pi1 * e1hi + pi2 * e2hi) / (pi1 * (1 - r1hi) + pi2 * (1 - r2hi)),
                   f.Reject.ErrorAmongAccepted);
        // A rejection costs d, so class 1 adds 0.25 * (0.012 + 0.06) and class 2 adds 0.75 * (0.05
        // + 0.06), together 0.1005.
        expect_row(t.RejectRisk, pi1 * (0.012 + d * 0.2) + pi2 * (0.05 + d * 0.2),
                   pi1 * (e1lo + d * r1lo) + pi2 * (e2lo + d * r2lo),
                   pi1 * (e1hi + d * r1hi) + pi2 * (e2hi + d * r2hi), f.Reject.Risk);
    }
    // The rows in the table's order.
    const auto rows = t.rows();
    // rows() gives pointers to the members of t itself. Positions 3 and 6 are the two rows that
    // are never counted, so a shifted order would show here.
    EXPECT_EQ(rows.front(), &t.MinimumRiskError1);
    EXPECT_EQ(rows[3], &t.MinimaxPrior);
    EXPECT_EQ(rows[6], &t.NeymanPearsonThreshold);
    EXPECT_EQ(rows.back(), &t.RejectRisk);
}

// Where nothing is counted the measured cells say why: no samples of this model, a rule that is
// a coin, a refused setting, nothing accepted.
TEST(DecisionTable, UncountedCellsSayWhy) {
    const DecisionFigures f = theory::decision_figures(start_model, {});
    // Without counts the exact column is still filled; only the measured side is missing.
    const theory::DecisionTable unmeasured = theory::decision_table(f);
    for (const RateRow* row : unmeasured.rows()) {
        EXPECT_TRUE(row->Exact.defined());
        EXPECT_FALSE(row->Measured.defined());
        EXPECT_FALSE(row->Inside.has_value());
    }
    EXPECT_EQ(unmeasured.RejectRisk.Measured.reason(), "no samples of this model");

    const TwoClassModel identical{same, same, 0.5, 0.5};
    // Equal priors and densities put every sample at q = 0. No threshold can split them for
    // minimax or Neyman-Pearson, and the table passes on the reasons of those figures, while
    // minimum risk still decides by its tie rule.
    const DecisionFigures coin = theory::decision_figures(identical, {});
    const Samples s = draw(identical, 100, 5);
    const theory::DecisionTable t =
        theory::decision_table(coin, theory::count_decisions(coin, s.Class1, s.Class2));
    EXPECT_EQ(t.MinimaxRisk.Measured.reason(), coin.Minimax.Threshold.reason());
    EXPECT_EQ(t.NeymanPearsonDetection.Measured.reason(), coin.NeymanPearson.Threshold.reason());
    EXPECT_TRUE(t.MinimumRiskRisk.Measured.defined());
    // Every point a tie, class 1: the samples of class 2 all wrong.
    EXPECT_EQ(value_of(t.MinimumRiskError2.Measured), 1.0);

    // L21 = L11 makes the refused matrix, and d = 0 rejects every sample. The refusal reaches only
    // the rows that depend on the losses; the others are still counted.
    const DecisionFigures refused = theory::decision_figures(hyperbola, {{1, 1, 1, 0}, 0.05, 0});
    const Samples h = draw(hyperbola, 100, 6);
    const theory::DecisionTable r =
        theory::decision_table(refused, theory::count_decisions(refused, h.Class1, h.Class2));
    for (const RateRow* row : {&r.MinimumRiskError1, &r.MinimumRiskRisk, &r.MinimaxRisk}) {
        EXPECT_EQ(row->Measured.reason(), theory::loss_matrix_refusal({1, 1, 1, 0}));
    }
    // With all 200 samples rejected the divisor is 0, so the ratio gets a reason while the reject
    // rate is a plain 1.
    EXPECT_EQ(r.RejectErrorAmongAccepted.Measured.reason(), "no sample is accepted");
    EXPECT_EQ(value_of(r.RejectRate.Measured), 1.0);
    EXPECT_TRUE(r.NeymanPearsonDetection.Measured.defined());

    // Counts over empty sets differ from no counts at all and have their own reason. For the ratio
    // it comes before the one about nothing being accepted, though that holds here as well.
    const theory::DecisionTable empty =
        theory::decision_table(f, theory::count_decisions(f, {}, {}));
    EXPECT_EQ(empty.MinimumRiskError1.Measured.reason(), "no samples");
    EXPECT_EQ(empty.RejectErrorAmongAccepted.Measured.reason(), "no samples");
}

} // namespace decision_table_test
