// Rules estimated from samples: the statistics they take, when they do not exist and why, that
// each compares the discriminants of its definition, that it counts training errors as a direct
// count does, and that its exact error under the true model is right (closed forms, the Bayes
// risk as a lower bound, and a Monte Carlo of a million points per class).
#include "learning/estimated_rules.h"

#include "learning/stream_random.h"
#include "point_draws.h"
#include "theory/class_errors.h"
#include "theory/theory_helpers.h"
#include "theory/two_class_figures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using theory::ClassEstimate;
using theory::RuleKind;
using theory::TwoClassModel;
using theory_test::value_of;

// The standard normal distribution function. erfc keeps the digits of a small lower tail, which
// 0.5 * (1 + erf) would lose by cancellation.
double normalCdf(double x) {
    return 0.5 * std::erfc(-x / std::sqrt(2.0));
}

// The true mean and covariance of a class as if the samples had given them exactly.
ClassEstimate exactEstimate(const ClassParams& c, std::int64_t count = 100) {
    // Widened before multiplying, so the variances and the covariance carry no rounding to double.
    const long double sx = c.SigmaX, sy = c.SigmaY;
    return {count, c.MeanX, c.MeanY, sx * sx, c.Rho * sx * sy, sy * sy};
}

// g_k of the rule's definition, computed here from the estimates without the rule's own code.
struct Definition {
    // Serves as an independent reference: the tests compare the library's rule with g(1, x, y) -
    // g(2, x, y) or with its sign.
    RuleKind kind;
    ClassEstimate e1, e2;
    double p1, p2;

    long double g(int k, long double x, long double y) const {
        const ClassEstimate& e = k == 1 ? e1 : e2;
        const long double dx = x - e.MeanX, dy = y - e.MeanY;
        // Minus the squared distance to the mean; neither the covariances nor the priors are read.
        if (kind == RuleKind::NearestMean) {
            return -(dx * dx + dy * dy);
        }
        long double a = e.Sxx, b = e.Sxy, d = e.Syy;
        // Both classes get the same matrix, so the terms quadratic in x and y cancel in g1 - g2
        // and the boundary is a straight line. Plain halves suffice because every use of
        // Definition here has equally many samples in both classes, where weighting by count would
        // give the same matrix.
        if (kind == RuleKind::Linear) {
            a = (e1.Sxx + e2.Sxx) / 2;
            b = (e1.Sxy + e2.Sxy) / 2;
            d = (e1.Syy + e2.Syy) / 2;
        } else if (kind == RuleKind::NaiveBayes) {
            // Dropping the covariance leaves det = a * d, so only a variance of 0 can make the
            // matrix singular.
            b = 0;
        }
        // Must be positive, as it is divided by and its logarithm is taken; the tests therefore
        // assert that the rule is defined before they evaluate this.
        const long double det = a * d - b * b;
        // (x - m)^T S^-1 (x - m) with S^-1 = [[d, -b], [-b, a]] / det
        const long double q = (d * dx * dx - 2 * b * dx * dy + a * dy * dy) / det;
        // The logarithm of prior times normal density, without the constant -log(2 pi), which is
        // the same for both classes and cancels in the difference.
        return std::log(static_cast<long double>(k == 1 ? p1 : p2)) - std::log(det) / 2 - q / 2;
    }
};

// The divisor is n - 1. For (1, 2) and (3, 6) the deviations are -1, -2 and 1, 2, so the sums 2, 4
// and 8 are divided by 1; for the square the sum 4 is divided by 3.
TEST(EstimateClass, TakesTheSampleMeanAndTheUnbiasedCovariance) {
    const struct {
        const char* what;
        std::vector<SamplePoint> points;
        ClassEstimate want;
    } rows[] = {
        {"two points", {{1, 2}, {3, 6}}, {2, 2, 4, 2, 4, 8}},
        {"a square", {{0, 0}, {2, 0}, {0, 2}, {2, 2}}, {4, 1, 1, 4.0L / 3, 0, 4.0L / 3}},
        // The deviations from the mean, not the raw squares: 1e18 + 1 - 1e18 would be 0.
        {"far from the origin", {{1e9 + 1, 5}, {1e9 - 1, 5}}, {2, 1e9, 5, 2, 0, 0}},
        {"one point: a mean, no covariance", {{3, -4}}, {1, 3, -4, 0, 0, 0}},
        {"none", {}, {0, 0, 0, 0, 0, 0}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        const ClassEstimate e = theory::estimate_class(row.points);
        EXPECT_EQ(e.Count, row.want.Count);
        for (const auto& [got, want] : {std::pair{e.MeanX, row.want.MeanX},
                                        {e.MeanY, row.want.MeanY},
                                        {e.Sxx, row.want.Sxx},
                                        {e.Sxy, row.want.Sxy},
                                        {e.Syy, row.want.Syy}}) {
            // The tolerance is absolute. At a mean of 1e9 neighbouring doubles are about 1e-7
            // apart, so there it demands equality once both values are rounded to double.
            EXPECT_NEAR(static_cast<double>(got), static_cast<double>(want), 1e-15);
        }
    }
}

TEST(EstimatedRule, SaysWhyARuleDoesNotExist) {
    const ClassEstimate regular{10, 0, 0, 1, 0.2, 2};
    const ClassEstimate other{10, 1, 1, 2, -0.3, 1};
    const ClassEstimate one{1, 0.5, 0.5, 0, 0, 0};
    const ClassEstimate none{0, 0, 0, 0, 0, 0};
    // Points on the line y = x: a covariance of rank 1.
    const ClassEstimate collinear{10, 1, 1, 1, 1, 1};
    // This class too varies only along the direction y = x. Averaged with the one above, all three
    // entries are 2.5 and the determinant is 0; averaging collinear with regular gives 1, 0.6 and
    // 1.5, whose determinant is 1.14.
    const ClassEstimate collinearToo{10, 2, 0, 4, 4, 4};
    // All on a vertical line: no variance in x, yet correlated nowhere.
    const ClassEstimate vertical{10, 1, 1, 0, 0, 3};
    const struct {
        const char* what;
        RuleKind kind;
        ClassEstimate e1, e2;
        double p1, p2;
        // Compared as exact text. When both classes fall short, as with one sample each for naive
        // Bayes, the reason names class 1.
        std::string reason; // empty: the rule exists
    } rows[] = {
        {"quadratic, 1 sample", RuleKind::Quadratic, one, regular, 0.5, 0.5,
         "fewer than 2 samples of class 1"},
        {"linear, 1 sample of class 2", RuleKind::Linear, regular, one, 0.5, 0.5,
         "fewer than 2 samples of class 2"},
        {"naive Bayes, 1 sample", RuleKind::NaiveBayes, one, one, 0.5, 0.5,
         "fewer than 2 samples of class 1"},
        {"nearest mean, 1 sample each", RuleKind::NearestMean, one, one, 0.5, 0.5, ""},
        {"nearest mean, no sample", RuleKind::NearestMean, regular, none, 0.5, 0.5,
         "no samples of class 2"},
        {"quadratic, singular class 2", RuleKind::Quadratic, regular, collinear, 0.5, 0.5,
         "the estimated covariance matrix of class 2 is singular"},
        {"quadratic, no variance in x", RuleKind::Quadratic, vertical, regular, 0.5, 0.5,
         "the estimated covariance matrix of class 1 is singular"},
        // One singular class does not make the pooled matrix singular; two along one line do.
        {"linear, one singular class", RuleKind::Linear, collinear, regular, 0.5, 0.5, ""},
        {"linear, both along y = x", RuleKind::Linear, collinear, collinearToo, 0.5, 0.5,
         "the pooled covariance matrix is singular"},
        // The diagonal of a singular matrix need not be singular.
        {"naive Bayes, collinear", RuleKind::NaiveBayes, collinear, regular, 0.5, 0.5, ""},
        {"naive Bayes, no variance in x", RuleKind::NaiveBayes, regular, vertical, 0.5, 0.5,
         "an estimated variance of class 2 is 0"},
        {"quadratic, prior 0", RuleKind::Quadratic, regular, other, 0, 0.5,
         "the priors are not both positive"},
        {"nearest mean ignores the priors", RuleKind::NearestMean, regular, other, 0, -1, ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        const theory::EstimatedRule rule =
            theory::estimated_rule(row.kind, row.e1, row.e2, row.p1, row.p2);
        EXPECT_EQ(rule.Kind, row.kind);
        EXPECT_EQ(rule.Undefined, row.reason);
        // Plugin is handed on as a model in its own right, so a rule that exists must also carry a
        // model that is defined.
        if (rule.defined()) {
            EXPECT_EQ(theory::model_undefined_reason(rule.Plugin), "");
        }
    }
}

TEST(EstimatedRule, ComparesTheDiscriminantsOfItsDefinition) {
    // Estimates from a few samples of two correlated classes, and points around them: the
    // rule's g1 - g2 is that of its definition (for nearest mean, half of it; the sign is
    // what decides).
    const TwoClassModel truth{{0, 0, 1, 2, 0.5}, {1.5, -1, 0.7, 1.1, -0.4}, 0.3, 0.7};
    for (const std::uint32_t seed : {1U, 2U, 3U}) {
        theory::StreamGenerator random(seed, 0);
        const ClassEstimate e1 = theory::draw_estimate(random, truth.Class1, 6);
        const ClassEstimate e2 = theory::draw_estimate(random, truth.Class2, 6);
        for (const RuleKind kind : theory::EstimatedRuleKinds) {
            SCOPED_TRACE(std::string(theory::rule_name(kind)) + ", seed " + std::to_string(seed));
            const theory::EstimatedRule rule =
                theory::estimated_rule(kind, e1, e2, truth.Prior1, truth.Prior2);
            // Stops here because Plugin is evaluated next, which makes sense only for a rule that
            // exists.
            ASSERT_TRUE(rule.defined()) << rule.Undefined;
            const Definition definition{kind, e1, e2, truth.Prior1, truth.Prior2};
            const theory::DifferenceAt h(rule.Plugin);
            // The definition's squared distances lack the factor 1/2 that q / 2 carries for the
            // other kinds, so h is doubled before it is compared.
            const long double scale = kind == RuleKind::NearestMean ? 2 : 1;
            for (int i = 0; i < 50; ++i) {
                // For uniform values from 0 to 1 the points cover x from -1.5 to 2.5 and y from -3
                // to 3, a region that holds both true means.
                const long double x = 4 * random.uniform() - 1.5, y = 6 * random.uniform() - 3;
                const long double want = definition.g(1, x, y) - definition.g(2, x, y);
                // The allowance is absolute near the boundary, where the difference is about 0,
                // and relative far from it: a difference of 99 may be off by 1e-10.
                EXPECT_NEAR(static_cast<double>(scale * h(x, y)), static_cast<double>(want),
                            1e-12 * (1 + std::fabs(static_cast<double>(want))));
            }
        }
    }
}

TEST(CountErrors, EqualsADirectCountWithTheDefinition) {
    const TwoClassModel truth{{0, 0, 1, 1, 0.3}, {1, 0.5, 1.5, 0.8, -0.2}, 0.4, 0.6};
    for (const std::uint32_t seed : {11U, 12U}) {
        theory::StreamGenerator random(seed, 0);
        // Both classes come from one generator, so swapping the two draws would change both
        // samples.
        const std::vector<SamplePoint> class1 =
            learning_test::draw_points(random, truth.Class1, 400);
        const std::vector<SamplePoint> class2 =
            learning_test::draw_points(random, truth.Class2, 400);
        // The points that are counted below are also the ones the rule is estimated from, so these
        // are training errors.
        const ClassEstimate e1 = theory::estimate_class(class1);
        const ClassEstimate e2 = theory::estimate_class(class2);
        for (const RuleKind kind : theory::EstimatedRuleKinds) {
            SCOPED_TRACE(theory::rule_name(kind));
            const theory::EstimatedRule rule =
                theory::estimated_rule(kind, e1, e2, truth.Prior1, truth.Prior2);
            ASSERT_TRUE(rule.defined());
            const Definition d{kind, e1, e2, truth.Prior1, truth.Prior2};
            theory::ErrorCounts want;
            for (const SamplePoint& p : class1) {
                // The decision is for class 1 when g1 >= g2, ties included. A class-1 point is
                // wrong when that fails, a class-2 point when it holds.
                want.Class1 += !(d.g(1, p.X, p.Y) >= d.g(2, p.X, p.Y));
            }
            for (const SamplePoint& p : class2) {
                want.Class2 += d.g(1, p.X, p.Y) >= d.g(2, p.X, p.Y);
            }
            const theory::ErrorCounts got = theory::count_errors(rule.Plugin, class1, class2);
            EXPECT_EQ(got.Class1, want.Class1);
            EXPECT_EQ(got.Class2, want.Class2);
            // Two zero counts would agree even if errors were not counted at all.
            EXPECT_GT(want.Class1 + want.Class2, 0) << "the classes overlap";
        }
    }
}

TEST(CountErrors, ATieGoesToClass1) {
    // Nearest mean with both means at the origin ties everywhere: every class-2 sample is
    // wrong, no class-1 sample is.
    const ClassEstimate same{2, 0, 0, 1, 0, 1};
    // Equal means suffice for the tie, as this kind reads neither the covariances nor the priors.
    const theory::EstimatedRule rule =
        theory::estimated_rule(RuleKind::NearestMean, same, same, 0.5, 0.5);
    const std::vector<SamplePoint> points = {{0, 0}, {1, 2}, {-3, 0.5}};
    const theory::ErrorCounts counts = theory::count_errors(rule.Plugin, points, points);
    EXPECT_EQ(counts.Class1, 0);
    EXPECT_EQ(counts.Class2, 3);
}

// Models of every boundary kind, far from the origin and with lopsided priors.
const TwoClassModel rule_models[] = {
    theory_test::start_model,
    {{0, 0, 1, 0.5, 0.2}, {0.5, 0, 0.5, 1, -0.1}, 0.5, 0.5}, // hyperbola
    {{0, 0, 0.3, 0.3, 0}, {0.5, 0.5, 1, 1, 0}, 0.3, 0.7},    // ellipse
    {{0, 0, 1, 2, 0.6}, {1.5, -0.5, 1, 2, 0.6}, 0.2, 0.8},   // line, correlated
    {{1000, -2000, 0.5, 0.7, 0.3}, {1001, -1999, 0.6, 0.4, -0.5}, 0.9, 0.1},
    {{0, 0, 1, 1, 0}, {3, 0, 1, 1, 0}, 1e-3, 1}, // a tiny prior
};

TEST(ExactRuleErrors, TheModelsOwnRuleHasTheModelsOwnErrors) {
    for (const TwoClassModel& m : rule_models) {
        const theory::ExactErrors own = theory::exact_class_errors(m);
        // The first argument decides, the second is the distribution the points come from. With
        // the same model in both places the result must match the one computed for the model
        // alone.
        const theory::ExactErrors asRule = theory::exact_rule_errors(m, m);
        EXPECT_NEAR(value_of(asRule.Error1), value_of(own.Error1), 1e-12);
        EXPECT_NEAR(value_of(asRule.Error2), value_of(own.Error2), 1e-12);
    }
}

TEST(ExactRuleErrors, TheQuadraticRuleWithTheTrueParametersHasTheBayesRisk) {
    for (const TwoClassModel& m : rule_models) {
        // Estimates equal to the true parameters turn the quadratic rule into the Bayes rule
        // itself, so its error has to be the Bayes risk, neither above nor below it.
        const theory::EstimatedRule rule =
            theory::estimated_rule(RuleKind::Quadratic, exactEstimate(m.Class1),
                                   exactEstimate(m.Class2), m.Prior1, m.Prior2);
        ASSERT_TRUE(rule.defined()) << rule.Undefined;
        const theory::Figure bayes = theory::two_class_figures({m, 0, 0, 0}).BayesRisk.Exact;
        EXPECT_NEAR(value_of(theory::exact_error(rule.Plugin, m)), value_of(bayes), 1e-12);
    }
}

TEST(ExactRuleErrors, TheLinearRuleOfAnEqualCovarianceModelHasPhiOfMinusHalfDelta) {
    const struct {
        ClassParams shared; // the covariance both classes have; the means below
        double mx2, my2;
    } rows[] = {
        {{0, 0, std::sqrt(0.1), std::sqrt(0.1), 0}, 1, 1},
        {{0, 0, 1, 2, 0.6}, 1.5, -0.5},
        {{-1, 2, 0.7, 1.3, -0.85}, 0.5, 2.5},
        {{0, 0, 1, 1, 0}, 30, 0},
        {{0, 0, 1, 1, 0}, 0.01, 0},
        {{1000, -2000, 0.5, 0.5, 0.1}, 1001, -2001},
    };
    for (const auto& row : rows) {
        ClassParams c2 = row.shared;
        c2.MeanX = row.mx2;
        c2.MeanY = row.my2;
        // Equal priors put the boundary halfway between the means. Both class errors are then
        // Phi(-Delta / 2), and so is their weighted sum.
        const TwoClassModel m{row.shared, c2, 0.5, 0.5};
        const theory::EstimatedRule rule = theory::estimated_rule(
            RuleKind::Linear, exactEstimate(m.Class1), exactEstimate(m.Class2), m.Prior1, m.Prior2);
        ASSERT_TRUE(rule.defined());
        const ClassParams& c = row.shared;
        const double dx = c.MeanX - row.mx2, dy = c.MeanY - row.my2;
        // The distance between the means measured in the shared covariance. In the first row both
        // differences are -1 and both variances 0.1, so Delta is sqrt(10 + 10) = 4.47 and the
        // error Phi(-2.24), about 0.013.
        const double delta = std::sqrt((dx * dx / (c.SigmaX * c.SigmaX) -
                                        2 * c.Rho * dx * dy / (c.SigmaX * c.SigmaY) +
                                        dy * dy / (c.SigmaY * c.SigmaY)) /
                                       (1 - c.Rho * c.Rho));
        // The rows reach both ends of the range: Delta 30 gives practically 0, and Delta 0.01
        // gives Phi(-0.005), about 0.498.
        EXPECT_NEAR(value_of(theory::exact_error(rule.Plugin, m)), normalCdf(-delta / 2), 1e-12)
            << "Delta " << delta;
    }
}

TEST(ExactRuleErrors, ARuleThatTiesEverywhereGivesEveryPointToClass1) {
    const TwoClassModel truth{{0, 0, 1, 1, 0}, {1, 1, 1, 1, 0}, 0.3, 0.7};
    // Shared by both classes, so the two discriminants can differ only through the priors.
    const ClassEstimate same{5, 0.5, 0.5, 1, 0, 1};
    for (const RuleKind kind : theory::EstimatedRuleKinds) {
        SCOPED_TRACE(theory::rule_name(kind));
        // Equal priors too, so that the quadratic and naive rules tie as nearest mean does.
        const theory::EstimatedRule rule = theory::estimated_rule(kind, same, same, 1, 1);
        const theory::ExactErrors e = theory::exact_rule_errors(rule.Plugin, truth);
        // Exact equality holds because the region of class 1 is the whole plane, leaving no
        // boundary to compute.
        EXPECT_EQ(value_of(e.Error1), 0);
        EXPECT_EQ(value_of(e.Error2), 1);
        // The class errors are weighted with the true priors, not with the 1 and 1 given to the
        // rule: 0.3 * 0 + 0.7 * 1 = 0.7.
        EXPECT_NEAR(value_of(theory::exact_error(rule.Plugin, truth)), 0.7, 1e-15);
    }
}

TEST(ExactRuleErrors, UndefinedModelsGiveTheirReason) {
    const TwoClassModel bad{{0, 0, 0, 1, 0}, {1, 1, 1, 1, 0}, 0.5, 0.5};
    // The degenerate model stands once as the rule and once as the truth; either way both errors
    // carry its reason, including the error of class 2, whose own parameters are regular.
    for (const auto& [rule, truth] :
         {std::pair{bad, theory_test::start_model}, std::pair{theory_test::start_model, bad}}) {
        const theory::ExactErrors e = theory::exact_rule_errors(rule, truth);
        EXPECT_EQ(e.Error1.reason(), "class 1 has a standard deviation of 0");
        EXPECT_EQ(e.Error2.reason(), "class 1 has a standard deviation of 0");
        EXPECT_FALSE(theory::exact_error(rule, truth).defined());
    }
}

// Every rule estimated from small training sets errs at least as often as the Bayes rule.
TEST(ExactRuleErrors, NoEstimatedRuleBeatsTheBayesRisk) {
    for (const TwoClassModel& m : rule_models) {
        const double bayes = value_of(theory::two_class_figures({m, 0, 0, 0}).BayesRisk.Exact);
        // Two points lie on one line and give a singular covariance matrix, so 3 is the smallest
        // size for which the quadratic rule can exist.
        for (const std::int64_t n : {3, 5, 40}) {
            for (std::uint32_t seed = 1; seed <= 5; ++seed) {
                // The sample size selects the stream, so the sizes do not share their draws under
                // one seed.
                theory::StreamGenerator random(seed, static_cast<std::uint64_t>(n));
                const ClassEstimate e1 = theory::draw_estimate(random, m.Class1, n);
                const ClassEstimate e2 = theory::draw_estimate(random, m.Class2, n);
                for (const RuleKind kind : theory::EstimatedRuleKinds) {
                    const theory::EstimatedRule rule =
                        theory::estimated_rule(kind, e1, e2, m.Prior1, m.Prior2);
                    ASSERT_TRUE(rule.defined()) << rule.Undefined;
                    const double exact = value_of(theory::exact_error(rule.Plugin, m));
                    // Both values are computed, so a rule that nearly equals the Bayes rule may
                    // come out lower by rounding; the small negative bound allows for that.
                    EXPECT_GE(exact - bayes, -2e-12)
                        << theory::rule_name(kind) << ", n " << n << ", seed " << seed;
                    EXPECT_LE(exact, 1);
                }
            }
        }
    }
}

// The exact errors against the share of a million points per class that each rule
// misclassifies: within 4 standard errors sqrt(eps (1 - eps) / 10^6).
TEST(ExactRuleErrors, AgreeWithAMonteCarloOfAMillionPointsPerClass) {
    const TwoClassModel models[] = {
        {{0, 0, 1, 0.5, 0.2}, {0.8, 0.3, 0.5, 1, -0.1}, 0.35, 0.65},
        {{2, -1, 0.4, 1.2, 0.7}, {2.5, -0.5, 0.9, 0.6, 0}, 0.5, 0.5},
    };
    constexpr int points = 1000000;
    for (std::size_t m = 0; m < std::size(models); ++m) {
        const TwoClassModel& truth = models[m];
        // Rules from 6 samples per class, far from the Bayes rule and from each other.
        theory::StreamGenerator training(17, m);
        const ClassEstimate e1 = theory::draw_estimate(training, truth.Class1, 6);
        const ClassEstimate e2 = theory::draw_estimate(training, truth.Class2, 6);
        std::vector<theory::EstimatedRule> rules;
        // Built once per rule, as each is evaluated two million times below.
        std::vector<theory::DifferenceAt> differences;
        for (const RuleKind kind : theory::EstimatedRuleKinds) {
            rules.push_back(theory::estimated_rule(kind, e1, e2, truth.Prior1, truth.Prior2));
            ASSERT_TRUE(rules.back().defined());
            differences.emplace_back(rules.back().Plugin);
        }
        // The counts start at 0, since the vector constructor value-initializes its elements.
        std::vector<std::int64_t> wrong1(rules.size()), wrong2(rules.size());
        theory::StreamGenerator random(23, m);
        for (int k = 1; k <= 2; ++k) {
            // One sample per class is judged by all the rules, which saves drawing it again for
            // each and keeps only one class in memory at a time.
            const std::vector<SamplePoint> sample =
                learning_test::draw_points(random, k == 1 ? truth.Class1 : truth.Class2, points);
            for (std::size_t r = 0; r < rules.size(); ++r) {
                for (const SamplePoint& p : sample) {
                    // A difference of 0 goes to class 1, the same tie rule count_errors follows;
                    // the line below then counts a class-1 point as wrong when this is false and a
                    // class-2 point when it is true.
                    const bool class1 = differences[r](p.X, p.Y) >= 0;
                    (k == 1 ? wrong1 : wrong2)[r] += k == 1 ? !class1 : class1;
                }
            }
        }
        for (std::size_t r = 0; r < rules.size(); ++r) {
            SCOPED_TRACE(std::string(theory::rule_name(rules[r].Kind)) + ", model " +
                         std::to_string(m));
            const theory::ExactErrors exact = theory::exact_rule_errors(rules[r].Plugin, truth);
            for (const auto& [eps, count] : {std::pair{value_of(exact.Error1), wrong1[r]},
                                             std::pair{value_of(exact.Error2), wrong2[r]}}) {
                const double measured = static_cast<double>(count) / points;
                // Taken from the exact error, not the measured share. For eps = 0.1 it is 0.0003,
                // so the share may be off by 0.0012; for eps of exactly 0 or 1 nothing is allowed.
                const double se = std::sqrt(eps * (1 - eps) / points);
                EXPECT_LE(std::fabs(measured - eps), 4 * se) << measured << " against " << eps;
            }
        }
    }
}

} // namespace
