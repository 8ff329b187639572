#include "theory/histogram_fit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

std::vector<double> repeated(std::initializer_list<std::pair<double, int>> groups) {
    std::vector<double> v;
    for (const auto& [value, count] : groups) {
        v.insert(v.end(), static_cast<std::size_t>(count), value);
    }
    return v;
}

// Upper-tail probabilities of the chi-square distribution at the critical values of the
// table in the NIST/SEMATECH e-Handbook of Statistical Methods, section 1.3.6.7.4 (three
// decimals, so the p-values agree to about 5e-4).
TEST(ChiSquareFit, PValuesAtPublishedCriticalValues) {
    struct Row {
        double df, statistic, upper;
    };
    for (const Row& row : {Row{1, 3.841, 0.05}, Row{5, 11.070, 0.05}, Row{10, 23.209, 0.01},
                           Row{38, 53.384, 0.05}}) {
        EXPECT_NEAR(theory::chi_square_p_value(row.statistic, row.df), row.upper, 5e-4) << row.df;
    }
}

TEST(ChiSquareFit, TailsBinsAndMergingByHand) {
    // 100 values against N(0, 1), Min -1, Max 1, Bin 1: three bins [-1, 0), [0, 1) and [1, 2)
    // (the last beyond Max, empty, expected 0), plus the tails. Expected: 15.866, 34.134,
    // 34.134, 0, 15.866; the empty bin merges into the upper tail: four cells, df = 3.
    const auto v = repeated({{-1.5, 20}, {-0.5, 30}, {0.5, 35}, {1.5, 15}});
    const std::vector<double> counts{30, 35, 0};
    const auto fit = theory::chi_square_fit(v, {-1, 1, 1}, counts, 0, 1);
    ASSERT_TRUE(fit.Statistic.defined()) << fit.Statistic.reason();
    const double tail = 100 * 0.15865525393145707, middle = 100 * 0.34134474606854293;
    const double statistic =
        (20 - tail) * (20 - tail) / tail + (30 - middle) * (30 - middle) / middle +
        (35 - middle) * (35 - middle) / middle + (15 - tail) * (15 - tail) / tail;
    EXPECT_NEAR(fit.Statistic.value(), statistic, 1e-12);
    EXPECT_EQ(fit.DegreesOfFreedom.value(), 3);
    // Upper tail of chi-square with 3 df: erfc(sqrt(x/2)) + sqrt(2x/pi) e^(-x/2).
    const double p = std::erfc(std::sqrt(statistic / 2)) +
                     std::sqrt(2 * statistic / std::acos(-1.0)) * std::exp(-statistic / 2);
    EXPECT_NEAR(fit.PValue.value(), p, 1e-12);
    ASSERT_EQ(fit.Cells.size(), 4u);
    EXPECT_EQ(fit.Cells[0].Observed, 20);
    EXPECT_EQ(fit.Cells[3].Observed, 15);
    EXPECT_TRUE(std::isinf(fit.Cells[3].Upper));
    EXPECT_EQ(fit.Cells[3].Lower, 1);
}

TEST(ChiSquareFit, CellsBelowFiveAreMergedWithTheirNeighbours) {
    // 40 values, 40 bins of 0.1 over [-2, 2): expected counts per bin 0.2 .. 1.6, so cells
    // form from several bins each, and every cell ends with an expected count of at least 5.
    std::vector<double> v;
    for (int i = 0; i < 40; ++i) {
        v.push_back(-1.95 + 0.1 * i);
    }
    std::vector<double> counts(40, 1.0);
    const auto fit = theory::chi_square_fit(v, {-2, 2, 0.1}, counts, 0, 1);
    ASSERT_TRUE(fit.Statistic.defined()) << fit.Statistic.reason();
    double observed = 0, expected = 0;
    for (const auto& cell : fit.Cells) {
        EXPECT_GE(cell.Expected, 5);
        observed += cell.Observed;
        expected += cell.Expected;
    }
    EXPECT_EQ(observed, 40);
    EXPECT_NEAR(expected, 40, 1e-9);
    EXPECT_EQ(fit.DegreesOfFreedom.value(), static_cast<double>(fit.Cells.size() - 1));
    EXPECT_TRUE(std::isinf(fit.Cells.front().Lower));
    EXPECT_TRUE(std::isinf(fit.Cells.back().Upper));
}

struct UndefinedFitRow {
    const char* what;
    std::vector<double> values;
    HistogramRange bins;
    std::vector<double> counts;
    double stddev;
    const char* reason;
};

TEST(ChiSquareFit, UndefinedCases) {
    const std::vector<double> some = repeated({{-0.5, 30}, {0.5, 30}});
    const UndefinedFitRow rows[] = {
        {"Count 0", {}, {-2, 2, 0.1}, std::vector<double>(40, 0.0), 1, "Count 0"},
        {"standard deviation 0", some, {-1, 1, 1}, {30, 30, 0}, 0, "standard deviation 0"},
        {"negative bin", some, {-1, 1, -1}, {0}, 1, "the histogram's range holds no bin"},
        {"Max equal to Min", some, {1, 1, 0.5}, {0}, 1, "the histogram's range holds no bin"},
        {"counts of other samples",
         some,
         {-1, 1, 1},
         {29, 30, 0},
         1,
         "the histogram was made from other samples"},
        {"too few values for two cells",
         {0.1, 0.2, 0.3},
         {-1, 1, 1},
         {0, 3, 0},
         1,
         "fewer than two cells with an expected count of 5"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        const auto fit = theory::chi_square_fit(row.values, row.bins, row.counts, 0, row.stddev);
        EXPECT_EQ(fit.Statistic.reason(), row.reason);
        EXPECT_EQ(fit.PValue.reason(), row.reason);
        EXPECT_EQ(fit.DegreesOfFreedom.reason(), row.reason);
    }
}

} // namespace
