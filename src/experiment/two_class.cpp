/*
 * Turns standard normal draws into correlated sample points, classifies them with two prepared
 * discriminants and collects plots, memo text, bounds and error counts. The threaded path takes
 * its draws on the calling thread, runs the loop of generate_samples_from on separate index
 * ranges, then merges the results in index order. Its workers read finished draws and leave the
 * shared UniformState alone. If a part fails, the state is put back and the same loop runs
 * serially from the same draws.
 */
#include "experiment/two_class.h"

#include "recog/random.h"
#include "rtl/checked.h"
#include "rtl/number_text.h"
#include "rtl/parallel.h"

#include <algorithm>
#include <new>
#include <utility>

double standard_normal() {
    return rtl::store_double(Randg(0.0L, 1.0L));
}

double standard_normal(PolarDraw draw) {
    return rtl::store_double(PolarValue(draw, 0.0L, 1.0L));
}

void correlated_sample(const ClassParams& params, double z1, double z2, SamplePoint& out) {
    const long double sx = params.SigmaX;
    const long double sy = params.SigmaY;
    const long double rho = params.Rho;
    out.X = rtl::store_double(sx * z1 + params.MeanX);
    // With Rho 0.6, SigmaY 2, MeanY 0 and z1 = z2 = 1, this is 0.8 * 2 + 0.6 * 2 = 2.8.
    out.Y = rtl::store_double(rtl::checked_sqrt(1.0L - rho * rho) * sy * z2 +
                              (rho * sy * z1 + params.MeanY));
}

void append_sample_line(std::string& text, const SamplePoint& sample,
                        std::string_view decimal_separator) {
    // The pattern 0.00"," for x, then 0.00 for y, written straight into the list.
    rtl::append_fixed2(text, sample.X, decimal_separator);
    // This comma stays whatever the decimal separator is: with "," as separator, (1.5, -0.25)
    // becomes "1,50,-0,25".
    text += ',';
    rtl::append_fixed2(text, sample.Y, decimal_separator);
    text += "\r\n";
}

namespace {

// Below this many samples per class the threads cost more than they save.
constexpr std::size_t SamplesWorthThreads = 2048;

// What one part of generate_samples_in_parts makes over its indices.
struct SamplePart {
    // Starts empty, so its box, counts and texts cover this part's indices alone and can be added
    // to the caller's run.
    TwoClassRun Run;
    SamplePlots Plots;
    bool Failed = false;
};

// Puts the points in x order, of equal x in the order they came.
void sort_by_x(PointList& list) {
    // X and Y are separate arrays, so pairs keep each point together while it moves. The list is
    // written only after the sort, so a failed allocation here leaves it intact.
    std::vector<std::pair<double, double>> points(list.size());
    for (std::size_t i = 0; i < list.size(); ++i) {
        points[i] = {list.X[i], list.Y[i]};
    }
    std::stable_sort(points.begin(), points.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t i = 0; i < list.size(); ++i) {
        list.X[i] = points[i].first;
        list.Y[i] = points[i].second;
    }
}

// The parts of generate_samples_in_parts; false, with nothing changed, when any step failed.
bool made_in_parts(const ClassParams& params1, const ClassParams& params2,
                   std::span<SamplePoint> class1, std::span<SamplePoint> class2,
                   const PreparedDiscriminant& g1_at, const PreparedDiscriminant& g2_at,
                   SamplePlots& plots, TwoClassRun& run, std::string_view decimal_separator) {
    const std::size_t n = class1.size();
    const std::uint32_t start = UniformState;
    // Sample index i owns draws 4i to 4i + 3, its z1 to z4, which lets a part start anywhere
    // without running the generator.
    std::vector<PolarDraw> draws(4 * n);
    for (PolarDraw& draw : draws) {
        draw = DrawPolar();
    }
    // Made aside: a part that fails must leave the arrays as they were.
    std::vector<SamplePoint> made1(n);
    std::vector<SamplePoint> made2(n);
    const std::size_t threads = n >= SamplesWorthThreads ? rtl::helper_threads() : 0;
    // Up to four parts per thread, the caller included, but never more than n, so no part is
    // empty: 3 helpers and n = 3000 give 16 parts.
    const std::size_t count = std::min(n, 4 * (threads + 1));
    std::vector<SamplePart> parts(count);
    {
        rtl::Parts work(count, threads, [&](std::size_t p) {
            // Each part ends where the next begins: n = 10 in 4 parts starts at 0, 2, 5 and 7,
            // with sizes 2, 3, 2 and 3.
            const std::size_t begin = n * p / count;
            const std::size_t size = n * (p + 1) / count - begin;
            SamplePart& part = parts[p];
            std::size_t next = 4 * begin;
            try {
                // Only a reservation: longer lines make the string grow.
                part.Run.Lines1.reserve(size * 14);
                part.Run.Lines2.reserve(size * 14);
                generate_samples_from([&] { return standard_normal(draws[next++]); }, params1,
                                      params2, std::span(made1).subspan(begin, size),
                                      std::span(made2).subspan(begin, size), g1_at, g2_at,
                                      [&part](SampleSeries series, const SamplePoint& sample) {
                                          part.Plots.add(series, sample);
                                      },
                                      part.Run, decimal_separator);
            } catch (...) {
                // The exception itself is dropped, because the serial rerun meets the failure
                // again and raises it to the caller.
                part.Failed = true;
            }
        });
        work.join();
    }
    if (std::any_of(parts.begin(), parts.end(), [](const SamplePart& p) { return p.Failed; })) {
        // Without this the rerun would continue after the 4n draws already taken and produce
        // different samples.
        UniformState = start;
        return false;
    }
    // Counted from the present lengths, since the parts' lines are appended to whatever run
    // already holds.
    std::size_t length1 = run.Lines1.size();
    std::size_t length2 = run.Lines2.size();
    for (const SamplePart& part : parts) {
        length1 += part.Run.Lines1.size();
        length2 += part.Run.Lines2.size();
    }
    run.Lines1.reserve(length1);
    run.Lines2.reserve(length2);
    // Going through the parts in index order is what puts the memo lines and plotted points in the
    // serial order.
    for (const SamplePart& part : parts) {
        run.Box.include(part.Run.Box);
        run.ErrorCount1 += part.Run.ErrorCount1;
        run.ErrorCount2 += part.Run.ErrorCount2;
        run.Lines1 += part.Run.Lines1;
        run.Lines2 += part.Run.Lines2;
        for (std::size_t s = 0; s < plots.Series.size(); ++s) {
            plots.Series[s].append(part.Plots.Series[s]);
        }
    }
    // Where memory runs out a series keeps the order plotted, which the chart sorts alike.
    rtl::Parts sorting(plots.Series.size(), std::min(threads, plots.Series.size() - 1),
                       [&plots](std::size_t s) {
                           try {
                               sort_by_x(plots.Series[s]);
                           } catch (const std::bad_alloc&) {
                           }
                       });
    sorting.join();
    // The caller's arrays are first touched here, once every part has succeeded.
    std::copy(made1.begin(), made1.end(), class1.begin());
    std::copy(made2.begin(), made2.end(), class2.begin());
    return true;
}

} // namespace

void generate_samples_in_parts(const ClassParams& params1, const ClassParams& params2,
                               std::span<SamplePoint> class1, std::span<SamplePoint> class2,
                               const PreparedDiscriminant& g1_at, const PreparedDiscriminant& g2_at,
                               SamplePlots& plots, TwoClassRun& run,
                               std::string_view decimal_separator) {
    // A discriminant that fails everywhere fails at the first sample: no parts for that.
    if (!g1_at.fails() && !g2_at.fails() &&
        made_in_parts(params1, params2, class1, class2, g1_at, g2_at, plots, run,
                      decimal_separator)) {
        return;
    }
    generate_samples(
        params1, params2, class1, class2, g1_at, g2_at,
        [&plots](SampleSeries series, const SamplePoint& sample) { plots.add(series, sample); },
        run, decimal_separator);
}
