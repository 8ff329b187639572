#pragma once

#include "theory/figure.h"
#include "values/histogram_range.h"

#include <span>
#include <string>
#include <vector>

namespace theory {

// One cell of the chi-square test after merging: [Lower, Upper), observed and expected count.
struct FitCell {
    double Lower = 0;
    double Upper = 0;
    double Observed = 0;
    double Expected = 0;
};

// Chi-square goodness of fit of a sample set to Normal(mean, |stddev|) over the histogram's
// cells plus the two tails (-inf, Min) and [Max, inf). Expected counts are n times the normal
// probability of each cell; going up from the lower tail, a cell whose expected count is below
// 5 is merged with the next, and a last cell still below 5 with the one before it.
// df = cells - 1 (the mean and standard deviation are those Generate used, not fitted).
// `counts` are the program's counts of these values (the last Histogram's bars); they must
// add up to the number of values in [Min, Max), or the figures are undefined (the counts then
// belong to samples of an earlier Generate).
struct ChiSquareFit {
    Figure Statistic;
    Figure DegreesOfFreedom;
    Figure PValue;
    std::vector<FitCell> Cells;

    // A fit that cannot be made: every figure undefined for the reason given, no cells.
    static ChiSquareFit undefined(const std::string& reason) {
        const Figure u = Figure::undefined(reason);
        return {u, u, u, {}};
    }
};
ChiSquareFit chi_square_fit(std::span<const double> values, const HistogramRange& bins,
                            std::span<const double> counts, double mean, double stddev);

// The upper tail of the chi-square distribution with df degrees of freedom at the statistic:
// 3.841 with 1 df -> 0.05.
double chi_square_p_value(double statistic, double df);

} // namespace theory
