#pragma once

#include "theory/figure.h"
#include "theory/generator_stats.h"
#include "theory/histogram_fit.h"

#include <optional>
#include <span>

namespace theory {

// What the last completed page-1 Generate left: both sample sets and the mean and standard
// deviation it drew them with.
struct GeneratorRun {
    std::span<const double> BoxMuller;
    std::span<const double> Randg;
    double Mean = 0;
    double StdDev = 0;
};

// What the last Histogram of those samples left: its range and both sets of counts.
struct HistogramRun {
    HistogramRange Bins;
    std::span<const double> BoxMullerCounts;
    std::span<const double> RandgCounts;
};

struct GeneratorSetFigures {
    SampleFigures Sample;
    ChiSquareFit Fit; // undefined "no Histogram of these samples yet" without a histogram
};

// Both sets, and the range of the QQ chart's identity line: from the smallest to the largest
// of all quantiles and samples of both sets (undefined with Count 0).
struct GeneratorFigures {
    GeneratorSetFigures BoxMuller;
    GeneratorSetFigures Randg;
    Figure QqLow;
    Figure QqHigh;
};

GeneratorFigures generator_figures(const GeneratorRun& run,
                                   const std::optional<HistogramRun>& histogram);

// Before any page-1 Generate: every figure undefined with that reason.
GeneratorFigures generator_figures_before_generate();

} // namespace theory
