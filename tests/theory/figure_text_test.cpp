/*
 * Pins the exact text in which theory figures are shown: percentages, fixed and significant
 * digits, intervals, yes/no answers and boundary equations. Tables of rows feed loops that format
 * a value and compare it with a literal string; the other checks call the formatters directly.
 * Strings are compared whole, so a change in digits, sign, separator or wording fails here. The
 * number formatters take the decimal separator as an argument, and an undefined figure becomes
 * "undefined: " and its reason.
 */
#include "theory/figure_text.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using theory::Figure;

struct PercentRow {
    double fraction;
    const char* separator;
    const char* text;
};

// The input is a fraction, so 0.0127 reads 1.2700%, with its trailing zeros kept. -1e-9 is
// -0.0000001%, which rounds to zero and must lose its minus sign.
const PercentRow percent_rows[] = {
    {0.017986, ".", "1.7986%"},
    {0.017986, ",", "1,7986%"},
    {0.0127, ".", "1.2700%"},
    {0, ".", "0.0000%"},
    {-1e-9, ".", "0.0000%"},
    {1, ".", "100.0000%"},
    {0.0104699, "\u066b", "1\u066b0470%"}, // a two-byte separator (Arabic decimal separator)
};

TEST(FigureText, PercentagesWithFourDecimalsAndTheGivenSeparator) {
    for (const auto& row : percent_rows) {
        EXPECT_EQ(theory::percent4_text(Figure::of(row.fraction), row.separator), row.text)
            << row.fraction;
    }
    EXPECT_EQ(theory::percent4_text(Figure::undefined("no samples"), "."), "undefined: no samples");
}

TEST(FigureText, FormattingIgnoresTheCLocale) {
    // The window's process may have set a comma locale for C functions; these texts take the
    // separator only from the argument.
    EXPECT_EQ(theory::fixed_text(1.5, 2, "."), "1.50");
    // The sign is decided after rounding: -0.004 becomes zero at two decimals and drops its minus,
    // while -0.006 rounds to -0.01 and keeps it.
    EXPECT_EQ(theory::fixed_text(-0.004, 2, ","), "0,00");
    EXPECT_EQ(theory::fixed_text(-0.006, 2, ","), "-0,01");
}

TEST(FigureText, Intervals) {
    const theory::Interval i{Figure::of(0.010470), Figure::of(0.028600)};
    EXPECT_EQ(theory::interval_percent4_text(i, "."), "[1.0470%, 2.8600%]");
    EXPECT_EQ(theory::interval_percent4_text(i, ","), "[1,0470%, 2,8600%]");
    const theory::Interval none{Figure::undefined("no samples"), Figure::undefined("no samples")};
    // Without values the brackets go too, and a reason shared by both ends is given once.
    EXPECT_EQ(theory::interval_percent4_text(none, "."), "undefined: no samples");
}

TEST(FigureText, SignificantDigits) {
    EXPECT_EQ(theory::significant4_text(0.1234567, "."), "0.1235");
    // Unlike the fixed formats, significant digits drop trailing zeros, so this is not "-10.00".
    EXPECT_EQ(theory::significant4_text(-10, "."), "-10");
    EXPECT_EQ(theory::significant4_text(1.5e-7, ","), "1,5e-07");
    EXPECT_EQ(theory::significant4_text(2.0 / 3, ","), "0,6667");
}

// Six significant digits for the figures that are no probabilities (risks, thresholds).
struct Significant6Row {
    double value;
    const char* separator;
    const char* text;
};

// Six digits cannot hold the seven of -1234567, hence the exponent. 0.9999995 rounds up at its
// sixth digit, carries to 1.00000 and loses the zeros.
const Significant6Row significant6_rows[] = {
    {0.017986012, ".", "0.017986"},
    {2.5, ",", "2,5"},
    {-1234567, ".", "-1.23457e+06"},
    {1e-7, ",", "1e-07"},
    {0, ".", "0"},
    // Rounds to zero in no digit: the sign stays.
    {-4.2e-300, ".", "-4.2e-300"},
    {0.9999995, ".", "1"},
};

TEST(FigureText, Significant6AndItsIntervals) {
    for (const auto& row : significant6_rows) {
        EXPECT_EQ(theory::significant6_text(Figure::of(row.value), row.separator), row.text)
            << row.value;
    }
    EXPECT_EQ(theory::significant6_text(Figure::undefined("a loss is not a finite number"), "."),
              "undefined: a loss is not a finite number");
    const theory::Interval i{Figure::of(0.015), Figure::of(0.02134567)};
    EXPECT_EQ(theory::interval_significant6_text(i, ","), "[0,015, 0,0213457]");
    // One undefined end makes the whole interval undefined, even though the low end has a value.
    const theory::Interval half{Figure::of(0.015), Figure::undefined("no samples")};
    EXPECT_EQ(theory::interval_significant6_text(half, "."), "undefined: no samples");
}

// Four decimals from 1e-4 to below 1e6 and for 0, four significant digits beyond.
struct Readable4Row {
    double value;
    const char* separator;
    const char* text;
};

// The limits apply to the magnitude, so negative values switch format at the same points. 1e-4 and
// 999999.99 still get four decimals; 1e6 is already in exponent form. At four decimals 5e-5 could
// only read 0.0001 or 0.0000, so it gets significant digits instead.
const Readable4Row readable4_rows[] = {
    {0, ".", "0.0000"},
    {1.5, ",", "1,5000"},
    {-12345.6789, ".", "-12345.6789"},
    {1e-4, ".", "0.0001"},
    {-999999.99, ".", "-999999.9900"},
    {1e6, ".", "1e+06"},
    {1234567, ",", "1,235e+06"},
    {5e-5, ".", "5e-05"},
    {-3e-300, ".", "-3e-300"},
};

TEST(FigureText, Readable4KeepsFourDecimalsWhileTheyShowTheValue) {
    for (const auto& row : readable4_rows) {
        EXPECT_EQ(theory::readable4_text(Figure::of(row.value), row.separator), row.text)
            << row.value;
    }
    EXPECT_EQ(theory::readable4_text(Figure::undefined("Count 1"), "."), "undefined: Count 1");
}

TEST(FigureText, FiguresAndInside) {
    EXPECT_EQ(theory::figure_text(Figure::of(std::sqrt(2.0)), 3, "."), "1.414");
    // A figure built from a value that is not finite is undefined and supplies its own reason.
    EXPECT_EQ(theory::figure_text(Figure::of(NAN), 3, "."), "undefined: not a finite number");
    // This needs a long double with a wider range than double, whose largest value is about
    // 1.8e308.
    EXPECT_EQ(theory::figure_text(Figure::of_extended(1e400L), 3, "."),
              "undefined: beyond the range of a double");
    theory::RateRow row;
    row.Inside = true;
    EXPECT_EQ(theory::inside_text(row), "yes");
    row.Inside = false;
    EXPECT_EQ(theory::inside_text(row), "no");
    // With the answer reset there is neither yes nor no, and the text falls back to InsideReason.
    row.Inside.reset();
    row.InsideReason = "Count 1";
    EXPECT_EQ(theory::inside_text(row), "undefined: Count 1");
}

TEST(FigureText, BoundaryEquation) {
    const double s = std::sqrt(0.1);
    const auto start = theory::boundary_conic({{0, 0, s, s, 0}, {1, 1, s, s, 0}, 0.5, 0.5});
    // The variances are 0.1, so g1 - g2 = -10x - 10y + 10. Dividing by the largest magnitude, 10,
    // gives the coefficients shown; the zero quadratic terms are left out.
    EXPECT_EQ(theory::boundary_equation_text(start, "."), "-1·x - 1·y + 1 = 0");
    // -3/8 y^2 - x + 1/2 + ln 2, scaled by 1/2 + ln 2 = 1.193147.
    const auto parabola = theory::boundary_conic({{0, 0, 1, 1, 0}, {1, 0, 1, 2, 0}, 0.5, 0.5});
    EXPECT_EQ(theory::boundary_equation_text(parabola, ","), "-0,3143·y² - 0,8381·x + 1 = 0");
    const ClassParams c{0, 0, 1, 1, 0};
    // Identical classes with equal priors cancel every term, so there is no largest coefficient to
    // scale by. The priors 1 and 1 need not add up to one, since only ln(1/1) = 0 enters.
    EXPECT_EQ(theory::boundary_equation_text(theory::boundary_conic({c, c, 1, 1}), "."), "0 = 0");
    EXPECT_EQ(theory::boundary_equation_text(theory::boundary_conic({}), "."),
              "undefined: no page-2 Generate has completed yet");
}

} // namespace
