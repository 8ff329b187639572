/*
 * Checks how a two-class run is generated: pairs of standard normal values become correlated
 * points, which are classified by two discriminants, plotted, written as text lines and gathered
 * into error counts and a bounding box. The tests that depend on the random stream set the global
 * UniformState first, so their draws are fixed. The main generation test replays the stream
 * through a reference generator and rebuilds every result from it. Because discriminants and plot
 * callback are passed in, the tests can log the call order, force ties or throw at a chosen call.
 */
#include "experiment/two_class.h"
#include "support/reference_random.h"

#include "recog/random.h"
#include "rtl/errors.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace {

// Which standard normal values a run draws.
struct ReferenceNormals : ReferenceRandom {
    double next() { return normal(); }
};

// X is SigmaX * z1 + MeanX, and Y is sqrt(1 - Rho^2) * SigmaY * z2 + (Rho * SigmaY * z1 + MeanY).
// In the first row that is 2 * 0.5 + 1 = 2 and 3 * -1 - 2 = -5. With Rho at 1 or -1 the root is 0,
// so z2 = 7 leaves no trace.
TEST(CorrelatedSample, BuildsTheCorrelatedPair) {
    const struct {
        ClassParams params;
        double z1, z2;
        SamplePoint expected;
    } rows[] = {
        // rho 0: independent coordinates
        {{1, -2, 2, 3, 0}, 0.5, -1, {2, -5}},
        // Y = sqrt(0.75) * 3 * 2 + (0.5 * 3 * 1 - 1)
        {{5, -1, 2, 3, 0.5},
         1,
         2,
         {7, static_cast<double>(std::sqrt(0.75L) * 3 * 2 + (0.5L * 3 * 1 - 1))}},
        // rho 1: y follows x exactly
        {{0, 0, 2, 3, 1}, 1.5, 7, {3, 4.5}},
        {{0, 0, 2, 3, -1}, 1.5, 7, {3, -4.5}},
    };
    for (const auto& row : rows) {
        SamplePoint out;
        correlated_sample(row.params, row.z1, row.z2, out);
        EXPECT_EQ(out, row.expected) << out.X << ", " << out.Y;
    }
}

// 1 - 1.5^2 = -1.25 has no real root. X = 2 * 0.5 + 1 is already stored by then, while Y still
// holds the preset -7, a value that a stray store of 0 could not be mistaken for.
TEST(CorrelatedSample, RhoBeyondOneFailsAfterStoringX) {
    SamplePoint out{-7, -7};
    EXPECT_THROW(correlated_sample({1, 1, 2, 2, 1.5}, 0.5, 0.5, out), rtl::InvalidOp);
    EXPECT_EQ(out.X, 2.0);
    EXPECT_EQ(out.Y, -7.0);
}

// Each term fits a double, but 1e154 * 1e154 + 1.7e308 = 2.7e308 lies above the largest one, about
// 1.8e308.
TEST(CorrelatedSample, CoordinateBeyondTheDoubleRangeOverflows) {
    SamplePoint out;
    EXPECT_THROW(correlated_sample({1.7e308, 0, 1e154, 1, 0}, 1e154, 0, out), rtl::Overflow);
}

TEST(CorrelatedSample, ManySamplesHaveTheClassMomentsAndCorrelation) {
    // The fixed start state makes the sums repeatable, so the statistical tolerances below cannot
    // fail by chance from one run to the next.
    UniformState = 20240601;
    const ClassParams params{5, -1, 2, 3, 0.5};
    const int n = 10000;
    long double sx = 0, sy = 0, sxx = 0, syy = 0, sxy = 0;
    for (int i = 0; i < n; ++i) {
        const double z1 = standard_normal();
        const double z2 = standard_normal();
        SamplePoint p;
        correlated_sample(params, z1, z2, p);
        sx += p.X;
        sy += p.Y;
        sxx += static_cast<long double>(p.X) * p.X;
        syy += static_cast<long double>(p.Y) * p.Y;
        sxy += static_cast<long double>(p.X) * p.Y;
    }
    const long double mx = sx / n;
    const long double my = sy / n;
    // Variance as the mean of the squares less the square of the mean; the covariance below
    // follows the same pattern with products of x and y.
    const long double vx = sxx / n - mx * mx;
    const long double vy = syy / n - my * my;
    const long double cxy = sxy / n - mx * my;
    // Four standard errors: 2 / 100 for the mean of x, 3 / 100 for y; about 1.4 % of the
    // standard deviation; about 0.0075 for the correlation.
    EXPECT_NEAR(static_cast<double>(mx), 5.0, 0.08);
    EXPECT_NEAR(static_cast<double>(my), -1.0, 0.12);
    EXPECT_NEAR(static_cast<double>(std::sqrt(vx)), 2.0, 0.06);
    EXPECT_NEAR(static_cast<double>(std::sqrt(vy)), 3.0, 0.09);
    EXPECT_NEAR(static_cast<double>(cxy / std::sqrt(vx * vy)), 0.5, 0.03);
}

// The separator replaces the point inside each number, while the comma between the numbers stays,
// hence "1,50,-0,25". A value that rounds to zero loses its sign: -0.004 becomes 0.00.
TEST(SampleLine, IsXWithCommaThenYAndCrLf) {
    const struct {
        SamplePoint p;
        const char* separator;
        const char* line;
    } rows[] = {
        {{1.5, -0.25}, ".", "1.50,-0.25\r\n"},
        {{-0.004, 12.345}, ".", "0.00,12.35\r\n"},
        {{1.5, -0.25}, ",", "1,50,-0,25\r\n"},
    };
    for (const auto& row : rows) {
        // The text already present must survive, which shows that the line is appended.
        std::string text = "prev\r\n";
        append_sample_line(text, row.p, row.separator);
        EXPECT_EQ(text, std::string("prev\r\n") + row.line);
    }
}

// Generation with discriminants the test controls: g1 = -x, g2 = x, so a class-1 sample is
// correct when x <= 0 and a class-2 sample when x >= 0; each call is logged.
struct Logged {
    // Held by pointer so that g1, g2 and any copies of them write to one shared log, which is what
    // makes the order of calls between them visible.
    std::vector<std::string>* log;
    const char* name;
    int sign;
    double operator()(const SamplePoint& p) const {
        log->push_back(name);
        return sign * p.X;
    }
};

struct Plotted {
    SampleSeries series;
    SamplePoint point;
};

TEST(GenerateSamples, DrawsInOrderClassifiesAndPlots) {
    const ClassParams p1{0, 0, 1, 1, 0};
    const ClassParams p2{0.25, 10, 2, 1, 0};
    const std::size_t n = 40;
    std::vector<SamplePoint> x1(n), x2(n);
    std::vector<std::string> log;
    std::vector<Plotted> plotted;
    TwoClassRun run;
    // Must equal the state a default-constructed ReferenceNormals starts from; otherwise the two
    // streams differ from the first value on.
    UniformState = 0;
    generate_samples(
        p1, p2, std::span(x1), std::span(x2), Logged{&log, "g1", -1}, Logged{&log, "g2", 1},
        [&](SampleSeries s, const SamplePoint& p) {
            plotted.push_back({s, p});
        },
        run, ".");

    ReferenceNormals ref;
    SampleBox box;
    std::int32_t wrong1 = 0, wrong2 = 0;
    std::string lines1, lines2;
    ASSERT_EQ(plotted.size(), 2 * n);
    for (std::size_t i = 0; i < n; ++i) {
        // Each declarator is evaluated before the next, so the draws run left to right: two values
        // for the class-1 point, then two for the class-2 point.
        const double z1 = ref.next(), z2 = ref.next(), z3 = ref.next(), z4 = ref.next();
        // Class 1 has means 0, deviations 1 and no correlation, so its point is the two draws
        // themselves.
        const SamplePoint s1{z1, z2};
        // Worked out in long double and rounded once, because the points are compared for exact
        // equality.
        const SamplePoint s2{static_cast<double>(2.0L * z3 + 0.25L),
                             static_cast<double>(1.0L * z4 + 10)};
        EXPECT_EQ(x1[i], s1) << i;
        EXPECT_EQ(x2[i], s2) << i;
        box.include(s1, s2);
        const bool ok1 = -s1.X >= s1.X;
        const bool ok2 = s2.X >= -s2.X;
        wrong1 += ok1 ? 0 : 1;
        wrong2 += ok2 ? 0 : 1;
        // Each index plots its class-1 point and then its class-2 point, at positions 2 * i and 2
        // * i + 1.
        EXPECT_EQ(plotted[2 * i].series, ok1 ? SampleSeries::Correct1 : SampleSeries::Wrong1);
        EXPECT_EQ(plotted[2 * i].point, s1);
        EXPECT_EQ(plotted[2 * i + 1].series, ok2 ? SampleSeries::Correct2 : SampleSeries::Wrong2);
        EXPECT_EQ(plotted[2 * i + 1].point, s2);
        append_sample_line(lines1, s1, ".");
        append_sample_line(lines2, s2, ".");
    }
    EXPECT_EQ(UniformState, ref.state) << "4 normal values per index, nothing else";
    EXPECT_EQ(run.ErrorCount1, wrong1);
    EXPECT_EQ(run.ErrorCount2, wrong2);
    // Without at least one error in each class, the Wrong1 and Wrong2 branches would go untested.
    EXPECT_GT(wrong1, 0);
    EXPECT_GT(wrong2, 0);
    EXPECT_EQ(run.Box.MinX, box.MinX);
    EXPECT_EQ(run.Box.MaxX, box.MaxX);
    EXPECT_EQ(run.Box.MinY, box.MinY);
    EXPECT_EQ(run.Box.MaxY, box.MaxY);
    EXPECT_EQ(run.Lines1, lines1);
    EXPECT_EQ(run.Lines2, lines2);
    // Class 1 asks g1 first, class 2 asks g2 first.
    ASSERT_EQ(log.size(), 4 * n);
    for (std::size_t i = 0; i < n; ++i) {
        EXPECT_EQ(log[4 * i], "g1");
        EXPECT_EQ(log[4 * i + 1], "g2");
        EXPECT_EQ(log[4 * i + 2], "g2");
        EXPECT_EQ(log[4 * i + 3], "g1");
    }
}

TEST(GenerateSamples, TiesAreCorrectForBothClasses) {
    std::vector<SamplePoint> x1(25), x2(25);
    TwoClassRun run;
    int correct = 0;
    // One constant serves as both discriminants, so every comparison is a tie and all 25 + 25
    // points must be plotted as correct.
    const auto same = [](const SamplePoint&) {
        return -1.25;
    };
    generate_samples(
        {0, 0, 1, 1, 0}, {3, 3, 1, 1, 0}, std::span(x1), std::span(x2), same, same,
        [&](SampleSeries s, const SamplePoint&) {
            correct += s == SampleSeries::Correct1 || s == SampleSeries::Correct2;
        },
        run, ".");
    EXPECT_EQ(correct, 50);
    EXPECT_EQ(run.ErrorCount1, 0);
    EXPECT_EQ(run.ErrorCount2, 0);
}

TEST(GenerateSamples, NoSamplesKeepTheStartBox) {
    std::vector<SamplePoint> none;
    TwoClassRun run;
    UniformState = 77;
    // Throws when called, so an evaluation without samples would make the test fail.
    const auto g = [](const SamplePoint&) -> double {
        throw rtl::InvalidOp();
    };
    generate_samples(
        {}, {}, std::span(none), std::span(none), g, g, [](SampleSeries, const SamplePoint&) {},
        run, ".");
    EXPECT_EQ(UniformState, 77u);
    // The box starts inverted, with its minimum above its maximum, so that the first point
    // included can set every limit.
    EXPECT_EQ(run.Box.MinX, 1.7e308);
    EXPECT_EQ(run.Box.MaxY, -1.7e308);
    EXPECT_TRUE(run.Lines1.empty());
}

TEST(GenerateSamples, AFailureKeepsWhatWasDoneBeforeIt) {
    std::vector<SamplePoint> x1(5), x2(5);
    TwoClassRun run;
    int calls = 0;
    int plots = 0;
    // Four calls per index: the sixth is g2 for the class-1 sample of index 1, after both
    // samples of index 1 were built.
    const auto g = [&](const SamplePoint&) {
        if (++calls == 6) {
            throw rtl::ZeroDivide();
        }
        return 0.0;
    };
    EXPECT_THROW(generate_samples(
                     {0, 0, 1, 1, 0}, {0, 0, 1, 1, 0}, std::span(x1), std::span(x2), g, g,
                     [&](SampleSeries, const SamplePoint&) { ++plots; }, run, "."),
                 rtl::ZeroDivide);
    // Both plots belong to index 0, which used up calls one to four. The throw in call six comes
    // before the class-1 point of index 1 is plotted or its line added, hence the single line end
    // below.
    EXPECT_EQ(plots, 2);
    // The arrays start out as default points, so a difference means the element was written before
    // the failure.
    EXPECT_NE(x1[1], SamplePoint{});
    EXPECT_NE(x2[1], SamplePoint{});
    EXPECT_EQ(x1[2], SamplePoint{});
    EXPECT_EQ(std::count(run.Lines1.begin(), run.Lines1.end(), '\n'), 1);
}

} // namespace
