#include "recog/random.h"
#include "rtl/errors.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {

// Being odd, it has an inverse modulo 2^32, on which state_before depends.
constexpr std::uint32_t multiplier = 134775813U;

// The inverse of the multiplier modulo 2^32, by Newton's iteration: each step doubles the
// number of correct low bits, and an odd a is its own inverse modulo 8.
constexpr std::uint32_t inverse_multiplier() {
    std::uint32_t x = multiplier;
    // From 3 correct bits the steps reach 6, 12, 24, 48 and 96, so all 32 are right by the fourth.
    // The unsigned products wrap, which is the reduction modulo 2^32.
    for (int i = 0; i < 5; ++i) {
        x *= 2U - multiplier * x;
    }
    return x;
}
static_assert(multiplier * inverse_multiplier() == 1U);

// The state whose successor is `next`, so that setting it makes `next` the coming draw.
constexpr std::uint32_t state_before(std::uint32_t next) {
    // Undoes next = state * multiplier + 1. For next = 0 the subtraction wraps to 0xFFFFFFFF,
    // which is correct modulo 2^32, and state_before(1) is 0.
    return (next - 1U) * inverse_multiplier();
}

// Maps a state to a draw in [0, 1). Scaling by a power of two is exact, so results can be compared
// with EXPECT_EQ.
constexpr long double draw_of(std::uint32_t state) {
    return static_cast<long double>(state) * 0x1p-32L;
}

// Restores UniformState after each test: it is process-wide.
class Generators : public ::testing::Test {
protected:
    void SetUp() override { saved_ = UniformState; }
    void TearDown() override { UniformState = saved_; }

private:
    std::uint32_t saved_ = 0;
};

TEST_F(Generators, UniformDrawsFollowTheCongruence) {
    UniformState = 0;
    const struct {
        std::uint32_t state;
        long double draw;
    } from_zero[] = {
        {1U, 0x1p-32L},
        {134775814U, 134775814.0L * 0x1p-32L},
        {3698175007U, 3698175007.0L * 0x1p-32L},
    };
    for (const auto& row : from_zero) {
        EXPECT_EQ(UniformRandom(), row.draw);
        EXPECT_EQ(UniformState, row.state);
    }

    UniformState = state_before(0xFFFFFFFFU);
    EXPECT_EQ(UniformRandom(), 1.0L - 0x1p-32L); // the largest draw
    UniformState = 0xFFFFFFFFU;
    // The state 2^32 - 1 acts as -1, so its successor is 1 - 134775813, which is 4160191484 modulo
    // 2^32.
    EXPECT_EQ(UniformRandom(), draw_of(0U - multiplier + 1U)); // wraps modulo 2^32
}

TEST_F(Generators, SeedIsMillisecondsSinceMidnight) {
    // For 12:34:56.789 the sum is 43200000 + 2040000 + 56000 + 789 = 45296789. The last row is the
    // largest seed, one less than the milliseconds in a day.
    const struct {
        int hour, minute, second, millisecond;
        std::uint32_t seed;
    } rows[] = {
        {0, 0, 0, 0, 0U},
        {0, 0, 0, 1, 1U},
        {0, 0, 1, 0, 1000U},
        {0, 1, 0, 0, 60000U},
        {1, 0, 0, 0, 3600000U},
        {12, 34, 56, 789, 45296789U},
        {23, 59, 59, 999, 86399999U},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(SeedForTimeOfDay(row.hour, row.minute, row.second, row.millisecond), row.seed)
            << row.hour << ':' << row.minute << ':' << row.second << '.' << row.millisecond;
    }
}

TEST_F(Generators, SeedFromClockReadsTheUtcTimeOfDay) {
    constexpr std::int64_t day_ms = 86400000;
    // The system clock counts from a midnight in UTC, so the remainder modulo one day is the UTC
    // time of day.
    const auto clock_ms = [] {
        const auto since_epoch = std::chrono::duration_cast<std::chrono::milliseconds>(
            std::chrono::system_clock::now().time_since_epoch());
        return since_epoch.count() % day_ms;
    };
    const std::int64_t before = clock_ms();
    SeedFromClock();
    const std::int64_t after = clock_ms();

    const auto seed = static_cast<std::int64_t>(UniformState);
    EXPECT_LE(seed, day_ms - 1);
    // Circular distances, in case midnight passes during the test.
    const auto distance = [&](std::int64_t a, std::int64_t b) {
        // Adding day_ms keeps the left side of % from going negative. For 5 and 86399995 it gives
        // 10, the short way round midnight.
        const std::int64_t d = (a - b + day_ms) % day_ms;
        return std::min(d, day_ms - d);
    };
    // The seed may be off by the time that passed between the two clock readings, plus one second
    // of slack.
    EXPECT_LE(distance(seed, before), 1000 + distance(after, before)) << seed << " vs " << before;
}

TEST_F(Generators, BoxMullerPutsCosineFirstAndSineSecond) {
    // u2 at the quarter turns makes cos and sin 1, 0 or -1, so both elements are known.
    const struct {
        std::uint32_t u2_state;
        int cosine, sine;
    } rows[] = {
        {0U, 1, 0},
        {0x40000000U, 0, 1},
        {0x80000000U, -1, 0},
        {0xC0000000U, 0, -1},
    };
    for (const auto& row : rows) {
        const std::uint32_t u1_state = state_before(row.u2_state);
        // Two steps back from u2: the first draw is then u1 and the second u2. A u2 state of
        // 0x40000000 is the draw 0.25, a quarter turn.
        UniformState = state_before(u1_state);
        const double r = static_cast<double>(std::sqrt(-2.0L * std::log(draw_of(u1_state))));
        GaussPair pair;
        BoxMuller(pair);
        EXPECT_EQ(UniformState, row.u2_state);
        // cos(pi/2) in extended precision is about 1e-19, not 0.
        EXPECT_NEAR(pair.First, row.cosine * r, 1e-15 * r) << "u2 state " << row.u2_state;
        EXPECT_NEAR(pair.Second, row.sine * r, 1e-15 * r) << "u2 state " << row.u2_state;
    }
    // With u2 exactly 0 the pair is exactly (r, 0).
    const std::uint32_t u1_state = state_before(0U);
    UniformState = state_before(u1_state);
    GaussPair pair;
    BoxMuller(pair);
    // No tolerance is needed here, since cos 0 = 1 and sin 0 = 0 hold exactly.
    EXPECT_EQ(pair.First, static_cast<double>(std::sqrt(-2.0L * std::log(draw_of(u1_state)))));
    EXPECT_EQ(pair.Second, 0.0);
}

TEST_F(Generators, BoxMullerRadiusComesFromTheFirstDrawAndTakesTwoDraws) {
    UniformState = 20240601U;
    double sum = 0;
    double sum_of_squares = 0;
    constexpr int calls = 10000;
    for (int i = 0; i < calls; ++i) {
        // Works out both states before the call, so a generator that took one or three draws would
        // fail at once.
        const std::uint32_t u1_state = UniformState * multiplier + 1U;
        const std::uint32_t u2_state = u1_state * multiplier + 1U;
        GaussPair pair;
        BoxMuller(pair);
        ASSERT_EQ(UniformState, u2_state) << "call " << i;
        const double radius2 = static_cast<double>(-2.0L * std::log(draw_of(u1_state)));
        const double got = pair.First * pair.First + pair.Second * pair.Second;
        // The squares of cosine and sine add up to 1, so the angle drops out and only the first
        // draw is left. The tolerance is relative, as the radius varies widely.
        ASSERT_NEAR(got, radius2, 1e-14 * radius2 + 1e-300) << "call " << i;
        sum += pair.First + pair.Second;
        sum_of_squares += got;
    }
    // Over 20000 values the mean has a standard error of about 0.007 and the mean square one of
    // 0.01, so 0.03 is at least three of them.
    EXPECT_NEAR(sum / (2 * calls), 0.0, 0.03);
    EXPECT_NEAR(sum_of_squares / (2 * calls), 1.0, 0.03);
}

TEST_F(Generators, BoxMullerWithFirstDrawZeroDividesAndWritesNothing) {
    UniformState = state_before(0U);
    // Marker values: if they are still there afterwards, nothing was written before the exception.
    GaussPair pair{7.0, 8.0};
    EXPECT_THROW(BoxMuller(pair), rtl::ZeroDivide);
    EXPECT_EQ(pair.First, 7.0);
    EXPECT_EQ(pair.Second, 8.0);
    EXPECT_EQ(UniformState, 1U); // the draws 0 and then 1 * 2^-32 were both taken
}

// Polar-method value of an accepted pair, in the documented order.
long double polar(long double u, long double v, long double mean, long double stddev) {
    // Needs 0 < s < 1, so that the logarithm is negative and the root real. Callers compare the
    // result exactly, so regrouping the product could change the last bit and fail them.
    const long double s = u * u + v * v;
    return std::sqrt((std::log(s) * -2.0L) / s) * u * stddev + mean;
}

TEST_F(Generators, RandgFromStateZeroRejectsThenAccepts) {
    // From 0: U = 2^-31 - 1, V = 2 * 0.0314 - 1, S > 1, rejected; the next pair is taken.
    UniformState = 0;
    const long double u = 2.0L * draw_of(3698175007U) - 1.0L;
    const long double v = 2.0L * draw_of(870078620U) - 1.0L;
    // The accepted pair is about u = 0.722 and v = -0.595, with S near 0.875.
    EXPECT_EQ(Randg(10.0L, 3.0L), polar(u, v, 10.0L, 3.0L));
    EXPECT_EQ(UniformState, 870078620U);
}

TEST_F(Generators, RandgConsumesDrawsInPairsAndKeepsTheAcceptedU) {
    UniformState = 987654321U;
    constexpr int calls = 10000;
    int attempts = 0;
    long double sum = 0;
    long double sum_of_squares = 0;
    for (int i = 0; i < calls; ++i) {
        // Walk the same draws the generator should take.
        std::uint32_t state = UniformState;
        long double u = 0;
        long double v = 0;
        // Repeats the rejection loop on a local copy of the state; Randg must then stop at the
        // same state and return the value of the same u.
        do {
            state = state * multiplier + 1U;
            u = 2.0L * draw_of(state) - 1.0L;
            state = state * multiplier + 1U;
            v = 2.0L * draw_of(state) - 1.0L;
            ++attempts;
        } while (u * u + v * v >= 1.0L);
        const long double x = Randg(-1.0L, 0.5L);
        ASSERT_EQ(UniformState, state) << "call " << i;
        ASSERT_EQ(x, polar(u, v, -1.0L, 0.5L)) << "call " << i;
        sum += x;
        // Squares the distance from the known mean of -1, so the average estimates the variance
        // 0.5 * 0.5 = 0.25.
        sum_of_squares += (x + 1.0L) * (x + 1.0L);
    }
    EXPECT_NEAR(static_cast<double>(sum / calls), -1.0, 0.015);
    EXPECT_NEAR(static_cast<double>(sum_of_squares / calls), 0.25, 0.015);
    // A pair is accepted when it falls inside the unit circle within a square of area 4, with
    // probability pi / 4, so 4 / pi or about 1.27 attempts are expected.
    EXPECT_NEAR(static_cast<double>(attempts) / calls, 4.0 / 3.14159265358979, 0.03);
}

TEST_F(Generators, RandgReturnsMeanExactly) {
    // U = 0 comes from the state 2^31; its successor 2^31 + 1 gives V = 2^-31.
    UniformState = state_before(0x80000000U);
    // S is 2^-62 and not 0, so the root is finite, and multiplying it by U = 0 leaves just the
    // mean.
    EXPECT_EQ(Randg(3.25L, 2.0L), 3.25L);
    EXPECT_EQ(UniformState, 0x80000001U);

    const long double means[] = {0.0L, -7.5L, 1e300L};
    for (const long double mean : means) {
        UniformState = 424242U;
        EXPECT_EQ(Randg(mean, 0.0L), mean);
        // A standard deviation of 0 still takes draws, so later numbers do not depend on that
        // special case.
        EXPECT_NE(UniformState, 424242U);
    }
}

// Drawn first and computed later, the polar method gives Randg's values bit for bit and leaves
// the uniform source where Randg leaves it, from any state (the rejections included: about one
// pair in five is rejected).
TEST_F(Generators, DrawPolarThenPolarValueIsRandg) {
    for (const std::uint32_t seed :
         {0U, 1U, 20261215U, 0x7FFFFFFFU, 0x80000000U, 0xFFFFFFFFU, state_before(0x80000000U)}) {
        UniformState = seed;
        std::vector<PolarDraw> draws;
        for (int i = 0; i < 20000; ++i) {
            draws.push_back(DrawPolar());
        }
        const std::uint32_t after = UniformState;
        UniformState = seed;
        for (std::size_t i = 0; i < draws.size(); ++i) {
            const long double mean = i % 3 == 0 ? 0.0L : -7.5L;
            const long double stddev = i % 2 == 0 ? 1.0L : 2.5L;
            const long double expected = Randg(mean, stddev);
            ASSERT_EQ(PolarValue(draws[i], mean, stddev), expected) << "seed " << seed << ", " << i;
        }
        EXPECT_EQ(UniformState, after) << "seed " << seed;
    }
}

// A scripted uniform source for the draws the generator's own sequence cannot produce.
std::vector<long double> script;
// The next entry to hand out. A test must set both script and this position before it calls
// RandgFrom.
std::size_t script_pos = 0;

// Throws at the end of the script, so a loop that rejects too often fails instead of reading past
// the end.
long double scripted() {
    if (script_pos >= script.size()) {
        throw std::out_of_range("script exhausted");
    }
    return script[script_pos++];
}

TEST(RandgFrom, RejectsSOfOneAndAbove) {
    // A draw d becomes 2d - 1. The draws 0.0 and 0.5 give U = -1 and V = 0, so S is exactly 1 and
    // the pair is dropped; 0.75 and 0.25 then give 0.5 and -0.5 with S = 0.5.
    const struct {
        const char* what;
        std::vector<long double> draws;
        std::size_t used;
        long double u, v; // the accepted pair
    } rows[] = {
        {"accepted at once", {0.75L, 0.75L}, 2, 0.5L, 0.5L},
        {"S exactly 1 rejected", {0.0L, 0.5L, 0.75L, 0.25L}, 4, 0.5L, -0.5L},
        {"S exactly 1 the other way", {0.5L, 1.0L, 0.25L, 0.75L}, 4, -0.5L, 0.5L},
        {"S above 1 rejected twice", {0.95L, 0.95L, 0.0L, 0.75L, 0.1L, 0.6L}, 6, -0.8L, 0.2L},
        {"S just below 1 accepted", {1.0L - 0x1p-33L, 0.5L}, 2, 1.0L - 0x1p-32L, 0.0L},
    };
    for (const auto& row : rows) {
        script = row.draws;
        script_pos = 0;
        const long double x = RandgFrom(scripted, 1.0L, 2.0L);
        // The count shows that a rejected pair is discarded whole, both draws, and that no draw is
        // taken after acceptance.
        EXPECT_EQ(script_pos, row.used) << row.what;
        EXPECT_EQ(x, polar(row.u, row.v, 1.0L, 2.0L)) << row.what;
    }
}

TEST(RandgFrom, SOfZeroDividesByZero) {
    // UniformRandom never gives U = V = 0; another source can, and the logarithm reports it.
    script = {0.5L, 0.5L};
    script_pos = 0;
    EXPECT_THROW(RandgFrom(scripted, 0.0L, 1.0L), rtl::ZeroDivide);
}

} // namespace
