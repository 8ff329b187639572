// Learning curves: the training sizes, the quantiles of the band, that a seed gives the same
// curves whatever the threads, that drawing the statistics matches drawing the points, that the
// curves stay above the Bayes risk and reach it, and that a cancelled computation stops early and
// leaves no thread behind.
#include "learning/learning_curves.h"

#include "learning/stream_random.h"
#include "point_draws.h"
#include "support/threads.h"
#include "theory/theory_helpers.h"
#include "theory/two_class_figures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>
#include <vector>

namespace {

using theory::CurveSettings;
using theory::LearningCurves;
using theory::RuleKind;
using theory::TwoClassModel;
using theory_test::start_model;

// A quick computation: three sizes, 20 repetitions.
CurveSettings smallSettings(std::uint32_t seed,
                            std::vector<RuleKind> rules = {RuleKind::Quadratic, RuleKind::Linear}) {
    CurveSettings s;
    s.Seed = seed;
    s.Repetitions = 20;
    s.Sizes = {3, 10, 100};
    s.Rules = std::move(rules);
    return s;
}

// Bit for bit, NaN equal to NaN.
bool sameValues(const std::vector<double>& a, const std::vector<double>& b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (!(a[i] == b[i]) && !(std::isnan(a[i]) && std::isnan(b[i]))) {
            return false;
        }
    }
    return true;
}

void expectSameCurve(const theory::RuleCurve& a, const theory::RuleCurve& b) {
    EXPECT_EQ(a.Rule, b.Rule);
    EXPECT_TRUE(sameValues(a.Mean, b.Mean));
    EXPECT_TRUE(sameValues(a.P10, b.P10));
    EXPECT_TRUE(sameValues(a.P90, b.P90));
    EXPECT_EQ(a.Missing, b.Missing);
}

TEST(TrainingSizes, TwentyFromThreeToTenThousandEvenlyInLogN) {
    const std::vector<std::int64_t> sizes = theory::default_training_sizes();
    ASSERT_EQ(sizes.size(), 20U);
    EXPECT_EQ(sizes.front(), 3);
    EXPECT_EQ(sizes.back(), 10000);
    for (std::size_t i = 1; i < sizes.size(); ++i) {
        const double ratio = static_cast<double>(sizes[i]) / static_cast<double>(sizes[i - 1]);
        // (10000 / 3)^(1/19) = 1.533, less exactly where rounding to whole numbers bites.
        EXPECT_GT(ratio, 1.3) << sizes[i];
        EXPECT_LT(ratio, 1.7) << sizes[i];
    }
}

TEST(SortedQuantile, InterpolatesBetweenOrderStatistics) {
    const std::vector<double> five = {1, 2, 3, 4, 5};
    const struct {
        std::vector<double> values;
        double p;
        double want;
    } rows[] = {
        {five, 0.1, 1.4}, {five, 0.9, 4.6}, {five, 0, 1},       {five, 1, 5},
        {five, 0.5, 3},   {{7}, 0.1, 7},    {{2, 4}, 0.9, 3.8},
    };
    for (const auto& row : rows) {
        EXPECT_DOUBLE_EQ(theory::sorted_quantile(row.values, row.p), row.want) << row.p;
    }
    EXPECT_TRUE(std::isnan(theory::sorted_quantile({}, 0.5)));
}

TEST(LearningCurves, TheSameSeedGivesTheSameCurvesOnAnyNumberOfThreads) {
    CurveSettings settings = smallSettings(77);
    settings.Threads = 1;
    const LearningCurves one = theory::learning_curves(start_model, settings);
    ASSERT_EQ(one.Undefined, "");
    ASSERT_FALSE(one.Cancelled);
    ASSERT_EQ(one.Curves.size(), 2U);
    for (const int threads : {1, 2, 3, 8}) {
        SCOPED_TRACE(threads);
        settings.Threads = threads;
        const LearningCurves again = theory::learning_curves(start_model, settings);
        ASSERT_EQ(again.Curves.size(), one.Curves.size());
        for (std::size_t r = 0; r < one.Curves.size(); ++r) {
            expectSameCurve(again.Curves[r], one.Curves[r]);
        }
        EXPECT_EQ(again.Sizes, one.Sizes);
        EXPECT_EQ(again.Seed, 77U);
        EXPECT_EQ(again.Repetitions, 20);
    }
    // Another seed, other curves.
    settings.Seed = 78;
    const LearningCurves other = theory::learning_curves(start_model, settings);
    EXPECT_FALSE(sameValues(other.Curves[0].Mean, one.Curves[0].Mean));
}

TEST(LearningCurves, ARulesCurveDoesNotDependOnTheOtherRulesChosen) {
    // Every rule of a repetition learns from the same training set, drawn before any rule.
    const LearningCurves both = theory::learning_curves(start_model, smallSettings(5));
    const LearningCurves linear =
        theory::learning_curves(start_model, smallSettings(5, {RuleKind::Linear}));
    const LearningCurves all = theory::learning_curves(
        start_model, smallSettings(5, {RuleKind::NaiveBayes, RuleKind::NearestMean,
                                       RuleKind::Linear, RuleKind::Quadratic}));
    ASSERT_EQ(all.Curves.size(), 4U);
    expectSameCurve(linear.Curves[0], both.Curves[1]);
    expectSameCurve(all.Curves[2], both.Curves[1]);
    expectSameCurve(all.Curves[3], both.Curves[0]);
}

TEST(LearningCurves, StayAboveTheBayesRiskAndReachIt) {
    const TwoClassModel models[] = {
        start_model,
        {{0, 0, 1, 0.5, 0.2}, {0.5, 0, 0.5, 1, -0.1}, 0.3, 0.7},
        {{0, 0, 0.3, 0.3, 0}, {0.5, 0.5, 1, 1, 0}, 0.5, 0.5},
    };
    for (const TwoClassModel& m : models) {
        CurveSettings settings = smallSettings(9, {RuleKind::Quadratic, RuleKind::Linear,
                                                   RuleKind::NearestMean, RuleKind::NaiveBayes});
        settings.Sizes = {3, 30, 3000};
        const LearningCurves c = theory::learning_curves(m, settings);
        const double bayes = theory_test::value_of(c.BayesRisk);
        EXPECT_EQ(bayes,
                  theory_test::value_of(theory::two_class_figures({m, 0, 0, 0}).BayesRisk.Exact));
        for (const theory::RuleCurve& curve : c.Curves) {
            SCOPED_TRACE(theory::rule_name(curve.Rule));
            for (std::size_t s = 0; s < c.Sizes.size(); ++s) {
                EXPECT_EQ(curve.Missing[s], 0);
                EXPECT_GE(curve.P10[s] - bayes, -2e-12) << c.Sizes[s];
                EXPECT_LE(curve.P10[s], curve.P90[s]);
                EXPECT_GE(curve.Mean[s], curve.P10[s] - 1e-15);
                EXPECT_LE(curve.Mean[s], 1);
            }
        }
        // The quadratic rule is right for every model: from 3000 samples per class it is
        // within a few percent of the Bayes risk, and far nearer than from 3.
        const theory::RuleCurve& quadratic = c.Curves[0];
        EXPECT_LT(quadratic.Mean[2] - bayes, 0.03 * bayes);
        EXPECT_GT(quadratic.Mean[0] - bayes, 10 * (quadratic.Mean[2] - bayes));
    }
}

// The training statistics drawn from their exact distribution give the same rules as the points
// drawn one by one: over 600 training sets of 4 points per class drawn each way, the mean exact
// error agrees within 4 standard errors of the difference, and so does the share of exact errors
// above the median of both together (which a difference in spread or skew would move).
TEST(LearningCurves, DrawingTheStatisticsMatchesDrawingThePoints) {
    const TwoClassModel truth{{0, 0, 1, 0.6, 0.4}, {0.9, 0.4, 0.7, 1.2, -0.3}, 0.4, 0.6};
    constexpr int sets = 600;
    constexpr std::int64_t n = 4;
    for (const RuleKind kind : {RuleKind::Quadratic, RuleKind::NearestMean}) {
        SCOPED_TRACE(theory::rule_name(kind));
        std::vector<double> errors[2];
        for (int way = 0; way < 2; ++way) {
            // Way 0 draws the statistics, as the curves do; way 1 draws the points and takes
            // their statistics as the learning table takes a sample's.
            const auto draw = [way](theory::StreamGenerator& random, const ClassParams& c,
                                    std::int64_t size) {
                return way == 0
                           ? theory::draw_estimate(random, c, size)
                           : theory::estimate_class(learning_test::draw_points(random, c, size));
            };
            for (int i = 0; i < sets; ++i) {
                theory::StreamGenerator random(static_cast<std::uint32_t>(41 + way),
                                               static_cast<std::uint64_t>(i));
                const theory::ClassEstimate e1 = draw(random, truth.Class1, n);
                const theory::ClassEstimate e2 = draw(random, truth.Class2, n);
                const theory::EstimatedRule rule =
                    theory::estimated_rule(kind, e1, e2, truth.Prior1, truth.Prior2);
                ASSERT_TRUE(rule.defined()) << rule.Undefined;
                errors[way].push_back(
                    theory_test::value_of(theory::exact_error(rule.Plugin, truth)));
            }
        }
        double mean[2], variance[2];
        for (int way = 0; way < 2; ++way) {
            long double sum = 0, sum2 = 0;
            for (const double e : errors[way]) {
                sum += e;
                sum2 += static_cast<long double>(e) * e;
            }
            mean[way] = static_cast<double>(sum / sets);
            variance[way] = static_cast<double>((sum2 - sum * sum / sets) / (sets - 1));
        }
        const double se = std::sqrt((variance[0] + variance[1]) / sets);
        EXPECT_LE(std::fabs(mean[0] - mean[1]), 4 * se) << mean[0] << " against " << mean[1];

        std::vector<double> both = errors[0];
        both.insert(both.end(), errors[1].begin(), errors[1].end());
        std::sort(both.begin(), both.end());
        const double median = theory::sorted_quantile(both, 0.5);
        double above[2];
        for (int way = 0; way < 2; ++way) {
            above[way] = static_cast<double>(std::count_if(errors[way].begin(), errors[way].end(),
                                                           [&](double e) { return e > median; })) /
                         sets;
        }
        EXPECT_LE(std::fabs(above[0] - above[1]), 4 * std::sqrt(0.5 / sets))
            << above[0] << " against " << above[1];
    }
}

TEST(LearningCurves, ARuleThatDoesNotExistIsLeftOutAndCounted) {
    // Two samples per class: every covariance estimate is singular, the means are not.
    CurveSettings settings = smallSettings(3, {RuleKind::Quadratic, RuleKind::NearestMean});
    settings.Sizes = {2, 5};
    const LearningCurves c = theory::learning_curves(start_model, settings);
    ASSERT_EQ(c.Curves.size(), 2U);
    EXPECT_EQ(c.Curves[0].Missing, (std::vector<int>{20, 0}));
    EXPECT_TRUE(std::isnan(c.Curves[0].Mean[0]));
    EXPECT_TRUE(std::isnan(c.Curves[0].P90[0]));
    EXPECT_TRUE(std::isfinite(c.Curves[0].Mean[1]));
    EXPECT_EQ(c.Curves[1].Missing, (std::vector<int>{0, 0}));
    EXPECT_TRUE(std::isfinite(c.Curves[1].Mean[0]));
}

TEST(LearningCurves, SayWhyThereAreNone) {
    const TwoClassModel singular{{0, 0, 1, 1, 1}, {1, 1, 1, 1, 0}, 0.5, 0.5};
    CurveSettings noRepetitions = smallSettings(1);
    noRepetitions.Repetitions = 0;
    CurveSettings noRule = smallSettings(1, {});
    CurveSettings badSize = smallSettings(1);
    badSize.Sizes = {3, 0};
    const struct {
        TwoClassModel model;
        CurveSettings settings;
        std::string reason;
    } rows[] = {
        {{}, smallSettings(1), "no page-2 Generate has completed yet"},
        {singular, smallSettings(1),
         "class 1 has |\u03c1| = 1 (its covariance matrix is singular)"},
        {start_model, noRepetitions, "at least 1 repetition is needed"},
        {start_model, noRule, "no rule chosen"},
        {start_model, badSize, "a training size is out of range"},
    };
    for (const auto& row : rows) {
        const LearningCurves c = theory::learning_curves(row.model, row.settings);
        EXPECT_EQ(c.Undefined, row.reason);
        EXPECT_TRUE(c.Curves.empty());
        EXPECT_EQ(c.BayesRisk.reason(), row.reason);
    }
}

TEST(LearningCurves, ACancelledComputationStopsEarlyAndLeavesNoThread) {
    const int before = support::runningThreads();
    CurveSettings settings;
    settings.Repetitions = 10000; // minutes of work
    settings.Threads = 3;
    theory::CurveProgress progress;
    LearningCurves result;
    {
        std::jthread computation([&](std::stop_token stop) {
            result = theory::learning_curves(start_model, settings, stop, &progress);
        });
        while (progress.Done.load() < 5) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        EXPECT_GE(support::runningThreads(), before + 3) << "the computation and two helpers";
    } // requests the stop and joins
    EXPECT_TRUE(result.Cancelled);
    // Not one size had all its 10,000 repetitions: no size, and curves without entries.
    EXPECT_TRUE(result.Sizes.empty());
    ASSERT_EQ(result.Curves.size(), settings.Rules.size());
    for (const theory::RuleCurve& curve : result.Curves) {
        EXPECT_TRUE(curve.Mean.empty());
        EXPECT_TRUE(curve.P90.empty());
    }
    EXPECT_LT(progress.Done.load(),
              static_cast<int>(settings.Sizes.size()) * settings.Repetitions / 2);
    EXPECT_EQ(support::runningThreads(), before);
}

// A computation stopped part-way keeps the sizes it finished, the first ones, with the curves an
// uncancelled computation of those sizes gives, whatever the number of threads.
TEST(LearningCurves, ACancelledComputationKeepsTheSizesItFinished) {
    CurveSettings settings;
    settings.Seed = 31;
    settings.Repetitions = 400;
    for (const int threads : {1, 2, 3}) {
        SCOPED_TRACE(threads);
        settings.Threads = threads;
        theory::CurveProgress progress;
        LearningCurves result;
        {
            std::jthread computation([&](std::stop_token stop) {
                result = theory::learning_curves(start_model, settings, stop, &progress);
            });
            // Stopped in the middle of the third size.
            while (progress.Done.load() < 2 * settings.Repetitions + settings.Repetitions / 2) {
                std::this_thread::sleep_for(std::chrono::microseconds(200));
            }
        }
        ASSERT_TRUE(result.Cancelled);
        ASSERT_EQ(result.Undefined, "");
        const auto finished = static_cast<std::size_t>(progress.Done.load() / settings.Repetitions);
        ASSERT_GE(finished, 2U);
        ASSERT_LT(finished, settings.Sizes.size());
        EXPECT_EQ(result.Sizes,
                  std::vector<std::int64_t>(settings.Sizes.begin(),
                                            settings.Sizes.begin() +
                                                static_cast<std::ptrdiff_t>(finished)));
        EXPECT_TRUE(result.BayesRisk.defined());

        CurveSettings first = settings;
        first.Sizes = result.Sizes;
        first.Threads = 1;
        const LearningCurves whole = theory::learning_curves(start_model, first);
        ASSERT_FALSE(whole.Cancelled);
        ASSERT_EQ(result.Curves.size(), whole.Curves.size());
        for (std::size_t r = 0; r < whole.Curves.size(); ++r) {
            expectSameCurve(result.Curves[r], whole.Curves[r]);
        }
    }
}

} // namespace
