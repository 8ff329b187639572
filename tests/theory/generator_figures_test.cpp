/*
 * Checks the figures derived from one run of two sample sets, with or without a histogram of them.
 * The same samples are passed without counts, with their own counts and with the two sets' counts
 * swapped, so the fit is either computed or replaced by a reason. Further cases use values near
 * the limits of a double, an empty run and the state before a run. Undefined figures are told
 * apart by their exact reason.
 */
#include "theory/generator_figures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

namespace {

TEST(GeneratorFigures, BothSetsWithAndWithoutAHistogram) {
    // The seed makes runs repeatable, but std::normal_distribution may give other values in
    // another standard library, so checks must not depend on particular samples.
    std::mt19937_64 engine(11);
    std::normal_distribution<double> normal(0, 1);
    std::vector<double> a(1000), b(1000);
    for (double& x : a) {
        x = normal(engine);
    }
    // Drawing on from the same engine makes b differ from a, which the swapped histogram below
    // relies on.
    for (double& x : b) {
        x = normal(engine);
    }
    const theory::GeneratorRun run{a, b, 0, 1};
    auto g = theory::generator_figures(run, std::nullopt);
    EXPECT_EQ(g.BoxMuller.Sample.Count, 1000);
    EXPECT_EQ(g.Randg.Sample.Count, 1000);
    EXPECT_EQ(g.BoxMuller.Fit.PValue.reason(), "no Histogram of these samples yet");
    // QQ x values depend on the count, mean and standard deviation, not on the samples, so two
    // sets of 1000 share them.
    EXPECT_EQ(g.BoxMuller.Sample.QqX, g.Randg.Sample.QqX);
    // The identity line spans every QQ point of both sets.
    for (const auto* s : {&g.BoxMuller.Sample, &g.Randg.Sample}) {
        EXPECT_LE(g.QqLow.value(), s->Sorted.front());
        EXPECT_LE(g.QqLow.value(), s->QqX.front());
        EXPECT_GE(g.QqHigh.value(), s->Sorted.back());
        EXPECT_GE(g.QqHigh.value(), s->QqX.back());
    }

    // Counted as the program counts: bin floor((v - Min) / Bin) for Min <= v < Max.
    const HistogramRange bins{-2, 2, 0.1};
    // (2 - -2) / 0.1 gives 40 bins; a sample of 0.05 lands in bin floor(2.05 / 0.1) = 20.
    std::vector<double> ca(40, 0.0), cb(40, 0.0);
    for (auto [values, counts] : {std::pair{&a, &ca}, std::pair{&b, &cb}}) {
        for (const double v : *values) {
            // About 4.6% of normal samples lie outside this range, so the counts normally add up
            // to less than 1000.
            if (v >= bins.Min && v < bins.Max) {
                (*counts)[static_cast<std::size_t>(std::floor((v - bins.Min) / bins.Bin))] += 1;
            }
        }
    }
    g = theory::generator_figures(run, theory::HistogramRun{bins, ca, cb});
    // ASSERT ends the test here, before value() is read from an undefined figure.
    ASSERT_TRUE(g.BoxMuller.Fit.PValue.defined()) << g.BoxMuller.Fit.PValue.reason();
    ASSERT_TRUE(g.Randg.Fit.PValue.defined()) << g.Randg.Fit.PValue.reason();
    // The bound is loose on purpose: a sound p-value of truly normal samples falls below it about
    // once in 10,000 draws.
    EXPECT_GT(g.BoxMuller.Fit.PValue.value(), 1e-4);
    // The histogram of the other set's counts does not belong to these samples.
    g = theory::generator_figures(run, theory::HistogramRun{bins, cb, ca});
    EXPECT_EQ(g.BoxMuller.Fit.PValue.reason(), "the histogram was made from other samples");
}

TEST(GeneratorFigures, ExtremeValuesGiveFiguresOrReasonsNeverInfinities) {
    // Adding the two 1.7e308 values already overflows a double, and 5e-324 is the smallest
    // positive one.
    const std::vector<double> a{1e308, -1e308, 0, 5e-324}, b{1.7e308, 1.7e308, -1.7e308, 1};
    const std::vector<double> ca{1, 1, 1, 0}, cb{2, 1, 0, 0};
    // With mean and deviation both 1e308, anything more than about 0.8 deviations above the mean
    // exceeds a double, yet the QQ values must stay finite.
    for (const double stddev : {1e-300, 1e308, -5e-324}) {
        const auto g = theory::generator_figures(
            {a, b, 1e308, stddev}, theory::HistogramRun{{-1e308, 1.7e308, 0.7e308}, ca, cb});
        for (const auto* set : {&g.BoxMuller, &g.Randg}) {
            const auto& s = set->Sample;
            for (const auto* f :
                 {&s.Mean, &s.StandardDeviation, &s.Skewness, &s.ExcessKurtosis, &s.Minimum,
                  &s.Maximum, &s.Ks.D, &s.Ks.PValue, &set->Fit.Statistic, &set->Fit.PValue}) {
                // Either outcome passes, a reason or a finite number; the short circuit keeps
                // value() away from undefined figures.
                EXPECT_TRUE(!f->defined() || std::isfinite(f->value())) << f->reason();
            }
            for (const double q : s.QqX) {
                EXPECT_TRUE(std::isfinite(q));
            }
        }
        EXPECT_TRUE(g.QqLow.defined());
        EXPECT_TRUE(g.QqHigh.defined());
    }
}

TEST(GeneratorFigures, BeforeAnyGenerateAndAfterCountZero) {
    const auto before = theory::generator_figures_before_generate();
    EXPECT_EQ(before.BoxMuller.Sample.Mean.reason(), "no page-1 Generate yet");
    EXPECT_EQ(before.Randg.Fit.Statistic.reason(), "no page-1 Generate yet");
    EXPECT_EQ(before.QqLow.reason(), "no page-1 Generate yet");
    // A run with no samples is a different state from no run at all, and its figures must say so.
    const auto empty = theory::generator_figures({{}, {}, 0, 1}, std::nullopt);
    EXPECT_EQ(empty.BoxMuller.Sample.Mean.reason(), "Count 0");
    EXPECT_EQ(empty.QqHigh.reason(), "Count 0");
}

} // namespace
