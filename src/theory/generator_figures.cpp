/*
 * Gathers the statistics of both sample sets, their chi-square fits and the common range of the QQ
 * chart. The sample figures come first, because the range is read from the sorted samples and
 * quantiles they hold. The fits depend on a histogram, and without one they carry a reason while
 * the rest is still computed.
 */
#include "theory/generator_figures.h"

#include <algorithm>
#include <string>
#include <vector>

namespace theory {

GeneratorFigures generator_figures(const GeneratorRun& run,
                                   const std::optional<HistogramRun>& histogram) {
    GeneratorFigures g;
    // The sets of one Generate have one length, so they share their quantiles; the check keeps
    // a caller with unequal sets correct anyway.
    const std::vector<double> quantiles = qq_quantiles(run.BoxMuller.size(), run.Mean, run.StdDev);
    g.BoxMuller.Sample = sample_figures(run.BoxMuller, run.Mean, run.StdDev, quantiles);
    g.Randg.Sample = sample_figures(run.Randg, run.Mean, run.StdDev,
                                    run.Randg.size() == run.BoxMuller.size()
                                        ? quantiles
                                        : qq_quantiles(run.Randg.size(), run.Mean, run.StdDev));
    if (histogram) {
        // The counts must come from a histogram of these same samples, as nothing here checks that
        // they match.
        g.BoxMuller.Fit = chi_square_fit(run.BoxMuller, histogram->Bins, histogram->BoxMullerCounts,
                                         run.Mean, run.StdDev);
        g.Randg.Fit = chi_square_fit(run.Randg, histogram->Bins, histogram->RandgCounts, run.Mean,
                                     run.StdDev);
    } else {
        g.BoxMuller.Fit = g.Randg.Fit =
            ChiSquareFit::undefined("no Histogram of these samples yet");
    }
    bool any = false;
    double low = 0, high = 0;
    for (const SampleFigures* s : {&g.BoxMuller.Sample, &g.Randg.Sample}) {
        for (const std::vector<double>* v : {&s->Sorted, &s->QqX}) {
            if (v->empty()) {
                continue;
            }
            // Both vectors are in ascending order, so their ends are the extremes. The first
            // non-empty one sets the range instead of being compared with the initial 0: values
            // from 5 to 9 give 5 to 9, not 0 to 9.
            low = any ? std::min(low, v->front()) : v->front();
            high = any ? std::max(high, v->back()) : v->back();
            any = true;
        }
    }
    if (any) {
        g.QqLow = Figure::of(low);
        g.QqHigh = Figure::of(high);
    } else {
        g.QqLow = g.QqHigh = Figure::undefined("Count 0");
    }
    return g;
}

// Sets each figure explicitly, since a default Figure would give "not computed" as its reason.
GeneratorFigures generator_figures_before_generate() {
    const Figure u = Figure::undefined("no page-1 Generate yet");
    GeneratorFigures g;
    for (GeneratorSetFigures* set : {&g.BoxMuller, &g.Randg}) {
        SampleFigures& s = set->Sample;
        s.Mean = s.StandardDeviation = s.Skewness = s.ExcessKurtosis = s.Minimum = s.Maximum = u;
        s.Ks = {u, u};
        set->Fit = {u, u, u, {}};
    }
    g.QqLow = g.QqHigh = u;
    return g;
}

} // namespace theory
