#include "experiment/histogram.h"
#include "rtl/errors.h"
#include "support/numbers.h"
#include "support/raised.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

using support::below;
using support::error_of;

const HistogramRange start_inputs{-2, 2, 0.1};

struct BinCountRow {
    HistogramRange range;
    std::int64_t bins;
    const char* error; // "" when the count is returned
};

TEST(HistogramBinCount, FollowsTheTruncatedExtendedQuotient) {
    const BinCountRow rows[] = {
        // The double 0.1 is slightly above one tenth: 4 / 0.1 = 39.99999999999999778.
        {start_inputs, 40, ""},
        {{-2, 2, 0.5}, 9, ""},
        {{0, 1, 0.1}, 10, ""},
        {{1, 1, 0.5}, 1, ""},
        // Max below Min: one bar above -1, none in (-2, -1], a negative count from -2 on.
        {{0.5, 0, 1}, 1, ""},
        {{1, 0, 1}, 0, ""},
        {{1.9375, 0, 1}, 0, ""},
        {{2, 0, 1}, -1, ""},
        {{0, 0.5, -1}, 1, ""},
        {{-2, 2, -0.1}, -38, ""},
        // Only the low 32 bits of the truncation are kept.
        {{0, 4294967301.0, 1}, 6, ""},
        {{0, 2147483648.0, 1}, -2147483647, ""},
        // Past a million bins the command refuses instead of filling gigabytes.
        {{0, 999999.5, 1}, 1000000, ""},
        {{0, 1000000, 1}, 0, "Too many bins (1000001); a histogram shows at most 1000000"},
        {{0, 1, 1e-8}, 0, "Too many bins (100000000); a histogram shows at most 1000000"},
        {{0, 2147483646.5, 1}, 0, "Too many bins (2147483647); a histogram shows at most 1000000"},
        {{0, 0x1p63 - 1024, 1}, -1023, ""},
        {{0, -0x1p63, 1}, 1, ""},
        {{0, 0x1p63, 1}, 0, "Invalid floating point operation"},
        {{0, 1e300, 1e-300}, 0, "Invalid floating point operation"},
        {{-2, 2, 0}, 0, "Floating point division by zero"},
        {{1, 1, 0}, 0, "Invalid floating point operation"},
        // Max - Min is 3.4e308, fine in long double; the last centre, 1.8e308, is no double.
        {{-1.7e308, 1.7e308, 1e308}, 0, "Floating point overflow"},
        {{1.7e308, -1.7e308, -1e308}, 0, "Floating point overflow"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << "Min " << row.range.Min << " Max " << row.range.Max
                                        << " Bin " << row.range.Bin);
        std::int64_t bins = 0;
        EXPECT_EQ(error_of([&] { bins = histogram_bin_count(row.range); }), row.error);
        if (*row.error == '\0') {
            EXPECT_EQ(bins, row.bins);
        }
    }
}

struct BinOfRow {
    HistogramRange range;
    std::int64_t bins;
    double v;
    std::optional<std::int32_t> bin;
};

TEST(HistogramBinOf, CountsMinUpToBelowMaxInsideTheBins) {
    const HistogramRange wrapped{0, 4294967301.0, 1}; // 2^32 + 5 -> 6 bins
    const BinOfRow rows[] = {
        {start_inputs, 40, -2, 0},
        {start_inputs, 40, below(-2), std::nullopt},
        {start_inputs, 40, -1.96, 0},
        {start_inputs, 40, 0.05, 20},
        // 2 / 0.1 is 19.99999999999999889 in long double (20 in double arithmetic).
        {start_inputs, 40, 0, 19},
        {start_inputs, 40, 1, 29},
        {start_inputs, 40, below(2), 39},
        // Max itself is out for both sample sets, and nothing beyond it comes in.
        {start_inputs, 40, 2, std::nullopt},
        {start_inputs, 40, 2.05, std::nullopt},
        {{0, 1, 0.1}, 10, 0.3, 2},
        {{0, 1, 0.1}, 10, below(1), 9},
        {{0, 1, 0.1}, 10, 1, std::nullopt},
        {{-2, 2, 0.5}, 9, below(2), 7},
        {{-2, 2, 0.5}, 9, 2.25, std::nullopt},
        {{1, 1, 0.5}, 1, 1, std::nullopt},
        {{0.5, 0, 1}, 1, 0.25, std::nullopt},
        // A negative Bin: only Min itself has a quotient of 0; everything above is negative.
        {{0, 0.5, -1}, 1, 0, 0},
        {{0, 0.5, -1}, 1, 0.25, std::nullopt},
        {{0, 0.5, -1}, 1, below(0.5), std::nullopt},
        // With the count wrapped to 6 bins, samples far above them stay out even where the
        // low 32 bits of their bin would land inside.
        {wrapped, 6, 2.5, 2},
        {wrapped, 6, 5.5, 5},
        {wrapped, 6, 6, std::nullopt},
        {wrapped, 6, 4294967296.0, std::nullopt},
        {wrapped, 6, 4294967298.5, std::nullopt},
        // A quotient far beyond the 64-bit range (1e500) is left out instead of raising.
        {{0, 1e300, 1e-300}, 10, 1e200, std::nullopt},
        {{0, 1e300, 1e-300}, 10, 0, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << "Min " << row.range.Min << " Max " << row.range.Max
                                        << " Bin " << row.range.Bin << " v " << row.v);
        std::optional<std::int32_t> bin;
        ASSERT_EQ(error_of([&] { bin = histogram_bin_of(row.range, row.bins, row.v); }), "");
        EXPECT_EQ(bin, row.bin);
    }
}

// j * Bin + Min + Bin / 2 in long double, rounded once.
double centre_in_extended(const HistogramRange& range, int j) {
    const long double bin = range.Bin;
    return static_cast<double>(j * bin + static_cast<long double>(range.Min) + bin / 2);
}

TEST(HistogramBarCentre, IsRoundedOnceFromExtendedPrecision) {
    // The three centres double arithmetic gets wrong by an ulp or more (-1.2499999999999998,
    // 0.050000000000000003, 1.9500000000000004) and the first one.
    const std::pair<int, double> start_rows[] = {
        {0, -0x1.f333333333333p+0},
        {7, -1.25},
        {20, 0x1.99999999999aap-5},
        {39, 0x1.f333333333334p+0},
    };
    for (const auto& [j, x] : start_rows) {
        EXPECT_EQ(histogram_bar_centre(start_inputs, j), x) << j;
        EXPECT_NEAR(x, -1.95 + 0.1 * j, 1e-15) << j;
    }
    for (int j = 0; j < 40; ++j) {
        EXPECT_EQ(histogram_bar_centre(start_inputs, j), centre_in_extended(start_inputs, j)) << j;
    }
    const HistogramRange halves{-2, 2, 0.5};
    for (int j = 0; j < 9; ++j) {
        EXPECT_EQ(histogram_bar_centre(halves, j), -1.75 + 0.5 * j) << j;
    }
    EXPECT_EQ(histogram_bar_centre({0, 0.5, -1}, 0), -0.5);
    EXPECT_EQ(error_of([] {
                  histogram_bar_centre({-1.7e308, 1.7e308, 1e308}, 3);
              }),
              "Floating point overflow");
}

TEST(CountIntoBins, AddsOnePerSampleOfEachBin) {
    const std::vector<double> samples = {-2, 0.05, 0.05, 0, below(2), 2, 2.05, -3, -1.96};
    std::vector<double> counts(40, 0.0);
    count_into_bins(start_inputs, samples, counts);
    std::vector<double> expected(40, 0.0);
    expected[0] = 2;
    expected[19] = 1;
    expected[20] = 2;
    expected[39] = 1;
    EXPECT_EQ(counts, expected);

    // Counting adds to what the array holds; the command zeroes it first.
    count_into_bins(start_inputs, {0.05}, counts);
    EXPECT_EQ(counts[20], 3.0);
}

TEST(CountIntoBins, NeverWritesOutsideTheArray) {
    const std::vector<double> samples = {0,  2.5,         5.5, 6, 4294967296.0, 4294967298.5,
                                         -1, 4294967300.5};
    std::vector<double> counts(6, 0.0);
    count_into_bins({0, 4294967301.0, 1}, samples, counts);
    EXPECT_EQ(counts, (std::vector<double>{1, 0, 1, 0, 0, 1}));

    std::vector<double> none;
    count_into_bins(start_inputs, samples, none);
    EXPECT_TRUE(none.empty());
}

} // namespace
