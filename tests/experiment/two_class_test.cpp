/*
 * Checks how samples of two correlated normal classes are drawn, classified, plotted and written
 * as memo lines, and that doing this in parts changes nothing. The first tests work out single
 * samples and a short run by hand or from a reference generator; the later ones take the plain
 * loop as the reference for the version in parts. The draws come from the global UniformState, so
 * a test that depends on particular values seeds it right before the run, and comparing it
 * afterwards shows how much was drawn. Several tests let a step fail and check what had been
 * stored by then.
 */
#include "experiment/two_class.h"
#include "support/reference_random.h"

#include "recog/random.h"
#include "rtl/errors.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace {

// Which standard normal values a run draws.
struct ReferenceNormals : ReferenceRandom {
    // Draws from this object's own state, apart from UniformState, so the two can be compared
    // after a run.
    double next() { return normal(); }
};

// z1 gives X and the part of Y that follows X; z2 gives the independent part, weighted by sqrt(1 -
// rho * rho). In the first row X = 0.5 * 2 + 1 = 2 and Y = -1 * 3 - 2 = -5. With rho 1 or -1 that
// weight is 0, so the 7 passed as z2 must leave no trace.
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

TEST(CorrelatedSample, RhoBeyondOneFailsAfterStoringX) {
    // The -7 values are markers: whichever coordinate still holds one was not written.
    SamplePoint out{-7, -7};
    // With rho 1.5 the root would be taken of 1 - 2.25 = -1.25. X needs no root and is already
    // stored as 0.5 * 2 + 1 = 2.
    EXPECT_THROW(correlated_sample({1, 1, 2, 2, 1.5}, 0.5, 0.5, out), rtl::InvalidOp);
    EXPECT_EQ(out.X, 2.0);
    EXPECT_EQ(out.Y, -7.0);
}

TEST(CorrelatedSample, CoordinateBeyondTheDoubleRangeOverflows) {
    SamplePoint out;
    // The product, 1e308, still fits a double, but with the mean of 1.7e308 added the sum is
    // 2.7e308, which does not.
    EXPECT_THROW(correlated_sample({1.7e308, 0, 1e154, 1, 0}, 1e154, 0, out), rtl::Overflow);
}

TEST(CorrelatedSample, ManySamplesHaveTheClassMomentsAndCorrelation) {
    // A fixed seed makes the draws the same in each run, so the statistical bounds below cannot
    // fail by chance.
    UniformState = 20240601;
    const ClassParams params{5, -1, 2, 3, 0.5};
    const int n = 10000;
    long double sx = 0, sy = 0, sxx = 0, syy = 0, sxy = 0;
    for (int i = 0; i < n; ++i) {
        // Two separate statements fix the order of the draws; as arguments of one call they could
        // be evaluated in either order.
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
    // The mean of the squares less the square of the mean: for x about 29 - 25 = 4, the square of
    // the deviation 2.
    const long double vx = sxx / n - mx * mx;
    const long double vy = syy / n - my * my;
    // Expected near rho * 2 * 3 = 3, which divided by the two deviations gives the 0.5 checked
    // below.
    const long double cxy = sxy / n - mx * my;
    // Four standard errors: 2 / 100 for the mean of x, 3 / 100 for y; about 1.4 % of the
    // standard deviation; about 0.0075 for the correlation.
    EXPECT_NEAR(static_cast<double>(mx), 5.0, 0.08);
    EXPECT_NEAR(static_cast<double>(my), -1.0, 0.12);
    EXPECT_NEAR(static_cast<double>(std::sqrt(vx)), 2.0, 0.06);
    EXPECT_NEAR(static_cast<double>(std::sqrt(vy)), 3.0, 0.09);
    EXPECT_NEAR(static_cast<double>(cxy / std::sqrt(vx * vy)), 0.5, 0.03);
}

TEST(SampleLine, IsXWithCommaThenYAndCrLf) {
    // The separator replaces the decimal point only: with "," the line is 1,50,-0,25, and the
    // comma between the coordinates stays. A value that rounds to zero loses its minus sign.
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
        // Text already present shows that the line is appended and nothing before it is changed.
        std::string text = "prev\r\n";
        append_sample_line(text, row.p, row.separator);
        EXPECT_EQ(text, std::string("prev\r\n") + row.line);
    }
}

// Generation with discriminants the test controls: g1 = -x, g2 = x, so a class-1 sample is
// correct when x <= 0 and a class-2 sample when x >= 0; each call is logged.
struct Logged {
    // Not owned, and shared by both functors, so one log shows how their calls interleave.
    std::vector<std::string>* log;
    const char* name;
    int sign;
    double operator()(const SamplePoint& p) const {
        log->push_back(name);
        return sign * p.X;
    }
};

// One call of the plot callback, kept in the order of the calls.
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
    // Must match the state the reference generator below starts from, or no sample will agree.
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
        // The declarators are initialised from left to right, so z1 and z2 belong to class 1, z3
        // and z4 to class 2.
        const double z1 = ref.next(), z2 = ref.next(), z3 = ref.next(), z4 = ref.next();
        // Mean 0, deviation 1 and rho 0 leave the two normal values as they are.
        const SamplePoint s1{z1, z2};
        // Formed in long double and rounded once, as the code under test must do for exact
        // equality.
        const SamplePoint s2{static_cast<double>(2.0L * z3 + 0.25L),
                             static_cast<double>(1.0L * z4 + 10)};
        EXPECT_EQ(x1[i], s1) << i;
        EXPECT_EQ(x2[i], s2) << i;
        box.include(s1, s2);
        // A sample is correct when its own class's discriminant is at least the other's, so a tie
        // counts as correct.
        const bool ok1 = -s1.X >= s1.X;
        const bool ok2 = s2.X >= -s2.X;
        wrong1 += ok1 ? 0 : 1;
        wrong2 += ok2 ? 0 : 1;
        // Each index plots its class 1 sample first, so class 1 sits at the even positions and
        // class 2 at the odd ones.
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
    // Both classes must have errors here, otherwise the paths for wrong samples would go
    // unchecked.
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
    const auto same = [](const SamplePoint&) {
        return -1.25;
    };
    generate_samples(
        {0, 0, 1, 1, 0}, {3, 3, 1, 1, 0}, std::span(x1), std::span(x2), same, same,
        [&](SampleSeries s, const SamplePoint&) {
            // The comparison adds 1 for a correct sample and 0 otherwise; 25 samples per class
            // make 50.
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
    // Throws if asked at all, so the run can only succeed when no discriminant is evaluated. The
    // return type is spelled out because the body returns nothing to deduce it from.
    const auto g = [](const SamplePoint&) -> double {
        throw rtl::InvalidOp();
    };
    generate_samples(
        {}, {}, std::span(none), std::span(none), g, g, [](SampleSeries, const SamplePoint&) {},
        run, ".");
    EXPECT_EQ(UniformState, 77u);
    // The start box is inside out, minimum above maximum, so that the first sample included sets
    // all four bounds.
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
        // Calls 1 to 4 belong to index 0 and call 5 is g1 for the class 1 sample of index 1.
        if (++calls == 6) {
            throw rtl::ZeroDivide();
        }
        return 0.0;
    };
    EXPECT_THROW(generate_samples(
                     {0, 0, 1, 1, 0}, {0, 0, 1, 1, 0}, std::span(x1), std::span(x2), g, g,
                     [&](SampleSeries, const SamplePoint&) { ++plots; }, run, "."),
                 rtl::ZeroDivide);
    // Only the two samples of index 0 were plotted; index 1 failed before its first sample was
    // classified.
    EXPECT_EQ(plots, 2);
    EXPECT_NE(x1[1], SamplePoint{});
    EXPECT_NE(x2[1], SamplePoint{});
    EXPECT_EQ(x1[2], SamplePoint{});
    // The memo line of index 1 is missing although its sample is stored: lines are appended only
    // after the classification.
    EXPECT_EQ(std::count(run.Lines1.begin(), run.Lines1.end(), '\n'), 1);
}

// The bits of a double: -0 and +0 apart.
std::uint64_t bits(double value) {
    return std::bit_cast<std::uint64_t>(value);
}

// Split anywhere and joined in order, boxes give what including every sample in turn gives, the
// sign of a zero bound too (of equal bounds the later wins).
TEST(SampleBox, JoiningTheBoxesOfPartsIsIncludingEverySample) {
    // The samples lie flat, class 1 at even and class 2 at odd positions. The rows mix zeros of
    // both signs, repeated bounds and values equal to the start box's own bounds.
    const std::vector<std::vector<SamplePoint>> sequences = {
        {{0.0, -0.0}, {-0.0, 0.0}, {1, 2}, {-0.0, -0.0}},
        {{3, 1}, {-1, 4}, {-1, 4}, {2, -5}, {0.0, 0.0}, {-0.0, -5}},
        {{1.7e308, -1.7e308}, {-1.7e308, 1.7e308}},
    };
    for (const auto& samples : sequences) {
        // Pairs: (class 1, class 2) of one index.
        const std::size_t pairs = samples.size() / 2;
        SampleBox whole;
        for (std::size_t i = 0; i < pairs; ++i) {
            whole.include(samples[2 * i], samples[2 * i + 1]);
        }
        // The end is included: split 0 leaves the first box empty and split == pairs the second,
        // and joining an empty box must change nothing.
        for (std::size_t split = 0; split <= pairs; ++split) {
            SampleBox first;
            SampleBox second;
            for (std::size_t i = 0; i < pairs; ++i) {
                (i < split ? first : second).include(samples[2 * i], samples[2 * i + 1]);
            }
            // The later part is joined into the earlier one. The other way round, the earlier of
            // two equal bounds would win and a zero could come out with the wrong sign.
            first.include(second);
            EXPECT_EQ(bits(first.MinX), bits(whole.MinX)) << split;
            EXPECT_EQ(bits(first.MaxX), bits(whole.MaxX)) << split;
            EXPECT_EQ(bits(first.MinY), bits(whole.MinY)) << split;
            EXPECT_EQ(bits(first.MaxY), bits(whole.MaxY)) << split;
        }
    }
}

// Everything one run of the samples' loop leaves, for comparing two ways of running it.
struct SampleOutcome {
    // Sizes both classes alike, which is why expectSameBits compares the size of Class1 only.
    explicit SampleOutcome(std::size_t n)
        : Class1(n)
        , Class2(n) {}

    std::vector<SamplePoint> Class1;
    std::vector<SamplePoint> Class2;
    TwoClassRun Run;
    SamplePlots Plots;
    // A copy of UniformState after the run, since the next run overwrites the global.
    std::uint32_t State = 0;
};

// A failing ASSERT leaves only this function; the caller goes on with its next row. The sizes are
// asserted before the loops because the elements of both sides are indexed together.
void expectSameBits(const SampleOutcome& a, const SampleOutcome& b) {
    ASSERT_EQ(a.Class1.size(), b.Class1.size());
    for (std::size_t i = 0; i < a.Class1.size(); ++i) {
        ASSERT_EQ(bits(a.Class1[i].X), bits(b.Class1[i].X)) << i;
        ASSERT_EQ(bits(a.Class1[i].Y), bits(b.Class1[i].Y)) << i;
        ASSERT_EQ(bits(a.Class2[i].X), bits(b.Class2[i].X)) << i;
        ASSERT_EQ(bits(a.Class2[i].Y), bits(b.Class2[i].Y)) << i;
    }
    EXPECT_EQ(bits(a.Run.Box.MinX), bits(b.Run.Box.MinX));
    EXPECT_EQ(bits(a.Run.Box.MaxX), bits(b.Run.Box.MaxX));
    EXPECT_EQ(bits(a.Run.Box.MinY), bits(b.Run.Box.MinY));
    EXPECT_EQ(bits(a.Run.Box.MaxY), bits(b.Run.Box.MaxY));
    EXPECT_EQ(a.Run.ErrorCount1, b.Run.ErrorCount1);
    EXPECT_EQ(a.Run.ErrorCount2, b.Run.ErrorCount2);
    // Plain comparisons inside EXPECT_TRUE, so a difference does not print memo texts of up to
    // 10,000 lines.
    EXPECT_TRUE(a.Run.Lines1 == b.Run.Lines1);
    EXPECT_TRUE(a.Run.Lines2 == b.Run.Lines2);
    for (std::size_t s = 0; s < 4; ++s) {
        const PointList& pa = a.Plots.Series[s];
        const PointList& pb = b.Plots.Series[s];
        ASSERT_EQ(pa.size(), pb.size()) << "series " << s;
        for (std::size_t i = 0; i < pa.size(); ++i) {
            ASSERT_EQ(bits(pa.X[i]), bits(pb.X[i])) << "series " << s << ", " << i;
            ASSERT_EQ(bits(pa.Y[i]), bits(pb.Y[i])) << "series " << s << ", " << i;
        }
    }
    EXPECT_EQ(a.State, b.State);
}

struct PartsRow {
    const char* what;
    ClassParams class1;
    ClassParams class2;
    double prior1;
    double prior2;
    std::size_t n;
};

// The counts include 0, 1 and odd numbers, which do not divide evenly into parts. At 1e16 doubles
// are 2 apart, so a deviation of 1 leaves only a few different x values and the order among equal
// x matters. Around 1e300 each memo number has some 300 digits, so lines are far longer than
// usual.
const PartsRow parts_rows[] = {
    {"start classes, 10,000",
     {0, 0, 0.3162, 0.3162, 0},
     {1, 1, 0.3162, 0.3162, 0},
     0.5,
     0.5,
     10000},
    {"equal classes: every sample a tie", {0, 0, 1, 1, 0}, {0, 0, 1, 1, 0}, 0.5, 0.5, 5000},
    {"correlated, unequal priors", {1, -2, 2, 0.5, 0.8}, {0, 1, 1, 3, -0.6}, 0.2, 0.8, 4099},
    {"just too few for threads", {0, 0, 1, 1, 0}, {1, 1, 1, 1, 0}, 0.5, 0.5, 2047},
    {"one sample", {0, 0, 1, 1, 0}, {1, 1, 1, 1, 0}, 0.5, 0.5, 1},
    {"none", {0, 0, 1, 1, 0}, {1, 1, 1, 1, 0}, 0.5, 0.5, 0},
    {"many equal x, kept in the order plotted",
     {1e16, 0, 1, 1, 0},
     {1e16, 1, 1, 1, 0},
     0.5,
     0.5,
     3000},
    {"far from the origin", {1e15, -3e12, 2, 3, 0.1}, {1e15, -3e12, 3, 2, 0}, 0.4, 0.6, 3000},
    {"huge memo numbers",
     {1e300, -1e300, 1e290, 1e290, 0},
     {-1e300, 1e300, 1e290, 1e290, 0},
     0.5,
     0.5,
     2500},
};

// The parameter is the seed given to UniformState before both runs.
class SamplesInParts : public ::testing::TestWithParam<std::uint32_t> {};

// However the indices are split, the samples, their series' points (in the order a chart keeps
// them), counts, box, memo lines and the uniform source's state are those of the plain loop,
// bit for bit; for fresh seeds too.
TEST_P(SamplesInParts, GiveThePlainLoopsRunBitForBit) {
    for (const PartsRow& row : parts_rows) {
        SCOPED_TRACE(row.what);
        const PreparedDiscriminant g1(row.class1, row.prior1);
        const PreparedDiscriminant g2(row.class2, row.prior2);
        SampleOutcome plain(row.n);
        UniformState = GetParam();
        generate_samples(
            row.class1, row.class2, std::span(plain.Class1), std::span(plain.Class2), g1, g2,
            [&plain](SampleSeries s, const SamplePoint& p) { plain.Plots.add(s, p); }, plain.Run,
            ",");
        // Saved before the run in parts seeds the global again.
        plain.State = UniformState;
        // As a chart series keeps them: in x order, of equal x in the order plotted.
        for (std::size_t s = 0; s < 4; ++s) {
            std::vector<std::pair<double, double>> points;
            PointList& series = plain.Plots.Series[s];
            for (std::size_t i = 0; i < series.size(); ++i) {
                points.emplace_back(series.X[i], series.Y[i]);
            }
            // The plain loop leaves its points in the order plotted, while the run in parts
            // delivers them sorted by x. An unstable sort could swap points of equal x and report
            // a difference that is none.
            std::stable_sort(points.begin(), points.end(),
                             [](const auto& a, const auto& b) { return a.first < b.first; });
            for (std::size_t i = 0; i < points.size(); ++i) {
                series.X[i] = points[i].first;
                series.Y[i] = points[i].second;
            }
        }

        SampleOutcome parts(row.n);
        // The same seed as for the plain run: both must draw the same numbers and leave the same
        // state behind.
        UniformState = GetParam();
        generate_samples_in_parts(row.class1, row.class2, std::span(parts.Class1),
                                  std::span(parts.Class2), g1, g2, parts.Plots, parts.Run, ",");
        parts.State = UniformState;
        expectSameBits(parts, plain);
    }
}

// The last seed is new in each run of the program; when a test fails, GoogleTest prints the
// parameter, so the seed can be added here to repeat the case.
INSTANTIATE_TEST_SUITE_P(Seeds, SamplesInParts,
                         ::testing::Values(0U, 20261215U, 0xFFFFFFFFU,
                                           static_cast<std::uint32_t>(std::random_device{}())));

// A step that fails in any part (here class 1's discriminant overflows at class-2 samples more
// than about 1.9 from the mean, a few indices in) leaves what the plain loop leaves when it
// fails there: the samples, the points plotted, the memo lines and the uniform source's state.
TEST(SamplesInPartsFailure, FailsWhereThePlainLoopFails) {
    // A squared distance d * d is scaled by about 1 / (2 * 1e-308) = 5e307, which passes the
    // double range of about 1.8e308 when d * d exceeds 3.6. Class 1's own samples lie far too
    // close to the mean for that; those of the wide class reach it soon.
    const ClassParams narrow{0, 0, 1e-154, 1e-154, 0};
    const ClassParams wide{0, 0, 1, 1, 0};
    const PreparedDiscriminant g1(narrow, 0.5);
    const PreparedDiscriminant g2(wide, 0.5);
    const std::size_t n = 4000;
    // Filled with a marker, so the comparison also shows that entries behind the failing index
    // were left alone.
    std::vector<SamplePoint> plainX1(n, SamplePoint{-7, -7});
    std::vector<SamplePoint> plainX2(n, SamplePoint{-7, -7});
    SamplePlots plainPlots;
    TwoClassRun plainRun;
    UniformState = 424242U;
    EXPECT_THROW(generate_samples(
                     narrow, wide, std::span(plainX1), std::span(plainX2), g1, g2,
                     [&plainPlots](SampleSeries s, const SamplePoint& p) { plainPlots.add(s, p); },
                     plainRun, "."),
                 rtl::Overflow);
    const std::uint32_t plainState = UniformState;
    std::size_t plotted = 0;
    for (const PointList& series : plainPlots.Series) {
        plotted += series.size();
    }
    // Some points but not all: the failure falls inside the run, so there is partial work to
    // compare.
    ASSERT_GT(plotted, 0U);
    ASSERT_LT(plotted, 2 * n);

    std::vector<SamplePoint> x1(n, SamplePoint{-7, -7});
    std::vector<SamplePoint> x2(n, SamplePoint{-7, -7});
    SamplePlots plots;
    TwoClassRun run;
    UniformState = 424242U;
    EXPECT_THROW(generate_samples_in_parts(narrow, wide, std::span(x1), std::span(x2), g1, g2,
                                           plots, run, "."),
                 rtl::Overflow);
    EXPECT_EQ(UniformState, plainState);
    EXPECT_EQ(x1, plainX1);
    EXPECT_EQ(x2, plainX2);
    // No sorting here, unlike after a full run: when a step fails, the points must be left in the
    // order plotted, as the plain loop leaves them.
    for (std::size_t s = 0; s < plots.Series.size(); ++s) {
        EXPECT_EQ(plots.Series[s].X, plainPlots.Series[s].X) << "series " << s;
        EXPECT_EQ(plots.Series[s].Y, plainPlots.Series[s].Y) << "series " << s;
    }
    EXPECT_EQ(run.Lines1, plainRun.Lines1);
    EXPECT_EQ(run.Lines2, plainRun.Lines2);
}

} // namespace
