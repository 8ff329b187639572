// The learning curves' own random numbers: the same seed and stream give the same numbers on
// every run, neighbouring streams are unrelated, uniform values lie strictly inside (0, 1), the
// variates have their distributions' moments, and so do the training statistics drawn from their
// exact distribution.
#include "learning/stream_random.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace {

using theory::StreamGenerator;

// Running moments of a sequence, in long double.
struct Moments {
    long double n = 0, sum = 0, sum2 = 0, sum4c = 0;
    std::vector<double> values;

    void add(double v) {
        ++n;
        sum += v;
        sum2 += static_cast<long double>(v) * v;
        values.push_back(v);
    }
    double mean() const { return static_cast<double>(sum / n); }
    double variance() const {
        const long double m = sum / n;
        return static_cast<double>((sum2 - n * m * m) / (n - 1));
    }
    // The fourth central moment, for the standard error of the variance.
    double fourth() const {
        const long double m = sum / n;
        long double s = 0;
        for (const double v : values) {
            const long double d = v - m;
            s += d * d * d * d;
        }
        return static_cast<double>(s / n);
    }
};

// |estimate - expected| within 4 standard errors.
void expectWithin4Se(double estimate, double expected, double standardError, const char* what) {
    EXPECT_LE(std::fabs(estimate - expected), 4 * standardError)
        << what << ": " << estimate << " against " << expected << " (SE " << standardError << ")";
}

TEST(StreamGenerator, TheSameSeedAndStreamGiveTheSameNumbers) {
    StreamGenerator a(7, 12), b(7, 12);
    for (int i = 0; i < 1000; ++i) {
        ASSERT_EQ(a.next(), b.next()) << i;
    }
    // Seed 1, stream 0: the state from splitmix64 started at splitmix64(1) ^ splitmix64(stream ^
    // 0x5851f42d4c957f2d), then xoshiro256**, as the authors' published C code computes them. A
    // change of the algorithm would change every curve a seed stands for.
    StreamGenerator pinned(1, 0);
    const std::uint64_t first[3] = {pinned.next(), pinned.next(), pinned.next()};
    EXPECT_EQ(first[0], 0xc0c340b6b36212d6ULL);
    EXPECT_EQ(first[1], 0x7bba9620f8fa46f8ULL);
    EXPECT_EQ(first[2], 0x1d257a0bf5745d2eULL);
}

TEST(StreamGenerator, NeighbouringSeedsAndStreamsStartApart) {
    // The first number of 64 x 64 neighbouring (seed, stream) pairs: all different, and about
    // half of the bits of neighbours differ.
    std::set<std::uint64_t> seen;
    for (std::uint32_t seed = 0; seed < 64; ++seed) {
        for (std::uint64_t stream = 0; stream < 64; ++stream) {
            seen.insert(StreamGenerator(seed, stream).next());
        }
    }
    EXPECT_EQ(seen.size(), 64U * 64U);
    long double bits = 0;
    const int pairs = 1000;
    for (int i = 0; i < pairs; ++i) {
        const auto stream = static_cast<std::uint64_t>(i);
        bits += __builtin_popcountll(StreamGenerator(3, stream).next() ^
                                     StreamGenerator(3, stream + 1).next());
        bits += __builtin_popcountll(StreamGenerator(static_cast<std::uint32_t>(i), 5).next() ^
                                     StreamGenerator(static_cast<std::uint32_t>(i + 1), 5).next());
    }
    // 2000 differences of 64 bits, each bit differing with probability 1/2: mean 32, SE 0.08.
    expectWithin4Se(static_cast<double>(bits / (2 * pairs)), 32, std::sqrt(16.0 / (2 * pairs)),
                    "differing bits");
}

// The outputs at both ends and around the middle. The top 52 bits k give (k + 1/2) 2^-52;
// the 12 bits below them do not count.
TEST(StreamGenerator, UniformValuesOfTheExtremeOutputsLieStrictlyInside) {
    constexpr std::uint64_t top = ~std::uint64_t{0};
    constexpr std::uint64_t half = std::uint64_t{1} << 63;
    const struct {
        std::uint64_t bits;
        double expected;
    } rows[] = {
        {0, 0x1p-53},
        {0xfff, 0x1p-53},
        {0x1000, 3 * 0x1p-53},
        {half - 1, 0.5 - 0x1p-53},
        {half, 0.5 + 0x1p-53},
        {top - 0x1000, 1 - 3 * 0x1p-53},
        {top - 0xfff, 1 - 0x1p-53},
        {top, 1 - 0x1p-53},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(::testing::Message() << std::hex << row.bits);
        const double u = StreamGenerator::uniform_of(row.bits);
        EXPECT_EQ(u, row.expected);
        EXPECT_GT(u, 0);
        EXPECT_LT(u, 1);
    }
    EXPECT_EQ(StreamGenerator::uniform_of(top), std::nextafter(1.0, 0.0));
    // Symmetric about 1/2: the complement of every output gives 1 - u exactly.
    StreamGenerator random(17, 3);
    for (int i = 0; i < 100000; ++i) {
        const std::uint64_t bits = random.next();
        ASSERT_EQ(StreamGenerator::uniform_of(~bits), 1 - StreamGenerator::uniform_of(bits))
            << std::hex << bits;
    }
}

TEST(StreamGenerator, UniformAndNormalVariatesHaveTheirMoments) {
    StreamGenerator random(2024, 1);
    Moments u, z;
    const int count = 200000;
    for (int i = 0; i < count; ++i) {
        const double v = random.uniform();
        ASSERT_GT(v, 0);
        ASSERT_LT(v, 1);
        u.add(v);
        z.add(random.normal());
    }
    expectWithin4Se(u.mean(), 0.5, std::sqrt(1.0 / 12 / count), "uniform mean");
    expectWithin4Se(u.variance(), 1.0 / 12, std::sqrt((1.0 / 80 - 1.0 / 144) / count),
                    "uniform variance");
    expectWithin4Se(z.mean(), 0, std::sqrt(1.0 / count), "normal mean");
    expectWithin4Se(z.variance(), 1, std::sqrt(2.0 / count), "normal variance");
    // The fourth moment 3 has standard error sqrt((105 - 9) / count).
    expectWithin4Se(z.fourth(), 3, std::sqrt(96.0 / count), "normal fourth moment");
}

TEST(StreamGenerator, GammaVariatesHaveMeanAndVarianceShape) {
    // Shapes below 1 (boosted), at 1, small, and large (a chi-square of 10,000 degrees of
    // freedom is Gamma(5000)); a shape of 0 gives 0.
    for (const double shape : {0.5, 1.0, 2.5, 50.0, 5000.0}) {
        SCOPED_TRACE(shape);
        StreamGenerator random(99, static_cast<std::uint64_t>(shape * 10));
        Moments g;
        const int count = 100000;
        for (int i = 0; i < count; ++i) {
            const double v = random.gamma(shape);
            ASSERT_GT(v, 0);
            g.add(v);
        }
        expectWithin4Se(g.mean(), shape, std::sqrt(shape / count), "mean");
        // Var of the sample variance ~ (mu4 - sigma^4) / n, mu4 = 3k^2 + 6k for Gamma(k).
        expectWithin4Se(g.variance(), shape, std::sqrt((2 * shape * shape + 6 * shape) / count),
                        "variance");
    }
    StreamGenerator random(1, 1);
    EXPECT_EQ(random.gamma(0), 0);
    EXPECT_EQ(random.chi_square(0), 0);
}

// The sample mean and covariance of n points of a correlated class, drawn from their exact
// distribution, against their exact moments: E m = mu, Var m_x = sx^2 / n, E S = Sigma,
// Var S_xx = 2 sx^4 / (n - 1), Var S_xy = (sx^2 sy^2 + sxy^2) / (n - 1), Var S_yy = 2 sy^4 / (n -
// 1).
class DrawEstimateTest : public ::testing::TestWithParam<std::int64_t> {};

TEST_P(DrawEstimateTest, HasTheExactMomentsOfTheSampleMeanAndCovariance) {
    const std::int64_t size = GetParam();
    const ClassParams c{1.5, -2, 0.8, 1.7, -0.6};
    const double sxx = c.SigmaX * c.SigmaX, syy = c.SigmaY * c.SigmaY;
    const double sxy = c.Rho * c.SigmaX * c.SigmaY;
    const auto n = static_cast<double>(size);
    const int draws = 20000;
    StreamGenerator random(5, static_cast<std::uint64_t>(size));
    Moments mx, my, vxx, vxy, vyy;
    for (int i = 0; i < draws; ++i) {
        const theory::ClassEstimate e = theory::draw_estimate(random, c, size);
        ASSERT_EQ(e.Count, size);
        mx.add(static_cast<double>(e.MeanX));
        my.add(static_cast<double>(e.MeanY));
        vxx.add(static_cast<double>(e.Sxx));
        vxy.add(static_cast<double>(e.Sxy));
        vyy.add(static_cast<double>(e.Syy));
    }
    expectWithin4Se(mx.mean(), c.MeanX, std::sqrt(sxx / n / draws), "mean x");
    expectWithin4Se(my.mean(), c.MeanY, std::sqrt(syy / n / draws), "mean y");
    // The variance of a normal sample's variance: 2 s^4 / (draws - 1).
    expectWithin4Se(mx.variance(), sxx / n, sxx / n * std::sqrt(2.0 / draws), "Var mean x");
    expectWithin4Se(my.variance(), syy / n, syy / n * std::sqrt(2.0 / draws), "Var mean y");
    const double dof = n - 1;
    const double varSxx = 2 * sxx * sxx / dof, varSyy = 2 * syy * syy / dof;
    const double varSxy = (sxx * syy + sxy * sxy) / dof;
    expectWithin4Se(vxx.mean(), sxx, std::sqrt(varSxx / draws), "E Sxx");
    expectWithin4Se(vxy.mean(), sxy, std::sqrt(varSxy / draws), "E Sxy");
    expectWithin4Se(vyy.mean(), syy, std::sqrt(varSyy / draws), "E Syy");
    // The spread of S from its sample fourth moment (S is far from normal at small n).
    expectWithin4Se(vxx.variance(), varSxx, std::sqrt((vxx.fourth() - varSxx * varSxx) / draws),
                    "Var Sxx");
    expectWithin4Se(vxy.variance(), varSxy, std::sqrt((vxy.fourth() - varSxy * varSxy) / draws),
                    "Var Sxy");
    expectWithin4Se(vyy.variance(), varSyy, std::sqrt((vyy.fourth() - varSyy * varSyy) / draws),
                    "Var Syy");
}

INSTANTIATE_TEST_SUITE_P(Sizes, DrawEstimateTest, ::testing::Values(3, 12, 500),
                         [](const ::testing::TestParamInfo<std::int64_t>& row) {
                             return "n" + std::to_string(row.param);
                         });

TEST(DrawEstimate, OneSampleHasAMeanAndNoCovariance) {
    StreamGenerator random(1, 2);
    const theory::ClassEstimate e = theory::draw_estimate(random, {3, 4, 1, 1, 0}, 1);
    EXPECT_EQ(e.Count, 1);
    EXPECT_TRUE(std::isfinite(static_cast<double>(e.MeanX)));
    EXPECT_EQ(e.Sxx, 0);
    EXPECT_EQ(e.Syy, 0);
}

} // namespace
