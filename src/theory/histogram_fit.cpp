/*
 * Tests how well a sample set fits a given normal distribution by comparing observed with expected
 * counts. The values are first tallied against the histogram's range, which shows whether the
 * passed counts can belong to them and also yields the two tail counts. Raw cells from minus to
 * plus infinity are then merged upwards until each expects at least 5, and the statistic, degrees
 * of freedom and p-value come from the merged cells.
 */
#include "theory/histogram_fit.h"

#include <boost/math/distributions/chi_squared.hpp>
#include <boost/math/distributions/normal.hpp>

#include <cmath>
#include <cstddef>
#include <limits>
#include <string>

namespace theory {

ChiSquareFit chi_square_fit(std::span<const double> values, const HistogramRange& bins,
                            std::span<const double> counts, double mean, double stddev) {
    if (values.empty()) {
        return ChiSquareFit::undefined("Count 0");
    }
    if (stddev == 0) {
        return ChiSquareFit::undefined("standard deviation 0");
    }
    if (!(bins.Bin > 0) || !(bins.Max > bins.Min)) {
        return ChiSquareFit::undefined("the histogram's range holds no bin");
    }
    double below = 0;
    double inside = 0;
    for (const double v : values) {
        if (v < bins.Min) {
            below += 1;
        } else if (v < bins.Max) {
            inside += 1;
        }
    }
    double counted = 0;
    for (const double c : counts) {
        counted += c;
    }
    // Both sides are sums of whole numbers, which a double holds exactly up to 2^53, so no
    // tolerance is needed.
    if (counted != inside) {
        return ChiSquareFit::undefined("the histogram was made from other samples");
    }
    const boost::math::normal_distribution<double> normal(mean, std::fabs(stddev));
    const auto n = static_cast<double>(values.size());
    constexpr double inf = std::numeric_limits<double>::infinity();

    // The raw cells in ascending order: lower tail, bins, upper tail.
    std::vector<FitCell> raw;
    raw.reserve(counts.size() + 2);
    raw.push_back({-inf, bins.Min, below, n * cdf(normal, bins.Min)});
    for (std::size_t j = 0; j < counts.size(); ++j) {
        // Edges come from the index, not a running sum, so rounding does not build up and
        // neighbouring cells share an edge exactly. With Min 0, Max 1 and Bin 0.3 the fourth cell
        // is cut to [0.9, 1).
        const long double lo = bins.Min + static_cast<long double>(j) * bins.Bin;
        const long double hi = bins.Min + static_cast<long double>(j + 1) * bins.Bin;
        const double lower = static_cast<double>(std::min<long double>(lo, bins.Max));
        const double upper = static_cast<double>(std::min<long double>(hi, bins.Max));
        // The probability of [lower, upper) from whichever tail is smaller, so that cells far
        // out keep their digits.
        const double p = upper <= mean
                             ? cdf(normal, upper) - cdf(normal, lower)
                             : cdf(complement(normal, lower)) - cdf(complement(normal, upper));
        raw.push_back({lower, upper, counts[j], n * p});
    }
    raw.push_back({bins.Max, inf, n - below - inside, n * cdf(complement(normal, bins.Max))});

    ChiSquareFit fit;
    FitCell open{raw.front().Lower, raw.front().Lower, 0, 0};
    for (const FitCell& cell : raw) {
        open.Upper = cell.Upper;
        open.Observed += cell.Observed;
        open.Expected += cell.Expected;
        // Expected counts 2, 4, 7, 3 give cells of 6 and 7 here; the leftover 3 then joins the 7
        // below, making 10.
        if (open.Expected >= 5) {
            fit.Cells.push_back(open);
            open = {cell.Upper, cell.Upper, 0, 0};
        }
    }
    if (open.Expected > 0 || open.Observed > 0 || fit.Cells.empty()) {
        if (fit.Cells.empty()) {
            fit.Cells.push_back(open);
        } else {
            FitCell& last = fit.Cells.back();
            last.Upper = open.Upper;
            last.Observed += open.Observed;
            last.Expected += open.Expected;
        }
    } else if (!fit.Cells.empty()) {
        // A tail whose expected count underflowed to 0 leaves nothing to merge, yet the last cell
        // must still reach infinity.
        fit.Cells.back().Upper = inf;
    }
    if (fit.Cells.size() < 2) {
        return {Figure::undefined("fewer than two cells with an expected count of 5"),
                Figure::undefined("fewer than two cells with an expected count of 5"),
                Figure::undefined("fewer than two cells with an expected count of 5"),
                std::move(fit.Cells)};
    }
    double statistic = 0;
    for (const FitCell& cell : fit.Cells) {
        const double diff = cell.Observed - cell.Expected;
        // With two or more cells, each one passed the threshold of 5, so the divisor is never 0.
        statistic += diff * diff / cell.Expected;
    }
    const auto df = static_cast<double>(fit.Cells.size() - 1);
    fit.Statistic = Figure::of(statistic);
    fit.DegreesOfFreedom = Figure::of(df);
    fit.PValue = Figure::of(chi_square_p_value(statistic, df));
    return fit;
}

double chi_square_p_value(double statistic, double df) {
    // The complement keeps the digits of a tiny p-value, which 1 - cdf would round to 0.
    return cdf(complement(boost::math::chi_squared_distribution<double>(df), statistic));
}

} // namespace theory
