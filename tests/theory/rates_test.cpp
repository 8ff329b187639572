/*
 * Checks the confidence interval of an error count and the verdict on whether an exact value lies
 * in such an interval. The interval tests compare with published rows, a closed form for zero
 * errors, and the reasons given for counts that have no interval. The verdict test passes one row
 * repeatedly through decide_inside, changing only its exact value.
 */
#include "theory/rates.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

// Exact binomial 95 % intervals as published, e.g. by R's binom.test (which computes the
// Clopper-Pearson interval) and in the tables of Clopper and Pearson, Biometrika 26 (1934).
struct IntervalRow {
    std::int64_t k, n;
    double lower, upper;
};

const IntervalRow published[] = {
    {0, 10, 0.0, 0.3084971},       {1, 10, 0.002528579, 0.4450161}, {5, 10, 0.1870860, 0.8129140},
    {9, 10, 0.5549839, 0.9974714}, {10, 10, 0.6915029, 1.0},
};

TEST(ClopperPearson, MatchesPublishedIntervals) {
    for (const auto& row : published) {
        SCOPED_TRACE(testing::Message() << row.k << " of " << row.n);
        const auto i = theory::clopper_pearson(row.k, row.n);
        // value() is read only after both ends are known to be defined; a failure here ends the
        // whole test, so later rows are not tried.
        ASSERT_TRUE(i.Lower.defined());
        ASSERT_TRUE(i.Upper.defined());
        // Half a unit in the seventh decimal, the rounding of entries such as 0.3084971.
        EXPECT_NEAR(i.Lower.value(), row.lower, 5e-8);
        EXPECT_NEAR(i.Upper.value(), row.upper, 5e-8);
    }
}

TEST(ClopperPearson, ZeroOfNHasTheRuleOfThreeUpperEnd) {
    // Upper end 1 - 0.025^(1/n): for n = 10000 about 3.69e-4 ("rule of three": 3 / n).
    const auto i = theory::clopper_pearson(0, 10000);
    EXPECT_EQ(i.Lower.value(), 0.0);
    // expm1 avoids rounding e^x near 1 before subtracting; here x is about -3.689e-4.
    EXPECT_NEAR(i.Upper.value(), -std::expm1(std::log(0.025) / 10000), 1e-15);
}

TEST(ClopperPearson, UndefinedWithoutSamplesOrWithImpossibleCounts) {
    EXPECT_EQ(theory::clopper_pearson(0, 0).Lower.reason(), "no samples");
    EXPECT_EQ(theory::clopper_pearson(11, 10).Upper.reason(), "error count out of range");
    EXPECT_EQ(theory::clopper_pearson(-1, 10).Upper.reason(), "error count out of range");
}

TEST(DecideInside, ComparesTheExactValueWithBothEnds) {
    theory::RateRow row{theory::Figure::of(0.1),
                        {theory::Figure::of(0.05), theory::Figure::of(0.2)},
                        theory::Figure::of(0.2),
                        {},
                        {}};
    theory::decide_inside(row);
    ASSERT_TRUE(row.Inside.has_value());
    EXPECT_TRUE(*row.Inside); // the upper end itself is inside
    row.Exact = theory::Figure::of(0.2000001);
    theory::decide_inside(row);
    EXPECT_FALSE(*row.Inside);
    row.Exact = theory::Figure::of(0.04);
    theory::decide_inside(row);
    EXPECT_FALSE(*row.Inside);
    // Inside still holds false from the call before, so an undefined exact value must clear it and
    // pass on its reason.
    row.Exact = theory::Figure::undefined("class 1 has a standard deviation of 0");
    theory::decide_inside(row);
    EXPECT_FALSE(row.Inside.has_value());
    EXPECT_EQ(row.InsideReason, "class 1 has a standard deviation of 0");
}

} // namespace
