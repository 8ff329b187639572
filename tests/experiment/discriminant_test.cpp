/*
 * Checks the discriminant of a two-dimensional normal class in three ways: its values against
 * hand-worked numbers, the kind of error raised when a term cannot be computed, and the prepared
 * form against the direct one. Calls that may fail go through outcome_of(), which turns a result
 * or a raised error into an Outcome, so both can be compared by same(). The value and error tables
 * serve the direct and the prepared form alike, so a new row tests both.
 */
#include "experiment/discriminant.h"

#include "rtl/errors.h"
#include "support/raised.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <variant>

namespace {

using support::describe;
using support::Outcome;
using support::outcome_of;
using support::Raised;
using support::same;

// With this sigma the variance is 0.1 and its inverse 10, which is where the factor 10 in the
// difference between the default classes comes from.
const double sqrt01 = std::sqrt(0.1);
// The order is mean x, mean y, sigma x, sigma y, rho.
const ClassParams defaults1{0, 0, sqrt01, sqrt01, 0};
const ClassParams defaults2{1, 1, sqrt01, sqrt01, 0};

struct ValueRow {
    const char* what;
    ClassParams params;
    SamplePoint point;
    double prior;
    // The value is q + ln P - ln(2 pi) - half the ln of the determinant. For the first row that is
    // 0 - 0.6931 - 1.8379 + 2.3026 = -0.2284, with determinant 0.1 * 0.1 = 0.01.
    double expected;
};

// Expected values worked out by hand from the density formula.
const ValueRow value_rows[] = {
    {"defaults, class 1 at the origin", defaults1, {0, 0}, 0.5, -0.22843915397524528},
    {"defaults, class 2 at the origin", defaults2, {0, 0}, 0.5, -10.228439153975243},
    // q = -2/3, determinant 3
    {"rho 0.5 at (1, 2)", {0, 0, 1, 2, 0.5}, {1, 2}, 0.5, -3.7469970579700123},
    // the cross term changes sign: q = -2
    {"rho -0.5 at (1, 2)", {0, 0, 1, 2, -0.5}, {1, 2}, 0.5, -5.080330391303345},
    // X pairs with the x parameters: dx = 1, dy = 3 gives q = -1; swapped it would be -5.21
    {"x with x, y with y", {1, -2, 1, 3, 0}, {2, 1}, 0.25, -5.322783716197346},
};

TEST(Discriminant, MatchesTheDensityFormula) {
    for (const ValueRow& row : value_rows) {
        EXPECT_NEAR(discriminant(row.params, row.point, row.prior), row.expected, 1e-12)
            << row.what;
    }
}

TEST(Discriminant, LnTwoPiIsTheExtendedConstant) {
    EXPECT_NEAR(static_cast<double>(ln_two_pi()), 1.8378770664093453, 1e-15);
    // Compared exactly and in long double: where that type is wider than double, a constant
    // rounded to double would pass the line above but fail here.
    EXPECT_EQ(ln_two_pi(), std::log(6.283185307179586477L));
}

TEST(Discriminant, DefaultClassesTieExactlyHalfWay) {
    // The point is 0.5 away from both means on each axis and all other terms are equal, so the two
    // results must be identical, with no tolerance.
    EXPECT_EQ(discriminant(defaults1, {0.5, 0.5}, 0.5), discriminant(defaults2, {0.5, 0.5}, 0.5));
    // and differ by 10 (x + y - 1) elsewhere
    EXPECT_NEAR(discriminant(defaults2, {0.3, 0.9}, 0.5) - discriminant(defaults1, {0.3, 0.9}, 0.5),
                2.0, 1e-12);
}

struct ErrorRow {
    const char* what;
    ClassParams params;
    SamplePoint point;
    double prior;
    // A zero divisor gives invalid_op when the numerator is 0 as well, and zero_divide otherwise.
    // For the logarithms, ln 0 is zero_divide and ln of a negative number is invalid_op. Overflow
    // comes last: 1e150 / 1e-10 squared is 1e320, beyond double, yet a prior of 0 is reported
    // before it.
    Raised expected;
};

// The first failing term in evaluation order decides: quadratic part, ln P, ln determinant,
// store to double.
const ErrorRow error_rows[] = {
    {"all-zero model", {0, 0, 0, 0, 0}, {3, -2}, 0.5, Raised::invalid_op},
    {"sigma x 0, numerator 0", {1, 2, 0, 1, 0}, {1, 5}, 0.5, Raised::invalid_op},
    {"sigma x 0, numerator not 0", {1, 2, 0, 1, 0}, {3, 5}, 0.5, Raised::zero_divide},
    {"rho 1, numerator not 0", {0, 0, 1, 1, 1}, {1, 0}, 0.5, Raised::zero_divide},
    {"rho 1 on the line x = y: numerator 0", {0, 0, 1, 1, 1}, {2, 2}, 0.5, Raised::invalid_op},
    {"prior 0", defaults1, {0, 0}, 0.0, Raised::zero_divide},
    {"negative prior", defaults1, {0, 0}, -0.5, Raised::invalid_op},
    {"negative determinant", {0, 0, 1, 1, 2}, {0.5, 0.25}, 0.5, Raised::invalid_op},
    {"negative determinant with prior 0", {0, 0, 1, 1, 2}, {0.5, 0.25}, 0.0, Raised::zero_divide},
    {"divisor 0 before prior 0", {1, 2, 0, 1, 0}, {1, 5}, 0.0, Raised::invalid_op},
    {"quadratic beyond double", {0, 0, 1e-10, 1e-10, 0}, {1e150, 0}, 0.5, Raised::overflow},
    {"prior 0 before the overflow", {0, 0, 1e-10, 1e-10, 0}, {1e150, 0}, 0.0, Raised::zero_divide},
    {"far point of the default class", defaults2, {1.7e308, 1.7e308}, 0.5, Raised::overflow},
};

TEST(Discriminant, RaisesTheFirstErrorOfItsEvaluationOrder) {
    for (const ErrorRow& row : error_rows) {
        const Outcome got =
            outcome_of([&] { return discriminant(row.params, row.point, row.prior); });
        EXPECT_TRUE(same(got, row.expected)) << row.what << ": got " << describe(got);
    }
}

TEST(Discriminant, HugeButFiniteResultIsStored) {
    // A quadratic part of -1e308 is still a double: stored without an error.
    const double g = discriminant({0, 0, 1, 1, 0}, {1e154, 1e154}, 0.5);
    EXPECT_TRUE(std::isfinite(g));
    // The two squares add up to 2e308, more than a double holds, but half of that fits. The
    // logarithms are tiny beside it, so the result is close to -1e308.
    EXPECT_LT(g, -9e307);
}

// Deterministic parameters over many magnitudes for the comparison below.
struct Lcg {
    // The fixed start value makes a failing row number repeatable. Each draw advances the state,
    // so adding or moving a draw changes the rows after it.
    std::uint64_t state = 12345;
    double next(double lo, double hi) {
        state = state * 6364136223846793005u + 1442695040888963407u;
        // Dropping 11 of 64 bits leaves 53, which a double holds exactly, so the result lies in
        // 0..1 with 1 itself excluded.
        const double unit = static_cast<double>(state >> 11) * 0x1p-53;
        return lo + (hi - lo) * unit;
    }
};

TEST(PreparedDiscriminant, AgreesWithTheDirectEvaluationBitForBit) {
    Lcg random;
    for (int i = 0; i < 20000; ++i) {
        // Rounding gives whole exponents from -6 to 6. Means, sigmas and the point share the
        // scale, so their ratios stay moderate at each magnitude.
        const double scale = std::pow(10.0, std::round(random.next(-6, 6)));
        // Braces evaluate the draws from left to right, so the sequence is fixed. Rho reaches
        // beyond 1 in size on purpose of the comparison: negative determinants must fail alike in
        // both forms.
        ClassParams params{random.next(-5, 5) * scale, random.next(-5, 5) * scale,
                           random.next(0, 3) * scale, random.next(0, 3) * scale,
                           random.next(-1.2, 1.2)};
        if (i % 50 == 0) {
            params.SigmaY = 0; // divisor 0
        }
        // Rows divisible by 37 get prior 0, and other rows divisible by 41 a negative one. Row 0
        // also has SigmaY 0, so it compares the order of two errors.
        const double prior = i % 37 == 0 ? 0.0 : (i % 41 == 0 ? -0.25 : random.next(0, 1));
        const SamplePoint point{random.next(-8, 8) * scale, random.next(-8, 8) * scale};
        // Construction stands outside outcome_of(), so it must not raise even for a zero sigma or
        // prior; such errors have to appear when the point is evaluated.
        const PreparedDiscriminant prepared(params, prior);
        const Outcome direct = outcome_of([&] { return discriminant(params, point, prior); });
        const Outcome fast = outcome_of([&] { return prepared(point); });
        ASSERT_TRUE(same(direct, fast))
            << "row " << i << ": " << describe(direct) << " vs " << describe(fast);
    }
    for (const ErrorRow& row : error_rows) {
        const PreparedDiscriminant prepared(row.params, row.prior);
        EXPECT_TRUE(same(outcome_of([&] { return prepared(row.point); }), row.expected))
            << row.what;
    }
    for (const ValueRow& row : value_rows) {
        const PreparedDiscriminant prepared(row.params, row.prior);
        // Here the prepared form must match the direct result itself, not just the hand-worked
        // value within 1e-12.
        EXPECT_TRUE(same(outcome_of([&] { return prepared(row.point); }),
                         discriminant(row.params, row.point, row.prior)))
            << row.what;
    }
}

} // namespace
