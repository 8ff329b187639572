#pragma once

#include "experiment/discriminant.h"
#include "recog/random.h"
#include "values/point_list.h"
#include "values/sample_box.h"
#include "values/sample_point.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// Drawing and classifying the samples of the two-class experiment.

// One standard normal value from the polar method (mean 0, standard deviation 1), held as a
// double.
double standard_normal();
// The same value from a draw taken before (DrawPolar), on any thread.
double standard_normal(PolarDraw draw);

// The correlated pair from two independent standard normal values, z1 entering both
// coordinates:
//   X = SigmaX * z1 + MeanX
//   Y = sqrt(1 - Rho^2) * SigmaY * z2 + (Rho * SigmaY * z1 + MeanY)
// each with extended intermediates and stored as a double into `out`, X before Y: with
// |Rho| > 1 the square root raises InvalidOp after X has been written.
void correlated_sample(const ClassParams& params, double z1, double z2, SamplePoint& out);

// Appends a memo line: x with the pattern 0.00"," immediately followed by y with "0.00", and
// CR LF: (1.5, -0.25) -> "1.50,-0.25\r\n".
void append_sample_line(std::string& text, const SamplePoint& sample,
                        std::string_view decimal_separator);

// Where a classified sample is plotted.
enum class SampleSeries { Correct1, Correct2, Wrong1, Wrong2 };

// What one run hands from the sample loop to the boundary scan and the error report; the two
// texts are the whole texts of the two sample memos.
struct TwoClassRun {
    SampleBox Box;
    std::int32_t ErrorCount1 = 0;
    std::int32_t ErrorCount2 = 0;
    std::string Lines1;
    std::string Lines2;
};

// generate_samples with the standard normal values taken from normal() in turn.
template <class Normal, class G1, class G2, class Plot>
void generate_samples_from(Normal&& normal, const ClassParams& params1, const ClassParams& params2,
                           std::span<SamplePoint> class1, std::span<SamplePoint> class2, G1&& g1_at,
                           G2&& g2_at, Plot&& plot, TwoClassRun& run,
                           std::string_view decimal_separator) {
    for (std::size_t i = 0; i < class1.size(); ++i) {
        const double z1 = normal();
        const double z2 = normal();
        const double z3 = normal();
        const double z4 = normal();
        SamplePoint& s1 = class1[i];
        SamplePoint& s2 = class2[i];
        correlated_sample(params1, z1, z2, s1);
        correlated_sample(params2, z3, z4, s2);
        run.Box.include(s1, s2);

        const double g1 = g1_at(s1);
        const double g2 = g2_at(s1);
        if (g1 >= g2) {
            plot(SampleSeries::Correct1, s1);
        } else {
            plot(SampleSeries::Wrong1, s1);
            ++run.ErrorCount1;
        }
        const double h2 = g2_at(s2);
        const double h1 = g1_at(s2);
        if (h2 >= h1) {
            plot(SampleSeries::Correct2, s2);
        } else {
            plot(SampleSeries::Wrong2, s2);
            ++run.ErrorCount2;
        }
        append_sample_line(run.Lines1, s1, decimal_separator);
        append_sample_line(run.Lines2, s2, decimal_separator);
    }
}

// For every index i of the two arrays (the same length): draws z1, z2, z3, z4 in that order,
// builds class1[i] from z1, z2 and class2[i] from z3, z4, takes both into the box, and
// classifies them: a class-1 sample is correct when g1 >= g2 (g1 evaluated first), a class-2
// sample when g2 >= g1 (g2 first), so a tie is correct for either class. Each sample goes to
// plot(series, sample); a failure leaves everything done before it in place.
template <class G1, class G2, class Plot>
void generate_samples(const ClassParams& params1, const ClassParams& params2,
                      std::span<SamplePoint> class1, std::span<SamplePoint> class2, G1&& g1_at,
                      G2&& g2_at, Plot&& plot, TwoClassRun& run,
                      std::string_view decimal_separator) {
    generate_samples_from([] { return standard_normal(); }, params1, params2, class1, class2, g1_at,
                          g2_at, plot, run, decimal_separator);
}

// The points of the four sample series, indexed by SampleSeries, in the order plotted.
struct SamplePlots {
    std::array<PointList, 4> Series;

    void add(SampleSeries series, const SamplePoint& sample) {
        Series[static_cast<std::size_t>(series)].add(sample.X, sample.Y);
    }
};

// generate_samples with the window's discriminants, its few milliseconds of arithmetic spread
// over threads: every draw is taken from the uniform source first, on the calling thread and in
// generate_samples' order, then the samples, their classes and the memo lines are made in
// parts, each part the same code over its own indices, and joined in order. class1, class2 and
// run then hold bit for bit what generate_samples gives, and plots (which must come empty)
// each series' points in x order, of equal x in the order plotted, which is how a chart series
// keeps them (so sorting costs the chart nothing more). When any step would fail, the parts
// leave everything as it was, the uniform source included, and generate_samples runs instead:
// it fails where it fails, leaving in plots, in the order plotted, what it plotted before.
void generate_samples_in_parts(const ClassParams& params1, const ClassParams& params2,
                               std::span<SamplePoint> class1, std::span<SamplePoint> class2,
                               const PreparedDiscriminant& g1_at, const PreparedDiscriminant& g2_at,
                               SamplePlots& plots, TwoClassRun& run,
                               std::string_view decimal_separator);
