/*
 * Checks long double arithmetic and conversions that raise typed errors where plain floating point
 * would give NaN, infinity or an integer out of range. Failure cases are table rows: raised_by
 * runs a row's call and turns the outcome into a Raised value to compare with the expected one.
 * Successful results are compared exactly, without a tolerance, so several rows depend on a long
 * double with a 64-bit significand.
 */
#include "rtl/checked.h"
#include "rtl/errors.h"
#include "support/raised.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <functional>
#include <limits>
#include <string>

namespace {

constexpr long double nan_ld = std::numeric_limits<long double>::quiet_NaN();
constexpr long double inf_ld = std::numeric_limits<long double>::infinity();
// Half an ulp of DBL_MAX: values below DBL_MAX + half round down to DBL_MAX, the tie goes up.
constexpr long double dbl_max_ld = static_cast<long double>(DBL_MAX);
// DBL_MAX is 2^1024 - 2^971, so its last bit is worth 2^971. The sum 2^1024 - 2^970 is exact in
// long double, and ties-to-even takes it up to 2^1024, which no finite double holds.
constexpr long double half_ulp_of_dbl_max = 0x1p970L;

using support::name;
using support::Raised;
using support::raised_by;

TEST(Errors, TextsAreTheOnesTheUserSees) {
    // make returns a plain rtl::Error by value, so whatever a derived error adds is cut off. The
    // base must hold the message for what() to still give it.
    const struct {
        std::function<rtl::Error()> make;
        const char* text;
    } rows[] = {
        {[] { return rtl::InvalidOp(); }, "Invalid floating point operation"},
        {[] { return rtl::ZeroDivide(); }, "Floating point division by zero"},
        {[] { return rtl::Overflow(); }, "Floating point overflow"},
        {[] { return rtl::RangeError(); }, "Range check error"},
        {[] { return rtl::ConvertError("1,2x"); }, "'1,2x' is not a valid floating point value"},
        {[] { return rtl::ConvertError(""); }, "'' is not a valid floating point value"},
        {[] { return rtl::ConvertError("\xc3\xa9 "); },
         "'\xc3\xa9 ' is not a valid floating point value"},
    };
    for (const auto& row : rows) {
        EXPECT_STREQ(row.make().what(), row.text);
    }
    EXPECT_EQ(rtl::ConvertError(" x ").text(), " x ");
}

TEST(Checked, FailuresRaiseTheRightError) {
    // Neighbouring rows mark the borders between errors. For ln, -0 counts as zero but the
    // smallest negative number is invalid; 0 / 0 is invalid, 1 / 0 a zero divide, and a NaN
    // operand wins over a zero divisor. 2^63 is one above INT64_MAX, -2^63 - 1 one below
    // INT64_MIN.
    const struct {
        const char* what;
        std::function<void()> call;
        Raised expected;
    } rows[] = {
        {"ln 0", [] { rtl::checked_ln(0.0L); }, Raised::zero_divide},
        {"ln -0", [] { rtl::checked_ln(-0.0L); }, Raised::zero_divide},
        {"ln -1", [] { rtl::checked_ln(-1.0L); }, Raised::invalid_op},
        {"ln -tiny", [] { rtl::checked_ln(-LDBL_TRUE_MIN); }, Raised::invalid_op},
        {"ln -inf", [] { rtl::checked_ln(-inf_ld); }, Raised::invalid_op},
        {"ln NaN", [] { rtl::checked_ln(nan_ld); }, Raised::invalid_op},
        {"sqrt -1", [] { rtl::checked_sqrt(-1.0L); }, Raised::invalid_op},
        {"sqrt -tiny", [] { rtl::checked_sqrt(-LDBL_TRUE_MIN); }, Raised::invalid_op},
        {"sqrt NaN", [] { rtl::checked_sqrt(nan_ld); }, Raised::invalid_op},
        {"0 / 0", [] { rtl::checked_div(0.0L, 0.0L); }, Raised::invalid_op},
        {"-0 / 0", [] { rtl::checked_div(-0.0L, 0.0L); }, Raised::invalid_op},
        {"1 / 0", [] { rtl::checked_div(1.0L, 0.0L); }, Raised::zero_divide},
        {"-1 / -0", [] { rtl::checked_div(-1.0L, -0.0L); }, Raised::zero_divide},
        {"NaN / 1", [] { rtl::checked_div(nan_ld, 1.0L); }, Raised::invalid_op},
        {"1 / NaN", [] { rtl::checked_div(1.0L, nan_ld); }, Raised::invalid_op},
        {"NaN / 0", [] { rtl::checked_div(nan_ld, 0.0L); }, Raised::invalid_op},
        {"inf / inf", [] { rtl::checked_div(inf_ld, -inf_ld); }, Raised::invalid_op},
        {"max / 0.5", [] { rtl::checked_div(LDBL_MAX, 0.5L); }, Raised::overflow},
        {"store 1e400", [] { rtl::store_double(1e400L); }, Raised::overflow},
        {"store -1e400", [] { rtl::store_double(-1e400L); }, Raised::overflow},
        {"store tie above DBL_MAX", [] { rtl::store_double(dbl_max_ld + half_ulp_of_dbl_max); },
         Raised::overflow},
        {"store inf", [] { rtl::store_double(inf_ld); }, Raised::overflow},
        {"store NaN", [] { rtl::store_double(nan_ld); }, Raised::invalid_op},
        {"trunc 9.3e18", [] { rtl::trunc_low32(9.3e18L); }, Raised::invalid_op},
        {"trunc 2^63", [] { rtl::trunc64(0x1p63L); }, Raised::invalid_op},
        {"trunc -2^63 - 1", [] { rtl::trunc64(-0x1p63L - 1.0L); }, Raised::invalid_op},
        {"trunc NaN", [] { rtl::trunc_low32(nan_ld); }, Raised::invalid_op},
        {"trunc -inf", [] { rtl::trunc64(-inf_ld); }, Raised::invalid_op},
        {"floor NaN", [] { rtl::floor_low32(nan_ld); }, Raised::invalid_op},
        {"floor 1e19", [] { rtl::floor_low32(1e19L); }, Raised::invalid_op},
    };
    for (const auto& row : rows) {
        const Raised got = raised_by(row.call);
        EXPECT_EQ(got, row.expected)
            << row.what << ": raised " << name(got) << ", expected " << name(row.expected);
    }
}

// Exact results, and the cases that must pass without an error.
TEST(Checked, ValuesAndSilentCases) {
    EXPECT_EQ(rtl::checked_ln(1.0L), 0.0L);
    // 2^-16445 is the smallest subnormal of the extended format; ln must treat it as positive, not
    // as zero. The result is about -11398.8.
    EXPECT_EQ(rtl::checked_ln(0x1p-16445L), -16445.0L * std::log(2.0L));
    EXPECT_EQ(rtl::checked_sqrt(6.25L), 2.5L);
    // Minus zero compares equal to zero, so its sign needs a signbit check of its own.
    const long double root_of_minus_zero = rtl::checked_sqrt(-0.0L);
    EXPECT_EQ(root_of_minus_zero, 0.0L);
    EXPECT_TRUE(std::signbit(root_of_minus_zero));
    EXPECT_EQ(rtl::checked_div(1.0L, 3.0L), 1.0L / 3.0L);
    EXPECT_EQ(rtl::checked_div(0.0L, -2.0L), 0.0L);
    EXPECT_EQ(rtl::checked_div(LDBL_TRUE_MIN, 4.0L), 0.0L); // underflow is silent
    EXPECT_EQ(rtl::checked_div(LDBL_MAX, 1.0L), LDBL_MAX);
    // An infinite operand alone is no error: its quotient passes through.
    EXPECT_EQ(rtl::checked_div(1.0L, -inf_ld), 0.0L);
    // LDBL_MAX / 0.5 also ends in infinity yet raises overflow, so an infinite quotient alone does
    // not decide: here the dividend was infinite already.
    EXPECT_EQ(rtl::checked_div(inf_ld, 2.0L), inf_ld);
    EXPECT_EQ(rtl::checked_div(-inf_ld, 0.5L), -inf_ld);
}

TEST(Checked, StoreDoubleRoundsAndUnderflowsSilently) {
    // The last rows close in on the tie at DBL_MAX + 2^970 and must stay finite. At the low end,
    // 1.5 * 2^-1075 is three quarters of the smallest subnormal, past the halfway point, so it
    // goes up.
    const struct {
        long double in;
        double out;
    } rows[] = {
        {1.5L, 1.5},
        {1.0L / 3.0L, 1.0 / 3.0},
        {1e-400L, 0.0},                 // below the double range: zero, silently
        {0x1p-1074L, 0x1p-1074},        // smallest subnormal double
        {0x1p-1075L * 1.5L, 0x1p-1074}, // rounds up to it
        {dbl_max_ld, DBL_MAX},
        {dbl_max_ld + half_ulp_of_dbl_max / 2.0L, DBL_MAX}, // rounds down to a finite double
        {-(dbl_max_ld + half_ulp_of_dbl_max / 2.0L), -DBL_MAX},
        {dbl_max_ld + half_ulp_of_dbl_max - 0x1p960L, DBL_MAX}, // one long double ulp below the tie
    };
    for (const auto& row : rows) {
        EXPECT_EQ(rtl::store_double(row.in), row.out) << static_cast<double>(row.in);
    }
    // A negative value that underflows becomes -0, which the equality test in the loop could not
    // tell from 0.
    EXPECT_TRUE(std::signbit(rtl::store_double(-1e-400L)));
}

TEST(Checked, TruncationKeepsLow32Bits) {
    // The integer part may use 64 bits, and its low 32 bits are read as signed, so a wide result
    // wraps instead of raising. 4294967297.5 gives 2^32 + 1 and leaves 1; -2147483649 leaves
    // 0x7fffffff, which is INT32_MAX.
    const struct {
        long double in;
        std::int32_t trunc;
        // Differs from trunc for negative inputs with a fraction: -4294967296.5 floors to
        // -4294967297, whose low 32 bits are all ones, so -1; truncation gives -2^32, so 0.
        std::int32_t floor;
    } rows[] = {
        {0.0L, 0, 0},
        {-0.0L, 0, 0},
        {2.7L, 2, 2},
        {-0.5L, 0, -1},
        {-1.5L, -1, -2},
        {-2.0L, -2, -2},
        {4294967297.5L, 1, 1},
        {4294967297.9L, 1, 1},
        {2147483648.0L, INT32_MIN, INT32_MIN},
        {-2147483649.0L, INT32_MAX, INT32_MAX},
        {-4294967296.5L, 0, -1},
        {-0x1p63L, 0, 0},
        {0x1p63L - 1.0L, -1, -1},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(rtl::trunc_low32(row.in), row.trunc) << static_cast<double>(row.in);
        EXPECT_EQ(rtl::floor_low32(row.in), row.floor) << static_cast<double>(row.in);
    }
}

TEST(Checked, Trunc64KeepsAllBits) {
    // -9.2e18 - 0.5 fills the significand, with 63 bits for the integer and one for the half. 2^63
    // - 1 would round to 2^63 as a double and then be out of range.
    const struct {
        long double in;
        std::int64_t out;
    } rows[] = {
        {9.2e18L, 9200000000000000000},
        {-9.2e18L - 0.5L, -9200000000000000000},
        {0x1p63L - 1.0L, INT64_MAX},
        {-0x1p63L, INT64_MIN},
        {-0.999L, 0},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(rtl::trunc64(row.in), row.out) << static_cast<double>(row.in);
    }
}

} // namespace
