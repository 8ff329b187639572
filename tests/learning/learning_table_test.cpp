// The learning table: the Bayes row as the two-class page has it, the estimated rows from the
// samples (training error as a count weighted by the priors, exact error, excess), and every
// reason a row has no figures.
#include "learning/learning_table.h"

#include "learning/stream_random.h"
#include "point_draws.h"
#include "theory/conic.h"
#include "theory/theory_helpers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using theory::TwoClassModel;
using theory_test::value_of;

// A Generate's samples drawn from the model, and its error counts with the model's own rule.
struct LearningFixtureRun {
    // The model, the two error counts of its own rule and the sample count per class. Tests that
    // expect estimated figures need class1 and class2 to hold exactly that many points each.
    theory::TwoClassResult run;
    std::vector<SamplePoint> class1;
    std::vector<SamplePoint> class2;
};

// Both classes draw from one stream, class 1 first, so class 2 continues where class 1 stopped.
// The same model, n and seed give the same samples again; swapping the two draws would change both
// sets.
LearningFixtureRun generateRun(const TwoClassModel& m, std::int64_t n, std::uint32_t seed) {
    LearningFixtureRun r;
    theory::StreamGenerator random(seed, 0);
    r.class1 = learning_test::draw_points(random, m.Class1, n);
    r.class2 = learning_test::draw_points(random, m.Class2, n);
    const theory::ErrorCounts own = theory::count_errors(m, r.class1, r.class2);
    r.run = {m, own.Class1, own.Class2, n};
    return r;
}

// A row without figures has none of the three, and each gives the same reason, so a caller may
// show the reason from whichever it reads.
void expectUndefined(const theory::LearningRow& row, const std::string& reason) {
    for (const theory::Figure* f : {&row.Training, &row.Exact, &row.Excess}) {
        EXPECT_FALSE(f->defined());
        EXPECT_EQ(f->reason(), reason);
    }
}

TEST(LearningTable, BeforeAnyGenerateEveryRowSaysSo) {
    const theory::LearningTable t = theory::learning_table({}, {}, {});
    expectUndefined(t.Bayes, "no page-2 Generate has completed yet");
    for (std::size_t i = 0; i < t.Estimated.size(); ++i) {
        expectUndefined(t.Estimated[i], "no page-2 Generate has completed yet");
        // The kind is set even when the rule is undefined, so index i means the same rule in
        // Rules, Estimated and EstimatedRuleKinds.
        EXPECT_EQ(t.Rules[i].Kind, theory::EstimatedRuleKinds[i]);
        EXPECT_FALSE(t.Rules[i].defined());
    }
}

TEST(LearningTable, HoldsEachRulesTrainingExactAndExcessError) {
    // The priors need not sum to 1: 0.3 and 0.9 weigh as 0.25 and 0.75, and 2 and 1 as 2/3 and
    // 1/3. The last model has means about 1.4 apart but thousands from the origin, where a loss of
    // digits in the estimates or the boundary would show.
    const TwoClassModel models[] = {
        theory_test::start_model,
        {{0, 0, 1, 0.5, 0.2}, {0.5, 0, 0.5, 1, -0.1}, 0.3, 0.9},
        {{1000, -2000, 0.5, 0.7, 0.3}, {1001, -1999, 0.6, 0.4, -0.5}, 2, 1},
    };
    for (const TwoClassModel& m : models) {
        for (const std::uint32_t seed : {1U, 2U}) {
            // The 50 samples per class are also the divisor of the expected training error below,
            // so the two must change together.
            const LearningFixtureRun r = generateRun(m, 50, seed);
            const theory::LearningTable t = theory::learning_table(r.run, r.class1, r.class2);
            const theory::TwoClassFigures f = theory::two_class_figures(r.run);
            const double bayes = value_of(f.BayesRisk.Exact);
            EXPECT_EQ(value_of(t.Bayes.Training), value_of(f.BayesRisk.Measured));
            EXPECT_EQ(value_of(t.Bayes.Exact), bayes);
            EXPECT_EQ(value_of(t.Bayes.Excess), 0);
            const double pi1 = m.Prior1 / (m.Prior1 + m.Prior2);
            const double pi2 = m.Prior2 / (m.Prior1 + m.Prior2);
            const theory::ClassEstimate e1 = theory::estimate_class(r.class1);
            const theory::ClassEstimate e2 = theory::estimate_class(r.class2);
            for (std::size_t i = 0; i < t.Estimated.size(); ++i) {
                const theory::RuleKind kind = theory::EstimatedRuleKinds[i];
                SCOPED_TRACE(theory::rule_name(kind));
                const theory::EstimatedRule rule =
                    theory::estimated_rule(kind, e1, e2, m.Prior1, m.Prior2);
                EXPECT_EQ(t.Rules[i].Kind, kind);
                // Compared exactly, not within a tolerance: the table must estimate from these
                // same samples and priors by the same steps.
                EXPECT_EQ(t.Rules[i].Plugin, rule.Plugin);
                const theory::ErrorCounts wrong =
                    theory::count_errors(rule.Plugin, r.class1, r.class2);
                // Each class's share of errors is weighted by its prior. With weights 0.25 and
                // 0.75, 4 wrong in class 1 and 10 in class 2 give 0.25 * 0.08 + 0.75 * 0.2 = 0.17,
                // where pooling the counts would give 14 / 100 = 0.14.
                EXPECT_NEAR(value_of(t.Estimated[i].Training),
                            pi1 * static_cast<double>(wrong.Class1) / 50 +
                                pi2 * static_cast<double>(wrong.Class2) / 50,
                            1e-15);
                // The rule comes from the estimates, but its error is taken under the true model
                // m.
                const double exact = value_of(theory::exact_error(rule.Plugin, m));
                EXPECT_EQ(value_of(t.Estimated[i].Exact), exact);
                EXPECT_NEAR(value_of(t.Estimated[i].Excess), exact - bayes, 1e-16);
                // No rule beats the Bayes risk, so the excess is at least 0 in theory; the margin
                // leaves room for numerical error in the two exact values.
                EXPECT_GE(value_of(t.Estimated[i].Excess), -2e-12);
            }
        }
    }
}

TEST(LearningTable, EstimatedRowsSayWhyTheyHaveNoFigures) {
    const LearningFixtureRun r = generateRun(theory_test::start_model, 20, 3);
    const std::string missing = "a later page-2 Generate stopped part-way and replaced its samples";
    // In the second row class 2 is complete and class 1 has 5 of its 20 points: one short class is
    // enough to refuse the samples, though 5 points could still be estimated from.
    const struct {
        const char* what;
        std::vector<SamplePoint> class1, class2;
        std::string missingReason;
        std::string reason;
    } rows[] = {
        {"samples no longer held", {}, {}, missing, missing},
        {"fewer samples than the run had",
         {r.class1.begin(), r.class1.begin() + 5},
         r.class2,
         "",
         "the samples held are not those of the last completed Generate"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        const theory::LearningTable t =
            theory::learning_table(r.run, row.class1, row.class2, row.missingReason);
        // The Bayes row needs only the run's counts and model.
        EXPECT_TRUE(t.Bayes.Training.defined());
        EXPECT_TRUE(t.Bayes.Exact.defined());
        for (const theory::LearningRow& estimated : t.Estimated) {
            expectUndefined(estimated, row.reason);
        }
    }
}

TEST(LearningTable, OneSamplePerClassLeavesOnlyTheNearestMean) {
    const LearningFixtureRun r = generateRun(theory_test::start_model, 1, 4);
    const theory::LearningTable t = theory::learning_table(r.run, r.class1, r.class2);
    for (std::size_t i = 0; i < t.Estimated.size(); ++i) {
        SCOPED_TRACE(theory::rule_name(theory::EstimatedRuleKinds[i]));
        if (theory::EstimatedRuleKinds[i] == theory::RuleKind::NearestMean) {
            EXPECT_TRUE(t.Estimated[i].Exact.defined());
            EXPECT_GE(value_of(t.Estimated[i].Excess), -2e-12);
        } else {
            // Both classes have a single point, and the reason names class 1, the first one found
            // short. One point gives a mean but no covariance, which these rules need.
            expectUndefined(t.Estimated[i], "fewer than 2 samples of class 1");
        }
    }
}

TEST(RuleBoundary, IsTheBoundaryOfThePluginModel) {
    const LearningFixtureRun r = generateRun(theory_test::start_model, 30, 5);
    const theory::LearningTable t = theory::learning_table(r.run, r.class1, r.class2);
    // The box has to take in part of each rule's boundary, or the check for a non-empty result
    // below fails.
    const theory::ChartBox box{-1, 2, -1, 2};
    for (const theory::EstimatedRule& rule : t.Rules) {
        SCOPED_TRACE(theory::rule_name(rule.Kind));
        const std::vector<theory::Polyline> lines = theory::rule_boundary(rule, box);
        EXPECT_EQ(lines, theory::boundary_polylines(rule.Plugin,
                                                    theory::boundary_conic(rule.Plugin), box));
        // Between the two classes' means, whatever the rule.
        EXPECT_FALSE(lines.empty());
    }
    // Only the reason is set and Plugin keeps its default values; no line may be drawn from them.
    theory::EstimatedRule missing;
    missing.Undefined = "fewer than 2 samples of class 1";
    EXPECT_TRUE(theory::rule_boundary(missing, box).empty());
}

} // namespace
